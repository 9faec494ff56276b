// SPDX-License-Identifier: BSL-1.0
// Opt-in: a `fmt::formatter` for `Trevolt<T>` giving the text of `trevolt::show(z)`. Needs {fmt}
// (8 or later) on the include path and linked; not included by Trevolt.hpp.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Show.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <type_traits>

/// `fmt::format("{}", z)` is `trevolt::show(z)`. The format options are those of a string, applied
/// to the text as a whole: `"{:>40}"`, `"{:*^50}"`, `"{:.10}"`. O(length of the text), plus what
/// T's rendering costs. Exists exactly when `trevolt::Show<T>`; a `Trevolt` inside a container
/// that fmt formats as a range takes this form too.
template <trevolt::Show T>
struct fmt::formatter<trevolt::Trevolt<T>, char> {
  template <class ParseContext>
  constexpr auto parse(ParseContext& ctx) -> decltype(ctx.begin()) {
    return text_.parse(ctx);
  }

  template <class FormatContext>
  auto format(const trevolt::Trevolt<T>& z, FormatContext& ctx) const -> decltype(ctx.out()) {
    TREVOLT_EXPECT_VALUE("format", z);
    const std::string text = trevolt::show(z);
    return text_.format(fmt::string_view(text), ctx);
  }

private:
  // Held, not inherited: a string formatter's debug mode would put the text between quotes
  // when the value is an element of a formatted range.
  fmt::formatter<fmt::string_view, char> text_;
};

// A Trevolt is a range over its sequence, so without this fmt's range formatter would match it
// as well and the two specializations would be ambiguous. The value has one text: its record form.
template <class T, class Char>
struct fmt::is_range<trevolt::Trevolt<T>, Char> : std::false_type {};
