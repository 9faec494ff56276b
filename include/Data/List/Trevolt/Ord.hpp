// Equality and ordering: the Eq and Ord families, `compare`, and the larger or smaller of two
// values.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace trevolt {

/// The result of a three-way comparison: the left operand is less, equal, or greater.
enum class Ordering : signed char { LT = -1, EQ = 0, GT = 1 };

/// The customization point for ordering: specialize it with
/// `static constexpr Ordering compare(const T&, const T&)`, or provide a function
/// `Ordering compare(const T&, const T&)` that argument-dependent lookup finds beside T. Without
/// either, T's `<=>` is used. The library orders elements through this alone: T's `<`, `<=`, `>`,
/// `>=`, `max` and `min` are never called.
template <class T>
struct CompareTraits;

namespace detail {

// Blocks unqualified lookup from finding trevolt::compare itself, so that only the hook below and
// argument-dependent lookup take part.
void compare() = delete;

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

// Lengths first: lists of different lengths are unequal without a call of T's `==`. std::equal
// calls only `==`, stops at the first difference, and compares bytes where that means the same.
template <class T>
[[nodiscard]] constexpr bool equalLists(const List<T>& a, const List<T>& b) {
  if (a.size() != b.size())
    return false;
  if constexpr (std::is_scalar_v<T>) {
    return std::equal(a.begin(), a.end(), b.begin());
  } else {
    return std::equal(a.begin(), a.end(), b.begin(),
                      [](const T& x, const T& y) { return detail::equalElements(x, y); });
  }
}

// Built-in numbers and pointers, ordered by the built-in `<=>` (no hook of the caller's): an
// element calls nothing the caller can see, and a pair is EQ exactly when `==` holds.
template <class T>
inline constexpr bool builtin_ordered =
    !traits_compare<T> && !adl_compare<T> && (std::is_arithmetic_v<T> || std::is_pointer_v<T>);

// The lexicographic walk. For built-in elements the equal prefix is skipped first with
// std::equal, which is one memcmp for integers and pointers and stops at the first difference:
// an equal pair of lists costs one memcmp, as for std::vector. When there is a difference, blocks
// that double in size from 64 narrow it down, so a difference at index i costs O(i), not O(n).
// Other elements are compared one pair at a time, stopping at the first that decides, so the
// caller's comparison is called exactly that often.
template <class T>
[[nodiscard]] constexpr Ordering compareLists(const List<T>& a, const List<T>& b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  if constexpr (builtin_ordered<T>) {
    const T* x = a.data();
    const T* y = b.data();
    if (std::equal(x, x + common, y)) {
      i = common;
    } else {
      for (std::size_t block = 64; i < common; block *= 2) {
        const std::size_t end = common - i < block ? common : i + block;
        if (!std::equal(x + i, x + end, y + i))
          break;
        i = end;
      }
    }
  }
  for (; i < common; ++i) {
    const Ordering o = detail::compareElements(a[i], b[i]);
    if (o != Ordering::EQ)
      return o;
  }
  if (a.size() == b.size())
    return Ordering::EQ;
  return a.size() < b.size() ? Ordering::LT : Ordering::GT;
}

template <class T>
[[nodiscard]] constexpr bool equalTrevolts(const Trevolt<T>& x, const Trevolt<T>& y) {
  return detail::equalLists(x._before, y._before) &&
         detail::equalElements(x._current, y._current) && detail::equalLists(x._after, y._after);
}

template <class T>
[[nodiscard]] constexpr Ordering compareTrevolts(const Trevolt<T>& x, const Trevolt<T>& y) {
  if (const Ordering o = detail::compareLists(x._before, y._before); o != Ordering::EQ)
    return o;
  if (const Ordering o = detail::compareElements(x._current, y._current); o != Ordering::EQ)
    return o;
  return detail::compareLists(x._after, y._after);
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
    return detail::compareLists(a, b);
  }
};

/// Values compare field by field (the ordering walk), so nested values keep the library's order.
template <class T>
requires Ord<T>
struct CompareTraits<Trevolt<T>> {
  static constexpr Ordering compare(const Trevolt<T>& x, const Trevolt<T>& y) {
    return detail::compareTrevolts(x, y);
  }
};

/// `x == y`: `_before`, `_current` and `_after` pairwise equal by T's `==` alone (never by its
/// comparison), stopping at the first difference. O(n) calls of T's `==`, allocates nothing; lists
/// of different lengths are unequal without an element call. `x != y` is its negation.
template <Eq T>
[[nodiscard]] constexpr bool operator==(const Trevolt<T>& x, const Trevolt<T>& y) {
  return detail::equalTrevolts(x, y);
}

/// `x <=> y`: the ordering walk, `_before` then `_current` then `_after`, each list lexicographic.
/// Gives `<`, `<=`, `>` and `>=`, so values work as keys of `std::map` and with `std::sort`.
/// O(n) calls of T's comparison, allocates nothing, stops at the first deciding element.
/// A weak ordering: elements that compare EQ may still differ by `==`.
template <Ord T>
[[nodiscard]] constexpr std::weak_ordering operator<=>(const Trevolt<T>& x, const Trevolt<T>& y) {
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
/// `compare`, or `<=>`, in that order), of two lists (lexicographic, a proper prefix is less), or
/// of two values (`_before`, then `_current`, then `_after`, stopping at the first field that
/// decides). O(n) element comparisons for lists and values; allocates nothing.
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
    return trevolt::compare(x, y) == Ordering::GT ? x : y;
  }
  template <class X, class Y>
  requires detail::same_ord<X, Y> &&
           (!(std::is_lvalue_reference_v<X> && std::is_lvalue_reference_v<Y>))
  [[nodiscard]] constexpr std::remove_cvref_t<X> operator()(X&& x, Y&& y) const {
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
    return trevolt::compare(x, y) == Ordering::GT ? y : x;
  }
  template <class X, class Y>
  requires detail::same_ord<X, Y> &&
           (!(std::is_lvalue_reference_v<X> && std::is_lvalue_reference_v<Y>))
  [[nodiscard]] constexpr std::remove_cvref_t<X> operator()(X&& x, Y&& y) const {
    if (trevolt::compare(std::as_const(x), std::as_const(y)) == Ordering::GT)
      return std::forward<Y>(y);
    return std::forward<X>(x);
  }
};
inline constexpr min_fn min{};

} // namespace fn
} // namespace trevolt
