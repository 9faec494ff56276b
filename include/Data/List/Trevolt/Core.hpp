// SPDX-License-Identifier: BSL-1.0
// The Trevolt value, its construction, its fields and its conversion back to a plain list.
#pragma once

#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/ListView.hpp>
#include <Data/List/Trevolt/detail/Buffer.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {

/// A signed 64-bit count: the type of positions and lengths.
using Count = std::int64_t;

template <class T>
class Trevolt;

namespace detail {

template <class T>
inline constexpr bool is_trevolt = false;
template <class T>
inline constexpr bool is_trevolt<Trevolt<T>> = true;

// The library's own way into a value's storage; users see the fields only through the readers.
struct Access {
  template <class T>
  [[nodiscard]] static constexpr Buffer<T>& items(Trevolt<T>& z) noexcept {
    return z.items_;
  }
  template <class T>
  [[nodiscard]] static constexpr const Buffer<T>& items(const Trevolt<T>& z) noexcept {
    return z.items_;
  }
  template <class T>
  [[nodiscard]] static constexpr std::size_t& focus(Trevolt<T>& z) noexcept {
    return z.focus_;
  }
  template <class T>
  [[nodiscard]] static constexpr std::size_t focus(const Trevolt<T>& z) noexcept {
    return z.focus_;
  }
  // The value holding `items` with the focus at index `focus` (< items.size()).
  template <class T>
  [[nodiscard]] static constexpr Trevolt<T> make(Buffer<T>&& items, std::size_t focus) noexcept {
    return Trevolt<T>(std::move(items), focus);
  }
  // A copy of z with `room` to spare, so that the operation it is made for does not allocate again.
  template <class T>
  [[nodiscard]] static constexpr Trevolt<T> copy(const Trevolt<T>& z, Room room) {
    return Trevolt<T>(Buffer<T>(z.items_, room), z.focus_);
  }
};

// The elements at indices [first, last) of a value's buffer, as a view. O(1).
template <class T>
[[nodiscard]] constexpr ListView<T> viewOf(const Buffer<T>& items, std::size_t first,
                                           std::size_t last) noexcept {
  const Runs<T> r = items.runs(first, last);
  return ListView<T>(std::span<const T>(r.first, r.split),
                     std::span<const T>(r.second, r.size - r.split));
}

// The elements of `before`, then `current`, then `after`, in one buffer: the buffer of a list
// that has the room for the rest (O(1 + elements moved in)), else a new one (O(n)).
template <class T>
[[nodiscard]] constexpr Buffer<T> joined(List<T>&& before, T&& current, List<T>&& after) {
  const std::size_t nb = before.size();
  const std::size_t na = after.size();
  if (before.back_capacity() > na) {
    Buffer<T> out(std::move(before).release_storage());
    out.insertAt(nb, std::move_if_noexcept(current));
    for (T& x : after)
      out.insertAt(out.size(), std::move_if_noexcept(x));
    return out;
  }
  if (after.front_capacity() > nb) {
    Buffer<T> out(std::move(after).release_storage());
    out.insertAt(0, std::move_if_noexcept(current));
    for (std::size_t i = nb; i > 0; --i)
      out.insertAt(0, std::move_if_noexcept(before[i - 1]));
    return out;
  }
  const std::size_t n = detail::checkedSum(nb + 1, na, List<T>::max_size(), "Trevolt");
  return Buffer<T>::generate(n, Room{},
                             [&](std::size_t i) -> decltype(std::move_if_noexcept(current)) {
                               if (i < nb)
                                 return std::move_if_noexcept(before[i]);
                               if (i == nb)
                                 return std::move_if_noexcept(current);
                               return std::move_if_noexcept(after[i - nb - 1]);
                             });
}

// Whether no value among xs was moved from, for TREVOLT_EXPECT_VALUE: a moved-from value's buffer
// is gone (its counts are left as they were, so its size says nothing). Anything else passes, so
// that an operation generic over its arguments' types checks them the same way.
template <class... X>
[[nodiscard]] constexpr bool holdsElements(const X&... xs) noexcept {
  const auto holds = [](const auto& x) {
    if constexpr (is_trevolt<std::remove_cvref_t<decltype(x)>>) {
      return Access::items(x).hasStorage();
    } else {
      return true;
    }
  };
  return (holds(xs) && ...);
}

} // namespace detail

