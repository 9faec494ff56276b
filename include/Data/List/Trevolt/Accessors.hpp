// SPDX-License-Identifier: BSL-1.0
// Field accessors: read, replace or change one field through a function and a context of the
// caller's choosing.
#pragma once

#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/detail/Callable.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>
#include <Data/List/Trevolt/std/Optional.hpp>
#include <Data/List/Trevolt/std/Vector.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The rebuild functions own what they keep of z and never refer to it, so a context of the
// caller's that stores one, calls it after z is gone, or calls it several times, cannot dangle.
// What they keep is the rest of z with room where the field goes: called as an rvalue they put
// the new field into that room; called as an lvalue they build a new value beside it, and can be
// called again, which needs a copyable T.

// Every element but the focused one, in one buffer with a free slot at the focus.
template <class T>
class RebuildCurrent {
public:
  // From a value the accessor may consume (whose focused element the caller's function has had as
  // an rvalue) the buffer itself, its focused slot emptied; from any other, a copy of the rest.
  template <class Z>
  [[nodiscard]] static constexpr RebuildCurrent of(Z&& z) {
    const std::size_t at = focusOf(z);
    return RebuildCurrent(at, restOf(std::forward<Z>(z)));
  }

  // Amortized O(1): the new element goes into the free slot; no allocation.
  template <class U>
  requires std::convertible_to<U, T>
  constexpr Trevolt<T> operator()(U&& x) && {
    rest_.insertAt(at_, std::forward<U>(x));
    return Access::make(std::move(rest_), at_);
  }
  // O(n): a copy of the rest with the new element in it; one allocation.
  template <class U>
  requires std::convertible_to<U, T> && std::copy_constructible<T>
  constexpr Trevolt<T> operator()(U&& x) const& {
    Buffer<T> items(rest_, Room{at_, 1});
    items.insertAt(at_, std::forward<U>(x));
    return Access::make(std::move(items), at_);
  }

private:
  constexpr RebuildCurrent(std::size_t at, Buffer<T>&& rest) noexcept
      : at_(at), rest_(std::move(rest)) {}

  template <class Z>
  [[nodiscard]] static constexpr Buffer<T> restOf(Z&& z) {
    const std::size_t focus = focusOf(z);
    if constexpr (consumable<Z>) {
      // Erasing and inserting at one index moves nothing the second time: the erase leaves the
      // free slot there.
      Buffer<T>& items = Access::items(z);
      items.eraseAt(focus);
      return std::move(items);
    } else {
      const Buffer<T>& items = Access::items(z);
      return Buffer<T>::generate(sizeOf(z) - 1, Room{focus, 1}, [&](std::size_t i) -> const T& {
        return items[i < focus ? i : i + 1];
      });
    }
  }

  std::size_t at_;
  Buffer<T> rest_;
};

enum class Side { before, after };

// The elements of `side` in a list of their own with `front` and `back` free slots around them;
// an empty side allocates nothing.
template <class T>
[[nodiscard]] constexpr List<T> copiedWithRoom(ListView<T> side, std::size_t front,
                                               std::size_t back) {
  List<T> out;
  if (side.empty())
    return out;
  out.reserve_sides(front, side.size() + back);
  // Pointers, not the spans' iterators, whose operators a module's importer cannot reach.
  const auto [a, b] = side.segments();
  out.append(a.data(), a.data() + a.size());
  out.append(b.data(), b.data() + b.size());
  return out;
}

// The focused element and the other side, in a list whose room faces the field: the public
// constructor then builds the new value in that list's buffer when the new field fits in the
// room. From a value the accessor may consume the list takes over its buffer, so a field of the
// old length is rebuilt where the old one was.
template <class T, Side S>
class RebuildSide {
public:
  template <class Z>
  [[nodiscard]] static constexpr RebuildSide of(Z&& z) {
    return RebuildSide(std::in_place, std::forward<Z>(z));
  }

