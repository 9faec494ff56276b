// SPDX-License-Identifier: BSL-1.0
// The renderings of the scalar types and of the library's lists, and the quoting that text
// renders through. Included by Show.hpp, as are the renderings of the standard library's types,
// each beside that type's other instances under std/ (std/Vector.hpp, std/Optional.hpp,
// std/Pair.hpp, std/String.hpp, std/StringView.hpp).
//
// Notation (d is the precedence of the surrounding text):
//
// - integers (every integral type but `bool` and the character types; `signed char` and
//   `unsigned char` are integers): decimal, `42`, `-5`; a negative one in parentheses at d > 6,
//   `(-5)`.
// - `bool`: `True`, `False`.
// - `float`, `double`, `long double`: the shortest digits that read back to the same value, always
//   with a point, so that the text is marked as a fraction: decimal for 0.1 <= |x| < 10^7
//   (`1.0`, `0.1`, `2.5`, `1234567.0`, `0.30000000000000004`, `-0.0`), otherwise scientific with
//   one digit before the point and a plain exponent (`1.2345678e7`, `1.0e-2`, `5.0e-324`); a
//   `float` with its own shortest digits, not those of the double it widens to (`0.1`,
//   `3.4028235e38`); `NaN` (whatever its sign), `Infinity`, `-Infinity`; a negative one (sign bit
//   set) in parentheses at d > 6, `(-1.5)`, `(-Infinity)`.
// - `char`: between single quotes, `'c'`, `'\''`, `'"'`; a list of `char` is one string between
//   double quotes, `"ab"`.
// - text (`std::basic_string<char, Traits, Alloc>`, `std::basic_string_view<char, Traits>`):
//   between double quotes, `"say \"hi\""`, `"it's"`.
// - `List<U>`, `ListView<U>` (and `std::vector<U>`): U's list form, which is the standard
//   `[1,2,3]` (`[]` when empty) unless U has its own (`"ab"` for `char`).
//
// Escapes: quoted text reads back as the same bytes under C++'s rules for literals, whatever
// follows an escape, and never holds a line break or a bare control character. `\n` `\r` `\t`,
// `\\` for the backslash, `\'` for a single quote inside single quotes and `\"` for a double quote
// inside double quotes (the other quote stays as it is); every other byte below 0x20, and 0x7F,
// as `\` and exactly three octal digits (`\000`, `\033`, `\177`). A reader takes at most three
// octal digits, so a digit after an escape stays a character of its own, where it would extend a
// `\x` escape, which takes every hexadecimal digit that follows. Between double quotes, bytes
// from 0x80 up pass through unchanged, so UTF-8 text stays readable; a single `char` from 0x80 up
// cannot be a whole UTF-8 character, and is escaped too (`'\303'`).
//
// `wchar_t`, `char8_t`, `char16_t` and `char32_t` have no rendering.
//
// Rendering runs at compile time too, except where a floating-point number is rendered: the
// `std::to_chars` for those is not constexpr before C++23, so their `showsPrec` is not constexpr.
// Nor does any rendering run at compile time where the standard library's std::string cannot
// (libstdc++ 11, libc++ 14: TREVOLT_CONSTEXPR_STRING in detail/Config.hpp).
#pragma once

#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/ListView.hpp>
#include <Data/List/Trevolt/ShowBase.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>

#include <charconv>
#include <concepts>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// A float is classified by the compiler's builtins where it has them: <cmath> would cost a
// translation unit more than the rest of rendering does.
#if !defined(__GNUC__) && !defined(__clang__)
#include <cmath>
#endif