/// A finite, non-empty sequence with exactly one element in focus.
///
/// The value is the elements before the focus (`_before`, in sequence order, so the element next
/// to the focus is its last), the focused element (`_current`), and the elements after the focus
/// (`_after`, in sequence order). Any two lists and any element form a valid value.
///
/// The whole sequence lives in one buffer, with the focus an index into it: moving the focus moves
/// no element, and a value costs what a vector of its elements costs. The value is immutable; its
/// fields are read through `_before(z)`, `_current(z)` and `_after(z)` (views and a `const T&` on
/// an lvalue), and `auto [before, current, after] = z;` takes it apart. A moved-from value may only
/// be assigned to or destroyed.
template <class T>
class Trevolt {
  static_assert(std::is_object_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T>,
                "Trevolt<T> needs a non-const, non-volatile object type");

public:
  using value_type = T;
  using list_type = List<T>;
  using view_type = ListView<T>;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using iterator = typename ListView<T>::iterator;
  using const_iterator = iterator;

  /// The one-element value holding `T{}`; exists so that `Trevolt<T>` is regular where T is.
  /// A template, so that its constraint is checked only where it is used: an element type may hold
  /// `Trevolt`s of itself and be incomplete when `Trevolt<T>` is instantiated. One allocation.
  template <class U = T>
  requires std::default_initializable<U>
  constexpr Trevolt() : Trevolt(List<T>(), T(), List<T>()) {}

  /// The value with exactly these three fields; checks nothing. O(1 + size of `after`) where
  /// `before` has room for the rest after its elements (its buffer is kept), else O(n) moves into
  /// one new buffer.
  constexpr Trevolt(List<T> before, T current, List<T> after)
      : focus_(before.size()),
        items_(detail::joined(std::move(before), std::move(current), std::move(after))) {}

  // Copies hold exactly the elements; moves take the buffer. Assignment never assigns an element,
  // so a T that can be copied but not assigned makes a value that can. A moved-from value may be
  // moved again (it stays moved-from), not copied.
  constexpr Trevolt(const Trevolt& other)
  requires std::copy_constructible<T>
      : focus_(other.focus_), items_((TREVOLT_EXPECT_VALUE("copy", other), other.items_)) {}
  constexpr Trevolt(Trevolt&&) noexcept = default;
  constexpr Trevolt& operator=(const Trevolt& other)
  requires std::copy_constructible<T>
  {
    TREVOLT_EXPECT_VALUE("=", other);
    Trevolt copy(other);
    swap(copy);
    return *this;
  }
  // A moved-from value, the left side of `z = f(std::move(z))`, has nothing to free: it takes
  // the other's fields in exchange for its own. The test comes before any field is stored, so
  // that where the compiler knows its answer (z was just moved from) the paths that made `other`
  // stay apart and only the fields they changed are stored back.
  constexpr Trevolt& operator=(Trevolt&& other) noexcept {
    if (!items_.hasStorage()) {
      items_.swap(other.items_);
      focus_ = other.focus_;
      return *this;
    }
    assignLive(std::move(other));
    return *this;
  }
  constexpr ~Trevolt() = default;

  constexpr void swap(Trevolt& other) noexcept {
    std::swap(focus_, other.focus_);
    items_.swap(other.items_);
  }
  friend constexpr void swap(Trevolt& a, Trevolt& b) noexcept { a.swap(b); }

  // The whole sequence as a read-only random-access range, in the order of `toList`. O(1) each.
  [[nodiscard]] constexpr iterator begin() const noexcept {
    TREVOLT_EXPECT_VALUE("begin", *this);
    return view().begin();
  }
  [[nodiscard]] constexpr iterator end() const noexcept {
    TREVOLT_EXPECT_VALUE("end", *this);
    return view().end();
  }
  [[nodiscard]] constexpr size_type size() const noexcept {
    TREVOLT_EXPECT_VALUE("size", *this);
    return items_.size();
  }

private:
  friend struct detail::Access;

