// Moving the focus, stopping at the ends or wrapping around, and asking where it stands.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <concepts>
#include <iterator>
#include <utility>

namespace trevolt {
namespace detail {

// The building blocks of the moves, on a value the caller owns. Each keeps the sequence and moves
// the focus; each leaves a valid value behind if T throws (only the basic guarantee: the caller
// gave the value up).
template <class T>
constexpr void stepForward(Trevolt<T>& z) {
  z._before.push_back(std::move(z._current));
  z._current = std::move(z._after.front());
  z._after.pop_front();
}

template <class T>
constexpr void stepBackward(Trevolt<T>& z) {
  z._after.push_front(std::move(z._current));
  z._current = std::move(z._before.back());
  z._before.pop_back();
}

// From the last element of a longer sequence to the first. The two lists change roles: the old
// `_before` becomes the new `_after`, and its buffer comes along with it.
template <class T>
constexpr void wrapToFirst(Trevolt<T>& z) {
  z._before.push_back(std::move(z._current));
  z._current = std::move(z._before.front());
  z._before.pop_front();
  z._before.swap(z._after);
}

template <class T>
constexpr void wrapToLast(Trevolt<T>& z) {
  z._after.push_front(std::move(z._current));
  z._current = std::move(z._after.back());
  z._after.pop_back();
  z._before.swap(z._after);
}

// The same moves from a value the caller keeps: each list is copied once, into its final size.
template <class T>
[[nodiscard]] constexpr Trevolt<T> steppedForward(const Trevolt<T>& z) {
  List<T> newBefore = copyWithRoom(z._before, 0, 1);
  newBefore.push_back(z._current);
  return Trevolt<T>(std::move(newBefore), z._after.front(),
                    List<T>(std::next(z._after.begin()), z._after.end()));
}

template <class T>
[[nodiscard]] constexpr Trevolt<T> steppedBackward(const Trevolt<T>& z) {
  List<T> newAfter = copyWithRoom(z._after, 1, 0);
  newAfter.push_front(z._current);
  return Trevolt<T>(List<T>(z._before.begin(), std::prev(z._before.end())), z._before.back(),
                    std::move(newAfter));
}

template <class T>
[[nodiscard]] constexpr Trevolt<T> wrappedToFirst(const Trevolt<T>& z) {
  List<T> newAfter;
  newAfter.reserve_back(z._before.size());
  newAfter.append(std::next(z._before.begin()), z._before.end());
  newAfter.push_back(z._current);
  return Trevolt<T>({}, z._before.front(), std::move(newAfter));
}

template <class T>
[[nodiscard]] constexpr Trevolt<T> wrappedToLast(const Trevolt<T>& z) {
  List<T> newBefore;
  newBefore.reserve_back(z._after.size());
  newBefore.push_back(z._current);
  newBefore.append(z._after.begin(), std::prev(z._after.end()));
  return Trevolt<T>(std::move(newBefore), z._after.back(), {});
}

} // namespace detail

inline namespace fn {

/// `next(z)`: focus one step towards the end; unchanged at the last element.
/// O(1) amortized on an rvalue (no allocation once the buffers have grown); O(n) on an lvalue.
struct next_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const Trevolt<T>& z) const {
    // Not `?:`: GCC 12 destroys the copy of z twice when that is evaluated at compile time.
    if (z._after.empty())
      return z;
    return detail::steppedForward(z);
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(Trevolt<T>&& z) const {
    if (!z._after.empty())
      detail::stepForward(z);
    return std::move(z);
  }
};
inline constexpr next_fn next{};

/// `previous(z)`: focus one step towards the start; unchanged at the first element.
/// O(1) amortized on an rvalue; O(n) on an lvalue.
struct previous_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const Trevolt<T>& z) const {
    if (z._before.empty())
      return z;
    return detail::steppedBackward(z);
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(Trevolt<T>&& z) const {
    if (!z._before.empty())
      detail::stepBackward(z);
    return std::move(z);
  }
};
inline constexpr previous_fn previous{};

/// `nextMod(z)`: focus one step towards the end; from the last element to the first.
/// O(1) amortized on an rvalue, also when it wraps; O(n) on an lvalue.
struct nextMod_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const Trevolt<T>& z) const {
    if (!z._after.empty())
      return detail::steppedForward(z);
    if (z._before.empty())
      return z;
    return detail::wrappedToFirst(z);
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(Trevolt<T>&& z) const {
    if (!z._after.empty()) {
      detail::stepForward(z);
    } else if (!z._before.empty()) {
      detail::wrapToFirst(z);
    }
    return std::move(z);
  }
};
inline constexpr nextMod_fn nextMod{};

/// `previousMod(z)`: focus one step towards the start; from the first element to the last.
/// O(1) amortized on an rvalue, also when it wraps; O(n) on an lvalue.
struct previousMod_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const Trevolt<T>& z) const {
    if (!z._before.empty())
      return detail::steppedBackward(z);
    if (z._after.empty())
      return z;
    return detail::wrappedToLast(z);
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(Trevolt<T>&& z) const {
    if (!z._before.empty()) {
      detail::stepBackward(z);
    } else if (!z._after.empty()) {
      detail::wrapToLast(z);
    }
    return std::move(z);
  }
};
inline constexpr previousMod_fn previousMod{};

/// `inTheBeginning(z)`: whether the focus is on the first element. O(1).
struct inTheBeginning_fn {
  template <class T>
  [[nodiscard]] constexpr bool operator()(const Trevolt<T>& z) const noexcept {
    return z._before.empty();
  }
};
inline constexpr inTheBeginning_fn inTheBeginning{};

/// `inTheEnd(z)`: whether the focus is on the last element. O(1).
struct inTheEnd_fn {
  template <class T>
  [[nodiscard]] constexpr bool operator()(const Trevolt<T>& z) const noexcept {
    return z._after.empty();
  }
};
inline constexpr inTheEnd_fn inTheEnd{};

/// `getPosition(z)`: the 0-based index of the focused element, the length of `_before`. O(1).
struct getPosition_fn {
  template <class T>
  [[nodiscard]] constexpr Count operator()(const Trevolt<T>& z) const noexcept {
    return static_cast<Count>(z._before.size());
  }
};
inline constexpr getPosition_fn getPosition{};

} // namespace fn
} // namespace trevolt
