// SPDX-License-Identifier: BSL-1.0
// Moving the focus over any distance: to either end, to an index, by an offset, or to the nearest
// element that satisfies a predicate.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/detail/Callable.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>

#include <concepts>
#include <cstddef>
#include <optional>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The index `position + offset` when it is one of the value's, without overflowing on any offset.
template <class T>
[[nodiscard]] constexpr std::optional<std::size_t> offsetIndex(const Trevolt<T>& z,
                                                               Count offset) noexcept {
  const auto position = static_cast<Count>(focusOf(z));
  const auto afterCount = static_cast<Count>(sizeOf(z) - focusOf(z) - 1);
  if (offset > afterCount || offset < -position)
    return std::nullopt;
  return static_cast<std::size_t>(position + offset);
}

template <class T>
[[nodiscard]] constexpr std::optional<std::size_t> validIndex(const Trevolt<T>& z,
                                                              Count index) noexcept {
  if (index < 0 || static_cast<std::size_t>(index) >= sizeOf(z))
    return std::nullopt;
  return static_cast<std::size_t>(index);
}

// The index of the nearest element after (before) the focus that satisfies p, asking p nearest
// first and stopping at the first hit.
template <class T, class P>
[[nodiscard]] constexpr std::optional<std::size_t> searchForward(P& p, const Trevolt<T>& z) {
  const auto& items = Access::items(z);
  for (std::size_t i = focusOf(z) + 1; i < items.size(); ++i) {
    if (detail::invoke(p, items[i]))
      return i;
  }
  return std::nullopt;
}

template <class T, class P>
[[nodiscard]] constexpr std::optional<std::size_t> searchBackward(P& p, const Trevolt<T>& z) {
  const auto& items = Access::items(z);
  for (std::size_t i = focusOf(z); i > 0; --i) {
    if (detail::invoke(p, items[i - 1]))
      return i - 1;
  }
  return std::nullopt;
}

// The index of the first (last) element of the whole sequence that satisfies p, asking p in order
// from that end.
template <class T, class P>
[[nodiscard]] constexpr std::optional<std::size_t> searchFirst(P& p, const Trevolt<T>& z) {
  const auto& items = Access::items(z);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (detail::invoke(p, items[i]))
      return i;
  }
  return std::nullopt;
}

template <class T, class P>
[[nodiscard]] constexpr std::optional<std::size_t> searchLast(P& p, const Trevolt<T>& z) {
  const auto& items = Access::items(z);
  for (std::size_t i = items.size(); i > 0; --i) {
    if (detail::invoke(p, items[i - 1]))
      return i - 1;
  }
  return std::nullopt;
}

// The index of the nearest element to the focus that satisfies p: the focus itself, then at each
// distance d = 1, 2, ... the element d after the focus before the one d before it.
template <class T, class P>
[[nodiscard]] constexpr std::optional<std::size_t> searchNearest(P& p, const Trevolt<T>& z) {
  const auto& items = Access::items(z);
  const std::size_t f = focusOf(z);
  const std::size_t n = items.size();
  if (detail::invoke(p, items[f]))
    return f;
  for (std::size_t d = 1; d <= f || f + d < n; ++d) {
    if (f + d < n && detail::invoke(p, items[f + d]))
      return f + d;
    if (d <= f && detail::invoke(p, items[f - d]))
      return f - d;
  }
  return std::nullopt;
}

} // namespace detail

inline namespace fn {

/// `toFirst(z)`: focus on the first element of the sequence; the sequence stays as it was.
/// O(1) on an rvalue; O(n) on an lvalue.
struct toFirst_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("toFirst", z);
    return detail::refocus(std::forward<Z>(z), 0);
  }
};
inline constexpr toFirst_fn toFirst{};

/// `toLast(z)`: focus on the last element of the sequence; the sequence stays as it was.
/// O(1) on an rvalue; O(n) on an lvalue.
struct toLast_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("toLast", z);
    return detail::refocus(std::forward<Z>(z), detail::sizeOf(z) - 1);
  }
};
inline constexpr toLast_fn toLast{};

/// `moveTo(i, z)`: focus on the element at 0-based index i; absent when i is outside
/// 0 .. length(z) - 1. O(1) on an rvalue; O(n) on an lvalue, and nothing copied when absent.
struct moveTo_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(Count i, Z&& z) const {
    TREVOLT_EXPECT_VALUE("moveTo", z);
    return detail::refocusIf(std::forward<Z>(z), detail::validIndex(z, i));
  }
};
inline constexpr moveTo_fn moveTo{};

