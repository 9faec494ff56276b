// Text rendering: the `Show` family, its customization point, and the renderings of the standard
// types.
//
// Everything renders by appending to one `std::string`: each piece is written once, where it
// belongs, and the caller's following text is attached once, at the end. So the time to render
// is linear in the length of the text, also for long lists and deep nesting.
//
// Notation of the types the library renders (d is the precedence of the surrounding text):
//
// - `Trevolt<T>`: `Trevolt {_before = [1,2], _current = 3, _after = [4,5]}`, in parentheses at
//   d >= 11; `_before` and `_after` in T's list form, `_current` at precedence 0.
// - integers (every integral type but `bool` and the character types; `signed char` and
//   `unsigned char` are integers): decimal, `42`, `-5`; a negative one in parentheses at d > 6,
//   `(-5)`.
// - `bool`: `True`, `False`.
// - `float`, `double`, `long double`: the shortest text that reads back to the same value
//   (`std::to_chars` without a precision): `0.1`, `1`, `1e+20`, `5e-324`, `-0`; `NaN` (whatever
//   its sign), `Infinity`, `-Infinity`; a negative one (sign bit set) in parentheses at d > 6,
//   `(-1.5)`, `(-Infinity)`.
// - `char`: between single quotes, `'c'`, `'\''`, `'"'`; a list of `char` is one string between
//   double quotes, `"ab"`.
// - `std::basic_string<char, Traits, Alloc>` (`std::string`, `std::pmr::string`, any traits and
//   allocator) and `std::basic_string_view<char, Traits>`: between double quotes,
//   `"say \"hi\""`, `"it's"`.
// - `List<U>`, `std::vector<U>`: U's list form, which is the standard `[1,2,3]` (`[]` when
//   empty) unless U has its own (`"ab"` for `char`).
// - `std::optional<U>`: `Nothing`, `Just 5`, `Just (-5)`, `Just (Just 5)` (U at precedence 11);
//   `Just ...` in parentheses at d >= 11, `(Just 5)`.
// - `std::pair<A, B>`: `(1,2)`, `("a",'b')` (both at precedence 0); never more parentheses.
//
// Escapes, the same in single and double quotes, so that the text of a value never holds a line
// break or a bare control character: `\n` `\r` `\t`, `\\` for the backslash, `\'` for a single
// quote inside single quotes and `\"` for a double quote inside double quotes (the other quote
// stays as it is); every other byte below 0x20, and 0x7F, as `\x` followed by exactly two
// upper-case hexadecimal digits (`\x00`, `\x1B`, `\x7F`); a reader takes exactly two digits after
// `\x`. Bytes from 0x80 up pass through unchanged, so UTF-8 text stays readable.
//
// `wchar_t`, `char8_t`, `char16_t` and `char32_t` have no rendering.
//
// Rendering runs at compile time too, except where a floating-point number is rendered: the
// `std::to_chars` for those is not constexpr before C++23, so their `showsPrec` is not constexpr.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace trevolt {

/// The customization point of rendering. Specialize it for an element type T with
///
///     static void showsPrec(int d, const T& x, std::string& out);     // x at precedence d
///     static void showList(std::span<const T> xs, std::string& out);  // optional: a list of T
///
/// or, in place of the specialization, declare functions with those signatures beside T, where
/// argument-dependent lookup finds them. The specialization wins where both exist. Without a
/// `showList`, lists of T take the standard list form "[a,b,c]" (each element at precedence 0).
/// Both functions append and never change what `out` held before; an error they raise passes
/// out of the library unchanged. The library supplies the specializations for the standard types
/// listed at the top of this header, and for `Trevolt<U>` where U renders.
///
/// Precedence follows the usual convention: 0 never needs parentheses (top level, a list element,
/// a record field); 11 is the argument of a prefix application.
template <class T>
struct ShowTraits {};

namespace detail {

// Block unqualified lookup from reaching the function objects below, so that only
// argument-dependent lookup finds a user's `showsPrec` / `showList`.
void showsPrec() = delete;
void showList() = delete;

template <class T>
concept traits_shows_prec =
    requires(int d, const T& x, std::string& out) { ShowTraits<T>::showsPrec(d, x, out); };

template <class T>
concept adl_shows_prec = requires(int d, const T& x, std::string& out) { showsPrec(d, x, out); };

template <class T>
concept traits_show_list =
    requires(std::span<const T> xs, std::string& out) { ShowTraits<T>::showList(xs, out); };

template <class T>
concept adl_show_list = requires(std::span<const T> xs, std::string& out) { showList(xs, out); };

} // namespace detail