  // O(1 + size of the field) when it fits in the room of what is kept (no allocation), else
  // O(n) moves into one new buffer.
  constexpr Trevolt<T> operator()(List<T>&& field) && {
    if constexpr (S == Side::before) {
      return Trevolt<T>(std::move(field), std::move(current_), std::move(kept_));
    } else {
      return Trevolt<T>(std::move(kept_), std::move(current_), std::move(field));
    }
  }
  // O(n): a new value of copies; one allocation. Also the form for a view or a list that is only
  // lent, whichever way the rebuild is called.
  constexpr Trevolt<T> operator()(const List<T>& field) const&
  requires std::copy_constructible<T>
  {
    return assemble(field);
  }
  constexpr Trevolt<T> operator()(ListView<T> field) const&
  requires std::copy_constructible<T>
  {
    return assemble(field);
  }

private:
  // The focused element first: from a value the accessor may consume, the list then takes the
  // buffer it leaves.
  template <class Z>
  constexpr RebuildSide(std::in_place_t, Z&& z)
      : current_(static_cast<handed_t<Z>>(Access::items(z)[focusOf(z)])),
        kept_(keptOf(std::forward<Z>(z))) {}

  template <class Z>
  [[nodiscard]] static constexpr List<T> keptOf(Z&& z) {
    const std::size_t focus = focusOf(z);
    const std::size_t n = sizeOf(z);
    if constexpr (consumable<Z>) {
      // The focused element has moved out already; the buffer goes to the list.
      // One return per side: GCC's constant evaluation frees the buffer of a list chosen by `?:`.
      auto& items = Access::items(z);
      if constexpr (S == Side::before) {
        return List<T>(items.take(focus + 1, n));
      } else {
        return List<T>(items.take(0, focus));
      }
    } else if constexpr (S == Side::before) {
      return detail::copiedWithRoom(afterOf(z), focus + 1, 0);
    } else {
      return detail::copiedWithRoom(beforeOf(z), 0, n - focus);
    }
  }

  [[nodiscard]] constexpr Trevolt<T> assemble(ListView<T> field) const {
    const std::size_t m = field.size();
    const std::size_t k = kept_.size();
    if constexpr (S == Side::before) {
      return Access::make(Buffer<T>::generate(m + 1 + k, {},
                                              [&](std::size_t i) -> const T& {
                                                if (i < m)
                                                  return field[i];
                                                return i == m ? current_ : kept_[i - m - 1];
                                              }),
                          m);
    } else {
      return Access::make(Buffer<T>::generate(k + 1 + m, {},
                                              [&](std::size_t i) -> const T& {
                                                if (i < k)
                                                  return kept_[i];
                                                return i == k ? current_ : field[i - k - 1];
                                              }),
                          k);
    }
  }

  T current_;
  List<T> kept_;
};

// The side S of a value the accessor may consume, moved into a list of its own for the caller's
// function to take as an rvalue. When the other side is empty the list gets a slot for the
// focused element beyond its end, so a field handed back is rebuilt in this list's buffer. A T
// whose move may throw is copied, so z stays whole whatever happens.
template <Side S, class T>
[[nodiscard]] constexpr List<T> movedOut(Trevolt<T>& z) {
  const std::size_t focus = focusOf(z);
  const std::size_t n = sizeOf(z);
  const std::size_t first = S == Side::before ? 0 : focus + 1;
  const std::size_t last = S == Side::before ? focus : n;
  const bool otherEmpty = S == Side::before ? focus + 1 == n : focus == 0;
  const std::size_t spare = otherEmpty ? 1 : 0;
  List<T> out;
  out.reserve_sides(S == Side::after ? spare : 0, last - first + (S == Side::before ? spare : 0));
  for (std::size_t i = first; i < last; ++i)
    out.emplace_back(std::move_if_noexcept(elementAt(z, i)));
  return out;
}

// Should the caller's function throw, puts back the elements `movedOut` took, so an rvalue z is as
// it was when the function threw before it took anything. Only where a move cannot throw and
// leaves something behind: otherwise they were copied, and z still holds them.
template <class T>
class PutBack {
public:
  constexpr PutBack(Trevolt<T>& z, List<T>& taken, std::size_t first) noexcept
      : z_(z), taken_(taken), first_(first), count_(taken.size()) {}
  PutBack(const PutBack&) = delete;
  PutBack(PutBack&&) = delete;
  PutBack& operator=(const PutBack&) = delete;
  PutBack& operator=(PutBack&&) = delete;
  constexpr ~PutBack() {
    if constexpr (std::is_nothrow_move_constructible_v<T> && !std::is_trivially_copyable_v<T>) {
      // A list of another length was used, so its elements may not be the ones taken.
      if (armed_ && taken_.size() == count_) {
        for (std::size_t i = 0; i < count_; ++i) {
          T* slot = std::addressof(elementAt(z_, first_ + i));
          std::destroy_at(slot);
          std::construct_at(slot, std::move(taken_[i]));
        }
      }
    }
  }
  constexpr void dismiss() noexcept { armed_ = false; }

private:
  Trevolt<T>& z_;
  List<T>& taken_;
  std::size_t first_;
  std::size_t count_;
  bool armed_ = true;
};

