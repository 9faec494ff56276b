// The mapping family: a caller's function applied to every element, or one value put in every
// place, with the shape of the value (the lengths of its two lists) kept.
#pragma once

#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <ranges>
#include <type_traits>
#include <utility>

namespace trevolt {
namespace detail {

// The element type of a mapped value is what the caller's function gives, decayed, so a function
// that returns a reference still yields a value that owns its elements.
template <class G, class A>
using mapped_element_t = std::decay_t<std::invoke_result_t<G, A>>;

// g can map elements handed over as A into a Trevolt of its (decayed) results.
template <class G, class A>
concept element_mapper =
    std::invocable<G, A> && std::is_object_v<mapped_element_t<G, A>> &&
    std::constructible_from<mapped_element_t<G, A>, std::invoke_result_t<G, A>>;

// How a value passed as C hands its elements to the caller's function: an rvalue moves them,
// anything else lends them as const lvalues.
template <class C>
using element_arg_t =
    std::conditional_t<std::is_lvalue_reference_v<C> || std::is_const_v<std::remove_reference_t<C>>,
                       const typename std::remove_cvref_t<C>::value_type&,
                       typename std::remove_cvref_t<C>::value_type&&>;

// A sized append of a view builds the list without a capacity check per element.
template <class U, class G, class T>
[[nodiscard]] constexpr List<U> mapCopied(G& g, const List<T>& xs) {
  List<U> out;
  out.reserve(xs.size());
  out.append_range(xs | std::views::transform([&g](const T& x) -> U { return std::invoke(g, x); }));
  return out;
}

template <class U, class G, class T>
[[nodiscard]] constexpr List<U> mapMoved(G& g, List<T>& xs) {
  List<U> out;
  out.reserve(xs.size());
  out.append_range(xs |
                   std::views::transform([&g](T& x) -> U { return std::invoke(g, std::move(x)); }));
  return out;
}

// The result goes through a temporary before it is assigned back: a function that returns a
// reference to its argument would otherwise make this a self-move.
template <class G, class T>
constexpr void mapInPlace(G& g, T& x) {
  x = static_cast<T>(std::invoke(g, std::move(x)));
}

// The order of the calls, for every form: `_before` front to back, then `_current`, then `_after`
// front to back, which is the order of the sequence.
template <class G, class T>
[[nodiscard]] constexpr auto mapValue(G& g, const Trevolt<T>& z) {
  using U = mapped_element_t<G&, const T&>;
  List<U> b = detail::mapCopied<U>(g, z._before);
  U c(std::invoke(g, z._current));
  List<U> a = detail::mapCopied<U>(g, z._after);
  return Trevolt<U>(std::move(b), std::move(c), std::move(a));
}

template <class G, class T>
[[nodiscard]] constexpr auto mapValue(G& g, Trevolt<T>&& z) {
  using U = mapped_element_t<G&, T&&>;
  if constexpr (std::same_as<U, T> && std::is_move_assignable_v<T>) {
    // Same element type: the results overwrite the arguments, so both buffers are reused.
    for (T& x : z._before)
      detail::mapInPlace(g, x);
    detail::mapInPlace(g, z._current);
    for (T& x : z._after)
      detail::mapInPlace(g, x);
    return Trevolt<T>(std::move(z));
  } else {
    List<U> b = detail::mapMoved<U>(g, z._before);
    U c(std::invoke(g, std::move(z._current)));
    List<U> a = detail::mapMoved<U>(g, z._after);
    return Trevolt<U>(std::move(b), std::move(c), std::move(a));
  }
}

} // namespace detail

/// `Trevolt` is a context (see `trevolt::fmap`): mapping applies the function to every element.
/// This also makes a `Trevolt` of answers usable with the field accessors: `current(f, z)` with
/// an f that returns a `Trevolt` gives one rebuilt value per answer, in the same places.
///
/// `fmap(g, z)`: g applied once to every element, in sequence order (`_before` front to back,
/// then `_current`, then `_after` front to back); the shape is kept. The result's element type
/// is g's result, decayed.
///
/// Complexity: n calls of g. On an lvalue (strong guarantee) each list is allocated once, with
/// exactly its length. On an rvalue the elements are handed to g as rvalues; when g keeps the
/// element type the results are assigned back in place and nothing is allocated (basic
/// guarantee: if g throws, some elements may already be replaced; nothing leaks).
///
/// Laws: `fmap(identity, z) == z`; `fmap(g . h, z) == fmap(g, fmap(h, z))`.
template <class T>
struct FunctorTraits<Trevolt<T>> {
  template <class G, class C>
  requires detail::element_mapper<G&, detail::element_arg_t<C>>
  [[nodiscard]] static constexpr auto fmap(G&& g, C&& z) {
    return detail::mapValue(g, std::forward<C>(z));
  }
};

inline namespace fn {

/// `fill(x, z)` (the `<$` of the mapping family): every element of z replaced by x, shape kept.
/// z's elements are never read, only the lengths of its lists.
///
/// Complexity: n copies of x. On an lvalue z each list is allocated once, with exactly its
/// length (strong guarantee). On an rvalue z of the same element type, x is assigned over the
/// elements and nothing is allocated (basic guarantee).
///
/// Laws: `fill(x, z) == fmap(const x, z)`; `fill(x, fill(y, z)) == fill(x, z)`.
struct fill_fn {
  template <class X, class T>
  requires std::constructible_from<std::decay_t<X>, X> && std::copy_constructible<std::decay_t<X>>
  [[nodiscard]] constexpr Trevolt<std::decay_t<X>> operator()(X&& x, const Trevolt<T>& z) const {
    using U = std::decay_t<X>;
    U value(std::forward<X>(x));
    List<U> b(z._before.size(), value);
    List<U> a(z._after.size(), value);
    return Trevolt<U>(std::move(b), std::move(value), std::move(a));
  }

  template <class X, class T>
  requires std::constructible_from<std::decay_t<X>, X> && std::copy_constructible<std::decay_t<X>>
  [[nodiscard]] constexpr Trevolt<std::decay_t<X>> operator()(X&& x, Trevolt<T>&& z) const {
    using U = std::decay_t<X>;
    if constexpr (std::same_as<U, T> && std::is_copy_assignable_v<T>) {
      U value(std::forward<X>(x));
      std::ranges::fill(z._before, value);
      std::ranges::fill(z._after, value);
      z._current = std::move(value);
      return Trevolt<T>(std::move(z));
    } else {
      return (*this)(std::forward<X>(x), std::as_const(z));
    }
  }
};
inline constexpr fill_fn fill{};

} // namespace fn
} // namespace trevolt
