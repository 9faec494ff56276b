// All positions at once: the focused element, the value focused at each position, and a function
// applied at each position.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>

namespace trevolt {
namespace detail {

// The working value of a walk over all positions: focused on the first element, with room in
// `_before` for every step, so the walk allocates nothing. From a value the caller keeps it is one
// copy; from an rvalue the elements before the focus move over, and nothing is copied.
template <class T>
[[nodiscard]] constexpr Trevolt<T> walkerAtFirst(const Trevolt<T>& z) {
  const std::size_t others = z._before.size() + z._after.size();
  Trevolt<T> walker = trevolt::toFirst(z);
  walker._before.reserve_back(others);
  return walker;
}

template <class T>
[[nodiscard]] constexpr Trevolt<T> walkerAtFirst(Trevolt<T>&& z) {
  const std::size_t others = z._before.size() + z._after.size();
  Trevolt<T> walker = trevolt::toFirst(std::move(z));
  walker._before.reserve_back(others);
  return walker;
}

// What f is given at each position.
template <class T>
using position_t = const Trevolt<T>&;

template <class F, class T>
using extended_t = std::remove_cvref_t<std::invoke_result_t<F&, position_t<T>>>;

// f takes a whole value and gives an element: its result, decayed, is an object type.
template <class F, class T>
concept position_function = std::invocable<F&, position_t<T>> && std::is_object_v<extended_t<F, T>>;

// Copies of the walker at each position, in sequence order; the last one takes the walker itself.
template <class T>
[[nodiscard]] constexpr Trevolt<Trevolt<T>> duplicateWalk(Trevolt<T> walker, std::size_t position) {
  const std::size_t count = walker._after.size() + 1;
  List<Trevolt<T>> before;
  before.reserve_back(position);
  for (std::size_t k = 0; k < position; ++k) {
    before.push_back(std::as_const(walker));
    detail::stepForward(walker);
  }
  if (position + 1 == count)
    return Trevolt<Trevolt<T>>(std::move(before), std::move(walker), {});
  Trevolt<T> focused = walker;
  List<Trevolt<T>> after;
  after.reserve_back(count - 1 - position);
  for (std::size_t k = position + 1; k < count; ++k) {
    detail::stepForward(walker);
    if (k + 1 < count) {
      after.push_back(std::as_const(walker));
    } else {
      after.push_back(std::move(walker));
    }
  }
  return Trevolt<Trevolt<T>>(std::move(before), std::move(focused), std::move(after));
}

// Tells the optimizer what the walk knows, so that the step compiles to a few instructions with
// the lists' fields in registers: no growth path (the room was reserved) and no recentring of an
// emptied `_after`. Only a hint; the library stays standard C++ where the builtin is missing.
constexpr void assumeWalk(bool known) noexcept {
#if defined(__GNUC__) || defined(__clang__)
  if (!known)
    __builtin_unreachable();
#else
  (void)known;
#endif
}

// A step between two positions, neither of them the last: `_after` keeps at least one element.
template <class T>
constexpr void innerStep(Trevolt<T>& walker) {
  detail::assumeWalk(walker._before.back_capacity() != 0 && walker._after.size() >= 2);
  detail::stepForward(walker);
}

// Over `count` consecutive positions from the walker's: `*cursor` is f at the walker, and `++`
// steps on to the next position, except past the last of them (that step is the caller's). With
// its counted end, `List::append` reserves once and builds each result in place.
template <class T, class F>
class ExtendCursor {
public:
  using value_type = extended_t<F, T>;
  using difference_type = std::ptrdiff_t;

  constexpr ExtendCursor() = default;
  constexpr ExtendCursor(F& f, Trevolt<T>& walker, std::size_t count) noexcept
      : f_(std::addressof(f)), walker_(std::addressof(walker)),
        left_(static_cast<difference_type>(count)) {}

  constexpr value_type operator*() const { return std::invoke(*f_, std::as_const(*walker_)); }
  constexpr ExtendCursor& operator++() {
    if (--left_ != 0)
      detail::innerStep(*walker_);
    return *this;
  }
  constexpr void operator++(int) { ++*this; }