// fmap of the rebuild of z over the caller's answer c. A context that maps without calling the
// function (the library's `Const`) is given only the rebuild's type, so a read builds nothing and
// copies nothing; any other gets the rebuild, made of z.
template <class Rebuild, class C, class Z>
[[nodiscard]] constexpr auto mapRebuild(C&& c, Z&& z) {
  if constexpr (maps_without_calling<C, Rebuild>) {
    return FunctorTraits<std::remove_cvref_t<C>>::template fmapWithout<Rebuild>(std::forward<C>(c));
  } else {
    return trevolt::fmap(Rebuild::of(std::forward<Z>(z)), std::forward<C>(c));
  }
}

// What an accessor hands the caller's function. The focused element as the argument hands
// elements on (`handed_t`): moved out of one it may consume, lent as `const T&` otherwise. A side
// of one it may consume as a `List<T>&&` of its own; otherwise, as the reader gives it, a
// `ListView<T>` where the function takes one, and else a copy in a `List<T>` (a function written
// for `const List<T>&` keeps working). The question about a view is asked only of an argument that
// is not consumed: a generic function whose body cannot take a view would make it an error inside
// that body.
template <class F, class Z, bool = consumable<Z>>
struct side_handed {
  using type = List<element_t<Z>>&&;
};
template <class F, class Z>
struct side_handed<F, Z, false> {
  using type = std::conditional_t<std::invocable<F, ListView<element_t<Z>>>, ListView<element_t<Z>>,
                                  List<element_t<Z>>>;
};
template <class F, class Z>
using side_handed_t = typename side_handed<F, Z>::type;

template <class F, class Z>
concept side_lendable = consumable<Z> || std::invocable<F, ListView<element_t<Z>>> ||
                        std::copy_constructible<element_t<Z>>;

template <class F, class A>
using answer_t = std::remove_cvref_t<std::invoke_result_t<F, A>>;

// The rebuild can be made (the value may be consumed, or copied), unless the context of the
// answer never calls it.
template <class Z, class Answer, class Rebuild>
concept rebuildable = ownable<Z> || maps_without_calling<Answer, Rebuild>;

template <Side S, class F, class Z>
[[nodiscard]] constexpr auto accessSide(F&& f, Z&& z) {
  using T = element_t<Z>;
  using Rebuild = RebuildSide<T, S>;
  if constexpr (consumable<Z>) {
    auto& w = static_cast<value_t<Z>&>(z);
    List<T> field = detail::movedOut<S>(w);
    PutBack<T> guard(w, field, S == Side::before ? 0 : focusOf(w) + 1);
    auto c = detail::invoke(std::forward<F>(f), std::move(field));
    guard.dismiss();
    return detail::mapRebuild<Rebuild>(std::move(c), std::move(w));
  } else {
    auto c = [&] {
      ListView<T> side = S == Side::before ? beforeOf(z) : afterOf(z);
      if constexpr (std::invocable<F, ListView<T>>) {
        return detail::invoke(std::forward<F>(f), std::move(side));
      } else {
        return detail::invoke(std::forward<F>(f), side.to_list());
      }
    }();
    return detail::mapRebuild<Rebuild>(std::move(c), z);
  }
}

} // namespace detail

