// SPDX-License-Identifier: BSL-1.0
// Edits at the focus: an element put on either side of it, or the focused element removed.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <concepts>
#include <cstddef>
#include <optional>
#include <utility>

namespace trevolt {
namespace detail {

// x put at index k, and focused. A copy is made with the room at k, so it allocates once.
template <class Z, class U>
[[nodiscard]] constexpr value_t<Z> insertedAt(Z&& z, std::size_t k, U&& x) {
  return detail::update(std::forward<Z>(z), {k, 1}, [k, &x](auto& w) {
    Access::items(w).insertAt(k, std::forward<U>(x));
    Access::focus(w) = k;
  });
}

// x can be put into a value passed as Z: it converts to the element type implicitly (a braced
// list builds one); an explicit conversion, an int to a `std::vector<int>` or a raw pointer to a
// `std::unique_ptr`, is refused as a container's insert would refuse it.
template <class U, class Z>
concept insertable = ownable<Z> && std::convertible_to<U, element_t<Z>>;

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
    const std::size_t k = detail::focusOf(z);
    return detail::insertedAt(std::forward<Z>(z), k, std::forward<U>(x));
  }
};
inline constexpr insertBefore_fn insertBefore{};

/// `insertAfter(x, z)`: x put immediately after the focused element, and focused; every other
/// element keeps its place. x may be an element of z. Costs as `insertBefore`.
struct insertAfter_fn {
  template <class Z, class U = detail::element_t<Z>>
  requires detail::insertable<U, Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(U&& x, Z&& z) const {
    const std::size_t k = detail::focusOf(z) + 1;
    return detail::insertedAt(std::forward<Z>(z), k, std::forward<U>(x));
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
    const std::size_t n = detail::sizeOf(z);
    if (n == 1)
      return std::nullopt;
    const std::size_t f = detail::focusOf(z);
    return detail::erasedAt(std::forward<Z>(z), f, f + 1 == n ? f - 1 : f);
  }
};
inline constexpr eraseCurrent_fn eraseCurrent{};

} // namespace fn
} // namespace trevolt