  friend constexpr bool operator==(const ExtendCursor& c, std::default_sentinel_t) noexcept {
    return c.left_ == 0;
  }
  friend constexpr difference_type operator-(std::default_sentinel_t,
                                             const ExtendCursor& c) noexcept {
    return c.left_;
  }
  friend constexpr difference_type operator-(const ExtendCursor& c,
                                             std::default_sentinel_t) noexcept {
    return -c.left_;
  }

private:
  F* f_ = nullptr;
  Trevolt<T>* walker_ = nullptr;
  difference_type left_ = 0;
};

// f at each position in order: the positions before the focus, the focus, the positions after
// it but the last, and the last. The steps into the focus and into the last position are taken
// here, so every step inside a cursor's loop is an inner one.
template <class T, class F>
[[nodiscard]] constexpr Trevolt<extended_t<F, T>> extendWalk(F& f, Trevolt<T> walker,
                                                             std::size_t position) {
  using U = extended_t<F, T>;
  using Cursor = ExtendCursor<T, F>;
  const std::size_t last = walker._after.size();
  List<U> before;
  before.append(Cursor(f, walker, position), std::default_sentinel);
  if (position != 0)
    detail::stepForward(walker);
  U focused(std::invoke(f, std::as_const(walker)));
  List<U> after;
  if (position != last) {
    after.reserve_back(last - position);
    if (position + 1 != last) {
      detail::stepForward(walker);
      after.append(Cursor(f, walker, last - position - 1), std::default_sentinel);
    }
    detail::stepForward(walker);
    after.emplace_back(std::invoke(f, std::as_const(walker)));
  }
  return Trevolt<U>(std::move(before), std::move(focused), std::move(after));
}

} // namespace detail

inline namespace fn {

/// `extract(z)`: the focused element. O(1). Laws, with `duplicate`:
/// `extract(duplicate(z)) == z` and `fmap(extract, duplicate(z)) == z`.
/// It is the reader of the focused element under the name the all-positions laws use.
struct extract_fn : current_field_fn {};
inline constexpr extract_fn extract{};

/// `duplicate(z)`: the value of all positions: at each index i, z focused at i, in sequence order;
/// the focus is on z itself. O(n^2) time and space (n values of n elements each); an rvalue saves
/// one copy. Law: `duplicate(duplicate(z)) == fmap(duplicate, duplicate(z))`.
struct duplicate_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<Trevolt<T>> operator()(const Trevolt<T>& z) const {
    return detail::duplicateWalk(detail::walkerAtFirst(z), z._before.size());
  }
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<Trevolt<T>> operator()(Trevolt<T>&& z) const {
    const std::size_t position = z._before.size();
    return detail::duplicateWalk(detail::walkerAtFirst(std::move(z)), position);
  }
};
inline constexpr duplicate_fn duplicate{};

/// `extend(f, z)`: f applied at every position: the same as `fmap(f, duplicate(z))`, without
/// building `duplicate(z)`. One working value walks over the positions; f sees each one as a
/// `const Trevolt<T>&`, once per position, in sequence order; a reference f keeps past its call
/// does not stay valid. O(n): n calls of f and n - 1 steps of moves; on an lvalue also one copy
/// of z (strong guarantee). At most four allocations: the working value's two lists and the
/// result's.
/// If f throws, the exception passes through; an lvalue z is unchanged.
/// Law: `extend(extract, z) == z`.
struct extend_fn {
  template <class T, class F>
  requires detail::position_function<F, T> && std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<detail::extended_t<F, T>> operator()(F&& f,
                                                                       const Trevolt<T>& z) const {
    return detail::extendWalk(f, detail::walkerAtFirst(z), z._before.size());
  }
  template <class T, class F>
  requires detail::position_function<F, T>
  [[nodiscard]] constexpr Trevolt<detail::extended_t<F, T>> operator()(F&& f,
                                                                       Trevolt<T>&& z) const {
    const std::size_t position = z._before.size();
    return detail::extendWalk(f, detail::walkerAtFirst(std::move(z)), position);
  }
};
inline constexpr extend_fn extend{};

} // namespace fn
} // namespace trevolt