/// T renders as text: `ShowTraits<T>` has a `showsPrec`, or argument-dependent lookup finds one
/// beside T. `Trevolt<U>`, `List<U>`, `std::vector<U>` and `std::optional<U>` render exactly when
/// U does, `std::pair<A, B>` when both do.
template <class T>
concept Show = detail::traits_shows_prec<T> || detail::adl_shows_prec<T>;

namespace detail {

// Room for `extra` more characters, growing geometrically (std::string::reserve need not), so
// that reserving ahead of each piece never makes appending quadratic.
constexpr void reserveMore(std::string& out, std::size_t extra) {
  if (out.capacity() - out.size() < extra) {
    out.reserve(std::max(out.size() + extra, 2 * out.capacity()));
  }
}

template <Show T>
constexpr void appendPrec(int d, const T& x, std::string& out) {
  if constexpr (traits_shows_prec<T>) {
    ShowTraits<T>::showsPrec(d, x, out);
  } else {
    showsPrec(d, x, out);
  }
}

// The standard list form: "[", the elements at precedence 0 separated by ",", "]".
template <Show T>
constexpr void appendStandardList(std::span<const T> xs, std::string& out) {
  reserveMore(out, xs.size() + 2);
  out += '[';
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (i != 0)
      out += ',';
    detail::appendPrec(0, xs[i], out);
  }
  out += ']';
}

template <Show T>
constexpr void appendList(std::span<const T> xs, std::string& out) {
  if constexpr (traits_show_list<T>) {
    ShowTraits<T>::showList(xs, out);
  } else if constexpr (adl_show_list<T>) {
    showList(xs, out);
  } else {
    detail::appendStandardList(xs, out);
  }
}

template <class R>
concept contiguous_show_range = std::ranges::contiguous_range<R> && std::ranges::sized_range<R> &&
                                Show<std::ranges::range_value_t<R>>;

template <contiguous_show_range R>
[[nodiscard]] constexpr auto asSpan(R& xs) {
  return std::span<const std::ranges::range_value_t<R>>(std::ranges::data(xs),
                                                        std::ranges::size(xs));
}

// Whatever a failed rendering appended is taken back, so `out` is as it was before the call.
template <class Render>
constexpr void appendOrRollBack(std::string& out, Render render) {
  const std::size_t mark = out.size();
  try {
    render();
  } catch (...) {
    out.resize(mark);
    throw;
  }
}

template <class T>
concept show_integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                       !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

template <show_integer T>
constexpr void appendDecimal(T x, std::string& out) {
  // Sign, digits10 + 1 digits, and one to spare.
  constexpr std::size_t size = std::numeric_limits<T>::digits10 + 3;
  char buf[size];
  if (std::is_constant_evaluated()) {
    // std::to_chars is not constexpr before C++23.
    using U = std::make_unsigned_t<T>;
    const bool negative = x < 0;
    U magnitude = negative ? static_cast<U>(U{0} - static_cast<U>(x)) : static_cast<U>(x);
    std::size_t at = size;
    do {
      buf[--at] = static_cast<char>('0' + static_cast<int>(magnitude % 10U));
      magnitude = static_cast<U>(magnitude / 10U);
    } while (magnitude != 0);
    if (negative)
      buf[--at] = '-';
    out.append(buf + at, buf + size);
  } else {
    const auto result = std::to_chars(buf, buf + size, x);
    out.append(buf, result.ptr);
  }
}

// Bytes that cannot appear as they are between the quote `quote`.
[[nodiscard]] constexpr bool needsEscape(char c, char quote) noexcept {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F || c == '\\' || c == quote;
}

constexpr void appendEscape(char c, std::string& out) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  switch (c) {
  case '\n':
    out += "\\n";
    return;
  case '\r':
    out += "\\r";
    return;
  case '\t':
    out += "\\t";
    return;
  case '\\':
    out += "\\\\";
    return;
  case '\'':
    out += "\\'";
    return;
  case '"':
    out += "\\\"";
    return;
  default: {
    const auto u = static_cast<unsigned char>(c);
    const char escape[] = {'\\', 'x', hex[u >> 4U], hex[u & 0xFU]};
    out.append(escape, sizeof escape);
  }
  }
}

