// Moving the focus over any distance: to either end, to an index, by an offset, or to the nearest
// element that satisfies a predicate.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Navigation.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

namespace trevolt {
namespace detail {

// `count` steps on a value the caller owns, 0 <= count <= the elements on that side. The side that
// grows gets its room first, so a long jump reallocates it at most once.
template <class T>
constexpr void stepsForward(Trevolt<T>& z, std::size_t count) {
  z._before.reserve_back(count);
  for (std::size_t k = 0; k < count; ++k)
    detail::stepForward(z);
}

template <class T>
constexpr void stepsBackward(Trevolt<T>& z, std::size_t count) {
  z._after.reserve_front(count);
  for (std::size_t k = 0; k < count; ++k)
    detail::stepBackward(z);
}

// Moves the focus of an owned value to index `target` (a valid index).
template <class T>
constexpr void focusAt(Trevolt<T>& z, std::size_t target) {
  const std::size_t position = z._before.size();
  if (target > position) {
    detail::stepsForward(z, target - position);
  } else {
    detail::stepsBackward(z, position - target);
  }
}

// The value focused at index `target` (a valid index), built from a value the caller keeps: each
// new list is copied once, into its final size, and z is only read, so a throwing copy leaves it
// as it was.
template <class T>
[[nodiscard]] constexpr Trevolt<T> focusedAt(const Trevolt<T>& z, std::size_t target) {
  const std::size_t position = z._before.size();
  if (target == position)
    return z;
  if (target < position) {
    const auto split = z._before.begin() + target;
    List<T> newAfter;
    newAfter.reserve_back(position - target + z._after.size());
    newAfter.append(split + 1, z._before.end());
    newAfter.push_back(z._current);
    newAfter.append(z._after.begin(), z._after.end());
    return Trevolt<T>(List<T>(z._before.begin(), split), *split, std::move(newAfter));
  }
  const auto split = z._after.begin() + (target - position - 1);
  List<T> newBefore;
  newBefore.reserve_back(target);
  newBefore.append(z._before.begin(), z._before.end());
  newBefore.push_back(z._current);
  newBefore.append(z._after.begin(), split);
  return Trevolt<T>(std::move(newBefore), *split, List<T>(split + 1, z._after.end()));
}

// The index `position + offset` when it is one of the value's, without overflowing on any offset.
template <class T>
[[nodiscard]] constexpr std::optional<std::size_t> offsetIndex(const Trevolt<T>& z,
                                                               Count offset) noexcept {
  const auto position = static_cast<Count>(z._before.size());
  const auto afterCount = static_cast<Count>(z._after.size());
  if (offset > afterCount || offset < -position)
    return std::nullopt;
  return static_cast<std::size_t>(position + offset);
}

template <class T>
[[nodiscard]] constexpr std::optional<std::size_t> validIndex(const Trevolt<T>& z,
                                                              Count index) noexcept {
  const auto count = static_cast<Count>(z._before.size() + 1 + z._after.size());
  if (index < 0 || index >= count)
    return std::nullopt;
  return static_cast<std::size_t>(index);
}

// The index of the nearest element after (before) the focus that satisfies p, asking p nearest
// first and stopping at the first hit.
template <class T, class P>
[[nodiscard]] constexpr std::optional<std::size_t> searchForward(P& p, const Trevolt<T>& z) {
  const std::size_t position = z._before.size();
  for (std::size_t k = 0; k < z._after.size(); ++k) {
    if (std::invoke(p, std::as_const(z._after[k])))
      return position + 1 + k;
  }
  return std::nullopt;
}

template <class T, class P>
[[nodiscard]] constexpr std::optional<std::size_t> searchBackward(P& p, const Trevolt<T>& z) {
  for (std::size_t k = z._before.size(); k > 0; --k) {
    if (std::invoke(p, std::as_const(z._before[k - 1])))
      return k - 1;
  }
  return std::nullopt;
}

template <class T>
[[nodiscard]] constexpr std::optional<Trevolt<T>> focusedAtIfAny(const Trevolt<T>& z,
                                                                 std::optional<std::size_t> i) {
  if (!i)
    return std::nullopt;
  return detail::focusedAt(z, *i);
}

template <class T>
[[nodiscard]] constexpr std::optional<Trevolt<T>> focusAtIfAny(Trevolt<T>&& z,
                                                               std::optional<std::size_t> i) {
  if (!i)
    return std::nullopt;
  detail::focusAt(z, *i);
  return std::optional<Trevolt<T>>(std::move(z));
}

} // namespace detail

inline namespace fn {

/// `toFirst(z)`: focus on the first element of the sequence; the sequence stays as it was.
/// O(distance) amortized on an rvalue (the elements passed over move from `_before` to `_after`);
/// O(n) on an lvalue.
struct toFirst_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const Trevolt<T>& z) const {
    return detail::focusedAt(z, 0);
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(Trevolt<T>&& z) const {
    detail::stepsBackward(z, z._before.size());
    return std::move(z);
  }
};
inline constexpr toFirst_fn toFirst{};

/// `toLast(z)`: focus on the last element of the sequence; the sequence stays as it was.
/// O(distance) amortized on an rvalue; O(n) on an lvalue.
struct toLast_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const Trevolt<T>& z) const {
    return detail::focusedAt(z, z._before.size() + z._after.size());
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(Trevolt<T>&& z) const {
    detail::stepsForward(z, z._after.size());
    return std::move(z);
  }
};
inline constexpr toLast_fn toLast{};

