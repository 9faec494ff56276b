// SPDX-License-Identifier: BSL-1.0
// Moving the focus one step, stopping at the ends or wrapping around, and asking where it stands.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>

#include <cstddef>
#include <optional>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// Every move of the focus is this: the argument as a value of the operation's own, its index
// changed. On an rvalue nothing is copied and no element moves; a copy is made once, compact.
template <class Z>
requires ownable<Z>
[[nodiscard]] constexpr value_t<Z> refocus(Z&& z, std::size_t i) {
  return detail::update(std::forward<Z>(z), {}, [i](auto& w) { Access::focus(w) = i; });
}

// A move that may find no place: the place is decided before anything is copied or taken, so an
// absent answer copies nothing and leaves an rvalue argument as it was.
template <class Z>
requires ownable<Z>
[[nodiscard]] constexpr std::optional<value_t<Z>> refocusIf(Z&& z, std::optional<std::size_t> i) {
  if (!i)
    return std::nullopt;
  return detail::refocus(std::forward<Z>(z), *i);
}

} // namespace detail

inline namespace fn {

/// `next(z)`: focus one step towards the end; unchanged at the last element.
/// O(1) on an rvalue, no allocation and no element moved; O(n) on an lvalue (one copy).
struct next_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("next", z);
    std::size_t i = detail::focusOf(z);
    if (!TREVOLT_RARELY(i + 1 == detail::sizeOf(z)))
      ++i;
    return detail::refocus(std::forward<Z>(z), i);
  }
};
inline constexpr next_fn next{};

/// `previous(z)`: focus one step towards the start; unchanged at the first element.
/// O(1) on an rvalue; O(n) on an lvalue.
struct previous_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("previous", z);
    std::size_t i = detail::focusOf(z);
    if (!TREVOLT_RARELY(i == 0))
      --i;
    return detail::refocus(std::forward<Z>(z), i);
  }
};
inline constexpr previous_fn previous{};

/// `nextMod(z)`: focus one step towards the end; from the last element to the first.
/// O(1) on an rvalue, also when it wraps; O(n) on an lvalue.
struct nextMod_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("nextMod", z);
    std::size_t i = detail::focusOf(z) + 1;
    if (TREVOLT_RARELY(i == detail::sizeOf(z)))
      i = 0;
    return detail::refocus(std::forward<Z>(z), i);
  }
};
inline constexpr nextMod_fn nextMod{};

/// `previousMod(z)`: focus one step towards the start; from the first element to the last.
/// O(1) on an rvalue, also when it wraps; O(n) on an lvalue.
struct previousMod_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("previousMod", z);
    std::size_t i = detail::focusOf(z);
    if (TREVOLT_RARELY(i == 0))
      i = detail::sizeOf(z);
    return detail::refocus(std::forward<Z>(z), i - 1);
  }
};
inline constexpr previousMod_fn previousMod{};

/// `inTheBeginning(z)`: whether the focus is on the first element. O(1).
struct inTheBeginning_fn {
  template <class T>
  [[nodiscard]] constexpr bool operator()(const Trevolt<T>& z) const noexcept {
    TREVOLT_EXPECT_VALUE("inTheBeginning", z);
    return detail::focusOf(z) == 0;
  }
};
inline constexpr inTheBeginning_fn inTheBeginning{};

/// `inTheEnd(z)`: whether the focus is on the last element. O(1).
struct inTheEnd_fn {
  template <class T>
  [[nodiscard]] constexpr bool operator()(const Trevolt<T>& z) const noexcept {
    TREVOLT_EXPECT_VALUE("inTheEnd", z);
    return detail::focusOf(z) + 1 == detail::sizeOf(z);
  }
};
inline constexpr inTheEnd_fn inTheEnd{};

/// `getPosition(z)`: the 0-based index of the focused element, the length of `_before`. O(1).
struct getPosition_fn {
  template <class T>
  [[nodiscard]] constexpr Count operator()(const Trevolt<T>& z) const noexcept {
    TREVOLT_EXPECT_VALUE("getPosition", z);
    return static_cast<Count>(detail::focusOf(z));
  }
};
inline constexpr getPosition_fn getPosition{};

} // namespace fn
} // namespace v1
} // namespace trevolt
