// SPDX-License-Identifier: BSL-1.0
// Opt-in: `std::ostream << z` writes the text of `trevolt::show(z)`. Not included by Trevolt.hpp,
// so the core never pulls in <ostream>.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Show.hpp>

#include <ostream>
#include <string>

namespace trevolt {
inline namespace v1 {

/// Writes `show(z)` to os, as a `std::string` would be written: the stream's width, fill and
/// adjustment apply to the text as a whole. Found by argument-dependent lookup, so it serves
/// `std::cout << z` and any `std::ostream`-based logger alike.
/// O(length of the text), plus what T's rendering costs. Exists exactly when `Show<T>`.
template <Show T>
std::ostream& operator<<(std::ostream& os, const Trevolt<T>& z) {
  TREVOLT_EXPECT_VALUE("<<", z);
  return os << trevolt::show(z);
}

/// GoogleTest's value printer writes `show(z)` too. It looks for this hook before `<<`, and before
/// it would print a range element by element, as a value (which is a range) would otherwise be.
/// Nothing of GoogleTest is needed to declare it. O(length of the text).
template <Show T>
void PrintTo(const Trevolt<T>& z, std::ostream* os) {
  *os << trevolt::show(z);
}

} // namespace v1
} // namespace trevolt
