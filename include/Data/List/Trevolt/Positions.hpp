// SPDX-License-Identifier: BSL-1.0
// All positions at once: the focused element, the value focused at each position, and a function
// applied at each position.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/detail/Callable.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// A value on z's own elements whose focus a walk moves: what the caller's function sees at each
// position, without a copy of z. It owns nothing and is only ever lent as a `const Trevolt<T>&`,
// so nothing can change the elements through it; z must outlive it.
template <class T>
class Walker {
public:
  constexpr explicit Walker(const Trevolt<T>& z) noexcept
      : w_(Access::make(Buffer<T>::borrow(Access::items(z)), focusOf(z))) {}
  Walker(const Walker&) = delete;
  Walker(Walker&&) = delete;
  Walker& operator=(const Walker&) = delete;
  Walker& operator=(Walker&&) = delete;
  constexpr ~Walker() { Access::items(w_).disown(); }

  // The value focused at index i.
  [[nodiscard]] constexpr const Trevolt<T>& at(std::size_t i) noexcept {
    Access::focus(w_) = i;
    return w_;
  }

private:
  Trevolt<T> w_;
};

// What f is given at each position, what it gives, and what the result holds.
template <class T>
using position_t = const Trevolt<T>&;

template <class F, class T>
using extended_t = std::remove_cvref_t<std::invoke_result_t<F&, position_t<T>>>;

} // namespace detail

inline namespace fn {

/// `extract(z)`: the focused element. O(1). Laws, with `duplicate`:
/// `extract(duplicate(z)) == z` and `fmap(extract, duplicate(z)) == z`.
/// It is the reader of the focused element under the name the all-positions laws use.
struct extract_fn {
  template <class Z>
  requires detail::readable<Z>
  [[nodiscard]] constexpr detail::read_t<Z> operator()(Z&& z) const
      noexcept(noexcept(_current(std::forward<Z>(z)))) {
    TREVOLT_EXPECT_VALUE("extract", z);
    return _current(std::forward<Z>(z));
  }
};
inline constexpr extract_fn extract{};

/// `duplicate(z)`: the value of all positions: at each index i, z focused at i, in sequence order;
/// the focus is on z itself. O(n^2) time and space: n values of n elements, each one allocation,
/// and one for the result. An rvalue z becomes the last of them, so it saves one copy. Strong
/// guarantee: z is unchanged if a copy throws.
/// Law: `duplicate(duplicate(z)) == fmap(duplicate, duplicate(z))`.
struct duplicate_fn {
  template <class Z>
  requires TrevoltValue<Z> && std::copy_constructible<detail::element_t<Z>>
  [[nodiscard]] constexpr Trevolt<detail::value_t<Z>> operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("duplicate", z);
    using V = detail::value_t<Z>;
    const std::size_t n = detail::sizeOf(z);
    const std::size_t focus = detail::focusOf(z);
    const auto focusedAt = [&](std::size_t i) -> V {
      if constexpr (detail::consumable<Z>) {
        // Last, when every copy has been made from it.
        if (i + 1 == n) {
          detail::Access::focus(z) = i;
          return V(std::forward<Z>(z));
        }
      }
      V w = detail::Access::copy(z, {});
      detail::Access::focus(w) = i;
      return w;
    };
    return detail::Access::make(detail::Buffer<V>::generate(n, {}, focusedAt), focus);
  }
};
inline constexpr duplicate_fn duplicate{};

/// `extend(f, z)`: f applied at every position: the same as `fmap(f, duplicate(z))`, without
/// building `duplicate(z)`. f sees a value on z's own elements, focused at each position in turn,
/// once per position, in sequence order, as a `const Trevolt<T>&`; a reference to it that f keeps
/// past its call does not stay valid (a view of its fields points into z, and lives as long as z).
/// O(n): n calls of f and one allocation, for the result; nothing of z is copied or moved, so both
/// forms cost the same and need nothing of T. If f throws, the exception passes through and z is
/// unchanged.
/// Law: `extend(extract, z) == z`.
struct extend_fn {
  // The result type is deduced: a return type that named f's result would fail to form before the
  // constraints are asked (Clang 16), and the compiler would report that in their place.
  template <class F, class T>
  requires detail::function_callable_with<F&, detail::position_t<T>> &&
           detail::function_result_is_an_element<std::invoke_result_t<F&, detail::position_t<T>>,
                                                 detail::extended_t<F, T>>
  [[nodiscard]] constexpr auto operator()(F&& f, const Trevolt<T>& z) const {
    TREVOLT_EXPECT_VALUE("extend", z);
    using U = detail::extended_t<F, T>;
    using R = std::invoke_result_t<F&, detail::position_t<T>>;
    detail::Walker<T> walker(z);
    // The positions of each run of z's buffer in a loop of their own: in each, the walker's read of
    // the focused element is a step along one run, which the compiler can vectorize.
    const std::size_t n = detail::sizeOf(z);
    const std::size_t first = detail::Access::items(z).firstRun();
    auto items = detail::Buffer<U>::generate(first, {first, n - first}, [&](std::size_t i) -> R {
      TREVOLT_ASSUME(i < first);
      return detail::invoke(f, walker.at(i));
    });
    items.appendGenerated(n - first, [&](std::size_t i) -> R {
      TREVOLT_ASSUME(first <= first + i && first + i < n);
      return detail::invoke(f, walker.at(first + i));
    });
    return detail::Access::make(std::move(items), detail::focusOf(z));
  }
};
inline constexpr extend_fn extend{};

} // namespace fn
} // namespace v1
} // namespace trevolt
