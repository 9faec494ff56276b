// SPDX-License-Identifier: BSL-1.0
// `std::basic_string_view` in the library's families: ordered as its `compare` member says;
// rendered between double quotes when its characters are `char`.
#pragma once

#include <Data/List/Trevolt/ShowBase.hpp>
#include <Data/List/Trevolt/ShowStd.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>

#include <string>
#include <string_view>

namespace trevolt {
inline namespace v1 {

namespace detail {

// The sign of a `compare` member's answer as an Ordering.
[[nodiscard]] constexpr Ordering orderingOfSign(int r) noexcept {
  return r < 0 ? Ordering::LT : r > 0 ? Ordering::GT : Ordering::EQ;
}

} // namespace detail

/// String views compare as their `compare` member says, which is what their `<=>` gives where
/// they have one (libc++ 14 and 15 give them none).
template <class C, class Traits>
struct CompareTraits<std::basic_string_view<C, Traits>> {
  static constexpr Ordering compare(std::basic_string_view<C, Traits> a,
                                    std::basic_string_view<C, Traits> b) {
    return detail::orderingOfSign(a.compare(b));
  }
};

/// Between double quotes, escaped as ShowStd.hpp says: `"say \"hi\""`, `"it's"`; any traits.
template <class Traits>
struct ShowTraits<std::basic_string_view<char, Traits>> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int, std::basic_string_view<char, Traits> s,
                                                 std::string& out) {
    detail::appendQuoted(std::string_view(s.data(), s.size()), '"', out);
  }
};

} // namespace v1
} // namespace trevolt