  constexpr Trevolt(detail::Buffer<T>&& items, std::size_t focus) noexcept
      : focus_(focus), items_(std::move(items)) {}

  // The move assignment to a value that holds elements. Out of line: `z = *eraseCurrent(...)`
  // reaches it on the path of an empty answer, which no correct program takes, and inline it would
  // keep that answer's unset fields in registers across the caller's loop.
  TREVOLT_NOINLINE constexpr void assignLive(Trevolt&& other) noexcept {
    Trevolt taken(std::move(other));
    swap(taken);
  }

  [[nodiscard]] constexpr ListView<T> view() const noexcept {
    return detail::viewOf(items_, 0, size());
  }

  std::size_t focus_ = 0; // index of the focused element: the length of `_before`
  detail::Buffer<T> items_;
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

/// Trevolt<T> for some T.
template <class Z>
concept TrevoltValue = detail::is_trevolt<std::remove_cvref_t<Z>>;

namespace detail {

// The one vocabulary of value categories. Every operation that returns a new value takes its
// Trevolt argument as a forwarding reference Z and asks these questions of it.

// The value type of an argument passed as Z, and its element type. They serve any container
// passed as Z (a context, a caller's answer) as well as a Trevolt.
template <class Z>
using value_t = std::remove_cvref_t<Z>;
template <class Z>
using element_t = typename value_t<Z>::value_type;

// An argument the operation may consume (or a context that may give up what it holds): a
// non-const rvalue. Anything else it must leave alone.
template <class Z>
concept consumable = !std::is_lvalue_reference_v<Z> && !std::is_const_v<std::remove_reference_t<Z>>;

// An argument that a caller's function F may take its elements from: one that may be consumed,
// and an F that cannot throw on an element handed over. F may move from what it gets, so a throw
// after that would leave the argument without the element.
template <class Z, class F>
concept consumable_by = consumable<Z> && std::is_nothrow_invocable_v<F&, element_t<Z>&&>;

// How an argument passed as Z hands an element on: moved out of one that may be consumed (or
// that Gives, where the operation asks more of it, as `consumable_by`), lent as a const lvalue
// otherwise.
template <class Z, bool Gives = consumable<Z>>
using handed_t = std::conditional_t<Gives, element_t<Z>&&, const element_t<Z>&>;

// How an argument passed as Z gives an element to a value being built from it: moved out of one
// that may be consumed where the move cannot throw (or T cannot be copied), as a vector relocates;
// else copied, so that a throw leaves the argument whole.
template <class Z>
using given_t =
    std::conditional_t<consumable<Z> && (std::is_nothrow_move_constructible_v<element_t<Z>> ||
                                         !std::copy_constructible<element_t<Z>>),
                       element_t<Z>&&, const element_t<Z>&>;

// A Trevolt argument from which an operation can make a value of its own: one it may consume, or
// one whose elements it can copy. A move-only T is so turned away by overload resolution (and
// `std::invocable` says so) rather than by an error inside the body.
template <class Z>
concept ownable = TrevoltValue<Z> && (consumable<Z> || std::copy_constructible<element_t<Z>>);

// Runs f on the argument as a value of the operation's own, and returns what f returns: one that
// may be consumed is handed over itself, to change in place; anything else is copied once, with
// `room` to spare where the operation will insert. So every operation is one body, whichever form
// it is called with. f changes the value only through steps that leave it whole when they throw,
// so an rvalue argument stays as it was when T or a caller's function throws.
template <class Z, class F>
requires ownable<Z>
constexpr decltype(auto) withOwned(Z&& z, Room room, F&& f) {
  if constexpr (consumable<Z>) {
    return std::forward<F>(f)(static_cast<value_t<Z>&>(z));
  } else {
    value_t<Z> w = Access::copy(z, room);
    return std::forward<F>(f)(w);
  }
}

// The value that `body` makes of the argument, changing it in place.
template <class Z, class Body>
requires ownable<Z>
[[nodiscard]] constexpr value_t<Z> update(Z&& z, Room room, Body&& body) {
  return detail::withOwned(std::forward<Z>(z), room, [&](value_t<Z>& w) -> value_t<Z> {
    std::forward<Body>(body)(w);
    return std::move(w);
  });
}

// The number of elements, the focus, and the fields as views, of any value.
template <class T>
[[nodiscard]] constexpr std::size_t sizeOf(const Trevolt<T>& z) noexcept {
  return Access::items(z).size();
}
template <class T>
[[nodiscard]] constexpr std::size_t focusOf(const Trevolt<T>& z) noexcept {
  return Access::focus(z);
}
template <class T>
[[nodiscard]] constexpr const T& currentOf(const Trevolt<T>& z) noexcept {
  return Access::items(z).at(focusOf(z));
}
template <class T>
[[nodiscard]] constexpr ListView<T> beforeOf(const Trevolt<T>& z) noexcept {
  return detail::viewOf(Access::items(z), 0, focusOf(z));
}
template <class T>
[[nodiscard]] constexpr ListView<T> afterOf(const Trevolt<T>& z) noexcept {
  return detail::viewOf(Access::items(z), focusOf(z) + 1, sizeOf(z));
}
template <class T>
[[nodiscard]] constexpr ListView<T> wholeOf(const Trevolt<T>& z) noexcept {
  return detail::viewOf(Access::items(z), 0, sizeOf(z));
}

// How a reader gives an element of an argument passed as Z: a reference into an lvalue; moved out
// of an rvalue; copied out of a const rvalue, which can give up nothing and would outlive nothing a
// reference pointed into (`const auto& x = _current(f())` with an f that returns a const value),
// and so is turned away for a T that cannot be copied.
template <class Z>
using read_t = std::conditional_t<std::is_lvalue_reference_v<Z>, const element_t<Z>&, element_t<Z>>;
template <class Z>
concept readable = TrevoltValue<Z> && (std::is_lvalue_reference_v<Z> || consumable<Z> ||
                                       std::copy_constructible<element_t<Z>>);

template <class Z>
requires readable<Z>
[[nodiscard]] constexpr read_t<Z>
readAt(Z&& z, std::size_t i) noexcept(std::is_lvalue_reference_v<Z> ||
                                      (consumable<Z>
                                           ? std::is_nothrow_move_constructible_v<element_t<Z>>
                                           : std::is_nothrow_copy_constructible_v<element_t<Z>>)) {
  if constexpr (consumable<Z>) {
    return std::move(Access::items(z)[i]);
  } else {
    return std::as_const(Access::items(z)).at(i);
  }
}

// The element at index i of a value of the operation's own, to move from.
template <class T>
[[nodiscard]] constexpr T& elementAt(Trevolt<T>& z, std::size_t i) noexcept {
  return Access::items(z)[i];
}

// Element i of an argument passed as Z, as the argument hands it on (see `handed_t`). Z is named
// at the call, never deduced: the argument itself is always an lvalue there.
template <class Z, bool Gives = consumable<Z>>
[[nodiscard]] constexpr handed_t<Z, Gives> handedAt(std::remove_reference_t<Z>& z,
                                                    std::size_t i) noexcept {
  return static_cast<handed_t<Z, Gives>>(Access::items(z)[i]);
}

// Calls `f(at, count)` for each run of slots that holds the elements [first, last) of z, in order
// (two where an edit left a gap between them, else one): `at` points to the run's first element,
// to a mutable one when z is. A loop over a run steps a pointer, where an index into the whole
// sequence would choose a run at every step.
template <class V, class F>
requires TrevoltValue<V>
constexpr void forEachRun(V& z, std::size_t first, std::size_t last, F&& f) {
  auto& items = Access::items(z);
  // Only the length of the first run: the runs' pointers are to const, and the first element of
  // each, read again through z, is mutable when z is. With the second run tested against the
  // runs' size rather than `last`, fmap in place over 16 ints measured 2% to 3% slower.
  const std::size_t split = items.runs(first, last).split;
  if (split != 0)
    f(std::addressof(items[first]), split);
  if (first + split != last)
    f(std::addressof(items[first + split]), last - first - split);
}

} // namespace detail

// The operations are function objects in an inline namespace: found by name, they switch off
// argument-dependent lookup, so `next(z)` on a `Trevolt<std::string>` never reaches `std::next`,
// and they cannot clash with hidden friends of the same name.
inline namespace fn {

/// `wrap(x)`: the one-element value { | x | }. O(1), one allocation.
struct wrap_fn {
  template <class T>
  requires std::constructible_from<std::decay_t<T>, T>
  [[nodiscard]] constexpr Trevolt<std::decay_t<T>> operator()(T&& x) const {
    using U = std::decay_t<T>;
    return detail::Access::make(
        detail::Buffer<U>::generate(1, {}, [&](std::size_t) -> T&& { return std::forward<T>(x); }),
        0);
  }
};
inline constexpr wrap_fn wrap{};

/// `fromNonEmpty(xs)`: focus on the first element of xs. O(n), one allocation of exactly the
/// room; O(1) and none on an rvalue whose rest has room in front (its buffer is kept).
struct fromNonEmpty_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const NonEmpty<T>& xs) const {
    return laidOut<const T&>(xs);
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(NonEmpty<T>&& xs) const {
    if (xs.rest.front_capacity() != 0) {
      // The first element goes into the room before the rest, which a push there never grows, and
      // only then does the rest give up its buffer: if it throws, xs is as it was.
      xs.rest.emplace_front(std::move_if_noexcept(xs.first));
      return detail::Access::make(detail::Buffer<T>(std::move(xs.rest).release_storage()), 0);
    }
    return laidOut<decltype(std::move_if_noexcept(xs.first))>(xs);
  }

private:
  // The elements of xs, as `Given` hands them on, in one pass into a buffer of exactly their
  // number: the whole sequence is known up front, so nothing is joined or laid out again. The rest
  // is one run, copied as such (as bytes for a trivially copyable T).
  template <class Given, class NE>
  [[nodiscard]] static constexpr auto laidOut(NE& xs) {
    using T = std::remove_cvref_t<Given>;
    const std::size_t n = xs.rest.size();
    auto items = detail::Buffer<T>::generate(
        1, {1, n}, [&](std::size_t) -> Given { return static_cast<Given>(xs.first); });
    if constexpr (std::is_same_v<Given, const T&>) {
      items.appendCopies(xs.rest.data(), n);
    } else {
      items.appendGenerated(
          n, [&](std::size_t i) -> Given { return static_cast<Given>(xs.rest.data()[i]); });
    }
    return detail::Access::make(std::move(items), 0);
  }
};
inline constexpr fromNonEmpty_fn fromNonEmpty{};

/// `toList(z)`: the whole sequence, `_before` then `_current` then `_after`. O(n) on a copy (one
/// allocation); on an rvalue the list takes over the value's buffer, O(1) but for the elements of
/// the shorter side of the last edit's gap, which move to close it.
struct toList_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr List<detail::element_t<Z>> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("toList", z);
    return detail::withOwned(std::forward<Z>(z), {}, [](auto& w) {
      auto& items = detail::Access::items(w);
      items.closeGap();
      return List<detail::element_t<Z>>(items.take(0, items.size()));
    });
  }
};
inline constexpr toList_fn toList{};

