// SPDX-License-Identifier: BSL-1.0
// Opt-in: a `std::formatter` for `Trevolt<T>` giving the text of `trevolt::show(z)`, wherever the
// standard library has `std::format`. Not included by Trevolt.hpp.
//
// `TREVOLT_HAS_STD_FORMAT` is 1 where the formatter exists, 0 elsewhere; the header always
// compiles. libstdc++ has `std::format` from GCC 13; libc++ 16 and 17 only with
// `-fexperimental-library`, and without defining `__cpp_lib_format`, hence the second test.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Show.hpp>

#if __has_include(<format>)
#include <format>
#endif

#if defined(__cpp_lib_format) || (defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 160000 &&         \
                                  !defined(_LIBCPP_HAS_NO_INCOMPLETE_FORMAT))
#define TREVOLT_HAS_STD_FORMAT 1
#else
#define TREVOLT_HAS_STD_FORMAT 0
#endif

#if TREVOLT_HAS_STD_FORMAT

#include <string>
#include <string_view>

/// `std::format("{}", z)` is `trevolt::show(z)`. The format options are those of a string, applied
/// to the text as a whole: `"{:>40}"`, `"{:*^50}"`, `"{:.10}"`. O(length of the text), plus what
/// T's rendering costs. Exists exactly when `trevolt::Show<T>`.
template <trevolt::Show T>
struct std::formatter<trevolt::Trevolt<T>, char> {
  template <class ParseContext>
  constexpr typename ParseContext::iterator parse(ParseContext& ctx) {
    return text_.parse(ctx);
  }

  template <class FormatContext>
  typename FormatContext::iterator format(const trevolt::Trevolt<T>& z, FormatContext& ctx) const {
    TREVOLT_EXPECT_VALUE("format", z);
    std::string text;
    trevolt::appendShowsPrec(0, z, text);
    return text_.format(std::string_view(text), ctx);
  }

private:
  // Held, not inherited: a string formatter's debug mode would put the text between quotes
  // when the value is an element of a formatted range.
  std::formatter<std::string_view, char> text_;
};

#if defined(__cpp_lib_format_ranges)
// A Trevolt is a range over its sequence; the library's range formatting must not claim it, as
// the value has one text: its record form.
namespace std {
template <class T>
inline constexpr range_format format_kind<trevolt::Trevolt<T>> = range_format::disabled;
} // namespace std
#endif

#endif // TREVOLT_HAS_STD_FORMAT
