// SPDX-License-Identifier: BSL-1.0
// How elements compare, and the one equality walk and one lexicographic walk that lists, views and
// values share: below List.hpp, so that a list orders its elements as a value does.
#pragma once

#include <Data/List/Trevolt/detail/Config.hpp>
#include <Data/List/Trevolt/detail/Runs.hpp>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace trevolt {
inline namespace v1 {

/// The result of a three-way comparison: the left operand is less, equal, or greater.
enum class Ordering : signed char { LT = -1, EQ = 0, GT = 1 };

/// The customization point for ordering: specialize it with
/// `static constexpr Ordering compare(const T&, const T&)`, or provide a function
/// `Ordering compare(const T&, const T&)` that argument-dependent lookup finds beside T. Without
/// either, T's `<=>` is used. The library orders elements through this alone: T's `<`, `<=`, `>`,
/// `>=`, `max` and `min` are never called, and `List<U>`, `ListView<U>` and `Trevolt<U>` order
/// their elements through it too. The library specializes it for `List<U>`, `ListView<U>`,
/// `std::vector<U>`, `std::optional<U>` and `std::pair<A, B>` (where their elements compare), so
/// an element's own comparison holds inside those as well, for `Trevolt<U>`, and for
/// `std::basic_string` and `std::basic_string_view` (through their `compare` member, as not every
/// standard library gives them `<=>`).
template <class T>
struct CompareTraits;

namespace detail {

// Blocks unqualified lookup from finding trevolt::compare itself, so that only the hook below and
// argument-dependent lookup take part.
// Declared and never defined, not deleted: GCC 11 drops argument-dependent lookup for a call whose
// ordinary lookup finds a deleted function.
void compare();

template <class T>
concept traits_compare = requires(const T& a, const T& b) {
  { CompareTraits<T>::compare(a, b) } -> std::same_as<Ordering>;
};

template <class T>
concept adl_compare = requires(const T& a, const T& b) {
  { compare(a, b) } -> std::same_as<Ordering>;
};

// Only `<=>` itself is asked for (not std::three_way_comparable, which also wants `<` and the
// other relational operators), so a type whose relational operators are deleted still qualifies.
template <class T>
concept spaceship_compare = requires(const T& a, const T& b) {
  { a <=> b } -> std::convertible_to<std::partial_ordering>;
};

template <class T>
concept element_compare = traits_compare<T> || adl_compare<T> || spaceship_compare<T>;

// Only `==` (not std::equality_comparable, which also wants `!=`), as for the comparison.
template <class T>
concept element_equal = requires(const T& a, const T& b) {
  { a == b } -> std::convertible_to<bool>;
};

template <class T>
[[nodiscard]] constexpr Ordering compareElements(const T& a, const T& b) {
  if constexpr (traits_compare<T>) {
    return CompareTraits<T>::compare(a, b);
  } else if constexpr (adl_compare<T>) {
    return compare(a, b);
  } else {
    const std::partial_ordering r = a <=> b;
    if (std::is_lt(r))
      return Ordering::LT;
    if (std::is_eq(r))
      return Ordering::EQ;
    // "Not equal and not less" reads as greater: a partial order's unordered pair (a NaN) is GT.
    return Ordering::GT;
  }
}

template <class T>
[[nodiscard]] constexpr bool equalElements(const T& a, const T& b) {
  return static_cast<bool>(a == b);
}

// The smaller and the larger of two sizes or counts, for the library's own arithmetic: std::min and
// std::max would need <algorithm>, which costs a translation unit more than they are worth.
template <class T>
[[nodiscard]] constexpr T smaller(T a, T b) noexcept {
  return b < a ? b : a;
}
template <class T>
[[nodiscard]] constexpr T larger(T a, T b) noexcept {
  return a < b ? b : a;
}

// An Ordering as the standard's comparison category: weak, as elements that compare EQ may still
// differ by `==`.
[[nodiscard]] constexpr std::weak_ordering toWeakOrdering(Ordering o) noexcept {
  switch (o) {
  case Ordering::LT:
    return std::weak_ordering::less;
  case Ordering::EQ:
    return std::weak_ordering::equivalent;
  case Ordering::GT:
    break;
  }
  return std::weak_ordering::greater;
}

// The first n elements of two sequences where a seam falls among them, one stretch at a time over
// which both are contiguous (at most three, as each has at most one seam): f(x, y, length) for
// each, in order, until it gives false. Out of line: the loop would otherwise make every caller
// save registers for it, which the one-run case below pays for on short sequences.
template <class T, class F>
TREVOLT_NOINLINE constexpr bool seamedStretches(Runs<T> a, Runs<T> b, std::size_t n, F& f) {
  for (std::size_t i = 0; i < n;) {
    const bool inA1 = i < a.split;
    const bool inB1 = i < b.split;
    const T* x = inA1 ? a.first + i : a.second + (i - a.split);
    const T* y = inB1 ? b.first + i : b.second + (i - b.split);
    std::size_t length = n - i;
    if (inA1 && a.split - i < length)
      length = a.split - i;
    if (inB1 && b.split - i < length)
      length = b.split - i;
    if (!f(x, y, length))
      return false;
    i += length;
  }
  return true;
}

// The first n elements of two sequences, one stretch at a time over which both are contiguous, as
// `seamedStretches` gives them. So the walks below run over plain arrays, as they would for two
// vectors.
template <class T, class F>
constexpr bool allStretches(const Runs<T>& a, const Runs<T>& b, std::size_t n, F f) {
  // The usual case, and the one short lists feel most: no seam among the first n of either.
  if (n <= a.split && n <= b.split)
    return n == 0 || f(a.first, b.first, n);
  return detail::seamedStretches(a, b, n, f);
}

// Built-in integers and pointers: `==` is the equality of their bytes, so a run of them compares
// in one memcmp, as std::vector's `==` does (except in a constant expression, where memcmp is not).
template <class T>
inline constexpr bool bytewise_equal = std::is_integral_v<T> || std::is_pointer_v<T>;

// Whether n pairs are equal: T's `==` one pair at a time, stopping at the first difference.
template <class T>
[[nodiscard]] constexpr bool equalRun(const T* x, const T* y, std::size_t n) {
  if constexpr (bytewise_equal<T>) {
    if (!std::is_constant_evaluated())
      return std::memcmp(x, y, n * sizeof(T)) == 0;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (!detail::equalElements(x[i], y[i]))
      return false;
  return true;
}

// The equality walk of lists, views and values. Lengths first: sequences of different lengths
// are unequal without a call of T's `==`.
template <class T>
[[nodiscard]] constexpr bool equalRuns(const Runs<T>& a, const Runs<T>& b) {
  if (a.size != b.size)
    return false;
  return detail::allStretches(a, b, a.size, [](const T* x, const T* y, std::size_t n) {
    return detail::equalRun(x, y, n);
  });
}

// Built-in numbers and pointers, ordered by the built-in `<=>` (no hook of the caller's): an
// element calls nothing the caller can see, and a pair is EQ exactly when `==` holds.
template <class T>
inline constexpr bool builtin_ordered =
    !traits_compare<T> && !adl_compare<T> && (std::is_arithmetic_v<T> || std::is_pointer_v<T>);

// How many of the n leading pairs of built-in elements are surely equal: all of them when
// equalRun (one memcmp for integers and pointers, stopping at the first difference) says so;
// otherwise the start of the first block, of blocks that double in size from 64, that holds a
// difference, so a difference at index i costs O(i), not O(n).
template <class T>
[[nodiscard]] constexpr std::size_t equalPrefix(const T* x, const T* y, std::size_t n) {
  if (detail::equalRun(x, y, n))
    return n;
  std::size_t i = 0;
  for (std::size_t block = 64; i < n; block *= 2) {
    const std::size_t end = n - i < block ? n : i + block;
    if (!detail::equalRun(x + i, y + i, end - i))
      break;
    i = end;
  }
  return i;
}

// The lexicographic walk of lists, views and values; a proper prefix is less. Built-in elements
// skip their equal prefix first (equalPrefix); other elements are compared one pair at a time,
// stopping at the first that decides, so the caller's comparison is called exactly that often.
template <class T>
[[nodiscard]] constexpr Ordering compareRuns(const Runs<T>& a, const Runs<T>& b) {
  Ordering decided = Ordering::EQ;
  detail::allStretches(a, b, a.size < b.size ? a.size : b.size,
                       [&](const T* x, const T* y, std::size_t n) {
                         std::size_t i = 0;
                         if constexpr (builtin_ordered<T>)
                           i = detail::equalPrefix(x, y, n);
                         for (; i < n; ++i) {
                           decided = detail::compareElements(x[i], y[i]);
                           if (decided != Ordering::EQ)
                             return false;
                         }
                         return true;
                       });
  if (decided != Ordering::EQ || a.size == b.size)
    return decided;
  return a.size < b.size ? Ordering::LT : Ordering::GT;
}

} // namespace detail
} // namespace v1
} // namespace trevolt