// The field readers give an lvalue a view into it (and `const T&` for the focus) and an rvalue its
// field as a list of its own. A const rvalue can give up nothing and would outlive nothing a
// view pointed into (`const auto& x = _current(f())` with an f that returns a const value), so it
// gets a copy, and nothing at all for a T that cannot be copied.

/// `_before(z)`: the elements before the focus, in sequence order. On an lvalue a read-only view
/// into z, O(1); on an rvalue a list that takes over z's buffer, O(n) destructions of the other
/// elements, no allocation; on a const rvalue a copy, O(n).
struct before_field_fn {
  template <class T>
  [[nodiscard]] constexpr ListView<T> operator()(const Trevolt<T>& z) const noexcept {
    TREVOLT_EXPECT_VALUE("_before", z);
    return detail::beforeOf(z);
  }
  template <class T>
  [[nodiscard]] constexpr List<T> operator()(Trevolt<T>&& z) const {
    TREVOLT_EXPECT_VALUE("_before", z);
    return List<T>(detail::Access::items(z).take(0, detail::focusOf(z)));
  }
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr List<T> operator()(const Trevolt<T>&& z) const {
    TREVOLT_EXPECT_VALUE("_before", z);
    return detail::beforeOf(z).to_list();
  }
  template <class T>
  void operator()(const Trevolt<T>&&) const = delete;
};
inline constexpr before_field_fn _before{};

