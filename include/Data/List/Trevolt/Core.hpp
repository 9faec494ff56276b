// The Trevolt value, its construction and its conversion back to a plain list.
#pragma once

#include <Data/List/Trevolt/List.hpp>

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace trevolt {

/// A signed 64-bit count: the type of positions and lengths.
using Count = std::int64_t;

/// A finite, non-empty sequence with exactly one element in focus.
///
/// The value is the elements before the focus (`_before`, in sequence order, so the element next
/// to the focus is its last), the focused element (`_current`), and the elements after the focus
/// (`_after`, in sequence order, so the element next to the focus is its first). Any two lists and
/// any element form a valid value; there is no other state. The fields are public, like those of
/// `std::pair`: `auto [before, current, after] = z;` takes a value apart.
template <class T>
struct Trevolt {
  static_assert(std::is_object_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T>,
                "Trevolt<T> needs a non-const, non-volatile object type");

  using value_type = T;
  using list_type = List<T>;

  List<T> _before;
  T _current;
  List<T> _after;

  /// The one-element value holding `T{}`; exists so that `Trevolt<T>` is regular where T is.
  /// A template, so that its constraint is checked only where it is used: an element type may hold
  /// `Trevolt`s of itself and be incomplete when `Trevolt<T>` is instantiated.
  template <class U = T>
  requires std::default_initializable<U>
  constexpr Trevolt() : _current() {}

  /// The value with exactly these three fields; checks nothing, so it cannot fail beyond T's move.
  /// O(1): the lists are moved in. Its implicit deduction guide is the only one needed: T comes
  /// from the element, and from the lists unless they are braced (`Trevolt({}, 1, {})`).
  constexpr Trevolt(List<T> before, T current, List<T> after)
      : _before(std::move(before)), _current(std::move(current)), _after(std::move(after)) {}
};

/// A non-empty list: its first element and the list of the others, in order. The constructor's
/// implicit deduction guide, with its default rest, deduces both `NonEmpty(1)` and
/// `NonEmpty(1, List<int>{2})`.
template <class T>
struct NonEmpty {
  T first;
  List<T> rest;

  template <class U = T>
  requires std::default_initializable<U>
  constexpr NonEmpty() : first() {}
  constexpr explicit NonEmpty(T head, List<T> tail = {})
      : first(std::move(head)), rest(std::move(tail)) {}
};

template <class T>
[[nodiscard]] constexpr bool operator==(const NonEmpty<T>& a, const NonEmpty<T>& b)
requires std::equality_comparable<T>
{
  return a.first == b.first && a.rest == b.rest;
}

namespace detail {

template <class T>
inline constexpr bool is_trevolt = false;
template <class T>
inline constexpr bool is_trevolt<Trevolt<T>> = true;

// Copies `list` with room for `front` more elements before it and `back` more after it, so that an
// operation building a new value from an old one allocates each list once.
template <class T>
[[nodiscard]] constexpr List<T> copyWithRoom(const List<T>& list, std::size_t front,
                                             std::size_t back) {
  List<T> out;
  out.reserve_sides(front, list.size() + back);
  out.append(list.begin(), list.end());
  return out;
}

} // namespace detail

/// Trevolt<T> for some T.
template <class Z>
concept TrevoltValue = detail::is_trevolt<std::remove_cvref_t<Z>>;

// The operations are function objects in an inline namespace: found by name, they switch off
// argument-dependent lookup, so `next(z)` on a `Trevolt<std::string>` never reaches `std::next`,
// and they cannot clash with hidden friends of the same name. A `const&` form that copies elements
// asks for a copyable T in its constraint, so a move-only T is turned away by overload resolution
// (and `std::invocable` says so) rather than by an error inside the body.
inline namespace fn {

/// `wrap(x)`: the one-element value { | x | }. O(1), allocates nothing.
struct wrap_fn {
  template <class T>
  requires std::constructible_from<std::decay_t<T>, T>
  [[nodiscard]] constexpr Trevolt<std::decay_t<T>> operator()(T&& x) const {
    return Trevolt<std::decay_t<T>>({}, std::forward<T>(x), {});
  }
};
inline constexpr wrap_fn wrap{};

/// `fromNonEmpty(xs)`: focus on the first element of xs. O(1) on an rvalue, O(n) on a copy.
struct fromNonEmpty_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const NonEmpty<T>& xs) const {
    return Trevolt<T>({}, xs.first, xs.rest);
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(NonEmpty<T>&& xs) const {
    return Trevolt<T>({}, std::move(xs.first), std::move(xs.rest));
  }
};
inline constexpr fromNonEmpty_fn fromNonEmpty{};

/// `toList(z)`: the whole sequence, `_before` then `_current` then `_after`. O(n); on an rvalue it
/// grows `_before`'s buffer in place of allocating a new one where that has room.
struct toList_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr List<T> operator()(const Trevolt<T>& z) const {
    List<T> out = detail::copyWithRoom(z._before, 0, 1 + z._after.size());
    out.push_back(z._current);
    out.append(z._after.begin(), z._after.end());
    return out;
  }
  template <class T>
  [[nodiscard]] constexpr List<T> operator()(Trevolt<T>&& z) const {
    List<T> out = std::move(z._before);
    out.reserve_back(1 + z._after.size());
    out.push_back(std::move(z._current));
    out.append(std::make_move_iterator(z._after.begin()), std::make_move_iterator(z._after.end()));
    return out;
  }
};
inline constexpr toList_fn toList{};