inline namespace fn {

// The caller's function runs before anything is taken from z, and the other two fields are taken
// only after it returns: if it throws, z is as it was (an rvalue z too, unless the function took
// what it was handed). A context that keeps the rebuild, or calls it later or again, is safe: the
// rebuild owns what it keeps of z.

/// `before(f, z)`: f applied to `_before`, giving a context c; the result is
/// `fmap(n -> z with _before = n, c)`. f is called once. On an lvalue f gets a `ListView<T>` of
/// the field where it takes one (O(1)), else a `List<T>` copy of it (O(size of the field)); on an
/// rvalue it gets the field as a `List<T>&&` of its own (O(size of the field) moves, one
/// allocation).
///
/// Cost besides f and the context's mapping: reading through `Const` builds no rebuild and
/// allocates nothing more. Any other context gets a rebuild that keeps the focused element and
/// `_after`: on an lvalue a copy of them (O(n), one allocation, with room for a `_before` as long
/// as the old), on an rvalue z's own buffer. Called once as an rvalue (`Identity`,
/// `std::optional`), the rebuild then puts a new field that fits into that room (no allocation),
/// else builds one new buffer; each call as an lvalue (`std::vector`, one per answer) builds one
/// new value of copies.
///
/// Laws (for the identity context): setting what was read changes nothing; reading what was set
/// gives it back; setting twice is setting the second value.
struct before_fn {
  template <class F, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<F, detail::side_handed_t<F, Z>> &&
           detail::function_result_is_a_context<
               detail::answer_t<F, detail::side_handed_t<F, Z>>,
               detail::RebuildSide<detail::element_t<Z>, detail::Side::before>> &&
           detail::side_lendable<F, Z> &&
           detail::rebuildable<Z, detail::answer_t<F, detail::side_handed_t<F, Z>>,
                               detail::RebuildSide<detail::element_t<Z>, detail::Side::before>>
  [[nodiscard]] constexpr auto operator()(F&& f, Z&& z) const {
    TREVOLT_EXPECT_VALUE("before", z);
    return detail::accessSide<detail::Side::before>(std::forward<F>(f), std::forward<Z>(z));
  }
};
inline constexpr before_fn before{};

/// `current(f, z)`: f applied to `_current`, giving a context c; the result is
/// `fmap(n -> z with _current = n, c)`. f is called once, with a `const T&` on an lvalue and the
/// element itself as a `T&&` on an rvalue.
///
/// Cost besides f and the context's mapping: reading through `Const` copies nothing and allocates
/// nothing. Any other context gets a rebuild that keeps the other elements with a free slot at the
/// focus: on an lvalue a copy of them (O(n), one allocation), on an rvalue z's own buffer (O(1)
/// amortized; O(d) where the last edit was d steps away). Called once as an rvalue, the rebuild
/// puts the new element into that slot (O(1), no allocation); each call as an lvalue builds one
/// new value (O(n), one allocation).
struct current_fn {
  template <class F, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<F, detail::handed_t<Z>> &&
           detail::function_result_is_a_context<detail::answer_t<F, detail::handed_t<Z>>,
                                                detail::RebuildCurrent<detail::element_t<Z>>> &&
           detail::rebuildable<Z, detail::answer_t<F, detail::handed_t<Z>>,
                               detail::RebuildCurrent<detail::element_t<Z>>>
  [[nodiscard]] constexpr auto operator()(F&& f, Z&& z) const {
    TREVOLT_EXPECT_VALUE("current", z);
    using Rebuild = detail::RebuildCurrent<detail::element_t<Z>>;
    auto c = detail::invoke(std::forward<F>(f), static_cast<detail::handed_t<Z>>(
                                                    detail::Access::items(z)[detail::focusOf(z)]));
    return detail::mapRebuild<Rebuild>(std::move(c), std::forward<Z>(z));
  }
};
inline constexpr current_fn current{};

/// `after(f, z)`: f applied to `_after`, giving a context c; the result is
/// `fmap(n -> z with _after = n, c)`. f is called once and gets the field as for `before`; the
/// costs are those of `before`, with the sides exchanged.
struct after_fn {
  template <class F, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<F, detail::side_handed_t<F, Z>> &&
           detail::function_result_is_a_context<
               detail::answer_t<F, detail::side_handed_t<F, Z>>,
               detail::RebuildSide<detail::element_t<Z>, detail::Side::after>> &&
           detail::side_lendable<F, Z> &&
           detail::rebuildable<Z, detail::answer_t<F, detail::side_handed_t<F, Z>>,
                               detail::RebuildSide<detail::element_t<Z>, detail::Side::after>>
  [[nodiscard]] constexpr auto operator()(F&& f, Z&& z) const {
    TREVOLT_EXPECT_VALUE("after", z);
    return detail::accessSide<detail::Side::after>(std::forward<F>(f), std::forward<Z>(z));
  }
};
inline constexpr after_fn after{};

} // namespace fn
} // namespace v1
} // namespace trevolt