// `text` between `quote`s, escaped; runs of plain bytes are appended whole.
constexpr void appendQuoted(std::string_view text, char quote, std::string& out) {
  reserveMore(out, text.size() + 2);
  out += quote;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (needsEscape(text[i], quote)) {
      out.append(text.substr(start, i - start));
      detail::appendEscape(text[i], out);
      start = i + 1;
    }
  }
  out.append(text.substr(start));
  out += quote;
}

} // namespace detail

inline namespace fn {

/// `appendShowsPrec(d, x, out)`: appends the rendering of x at precedence d to out. The entry
/// point for a user's own `showsPrec` hook that renders the parts of a composite type. O(length of
/// the text appended), plus what T's hooks cost. If a hook throws, the error passes out unchanged
/// and out is as it was before the call.
struct appendShowsPrec_fn {
  template <Show X>
  constexpr void operator()(int d, const X& x, std::string& out) const {
    detail::appendOrRollBack(out, [&] { detail::appendPrec(d, x, out); });
  }
};
inline constexpr appendShowsPrec_fn appendShowsPrec{};

/// `appendShowList(xs, out)`: appends the list form of xs (X's `showList`; the standard
/// "[a,b,c]" when X has none) to out. xs is any contiguous range (a `List`, a `std::vector`, a
/// `std::span`) or a braced list. O(length of the text appended), plus what X's hooks cost. If a
/// hook throws, the error passes out unchanged and out is as it was before the call.
struct appendShowList_fn {
  template <detail::contiguous_show_range R>
  constexpr void operator()(R&& xs, std::string& out) const {
    const auto view = detail::asSpan(xs);
    detail::appendOrRollBack(out, [&] { detail::appendList(view, out); });
  }
  template <Show X>
  constexpr void operator()(std::initializer_list<X> xs, std::string& out) const {
    (*this)(std::span<const X>(xs.begin(), xs.size()), out);
  }
};
inline constexpr appendShowList_fn appendShowList{};

/// `showsPrec(d, x, following)`: the rendering of x at precedence d, then `following`. For a
/// `Trevolt` it is the record form, in parentheses exactly when d >= 11 (a signed test, no other
/// threshold). O(length of the result), plus what the element's hooks cost.
struct showsPrec_fn {
  template <Show X>
  [[nodiscard]] constexpr std::string operator()(int d, const X& x,
                                                 std::string_view following = {}) const {
    std::string out;
    detail::appendPrec(d, x, out);
    out += following;
    return out;
  }
};
inline constexpr showsPrec_fn showsPrec{};

/// `show(x)`: `showsPrec(0, x)`, the rendering alone; never in parentheses.
/// O(length of the result), plus what the element's hooks cost.
struct show_fn {
  template <Show X>
  [[nodiscard]] constexpr std::string operator()(const X& x) const {
    std::string out;
    detail::appendPrec(0, x, out);
    return out;
  }
};
inline constexpr show_fn show{};

/// `showList(xs, following)`: the list form of xs, then `following`. For `Trevolt` values and
/// most element types that is "[", the values at precedence 0 separated by ",", "]"; "[]" when
/// empty. xs is any contiguous range (a `List`, a `std::vector`, a `std::span`) or a braced list.
/// O(length of the result), plus what the element's hooks cost.
struct showList_fn {
  template <detail::contiguous_show_range R>
  [[nodiscard]] constexpr std::string operator()(R&& xs, std::string_view following = {}) const {
    std::string out;
    detail::appendList(detail::asSpan(xs), out);
    out += following;
    return out;
  }
  template <Show X>
  [[nodiscard]] constexpr std::string operator()(std::initializer_list<X> xs,
                                                 std::string_view following = {}) const {
    return (*this)(std::span<const X>(xs.begin(), xs.size()), following);
  }
};
inline constexpr showList_fn showList{};

} // namespace fn

// ---- The library's own renderings ------------------------------------------------------------

