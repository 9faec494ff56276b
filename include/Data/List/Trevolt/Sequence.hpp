// SPDX-License-Identifier: BSL-1.0
// The value as its whole sequence: length, ends, and reshaping that keeps the focused element.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The value without its element of index k (the value has at least two), the focus kept on the
// same element, or moved to `ifRemoved` when it stood on the removed one. The decision that the
// answer exists is the caller's, made before this runs.
template <class Z>
[[nodiscard]] constexpr value_t<Z> erasedAt(Z&& z, std::size_t k, std::size_t ifRemoved) {
  return detail::update(std::forward<Z>(z), {}, [k, ifRemoved](auto& w) {
    std::size_t& focus = Access::focus(w);
    Access::items(w).eraseAt(k);
    if (focus == k) {
      focus = ifRemoved;
    } else if (focus > k) {
      --focus;
    }
  });
}

// The answer of an operation that has none to give (a one-element value has no init). z holds
// its elements, as the assertions mode checks; said to the optimizer, so that an unchecked
// `z = *init(std::move(z))` takes the out-of-line move assignment on this path and leaves the
// inline one to the answers, which then store back only the fields the operation changed. Used
// where measured to gain: tail's pair with cons is slower with it (for ints).
template <class T>
[[nodiscard]] constexpr std::nullopt_t absent(const Trevolt<T>& z) noexcept {
  const bool holds = Access::items(z).hasStorage();
  TREVOLT_ASSUME(holds);
  return std::nullopt;
}

} // namespace detail

inline namespace fn {

/// `length(z)`: the number of elements, at least 1. O(1).
struct length_fn {
  template <class T>
  [[nodiscard]] constexpr Count operator()(const Trevolt<T>& z) const noexcept {
    TREVOLT_EXPECT_VALUE("length", z);
    return static_cast<Count>(detail::sizeOf(z));
  }
};
inline constexpr length_fn length{};

/// `head(z)`: the first element of the sequence, given as `_current` gives the focused one. O(1).
struct head_fn {
  template <class Z>
  requires detail::readable<Z>
  [[nodiscard]] constexpr detail::read_t<Z> operator()(Z&& z) const
      noexcept(noexcept(detail::readAt(std::forward<Z>(z), 0))) {
    TREVOLT_EXPECT_VALUE("head", z);
    return detail::readAt(std::forward<Z>(z), 0);
  }
};
inline constexpr head_fn head{};

/// `last(z)`: the last element of the sequence, given as `_current` gives the focused one. O(1).
struct last_fn {
  template <class Z>
  requires detail::readable<Z>
  [[nodiscard]] constexpr detail::read_t<Z> operator()(Z&& z) const
      noexcept(noexcept(detail::readAt(std::forward<Z>(z), 0))) {
    TREVOLT_EXPECT_VALUE("last", z);
    return detail::readAt(std::forward<Z>(z), detail::sizeOf(z) - 1);
  }
};
inline constexpr last_fn last{};

/// `init(z)`: the sequence without its last element, absent for a one-element value. The focus
/// stays, unless it was on the removed element: then it moves to the new last one.
/// O(1) on an rvalue, O(n) on an lvalue; nothing is copied or taken when absent.
struct init_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("init", z);
    const std::size_t n = detail::sizeOf(z);
    if (n == 1)
      return detail::absent(z);
    return detail::erasedAt(std::forward<Z>(z), n - 1, n - 2);
  }
};
inline constexpr init_fn init{};

/// `tail(z)`: the sequence without its first element, absent for a one-element value. The focus
/// stays, unless it was on the removed element: then it moves to the new first one.
/// O(1) on an rvalue, O(n) on an lvalue; nothing is copied or taken when absent.
struct tail_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr std::optional<detail::value_t<Z>> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("tail", z);
    if (detail::sizeOf(z) == 1)
      return std::nullopt;
    return detail::erasedAt(std::forward<Z>(z), 0, 0);
  }
};
inline constexpr tail_fn tail{};

/// `reverse(z)`: the reversed sequence, focus on the same element. O(n); on an rvalue it reverses
/// in place and allocates nothing (where T's move cannot throw; else it builds a reversed copy).
struct reverse_fn {
  template <class Z>
  requires detail::ownable<Z>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("reverse", z);
    using T = detail::element_t<Z>;
    const std::size_t n = detail::sizeOf(z);
    const std::size_t mirrored = n - 1 - detail::focusOf(z);
    if constexpr (detail::consumable<Z> && std::is_nothrow_move_constructible_v<T>) {
      return detail::update(std::forward<Z>(z), {}, [mirrored](auto& w) {
        detail::Access::items(w).reverse();
        detail::Access::focus(w) = mirrored;
      });
    } else {
      // One pass into a new buffer; an rvalue whose move could throw lends its elements as a copy
      // would, so that a throw leaves it whole.
      const auto& items = detail::Access::items(z);
      return detail::Access::make(
          detail::Buffer<T>::generate(n, {},
                                      [&](std::size_t i) -> const T& { return items[n - 1 - i]; }),
          mirrored);
    }
  }
};
inline constexpr reverse_fn reverse{};

/// `cons(x, z)`: x put in front of the sequence, focus on the same element. x may be an element of
/// z, and converts to T as for `insertBefore`.
/// O(1) amortized on an rvalue; O(n) on an lvalue.
struct cons_fn {
  template <class Z, class U = detail::element_t<Z>>
  requires detail::ownable<Z> && std::convertible_to<U, detail::element_t<Z>>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(U&& x, Z&& z) const {
    TREVOLT_EXPECT_VALUE("cons", z);
    return detail::update(std::forward<Z>(z), {0, 1}, [&x](auto& w) {
      detail::Access::items(w).insertAt(0, std::forward<U>(x));
      ++detail::Access::focus(w);
    });
  }
};
inline constexpr cons_fn cons{};

} // namespace fn
} // namespace v1
} // namespace trevolt
