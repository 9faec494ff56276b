// SPDX-License-Identifier: BSL-1.0
// Equality and ordering: the Eq and Ord families, `compare`, and the larger or smaller of two
// values.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/ListView.hpp>

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <limits>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace trevolt {
inline namespace v1 {

/// The result of a three-way comparison: the left operand is less, equal, or greater.
enum class Ordering : signed char { LT = -1, EQ = 0, GT = 1 };

/// The customization point for ordering: specialize it with
/// `static constexpr Ordering compare(const T&, const T&)`, or provide a function
/// `Ordering compare(const T&, const T&)` that argument-dependent lookup finds beside T. Without
/// either, T's `<=>` is used. The library orders elements through this alone: T's `<`, `<=`, `>`,
/// `>=`, `max` and `min` are never called. The library specializes it for `List<U>`,
/// `ListView<U>`, `std::vector<U>`, `std::optional<U>` and `std::pair<A, B>` (where their
/// elements compare), so an element's own comparison holds inside those as well, and for
/// `Trevolt<U>`.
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

// The first n elements of two views, one stretch at a time over which both are contiguous (at
// most three, as each view has at most one seam): f(x, y, length) for each, in order, until it
// gives false. So the walks below run over plain arrays, as they would for two vectors.
template <class T, class F>
constexpr bool allStretches(const ListView<T>& a, const ListView<T>& b, std::size_t n, F f) {
  const auto [a1, a2] = a.segments();
  const auto [b1, b2] = b.segments();
  // The usual case, and the one short lists feel most: no seam among the first n of either.
  if (n <= a1.size() && n <= b1.size())
    return n == 0 || f(a1.data(), b1.data(), n);
  constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();
  for (std::size_t i = 0; i < n;) {
    const bool inA1 = i < a1.size();
    const bool inB1 = i < b1.size();
    const T* x = inA1 ? a1.data() + i : a2.data() + (i - a1.size());
    const T* y = inB1 ? b1.data() + i : b2.data() + (i - b1.size());
    const std::size_t length =
        std::min({inA1 ? a1.size() - i : unbounded, inB1 ? b1.size() - i : unbounded, n - i});
    if (!f(x, y, length))
      return false;
    i += length;
  }
  return true;
}

// Lengths first: lists of different lengths are unequal without a call of T's `==`. std::equal
// calls only `==`, stops at the first difference, and compares bytes where that means the same.
template <class T>
[[nodiscard]] constexpr bool equalViews(const ListView<T>& a, const ListView<T>& b) {
  if (a.size() != b.size())
    return false;
  return detail::allStretches(a, b, a.size(), [](const T* x, const T* y, std::size_t n) {
    if constexpr (std::is_scalar_v<T>) {
      return std::equal(x, x + n, y);
    } else {
      return std::equal(x, x + n, y,
                        [](const T& p, const T& q) { return detail::equalElements(p, q); });
    }
  });
}

// Built-in numbers and pointers, ordered by the built-in `<=>` (no hook of the caller's): an
// element calls nothing the caller can see, and a pair is EQ exactly when `==` holds.
template <class T>
inline constexpr bool builtin_ordered =
    !traits_compare<T> && !adl_compare<T> && (std::is_arithmetic_v<T> || std::is_pointer_v<T>);

// How many of the n leading pairs of built-in elements are surely equal: all of them when
// std::equal (one memcmp for integers and pointers, stopping at the first difference) says so;
// otherwise the start of the first block, of blocks that double in size from 64, that holds a
// difference, so a difference at index i costs O(i), not O(n).
template <class T>
[[nodiscard]] constexpr std::size_t equalPrefix(const T* x, const T* y, std::size_t n) {
  if (std::equal(x, x + n, y))
    return n;
  std::size_t i = 0;
  for (std::size_t block = 64; i < n; block *= 2) {
    const std::size_t end = n - i < block ? n : i + block;
    if (!std::equal(x + i, x + end, y + i))
      break;
    i = end;
  }
  return i;
}

// The lexicographic walk. Built-in elements skip their equal prefix first (equalPrefix); other
// elements are compared one pair at a time, stopping at the first that decides, so the caller's
// comparison is called exactly that often.
template <class T>
[[nodiscard]] constexpr Ordering compareViews(const ListView<T>& a, const ListView<T>& b) {
  Ordering decided = Ordering::EQ;
  detail::allStretches(a, b, std::min(a.size(), b.size()),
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
  if (decided != Ordering::EQ || a.size() == b.size())
    return decided;
  return a.size() < b.size() ? Ordering::LT : Ordering::GT;
}

// The same walk over any two ranges of one element type, for the containers that are not
// contiguous (std::vector<bool>).
template <class R>
[[nodiscard]] constexpr Ordering compareRanges(const R& a, const R& b) {
  auto i = a.begin();
  auto j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j) {
    if (const Ordering o = detail::compareElements<std::ranges::range_value_t<R>>(*i, *j);
        o != Ordering::EQ)
      return o;
  }
  if (i == a.end())
    return j == b.end() ? Ordering::EQ : Ordering::LT;
  return Ordering::GT;
}

// Equal fields are equal lengths of `_before` and of the whole, and equal elements in order.
// Comparing the lengths first decides a difference in any field's length without an element
// call; the elements are then compared in the order of the fields, as one sequence.
template <class T>
[[nodiscard]] constexpr bool equalTrevolts(const Trevolt<T>& x, const Trevolt<T>& y) {
  return detail::focusOf(x) == detail::focusOf(y) && detail::sizeOf(x) == detail::sizeOf(y) &&
         detail::equalViews(detail::wholeOf(x), detail::wholeOf(y));
}

// The field walk, without its three steps: with the focus at one index, `_before` against
// `_before`, then `_current`, then `_after` is the walk of the whole sequences; with the focus at
// different indices, the `_before` lists have different lengths and decide alone.
template <class T>
[[nodiscard]] constexpr Ordering compareTrevolts(const Trevolt<T>& x, const Trevolt<T>& y) {
  if (detail::focusOf(x) == detail::focusOf(y))
    return detail::compareViews(detail::wholeOf(x), detail::wholeOf(y));
  return detail::compareViews(detail::beforeOf(x), detail::beforeOf(y));
}

} // namespace detail

/// The equality family: T offers `==` giving a truth value. `Trevolt<T>` is `Eq` exactly when T is.
template <class T>
concept Eq = requires(const T& a, const T& b) {
  { a == b } -> std::convertible_to<bool>;
};

/// The ordering family: T offers a three-way comparison (see `CompareTraits`) and `==`, since the
/// ordering family includes the equality family. `Trevolt<T>` is `Ord` exactly when T is.
template <class T>
concept Ord = Eq<T> && detail::element_compare<T>;

/// Lists of T compare lexicographically on T's comparison; a proper prefix is less.
template <class T>
requires detail::element_compare<T>
struct CompareTraits<List<T>> {
  static constexpr Ordering compare(const List<T>& a, const List<T>& b) {
    return detail::compareViews(ListView<T>(a), ListView<T>(b));
  }
};

/// A view compares as the list of its elements does.
template <class T>
requires detail::element_compare<T>
struct CompareTraits<ListView<T>> {
  static constexpr Ordering compare(const ListView<T>& a, const ListView<T>& b) {
    return detail::compareViews(a, b);
  }
};

// The standard containers that render their elements through the elements' own hooks compare
// them through their own comparison too, so an element's `compare` holds inside them as it does
// inside a `List`, and wins over its `<=>` as it does there.

/// Vectors compare as lists do.
template <class T, class Alloc>
requires detail::element_compare<T>
struct CompareTraits<std::vector<T, Alloc>> {
  static constexpr Ordering compare(const std::vector<T, Alloc>& a,
                                    const std::vector<T, Alloc>& b) {
    if constexpr (std::same_as<T, bool>) {
      return detail::compareRanges(a, b);
    } else {
      return detail::compareViews(ListView<T>(a), ListView<T>(b));
    }
  }
};

/// An empty optional is less than any other; two others compare by their contents.
template <class T>
requires detail::element_compare<T>
struct CompareTraits<std::optional<T>> {
  static constexpr Ordering compare(const std::optional<T>& a, const std::optional<T>& b) {
    if (!a || !b)
      return a ? Ordering::GT : b ? Ordering::LT : Ordering::EQ;
    return detail::compareElements(*a, *b);
  }
};

/// Pairs compare by their first components, then by their second.
template <class A, class B>
requires detail::element_compare<A> && detail::element_compare<B>
struct CompareTraits<std::pair<A, B>> {
  static constexpr Ordering compare(const std::pair<A, B>& a, const std::pair<A, B>& b) {
    if (const Ordering o = detail::compareElements(a.first, b.first); o != Ordering::EQ)
      return o;
    return detail::compareElements(a.second, b.second);
  }
};

/// Values compare field by field (the ordering walk), so nested values keep the library's order.
template <class T>
requires Ord<T>
struct CompareTraits<Trevolt<T>> {
  static constexpr Ordering compare(const Trevolt<T>& x, const Trevolt<T>& y) {
    TREVOLT_EXPECT_VALUE("compare", x, y);
    return detail::compareTrevolts(x, y);
  }
};

/// `x == y`: `_before`, `_current` and `_after` pairwise equal by T's `==` alone (never by its
/// comparison), stopping at the first difference. O(n) calls of T's `==`, allocates nothing; a
/// difference in the length of a field decides without an element call. `x != y` is its negation.
template <Eq T>
[[nodiscard]] constexpr bool operator==(const Trevolt<T>& x, const Trevolt<T>& y) {
  TREVOLT_EXPECT_VALUE("==", x, y);
  return detail::equalTrevolts(x, y);
}

/// `x <=> y`: the ordering walk, `_before` then `_current` then `_after`, each list lexicographic.
/// Gives `<`, `<=`, `>` and `>=`, so values work as keys of `std::map` and with `std::sort`.
/// O(n) calls of T's comparison, allocates nothing, stops at the first deciding element.
/// A weak ordering: elements that compare EQ may still differ by `==`.
template <Ord T>
[[nodiscard]] constexpr std::weak_ordering operator<=>(const Trevolt<T>& x, const Trevolt<T>& y) {
  TREVOLT_EXPECT_VALUE("<=>", x, y);
  switch (detail::compareTrevolts(x, y)) {
  case Ordering::LT:
    return std::weak_ordering::less;
  case Ordering::EQ:
    return std::weak_ordering::equivalent;
  case Ordering::GT:
    break;
  }
  return std::weak_ordering::greater;
}

namespace detail {

template <class X, class Y>
concept same_ord =
    std::same_as<std::remove_cvref_t<X>, std::remove_cvref_t<Y>> && Ord<std::remove_cvref_t<X>>;

} // namespace detail

inline namespace fn {

/// `compare(a, b)`: the three-way comparison of two elements (through `CompareTraits`, an ADL
/// `compare`, or `<=>`, in that order), of two lists or views or vectors (lexicographic, a proper
/// prefix is less), or of two values (`_before`, then `_current`, then `_after`, stopping at the
/// first field that decides). O(n) element comparisons for lists and values; allocates nothing.
/// A partial order's unordered pair (a NaN) gives GT: not equal and not less.
struct compare_fn {
  template <class T>
  requires detail::element_compare<T>
  [[nodiscard]] constexpr Ordering operator()(const T& a, const T& b) const {
    return detail::compareElements(a, b);
  }
};
inline constexpr compare_fn compare{};

/// `max(x, y)`: x when `compare(x, y)` is GT, otherwise y (so y on a tie); the argument itself,
/// never a value rebuilt from both. For two lvalues a const reference to the chosen one; otherwise
/// the chosen one by value (moved from an rvalue). One comparison; copies only an lvalue result.
struct max_fn {
  template <Ord V>
  [[nodiscard]] constexpr const V& operator()(const V& x, const V& y) const {
    TREVOLT_EXPECT_VALUE("max", x, y);
    return trevolt::compare(x, y) == Ordering::GT ? x : y;
  }
  template <class X, class Y>
  requires detail::same_ord<X, Y> &&
           (!(std::is_lvalue_reference_v<X> && std::is_lvalue_reference_v<Y>))
  [[nodiscard]] constexpr std::remove_cvref_t<X> operator()(X&& x, Y&& y) const {
    TREVOLT_EXPECT_VALUE("max", x, y);
    if (trevolt::compare(std::as_const(x), std::as_const(y)) == Ordering::GT)
      return std::forward<X>(x);
    return std::forward<Y>(y);
  }
};
inline constexpr max_fn max{};

/// `min(x, y)`: y when `compare(x, y)` is GT, otherwise x (so x on a tie); the argument itself.
/// For two lvalues a const reference to the chosen one; otherwise the chosen one by value.
/// One comparison; copies only an lvalue result.
struct min_fn {
  template <Ord V>
  [[nodiscard]] constexpr const V& operator()(const V& x, const V& y) const {
    TREVOLT_EXPECT_VALUE("min", x, y);
    return trevolt::compare(x, y) == Ordering::GT ? y : x;
  }
  template <class X, class Y>
  requires detail::same_ord<X, Y> &&
           (!(std::is_lvalue_reference_v<X> && std::is_lvalue_reference_v<Y>))
  [[nodiscard]] constexpr std::remove_cvref_t<X> operator()(X&& x, Y&& y) const {
    TREVOLT_EXPECT_VALUE("min", x, y);
    if (trevolt::compare(std::as_const(x), std::as_const(y)) == Ordering::GT)
      return std::forward<Y>(y);
    return std::forward<X>(x);
  }
};
inline constexpr min_fn min{};

} // namespace fn
} // namespace v1
} // namespace trevolt