/// `_current(z)`: the focused element: a `const T&` into an lvalue, moved out of an rvalue, a
/// copy from a const rvalue. O(1) besides that copy.
struct current_field_fn {
  template <class Z>
  requires detail::readable<Z>
  [[nodiscard]] constexpr detail::read_t<Z> operator()(Z&& z) const
      noexcept(noexcept(detail::readAt(std::forward<Z>(z), 0))) {
    TREVOLT_EXPECT_VALUE("_current", z);
    return detail::readAt(std::forward<Z>(z), detail::focusOf(z));
  }
};
inline constexpr current_field_fn _current{};

/// `_after(z)`: the elements after the focus, in sequence order. Costs as `_before`.
struct after_field_fn {
  template <class T>
  [[nodiscard]] constexpr ListView<T> operator()(const Trevolt<T>& z) const noexcept {
    TREVOLT_EXPECT_VALUE("_after", z);
    return detail::afterOf(z);
  }
  template <class T>
  [[nodiscard]] constexpr List<T> operator()(Trevolt<T>&& z) const {
    TREVOLT_EXPECT_VALUE("_after", z);
    auto& items = detail::Access::items(z);
    return List<T>(items.take(detail::focusOf(z) + 1, items.size()));
  }
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr List<T> operator()(const Trevolt<T>&& z) const {
    TREVOLT_EXPECT_VALUE("_after", z);
    return detail::afterOf(z).to_list();
  }
  template <class T>
  void operator()(const Trevolt<T>&&) const = delete;
};
inline constexpr after_field_fn _after{};

} // namespace fn

