// SPDX-License-Identifier: BSL-1.0
// Equality and ordering: the Eq and Ord families, `compare`, and the larger or smaller of two
// values. The standard types' orderings are each beside that type's other instances, under std/.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/ListView.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/std/Optional.hpp>
#include <Data/List/Trevolt/std/Pair.hpp>
#include <Data/List/Trevolt/std/String.hpp>
#include <Data/List/Trevolt/std/StringView.hpp>
#include <Data/List/Trevolt/std/Vector.hpp>

#include <compare>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {

namespace detail {

// Views, lists and the sides of values share one equality walk and one lexicographic walk
// (detail/Compare.hpp), so that each orders its elements as the others do.
template <class T>
[[nodiscard]] constexpr bool equalViews(const ListView<T>& a, const ListView<T>& b) {
  return detail::equalRuns(detail::runsOf(a), detail::runsOf(b));
}

template <class T>
[[nodiscard]] constexpr Ordering compareViews(const ListView<T>& a, const ListView<T>& b) {
  return detail::compareRuns(detail::runsOf(a), detail::runsOf(b));
}

// Equal fields are equal lengths of `_before` and of the whole, and equal elements in order.
// Comparing the lengths first decides a difference in any field's length without an element
// call; the elements are then compared in the order of the fields, as one sequence.
template <class T>
[[nodiscard]] constexpr bool equalTrevolts(const Trevolt<T>& x, const Trevolt<T>& y) {
  return detail::focusOf(x) == detail::focusOf(y) && detail::sizeOf(x) == detail::sizeOf(y) &&
         detail::equalRuns(Access::items(x).runs(), Access::items(y).runs());
}

// The field walk, without its three steps: with the focus at one index, `_before` against
// `_before`, then `_current`, then `_after` is the walk of the whole sequences; with the focus at
// different indices, the `_before` lists have different lengths and decide alone. Both read the
// runs off the buffers, as `==` does.
template <class T>
[[nodiscard]] constexpr Ordering compareTrevolts(const Trevolt<T>& x, const Trevolt<T>& y) {
  Runs<T> a = Access::items(x).runs();
  Runs<T> b = Access::items(y).runs();
  const std::size_t fx = detail::focusOf(x);
  const std::size_t fy = detail::focusOf(y);
  // The `_before` lists cut from the whole runs rather than read afresh, so that the one walk
  // below serves both cases.
  if (fx != fy) {
    a = detail::prefixOf(a, fx);
    b = detail::prefixOf(b, fy);
  }
  return detail::compareRuns(a, b);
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
  return detail::toWeakOrdering(detail::compareTrevolts(x, y));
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