/// `moveBy(k, z)`: focus k steps towards the end (towards the start for a negative k); absent when
/// that passes either end. Any k is safe, the extremes of Count included.
/// O(1) on an rvalue; O(n) on an lvalue, and nothing copied when absent.
struct moveBy_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(Count k, Z&& z) const {
    TREVOLT_EXPECT_VALUE("moveBy", z);
    return detail::refocusIf(std::forward<Z>(z), detail::offsetIndex(z, k));
  }
};
inline constexpr moveBy_fn moveBy{};

/// `findNext(p, z)`: focus on the nearest element after the focus for which p holds; absent when
/// there is none. p is called on the elements after the focus, nearest first, and on none past the
/// first hit. O(distance) calls of p, plus O(n) for the copy on an lvalue. Should p throw, the
/// exception passes through and z is unchanged (both forms).
struct findNext_fn {
  template <class P, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<P&, const detail::element_t<Z>&> &&
           detail::function_result_testable_as_bool<
               std::invoke_result_t<P&, const detail::element_t<Z>&>> &&
           detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(P&& p, Z&& z) const {
    TREVOLT_EXPECT_VALUE("findNext", z);
    return detail::refocusIf(std::forward<Z>(z), detail::searchForward(p, z));
  }
};
inline constexpr findNext_fn findNext{};

/// `findPrevious(p, z)`: focus on the nearest element before the focus for which p holds; absent
/// when there is none. p is called on the elements before the focus, nearest first, and on none
/// past the first hit. Costs as for `findNext`.
struct findPrevious_fn {
  template <class P, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<P&, const detail::element_t<Z>&> &&
           detail::function_result_testable_as_bool<
               std::invoke_result_t<P&, const detail::element_t<Z>&>> &&
           detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(P&& p, Z&& z) const {
    TREVOLT_EXPECT_VALUE("findPrevious", z);
    return detail::refocusIf(std::forward<Z>(z), detail::searchBackward(p, z));
  }
};
inline constexpr findPrevious_fn findPrevious{};

/// `findFirst(p, z)`: focus on the first element of the whole sequence for which p holds; absent
/// when there is none. p is called from the first element on, and on none past the first hit:
/// O(position) calls of p, plus O(n) for the copy on an lvalue. Should p throw, the exception
/// passes through and z is unchanged (both forms).
struct findFirst_fn {
  template <class P, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<P&, const detail::element_t<Z>&> &&
           detail::function_result_testable_as_bool<
               std::invoke_result_t<P&, const detail::element_t<Z>&>> &&
           detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(P&& p, Z&& z) const {
    TREVOLT_EXPECT_VALUE("findFirst", z);
    return detail::refocusIf(std::forward<Z>(z), detail::searchFirst(p, z));
  }
};
inline constexpr findFirst_fn findFirst{};

/// `findLast(p, z)`: focus on the last element of the whole sequence for which p holds; absent
/// when there is none. p is called from the last element back: O(n - position) calls of p. Costs
/// otherwise as `findFirst`.
struct findLast_fn {
  template <class P, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<P&, const detail::element_t<Z>&> &&
           detail::function_result_testable_as_bool<
               std::invoke_result_t<P&, const detail::element_t<Z>&>> &&
           detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(P&& p, Z&& z) const {
    TREVOLT_EXPECT_VALUE("findLast", z);
    return detail::refocusIf(std::forward<Z>(z), detail::searchLast(p, z));
  }
};
inline constexpr findLast_fn findLast{};

/// `findNearest(p, z)`: the focus kept if p holds for the focused element, else moved to the
/// nearest element for which it holds: at distance 1, 2, ..., the one after the focus first at
/// each distance. Absent when there is none. O(distance) calls of p. Costs otherwise as
/// `findFirst`.
struct findNearest_fn {
  template <class P, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<P&, const detail::element_t<Z>&> &&
           detail::function_result_testable_as_bool<
               std::invoke_result_t<P&, const detail::element_t<Z>&>> &&
           detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(P&& p, Z&& z) const {
    TREVOLT_EXPECT_VALUE("findNearest", z);
    return detail::refocusIf(std::forward<Z>(z), detail::searchNearest(p, z));
  }
};
inline constexpr findNearest_fn findNearest{};

} // namespace fn
} // namespace v1
} // namespace trevolt
