// SPDX-License-Identifier: BSL-1.0
// Edits at the focus: an element put on either side of it, or the focused element removed.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Sequence.hpp>
#include <Data/List/Trevolt/detail/Callable.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>

#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// x put at index k, and focused. A copy is made with the room at k, so it allocates once.
// `AfterGap` says on which side of the gap a chain of such edits continues (see Buffer::insertAt).
template <bool AfterGap, class Z, class U>
[[nodiscard]] constexpr value_t<Z> insertedAt(Z&& z, std::size_t k, U&& x) {
  return detail::update(std::forward<Z>(z), {k, 1}, [k, &x](auto& w) {
    Access::items(w).template insertAt<AfterGap>(k, std::forward<U>(x));
    Access::focus(w) = k;
  });
}

// x can be put into a value passed as Z: it converts to the element type implicitly (a braced
// list builds one); an explicit conversion, an int to a `std::vector<int>` or a raw pointer to a
// `std::unique_ptr`, is refused as a container's insert would refuse it.
template <class U, class Z>
concept insertable = ownable<Z> && std::convertible_to<U, element_t<Z>>;

// The argument with its element of index k replaced by `item`: in place where T's move cannot
// throw (an rvalue then costs O(1)); otherwise one pass into a new buffer, which leaves the
// argument whole if a copy throws.
template <class Z>
[[nodiscard]] constexpr value_t<Z> replacedAt(Z&& z, std::size_t k, element_t<Z>&& item) {
  using T = element_t<Z>;
  if constexpr (std::is_nothrow_move_constructible_v<T>) {
    return detail::update(std::forward<Z>(z), {},
                          [k, &item](auto& w) { Access::items(w).replaceAt(k, std::move(item)); });
  } else {
    const auto& items = Access::items(z);
    return Access::make(
        Buffer<T>::generate(items.size(), {},
                            [&](std::size_t i) -> const T& { return i == k ? item : items[i]; }),
        focusOf(z));
  }
}

// The argument with the elements of indices i and j exchanged, the focus moved to `focus`.
template <class Z>
[[nodiscard]] constexpr value_t<Z> swappedAt(Z&& z, std::size_t i, std::size_t j,
                                             std::size_t focus) {
  using T = element_t<Z>;
  if constexpr (consumable<Z> && std::is_nothrow_move_constructible_v<T>) {
    return detail::update(std::forward<Z>(z), {}, [=](auto& w) {
      Access::items(w).swapAt(i, j);
      Access::focus(w) = focus;
    });
  } else {
    // A copy is made in the new order in one pass, rather than copied and then swapped.
    const auto& items = Access::items(z);
    return Access::make(Buffer<T>::generate(items.size(), {},
                                            [&](std::size_t k) -> const T& {
                                              return items[k == i ? j : k == j ? i : k];
                                            }),
                        focus);
  }
}

} // namespace detail

inline namespace fn {

/// `insertBefore(x, z)`: x put immediately before the focused element, and focused; every other
/// element keeps its place. x may be an element of z. On an rvalue O(1) amortized when repeated at
/// one place, and O(d) for the d steps the focus moved since the previous edit in the middle;
/// no allocation once grown. O(n) on an lvalue (one allocation).
struct insertBefore_fn {
  template <class Z, class U = detail::element_t<Z>>
  requires detail::insertable<U, Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(U&& x, Z&& z) const {
    TREVOLT_EXPECT_VALUE("insertBefore", z);
    const std::size_t k = detail::focusOf(z);
    return detail::insertedAt<true>(std::forward<Z>(z), k, std::forward<U>(x));
  }
};
inline constexpr insertBefore_fn insertBefore{};

/// `insertAfter(x, z)`: x put immediately after the focused element, and focused; every other
/// element keeps its place. x may be an element of z. Costs as `insertBefore`.
struct insertAfter_fn {
  template <class Z, class U = detail::element_t<Z>>
  requires detail::insertable<U, Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(U&& x, Z&& z) const {
    TREVOLT_EXPECT_VALUE("insertAfter", z);
    const std::size_t k = detail::focusOf(z) + 1;
    return detail::insertedAt<false>(std::forward<Z>(z), k, std::forward<U>(x));
  }
};
inline constexpr insertAfter_fn insertAfter{};

/// `eraseCurrent(z)`: the focused element removed; the focus goes to the element after it, or to
/// the one before it when it was the last. Absent for a one-element value (nothing copied or
/// taken). Every other element keeps its place. Costs as `insertBefore`, and never allocates on an
/// rvalue.
struct eraseCurrent_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("eraseCurrent", z);
    const std::size_t f = detail::focusOf(z);
    const auto& items = detail::Access::items(z);
    std::size_t to = f;
    // The step of a chain of edits at one place, the focus right after the gap with more after it,
    // is known by the length of one run: only other places need the size and the end cases. One
    // call of erasedAt, so that the whole step stays small enough to inline.
    if (f != items.firstRun() || items.size() - items.firstRun() < 2) {
      const std::size_t n = items.size();
      if (n == 1)
        return detail::absent(z);
      if (f + 1 == n)
        to = f - 1;
    }
    return detail::erasedAt(std::forward<Z>(z), f, to);
  }
};
inline constexpr eraseCurrent_fn eraseCurrent{};

