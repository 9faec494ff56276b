// SPDX-License-Identifier: BSL-1.0
// The library's few compiler-specific hints, in one place.
#pragma once

// TREVOLT_RARELY(c): c is almost never true. GCC if-converts a branch whose outcome it thinks
// uncertain into a conditional move, which puts the condition on the path from one loop iteration
// to the next (a focus walk's wrap around); a branch known to be this lopsided stays a branch,
// which the processor predicts.
#if defined(__GNUC__) || defined(__clang__)
#define TREVOLT_RARELY(c) __builtin_expect_with_probability(static_cast<bool>(c), false, 0.999)
#else
#define TREVOLT_RARELY(c) static_cast<bool>(c)
#endif