/// `Trevolt<T>`: "Trevolt {_before = ", T's list form of `_before`, ", _current = ", `_current`
/// at precedence 0, ", _after = ", T's list form of `_after`, "}"; in parentheses at d >= 11.
/// T's `showsPrec` is only ever called at precedence 0, so nothing inside is parenthesized. Lists
/// of `Trevolt` values take the standard list form.
template <Show T>
struct ShowTraits<Trevolt<T>> {
  static constexpr void showsPrec(int d, const Trevolt<T>& z, std::string& out) {
    const bool parenthesized = d >= 11;
    if (parenthesized)
      out += '(';
    out += "Trevolt {_before = ";
    detail::appendList(std::span<const T>(z._before), out);
    out += ", _current = ";
    detail::appendPrec(0, z._current, out);
    out += ", _after = ";
    detail::appendList(std::span<const T>(z._after), out);
    out += '}';
    if (parenthesized)
      out += ')';
  }
};

template <detail::show_integer T>
struct ShowTraits<T> {
  static constexpr void showsPrec(int d, T x, std::string& out) {
    const bool parenthesized = x < 0 && d > 6;
    if (parenthesized)
      out += '(';
    detail::appendDecimal(x, out);
    if (parenthesized)
      out += ')';
  }
};

template <>
struct ShowTraits<bool> {
  static constexpr void showsPrec(int, bool x, std::string& out) { out += x ? "True" : "False"; }
};

template <std::floating_point T>
struct ShowTraits<T> {
  static void showsPrec(int d, T x, std::string& out) {
    if (std::isnan(x)) {
      out += "NaN";
      return;
    }
    const bool negative = std::signbit(x);
    const bool parenthesized = negative && d > 6;
    if (parenthesized)
      out += '(';
    if (std::isinf(x)) {
      out += negative ? "-Infinity" : "Infinity";
    } else {
      // The shortest round-trip text of a long double is under 30 characters.
      char buf[64];
      const auto result = std::to_chars(buf, buf + sizeof buf, x);
      out.append(buf, result.ptr);
    }
    if (parenthesized)
      out += ')';
  }
};

template <>
struct ShowTraits<char> {
  static constexpr void showsPrec(int, char c, std::string& out) {
    detail::appendQuoted(std::string_view(&c, 1), '\'', out);
  }
  static constexpr void showList(std::span<const char> cs, std::string& out) {
    detail::appendQuoted(std::string_view(cs.data(), cs.size()), '"', out);
  }
};

// Any traits and allocator: the text is the same bytes, whatever holds them.
template <class Traits, class Alloc>
struct ShowTraits<std::basic_string<char, Traits, Alloc>> {
  static constexpr void showsPrec(int, const std::basic_string<char, Traits, Alloc>& s,
                                  std::string& out) {
    detail::appendQuoted(std::string_view(s.data(), s.size()), '"', out);
  }
};

template <class Traits>
struct ShowTraits<std::basic_string_view<char, Traits>> {
  static constexpr void showsPrec(int, std::basic_string_view<char, Traits> s, std::string& out) {
    detail::appendQuoted(std::string_view(s.data(), s.size()), '"', out);
  }
};

template <Show U>
struct ShowTraits<List<U>> {
  static constexpr void showsPrec(int, const List<U>& xs, std::string& out) {
    detail::appendList(std::span<const U>(xs), out);
  }
};

template <Show U, class Alloc>
struct ShowTraits<std::vector<U, Alloc>> {
  static constexpr void showsPrec(int, const std::vector<U, Alloc>& xs, std::string& out) {
    if constexpr (std::same_as<U, bool>) {
      // std::vector<bool> is not contiguous; bool has the standard list form.
      out += '[';
      for (std::size_t i = 0; i < xs.size(); ++i) {
        if (i != 0)
          out += ',';
        detail::appendPrec(0, static_cast<bool>(xs[i]), out);
      }
      out += ']';
    } else {
      detail::appendList(std::span<const U>(xs), out);
    }
  }
};

template <Show U>
struct ShowTraits<std::optional<U>> {
  static constexpr void showsPrec(int d, const std::optional<U>& x, std::string& out) {
    if (!x) {
      out += "Nothing";
      return;
    }
    const bool parenthesized = d >= 11;
    if (parenthesized)
      out += '(';
    out += "Just ";
    detail::appendPrec(11, *x, out);
    if (parenthesized)
      out += ')';
  }
};

template <Show A, Show B>
struct ShowTraits<std::pair<A, B>> {
  static constexpr void showsPrec(int, const std::pair<A, B>& p, std::string& out) {
    out += '(';
    detail::appendPrec(0, p.first, out);
    out += ',';
    detail::appendPrec(0, p.second, out);
    out += ')';
  }
};

} // namespace trevolt
