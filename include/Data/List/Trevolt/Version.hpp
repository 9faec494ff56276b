// SPDX-License-Identifier: BSL-1.0
// The library's version. The public names live in the inline namespace `trevolt::v1`, named after
// the major version, so that two incompatible versions linked into one program have different
// symbols instead of silently breaking the one-definition rule; users never spell it.
#pragma once

// Macros, not enumerators: a user's `#if TREVOLT_VERSION >= ...` must see them.
// NOLINTBEGIN(modernize-macro-to-enum)
#define TREVOLT_VERSION_MAJOR 1
#define TREVOLT_VERSION_MINOR 0
#define TREVOLT_VERSION_PATCH 0
// NOLINTEND(modernize-macro-to-enum)

/// The version as one number, major * 10000 + minor * 100 + patch: 10000 for 1.0.0.
#define TREVOLT_VERSION                                                                            \
  (TREVOLT_VERSION_MAJOR * 10000 + TREVOLT_VERSION_MINOR * 100 + TREVOLT_VERSION_PATCH)