/// `eraseCurrentBack(z)`: the focused element removed; the focus goes to the element before it, or
/// to the one after it when it was the first. Absent for a one-element value (nothing copied or
/// taken). Costs as `eraseCurrent`.
struct eraseCurrentBack_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("eraseCurrentBack", z);
    if (detail::sizeOf(z) == 1)
      return std::nullopt;
    const std::size_t f = detail::focusOf(z);
    return detail::erasedAt(std::forward<Z>(z), f, f == 0 ? 0 : f - 1);
  }
};
inline constexpr eraseCurrentBack_fn eraseCurrentBack{};

/// `setCurrent(x, z)`: the focused element replaced by x; everything else as it was. x converts
/// to T as for `insertBefore`, and may be an element of z. O(1) on an rvalue (where T's move
/// cannot throw; else O(n)); O(n) on an lvalue (one allocation).
struct setCurrent_fn {
  template <class Z, class U = detail::element_t<Z>>
  requires detail::insertable<U, Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(U&& x, Z&& z) const {
    TREVOLT_EXPECT_VALUE("setCurrent", z);
    // Built before z changes: x may refer to one of z's elements, and a throwing constructor
    // then leaves z whole.
    detail::element_t<Z> item(std::forward<U>(x));
    const std::size_t f = detail::focusOf(z);
    return detail::replacedAt(std::forward<Z>(z), f, std::move(item));
  }
};
inline constexpr setCurrent_fn setCurrent{};

/// `modifyCurrent(f, z)`: the focused element replaced by `f(element)`; f's result converts to T.
/// f reads the element as a `const T&` and is called once; should it throw, the exception passes
/// through and z (an rvalue too) is as it was. O(1) plus the call on an rvalue (where T's move
/// cannot throw); O(n) on an lvalue.
struct modifyCurrent_fn {
  template <class F, class Z>
  requires TrevoltValue<Z> && detail::function_callable_with<F&, const detail::element_t<Z>&> &&
           detail::function_result_converts_to<
               std::invoke_result_t<F&, const detail::element_t<Z>&>, detail::element_t<Z>> &&
           detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(F&& f, Z&& z) const {
    TREVOLT_EXPECT_VALUE("modifyCurrent", z);
    detail::element_t<Z> item(detail::invoke(f, detail::currentOf(z)));
    const std::size_t at = detail::focusOf(z);
    return detail::replacedAt(std::forward<Z>(z), at, std::move(item));
  }
};
inline constexpr modifyCurrent_fn modifyCurrent{};

/// `swapNext(z)`: the focused element changes places with the one after it and stays focused;
/// unchanged at the last element, as `next` is. O(1) on an rvalue (where T's move cannot throw;
/// else O(n)); O(n) on an lvalue (one allocation, copied in the new order).
struct swapNext_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("swapNext", z);
    const std::size_t f = detail::focusOf(z);
    if (f + 1 == detail::sizeOf(z))
      return detail::update(std::forward<Z>(z), {}, [](auto&) {});
    return detail::swappedAt(std::forward<Z>(z), f, f + 1, f + 1);
  }
};
inline constexpr swapNext_fn swapNext{};

/// `swapPrevious(z)`: the focused element changes places with the one before it and stays
/// focused; unchanged at the first element, as `previous` is. Costs as `swapNext`.
struct swapPrevious_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("swapPrevious", z);
    const std::size_t f = detail::focusOf(z);
    if (f == 0)
      return detail::update(std::forward<Z>(z), {}, [](auto&) {});
    return detail::swappedAt(std::forward<Z>(z), f, f - 1, f - 1);
  }
};
inline constexpr swapPrevious_fn swapPrevious{};

} // namespace fn
} // namespace v1
} // namespace trevolt
