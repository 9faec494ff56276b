// Edits at the focus: an element put in on either side of the focused one, or the focused one
// taken out.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <concepts>
#include <iterator>
#include <optional>
#include <utility>

namespace trevolt {
inline namespace fn {

/// `insertBefore(x, z)`: x put immediately before the focused element, and focused; every other
/// element keeps its place. O(1) amortized on an rvalue (no allocation once `_after` has room);
/// O(n) on an lvalue. x may be an element of z. x is a T or converts to one implicitly (a braced
/// list builds a T); an explicit conversion, an int to a `std::vector<int>` or a raw pointer to
/// a `std::unique_ptr`, is refused as a container's insert would refuse it.
struct insertBefore_fn {
  template <class T, class U = T>
  requires std::convertible_to<U, T> && std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(U&& x, const Trevolt<T>& z) const {
    List<T> newAfter = detail::copyWithRoom(z._after, 1, 0);
    newAfter.push_front(z._current);
    T inserted = std::forward<U>(x);
    return Trevolt<T>(z._before, std::move(inserted), std::move(newAfter));
  }
  template <class T, class U = T>
  requires std::convertible_to<U, T>
  [[nodiscard]] constexpr Trevolt<T> operator()(U&& x, Trevolt<T>&& z) const {
    // Built before z changes: x may refer to one of z's elements, and a throwing copy then leaves
    // z whole.
    T inserted = std::forward<U>(x);
    z._after.push_front(std::move(z._current));
    z._current = std::move(inserted);
    return std::move(z);
  }
};
inline constexpr insertBefore_fn insertBefore{};

/// `insertAfter(x, z)`: x put immediately after the focused element, and focused; every other
/// element keeps its place. O(1) amortized on an rvalue (no allocation once `_before` has room);
/// O(n) on an lvalue. x may be an element of z. x converts to T as for `insertBefore`.
struct insertAfter_fn {
  template <class T, class U = T>
  requires std::convertible_to<U, T> && std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(U&& x, const Trevolt<T>& z) const {
    List<T> newBefore = detail::copyWithRoom(z._before, 0, 1);
    newBefore.push_back(z._current);
    T inserted = std::forward<U>(x);
    return Trevolt<T>(std::move(newBefore), std::move(inserted), z._after);
  }
  template <class T, class U = T>
  requires std::convertible_to<U, T>
  [[nodiscard]] constexpr Trevolt<T> operator()(U&& x, Trevolt<T>&& z) const {
    T inserted = std::forward<U>(x);
    z._before.push_back(std::move(z._current));
    z._current = std::move(inserted);
    return std::move(z);
  }
};
inline constexpr insertAfter_fn insertAfter{};

/// `eraseCurrent(z)`: the focused element removed; the focus goes to the element after it, or to
/// the one before it when it was the last. Absent for a one-element value. Every other element
/// keeps its place. O(1) on an rvalue (never allocates); O(n) on an lvalue.
struct eraseCurrent_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(const Trevolt<T>& z) const {
    if (!z._after.empty())
      return Trevolt<T>(z._before, z._after.front(),
                        List<T>(std::next(z._after.begin()), z._after.end()));
    if (z._before.empty())
      return std::nullopt;
    return Trevolt<T>(List<T>(z._before.begin(), std::prev(z._before.end())), z._before.back(), {});
  }
  template <class T>
  [[nodiscard]] constexpr std::optional<Trevolt<T>> operator()(Trevolt<T>&& z) const {
    if (!z._after.empty()) {
      z._current = std::move(z._after.front());
      z._after.pop_front();
    } else if (!z._before.empty()) {
      z._current = std::move(z._before.back());
      z._before.pop_back();
    } else {
      return std::nullopt;
    }
    return std::optional<Trevolt<T>>(std::move(z));
  }
};
inline constexpr eraseCurrent_fn eraseCurrent{};

} // namespace fn
} // namespace trevolt