namespace trevolt {
inline namespace v1 {
namespace detail {

template <class T>
concept show_integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> &&
                       !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

// By hand rather than through std::to_chars, which is not constexpr before C++23 and whose
// integer form instantiates its conversion for every base; this loop is all that rendering an
// integer instantiates.
template <show_integer T>
TREVOLT_CONSTEXPR_STRING void appendDecimal(T x, std::string& out) {
  // Sign, digits10 + 1 digits, and one to spare.
  constexpr std::size_t size = std::numeric_limits<T>::digits10 + 3;
  char buf[size];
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
  // A pointer and a count: the form of append that takes two pointers goes through replace.
  out.append(buf + at, size - at);
}

// A finite x: std::to_chars gives the shortest digits that read back to x, in the form
// `[-]d[.ddd]e±xx`; they are laid out again as described at the top of this header.
// The string and its view are named through String, always std::string, so that what the body
// calls on them is instantiated only where a float is rendered.
template <std::floating_point T, class String>
void appendFinite(T x, String& out) {
  using View = std::basic_string_view<typename String::value_type>;
  // The shortest round-trip text of a long double is under 30 characters.
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  View text(buf, static_cast<std::size_t>(result.ptr - buf));
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  int exponent = 0;
  for (const char c : text.substr(e + 2))
    exponent = 10 * exponent + (c - '0');
  if (text[e + 1] == '-')
    exponent = -exponent;
  // The significant digits, d1 d2 ... dk: the value is d1.d2...dk times 10^exponent.
  char digits[64];
  std::size_t k = 0;
  for (const char c : text.substr(0, e))
    if (c != '.')
      digits[k++] = c;
  const View all(digits, k);

  // Compared by hand: a file that imports the module cannot reach std's operator== here.
  if (k == 1 && digits[0] == '0') {
    out += "0.0";
  } else if (exponent >= -1 && exponent <= 6) {
    if (exponent == -1) {
      out += "0.";
      out += all;
    } else {
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      if (k <= whole) {
        out += all;
        out.append(whole - k, '0');
        out += ".0";
      } else {
        out += all.substr(0, whole);
        out += '.';
        out += all.substr(whole);
      }
    }
  } else {
    out += all.front();
    out += '.';
    if (k == 1) {
      out += '0';
    } else {
      out += all.substr(1);
    }
    out += 'e';
    detail::appendDecimal(exponent, out);
  }
}

// Bytes that cannot appear as they are between the quote `quote`: in a single character, every
// byte from 0x80 up too, as it is no whole UTF-8 character.
[[nodiscard]] constexpr bool needsEscape(char c, char quote) noexcept {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F || c == '\\' || c == quote || (quote == '\'' && u >= 0x80);
}

template <class String>
TREVOLT_CONSTEXPR_STRING void appendEscape(char c, String& out) {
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
    // Always three digits: a reader stops there, whatever follows.
    const auto u = static_cast<unsigned>(static_cast<unsigned char>(c));
    const char escape[] = {'\\', static_cast<char>('0' + (u >> 6U)),
                           static_cast<char>('0' + ((u >> 3U) & 7U)),
                           static_cast<char>('0' + (u & 7U))};
    out.append(escape, sizeof escape);
  }
  }
}

// `text` escaped for the inside of `quote`s; runs of plain bytes are appended whole.
template <class String>
TREVOLT_CONSTEXPR_STRING void appendEscaped(std::string_view text, char quote, String& out) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (needsEscape(text[i], quote)) {
      out.append(text.substr(start, i - start));
      detail::appendEscape(text[i], out);
      start = i + 1;
    }
  }
  out.append(text.substr(start));
}

template <class String>
TREVOLT_CONSTEXPR_STRING void appendQuoted(std::string_view text, char quote, String& out) {
  reserveMore(out, text.size() + 2);
  out += quote;
  detail::appendEscaped(text, quote, out);
  out += quote;
}

} // namespace detail

template <detail::show_integer T>
struct ShowTraits<T> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int d, T x, std::string& out) {
    const bool parenthesized = x < 0 && d > 6;
    if (parenthesized)
      out += '(';
    detail::appendDecimal(x, out);
    if (parenthesized)
      out += ')';
  }
};

// `bool` and `char` by partial specializations, whose members, unlike an explicit
// specialization's, are instantiated only where something renders one; their arguments are of
// type T, so that what the bodies call is instantiated no sooner (a compiler may instantiate a
// constexpr function as soon as a call names it).
template <std::same_as<bool> T>
struct ShowTraits<T> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int, T x, std::string& out) {
    out += x ? "True" : "False";
  }
};

namespace detail {

template <std::floating_point T>
[[nodiscard]] inline bool isNan(T x) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_isnan(x) != 0;
#else
  return std::isnan(x);
#endif
}
template <std::floating_point T>
[[nodiscard]] inline bool isInf(T x) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_isinf(x) != 0;
#else
  return std::isinf(x);
#endif
}
template <std::floating_point T>
[[nodiscard]] inline bool signBit(T x) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_signbit(x) != 0;
#else
  return std::signbit(x);
#endif
}

} // namespace detail

template <std::floating_point T>
struct ShowTraits<T> {
  static void showsPrec(int d, T x, std::string& out) {
    if (detail::isNan(x)) {
      out += "NaN";
      return;
    }
    const bool negative = detail::signBit(x);
    const bool parenthesized = negative && d > 6;
    if (parenthesized)
      out += '(';
    if (detail::isInf(x)) {
      out += negative ? "-Infinity" : "Infinity";
    } else {
      detail::appendFinite(x, out);
    }
    if (parenthesized)
      out += ')';
  }
};

template <std::same_as<char> T>
struct ShowTraits<T> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int, T c, std::string& out) {
    detail::appendQuoted(std::basic_string_view<T>(&c, 1), '\'', out);
  }
  // Each run of the view escaped in turn: an escape never reaches past its own byte.
  static TREVOLT_CONSTEXPR_STRING void showList(ListView<T> cs, std::string& out) {
    const auto [a, b] = cs.segments();
    detail::reserveMore(out, cs.size() + 2);
    out += '"';
    detail::appendEscaped(std::basic_string_view<T>(a.data(), a.size()), '"', out);
    detail::appendEscaped(std::basic_string_view<T>(b.data(), b.size()), '"', out);
    out += '"';
  }
};

template <Show U>
struct ShowTraits<List<U>> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int, const List<U>& xs, std::string& out) {
    detail::appendList(ListView<U>(xs), out);
  }
};

/// A view renders as the list of its elements does.
template <Show U>
struct ShowTraits<ListView<U>> {
  static TREVOLT_CONSTEXPR_STRING void showsPrec(int, ListView<U> xs, std::string& out) {
    detail::appendList(xs, out);
  }
};

} // namespace v1
} // namespace trevolt