/// `moveTo(i, z)`: focus on the element at 0-based index i; absent when i is outside
/// 0 .. length(z) - 1. O(|i - getPosition(z)|) amortized on an rvalue; O(n) on an lvalue.
struct moveTo_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(Count i, const Trevolt<T>& z) const {
    return detail::focusedAtIfAny(z, detail::validIndex(z, i));
  }
  template <class T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(Count i, Trevolt<T>&& z) const {
    const auto target = detail::validIndex(z, i);
    return detail::focusAtIfAny(std::move(z), target);
  }
};
inline constexpr moveTo_fn moveTo{};

/// `moveBy(k, z)`: focus k steps towards the end (towards the start for a negative k); absent when
/// that passes either end. Any k is safe, the extremes of Count included.
/// O(|k|) amortized on an rvalue; O(n) on an lvalue.
struct moveBy_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(Count k, const Trevolt<T>& z) const {
    return detail::focusedAtIfAny(z, detail::offsetIndex(z, k));
  }
  template <class T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(Count k, Trevolt<T>&& z) const {
    const auto target = detail::offsetIndex(z, k);
    return detail::focusAtIfAny(std::move(z), target);
  }
};
inline constexpr moveBy_fn moveBy{};

/// `findNext(p, z)`: focus on the nearest element after the focus for which p holds; absent when
/// there is none. p is called on the elements after the focus, nearest first, and on none past the
/// first hit. O(distance) calls of p, plus O(distance) amortized moves on an rvalue or O(n) copies
/// on an lvalue. Should p throw, the exception passes through and z is unchanged (both forms).
struct findNext_fn {
  template <class T, class P>
  requires std::predicate<P&, const T&> && std::copy_constructible<T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(P&& p, const Trevolt<T>& z) const {
    return detail::focusedAtIfAny(z, detail::searchForward(p, z));
  }
  template <class T, class P>
  requires std::predicate<P&, const T&>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(P&& p, Trevolt<T>&& z) const {
    const auto target = detail::searchForward(p, z);
    return detail::focusAtIfAny(std::move(z), target);
  }
};
inline constexpr findNext_fn findNext{};

/// `findPrevious(p, z)`: focus on the nearest element before the focus for which p holds; absent
/// when there is none. p is called on the elements before the focus, nearest first, and on none
/// past the first hit. Costs as for `findNext`.
struct findPrevious_fn {
  template <class T, class P>
  requires std::predicate<P&, const T&> && std::copy_constructible<T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(P&& p, const Trevolt<T>& z) const {
    return detail::focusedAtIfAny(z, detail::searchBackward(p, z));
  }
  template <class T, class P>
  requires std::predicate<P&, const T&>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(P&& p, Trevolt<T>&& z) const {
    const auto target = detail::searchBackward(p, z);
    return detail::focusAtIfAny(std::move(z), target);
  }
};
inline constexpr findPrevious_fn findPrevious{};

} // namespace fn
} // namespace trevolt