// The field readers give an lvalue a reference into it and an rvalue its field moved out. A const
// rvalue can give up nothing and would outlive nothing a reference pointed into (`const auto& x =
// _current(f())` with an f that returns a const value), so it gets a copy, and nothing at all for
// a T that cannot be copied.

/// `_before(z)`: the elements before the focus, in sequence order. O(1) on an lvalue (a reference
/// into z), O(1) on an rvalue (moved out), O(n) on a const rvalue (a copy).
struct before_field_fn {
  template <class T>
  [[nodiscard]] constexpr const List<T>& operator()(const Trevolt<T>& z) const noexcept {
    return z._before;
  }
  template <class T>
  [[nodiscard]] constexpr List<T> operator()(Trevolt<T>&& z) const noexcept {
    return std::move(z._before);
  }
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr List<T> operator()(const Trevolt<T>&& z) const {
    return z._before;
  }
  template <class T>
  void operator()(const Trevolt<T>&&) const = delete;
};
inline constexpr before_field_fn _before{};

/// `_current(z)`: the focused element. O(1) besides a copy of it on a const rvalue.
struct current_field_fn {
  template <class T>
  [[nodiscard]] constexpr const T& operator()(const Trevolt<T>& z) const noexcept {
    return z._current;
  }
  template <class T>
  [[nodiscard]] constexpr T operator()(Trevolt<T>&& z) const
      noexcept(std::is_nothrow_move_constructible_v<T>) {
    return std::move(z._current);
  }
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr T operator()(const Trevolt<T>&& z) const
      noexcept(std::is_nothrow_copy_constructible_v<T>) {
    return z._current;
  }
  template <class T>
  void operator()(const Trevolt<T>&&) const = delete;
};
inline constexpr current_field_fn _current{};

/// `_after(z)`: the elements after the focus, in sequence order. O(1) on an lvalue or an rvalue,
/// O(n) on a const rvalue (a copy).
struct after_field_fn {
  template <class T>
  [[nodiscard]] constexpr const List<T>& operator()(const Trevolt<T>& z) const noexcept {
    return z._after;
  }
  template <class T>
  [[nodiscard]] constexpr List<T> operator()(Trevolt<T>&& z) const noexcept {
    return std::move(z._after);
  }
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr List<T> operator()(const Trevolt<T>&& z) const {
    return z._after;
  }
  template <class T>
  void operator()(const Trevolt<T>&&) const = delete;
};
inline constexpr after_field_fn _after{};

} // namespace fn
} // namespace trevolt