// The tuple protocol, for `auto [before, current, after] = z;`. Each `get` on an rvalue takes only
// its own field and leaves the others in place (a structured binding calls all three on one
// value): the sides as lists of their own, the focus moved out. On an lvalue it gives what the
// readers give: views and a `const T&`.

/// The field of index I of z: `_before`, `_current`, `_after`. O(1) on an lvalue; on an rvalue
/// O(size of the field), one allocation for a side.
template <std::size_t I, class T>
requires(I < 3)
[[nodiscard]] constexpr decltype(auto) get(const Trevolt<T>& z) noexcept {
  TREVOLT_EXPECT_VALUE("get", z);
  if constexpr (I == 0) {
    return detail::beforeOf(z);
  } else if constexpr (I == 1) {
    return detail::currentOf(z);
  } else {
    return detail::afterOf(z);
  }
}
template <std::size_t I, class T>
requires(I < 3)
[[nodiscard]] constexpr auto get(Trevolt<T>&& z) {
  TREVOLT_EXPECT_VALUE("get", z);
  if constexpr (I == 1) {
    return T(std::move(detail::elementAt(z, detail::focusOf(z))));
  } else {
    const ListView<T> side = I == 0 ? detail::beforeOf(z) : detail::afterOf(z);
    const std::size_t first = I == 0 ? 0 : detail::focusOf(z) + 1;
    List<T> out;
    out.reserve(side.size());
    for (std::size_t i = 0; i < side.size(); ++i)
      out.push_back(std::move(detail::elementAt(z, first + i)));
    return out;
  }
}

} // namespace v1
} // namespace trevolt

// `auto [b, c, a] = z;` copies z and takes the copy's fields as owned lists and an element;
// `const auto& [b, c, a] = z;` views z itself.
template <class T>
struct std::tuple_size<trevolt::Trevolt<T>> : std::integral_constant<std::size_t, 3> {};
template <class T>
struct std::tuple_size<const trevolt::Trevolt<T>> : std::integral_constant<std::size_t, 3> {};
template <std::size_t I, class T>
struct std::tuple_element<I, trevolt::Trevolt<T>> {
  using type = std::conditional_t<I == 1, T, trevolt::List<T>>;
};
template <std::size_t I, class T>
struct std::tuple_element<I, const trevolt::Trevolt<T>> {
  using type = std::conditional_t<I == 1, const T, trevolt::ListView<T>>;
};
