// SPDX-License-Identifier: BSL-1.0
// `std::basic_string` in the library's families: ordered as its `compare` member says; rendered
// between double quotes when its characters are `char`.
#pragma once

#include <Data/List/Trevolt/ShowBase.hpp>
#include <Data/List/Trevolt/ShowStd.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>
#include <Data/List/Trevolt/std/StringView.hpp>

#include <string>
#include <string_view>

namespace trevolt {
inline namespace v1 {

/// Strings compare as their `compare` member says, which is what their `<=>` gives where they
/// have one (libc++ 14 and 15 give them none).
template <class C, class Traits, class Alloc>
struct CompareTraits<std::basic_string<C, Traits, Alloc>> {
  static constexpr Ordering compare(const std::basic_string<C, Traits, Alloc>& a,
                                    const std::basic_string<C, Traits, Alloc>& b) {
    return detail::orderingOfSign(a.compare(b));
  }
};

/// Between double quotes, escaped as ShowStd.hpp says: `"say \"hi\""`, `"it's"`; any traits and
/// allocator (`std::string`, `std::pmr::string`), as the text is the same bytes whatever holds
/// them.
template <class Traits, class Alloc>
struct ShowTraits<std::basic_string<char, Traits, Alloc>> {
  static TREVOLT_CONSTEXPR_STRING void
  showsPrec(int, const std::basic_string<char, Traits, Alloc>& s, std::string& out) {
    detail::appendQuoted(std::string_view(s.data(), s.size()), '"', out);
  }
};

} // namespace v1
} // namespace trevolt
