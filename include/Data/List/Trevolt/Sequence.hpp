// The value as its whole sequence: length, ends, and reshaping that keeps the focused element.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <algorithm>
#include <concepts>
#include <iterator>
#include <optional>
#include <utility>

namespace trevolt {
inline namespace fn {

/// `length(z)`: the number of elements, at least 1. O(1).
struct length_fn {
  template <class T>
  [[nodiscard]] constexpr Count operator()(const Trevolt<T>& z) const noexcept {
    return static_cast<Count>(z._before.size() + 1 + z._after.size());
  }
};
inline constexpr length_fn length{};

/// `head(z)`: the first element of the sequence. O(1).
struct head_fn {
  template <class T>
  [[nodiscard]] constexpr const T& operator()(const Trevolt<T>& z) const noexcept {
    return z._before.empty() ? z._current : z._before.front();
  }
  template <class T>
  [[nodiscard]] constexpr T operator()(Trevolt<T>&& z) const {
    return std::move(z._before.empty() ? z._current : z._before.front());
  }
  // A const rvalue gets a copy: a reference into it would dangle.
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr T operator()(const Trevolt<T>&& z) const {
    return z._before.empty() ? z._current : z._before.front();
  }
  template <class T>
  void operator()(const Trevolt<T>&&) const = delete;
};
inline constexpr head_fn head{};

/// `last(z)`: the last element of the sequence. O(1).
struct last_fn {
  template <class T>
  [[nodiscard]] constexpr const T& operator()(const Trevolt<T>& z) const noexcept {
    return z._after.empty() ? z._current : z._after.back();
  }
  template <class T>
  [[nodiscard]] constexpr T operator()(Trevolt<T>&& z) const {
    return std::move(z._after.empty() ? z._current : z._after.back());
  }
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr T operator()(const Trevolt<T>&& z) const {
    return z._after.empty() ? z._current : z._after.back();
  }
  template <class T>
  void operator()(const Trevolt<T>&&) const = delete;
};
inline constexpr last_fn last{};

/// `init(z)`: the sequence without its last element, absent for a one-element value. The focus
/// stays, unless it was on the removed element: then it moves to the new last one.
/// O(1) on an rvalue, O(n) on an lvalue.
struct init_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(const Trevolt<T>& z) const {
    if (!z._after.empty())
      return Trevolt<T>(z._before, z._current,
                        List<T>(z._after.begin(), std::prev(z._after.end())));
    if (z._before.empty())
      return std::nullopt;
    return Trevolt<T>(List<T>(z._before.begin(), std::prev(z._before.end())), z._before.back(), {});
  }
  template <class T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(Trevolt<T>&& z) const {
    if (!z._after.empty()) {
      z._after.pop_back();
    } else if (z._before.empty()) {
      return std::nullopt;
    } else {
      z._current = std::move(z._before.back());
      z._before.pop_back();
    }
    return std::optional<Trevolt<T>>(std::move(z));
  }
};
inline constexpr init_fn init{};

/// `tail(z)`: the sequence without its first element, absent for a one-element value. The focus
/// stays, unless it was on the removed element: then it moves to the new first one.
/// O(1) on an rvalue, O(n) on an lvalue.
struct tail_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(const Trevolt<T>& z) const {
    if (!z._before.empty())
      return Trevolt<T>(List<T>(std::next(z._before.begin()), z._before.end()), z._current,
                        z._after);
    if (z._after.empty())
      return std::nullopt;
    return Trevolt<T>({}, z._after.front(), List<T>(std::next(z._after.begin()), z._after.end()));
  }
  template <class T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(Trevolt<T>&& z) const {
    if (!z._before.empty()) {
      z._before.pop_front();
    } else if (z._after.empty()) {
      return std::nullopt;
    } else {
      z._current = std::move(z._after.front());
      z._after.pop_front();
    }
    return std::optional<Trevolt<T>>(std::move(z));
  }
};
inline constexpr tail_fn tail{};

/// `reverse(z)`: the reversed sequence, focus on the same element. O(n); on an rvalue it reverses
/// the lists in place and allocates nothing.
struct reverse_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const Trevolt<T>& z) const {
    return Trevolt<T>(List<T>(z._after.rbegin(), z._after.rend()), z._current,
                      List<T>(z._before.rbegin(), z._before.rend()));
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(Trevolt<T>&& z) const {
    std::ranges::reverse(z._before);
    std::ranges::reverse(z._after);
    z._before.swap(z._after);
    return std::move(z);
  }
};
inline constexpr reverse_fn reverse{};

/// `cons(x, z)`: x put in front of the sequence, focus on the same element.
/// O(1) amortized on an rvalue; O(n) on an lvalue.
struct cons_fn {
  template <class T, class U = T>
  requires std::convertible_to<U, T> && std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(U&& x, const Trevolt<T>& z) const {
    List<T> newBefore = detail::copyWithRoom(z._before, 1, 0);
    newBefore.emplace_front(std::forward<U>(x));
    return Trevolt<T>(std::move(newBefore), z._current, z._after);
  }
  template <class T, class U = T>
  requires std::convertible_to<U, T>
  [[nodiscard]] constexpr Trevolt<T> operator()(U&& x, Trevolt<T>&& z) const {
    z._before.emplace_front(std::forward<U>(x));
    return std::move(z);
  }
};
inline constexpr cons_fn cons{};

} // namespace fn
} // namespace trevolt
