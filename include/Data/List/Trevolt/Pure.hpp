// SPDX-License-Identifier: BSL-1.0
// The applicative customization point, beside the functor one in Context.hpp: a way to lift a
// value into a context (`pure`) and a way to combine two of its values with a binary function
// (`combine`), and its instances for `Identity`, `std::optional`, `std::vector` and `Trevolt`.
// Traversal gathers its answers through it.
#pragma once

#include <Data/List/Trevolt/Applicative.hpp>
#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/detail/Alias.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace trevolt {
inline namespace v1 {

/// The customization point for contexts that can be traversed into, beside `FunctorTraits` (which
/// such a context needs too). Specialize it for a context type C (any of its instances: the
/// members must serve every instance of the same kind) with two static members:
///
/// - `pure(x)`: x lifted into the context, a context of `std::decay_t<decltype(x)>` of the same
///   kind as C;
/// - `combine(g, a, b)`: a and b (two contexts of that kind, passed as any reference) combined by
///   calling g on their contents, a's effects first: the `liftA2` of the context. The trait is
///   looked up on a's type.
///
/// Or provide two functions beside the context type, which argument-dependent lookup finds:
/// `trevoltPure(std::type_identity<C>, x)` and `trevoltCombine(g, a, b)`. As with `fmap`, the
/// trait is used where it fits and those functions otherwise.
///
/// Laws, where `apply(u, v)` stands for `combine(invoke, u, v)`:
/// - identity: `apply(pure(id), v) == v`;
/// - homomorphism: `combine(g, pure(x), pure(y)) == pure(g(x, y))`;
/// - interchange: `apply(u, pure(y)) == apply(pure(f -> f(y)), u)`;
/// - with mapping: `combine(g, a, b) == apply(fmap(curry(g), a), b)`;
/// - associativity: `combine(g, combine(pair, a, b), c)` and
///   `combine((x, (y, w)) -> g((x, y), w), a, combine(pair, b, c))` are equal.
template <class C>
struct ApplicativeTraits;

namespace detail {

// Blocks unqualified lookup from finding anything but the hooks beside the context type.
// Declared and never defined, not deleted: GCC 11 drops argument-dependent lookup for a call whose
// ordinary lookup finds a deleted function.
void trevoltPure();
void trevoltCombine();

template <class C, class X>
concept traits_pure =
    requires(X&& x) { ApplicativeTraits<std::remove_cvref_t<C>>::pure(std::forward<X>(x)); };

template <class C, class X>
concept adl_pure = requires(X&& x) {
  trevoltPure(std::type_identity<std::remove_cvref_t<C>>{}, std::forward<X>(x));
};

template <class G, class A, class B>
concept traits_combine = requires(G&& g, A&& a, B&& b) {
  ApplicativeTraits<std::remove_cvref_t<A>>::combine(std::forward<G>(g), std::forward<A>(a),
                                                     std::forward<B>(b));
};

template <class G, class A, class B>
concept adl_combine = requires(G&& g, A&& a, B&& b) {
  trevoltCombine(std::forward<G>(g), std::forward<A>(a), std::forward<B>(b));
};

// x lifted into the context of which C is an instance: the trait first, the hook beside C second.
template <class C, class X>
requires traits_pure<C, X> || adl_pure<C, X>
[[nodiscard]] constexpr decltype(auto) liftInto(X&& x) {
  if constexpr (traits_pure<C, X>) {
    return ApplicativeTraits<std::remove_cvref_t<C>>::pure(std::forward<X>(x));
  } else {
    return trevoltPure(std::type_identity<std::remove_cvref_t<C>>{}, std::forward<X>(x));
  }
}

// a and b combined by g: the trait first, the hook beside the type second.
template <class G, class A, class B>
requires traits_combine<G, A, B> || adl_combine<G, A, B>
[[nodiscard]] constexpr decltype(auto) combineIn(G&& g, A&& a, B&& b) {
  if constexpr (traits_combine<G, A, B>) {
    return ApplicativeTraits<std::remove_cvref_t<A>>::combine(
        std::forward<G>(g), std::forward<A>(a), std::forward<B>(b));
  } else {
    return trevoltCombine(std::forward<G>(g), std::forward<A>(a), std::forward<B>(b));
  }
}

template <class C>
inline constexpr bool is_identity_context = false;
template <class A>
inline constexpr bool is_identity_context<Identity<A>> = true;

template <class C>
inline constexpr bool is_optional_context = false;
template <class A>
inline constexpr bool is_optional_context<std::optional<A>> = true;

template <class C>
inline constexpr bool is_vector_context = false;
template <class A, class Alloc>
inline constexpr bool is_vector_context<std::vector<A, Alloc>> = true;

// g called on x and y, each an rvalue where it may be moved from (MoveX, MoveY known at compile
// time, xLast and yLast at run time), a const lvalue otherwise: so the four call types are all
// the ones a cross product of two contexts makes.
template <bool MoveX, bool MoveY, class G, class X, class Y>
[[nodiscard]] constexpr decltype(auto) callMeeting(G& g, X& x, bool xLast, Y& y, bool yLast) {
  if constexpr (MoveX && MoveY) {
    if (xLast && yLast)
      return detail::invoke(g, std::move(x), std::move(y));
  }
  if constexpr (MoveX) {
    if (xLast)
      return detail::invoke(g, std::move(x), std::as_const(y));
  }
  if constexpr (MoveY) {
    if (yLast)
      return detail::invoke(g, std::as_const(x), std::move(y));
  }
  return detail::invoke(g, std::as_const(x), std::as_const(y));
}

template <class G, class X, class Y>
using met_t = std::decay_t<std::invoke_result_t<G&, const X&, const Y&>>;

// g, given contents of types X and Y handed on as XA and YA, answers as on two const lvalues.
template <class G, class XA, class YA, class X, class Y>
concept meets_as =
    std::invocable<G&, XA, YA> &&
    std::same_as<std::invoke_result_t<G&, XA, YA>, std::invoke_result_t<G&, const X&, const Y&>>;

// g can meet contents of types X and Y, handed on as XA and YA, in every way `callMeeting` calls
// it, always with the same result, from which an object of its decayed type is made.
template <class G, class XA, class YA, class X, class Y>
concept meets_every_way =
    std::invocable<G&, const X&, const Y&> && std::is_object_v<met_t<G, X, Y>> &&
    std::constructible_from<met_t<G, X, Y>, std::invoke_result_t<G&, const X&, const Y&>> &&
    meets_as<G, XA, const Y&, X, Y> && meets_as<G, const X&, YA, X, Y> && meets_as<G, XA, YA, X, Y>;
// The same, for the contents of two containers passed as CA and CB (see `handed_t`).
template <class G, class CA, class CB>
concept meets_all_ways =
    meets_every_way<G, handed_t<CA>, handed_t<CB>, element_t<CA>, element_t<CB>>;

} // namespace detail

/// `Identity` combines by calling g on the two values: traversing with it is mapping.
/// `pure(x)` is `Identity{x}`; `combine(g, a, b)` is `Identity{g(a.value, b.value)}`, the values
/// handed on as the contexts are passed. O(1) besides the call.
template <class A>
struct ApplicativeTraits<Identity<A>> {
  template <class X>
  requires std::constructible_from<std::decay_t<X>, X>
  [[nodiscard]] static constexpr Identity<std::decay_t<X>> pure(X&& x) {
    return Identity<std::decay_t<X>>{std::forward<X>(x)};
  }

  template <class G, class CA, class CB>
  requires detail::is_identity_context<std::remove_cvref_t<CA>> &&
           detail::is_identity_context<std::remove_cvref_t<CB>> &&
           std::invocable<G, decltype((std::declval<CA>().value)),
                          decltype((std::declval<CB>().value))>
  [[nodiscard]] static constexpr auto combine(G&& g, CA&& a, CB&& b) {
    using R = std::decay_t<std::invoke_result_t<G, decltype((std::forward<CA>(a).value)),
                                                decltype((std::forward<CB>(b).value))>>;
    return Identity<R>{
        detail::invoke(std::forward<G>(g), std::forward<CA>(a).value, std::forward<CB>(b).value)};
  }
};

/// `std::optional` combines all or nothing: `pure(x)` holds x; `combine(g, a, b)` holds
/// `g(*a, *b)` when both hold a value, and is empty, without calling g, otherwise. O(1) besides
/// the call.
template <class A>
struct ApplicativeTraits<std::optional<A>> {
  template <class X>
  requires std::constructible_from<std::decay_t<X>, X>
  [[nodiscard]] static constexpr std::optional<std::decay_t<X>> pure(X&& x) {
    return std::optional<std::decay_t<X>>(std::forward<X>(x));
  }

  template <class G, class CA, class CB>
  requires detail::is_optional_context<std::remove_cvref_t<CA>> &&
           detail::is_optional_context<std::remove_cvref_t<CB>> &&
           std::invocable<G, decltype(*std::declval<CA>()), decltype(*std::declval<CB>())>
  [[nodiscard]] static constexpr auto combine(G&& g, CA&& a, CB&& b) {
    using R = std::decay_t<
        std::invoke_result_t<G, decltype(*std::forward<CA>(a)), decltype(*std::forward<CB>(b))>>;
    if (!a || !b)
      return std::optional<R>();
    return std::optional<R>(
        detail::invoke(std::forward<G>(g), *std::forward<CA>(a), *std::forward<CB>(b)));
  }
};

/// `std::vector` combines every answer with every other: `pure(x)` is `{x}`; `combine(g, a, b)`
/// holds, for each element x of a in order and within that for each element y of b in order,
/// `g(x, y)` (nested loops, a's outermost), the order of `apply`'s cross product.
///
/// g is called |a| * |b| times; the result is allocated once, with exactly that length (throws
/// `std::length_error` first if that is beyond its `max_size()`). The elements are lent to g as
/// const lvalues, but an element of a vector passed as a non-const rvalue is handed over as an
/// rvalue at its last call, so g must accept both (and answer the same type).
template <class A, class Alloc>
struct ApplicativeTraits<std::vector<A, Alloc>> {
  template <class X>
  requires std::constructible_from<std::decay_t<X>, X> && std::copy_constructible<std::decay_t<X>>
  [[nodiscard]] static constexpr std::vector<std::decay_t<X>> pure(X&& x) {
    std::vector<std::decay_t<X>> out;
    out.reserve(1);
    out.emplace_back(std::forward<X>(x));
    return out;
  }

  template <class G, class CA, class CB>
  requires detail::is_vector_context<std::remove_cvref_t<CA>> &&
           detail::is_vector_context<std::remove_cvref_t<CB>> && detail::meets_all_ways<G, CA, CB>
  [[nodiscard]] static constexpr auto combine(G&& g, CA&& a, CB&& b) {
    using X = typename std::remove_cvref_t<CA>::value_type;
    using Y = typename std::remove_cvref_t<CB>::value_type;
    using R = detail::met_t<G, X, Y>;
    std::vector<R> out;
    out.reserve(detail::checkedProduct(a.size(), b.size(), out.max_size(), "combine"));
    constexpr bool moveX = detail::consumable<CA>;
    constexpr bool moveY = detail::consumable<CB>;
    // The same vector twice must not lose an element that it still has to give.
    bool alone = true;
    if constexpr (moveX && moveY)
      alone = !detail::sameObject(a, b);
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    for (std::size_t i = 0; i < na; ++i) {
      for (std::size_t j = 0; j < nb; ++j) {
        // auto&&: std::vector<bool> hands out proxies.
        auto&& x = a[i];
        auto&& y = b[j];
        out.push_back(
            detail::callMeeting<moveX, moveY>(g, x, alone && j + 1 == nb, y, alone && i + 1 == na));
      }
    }
    return out;
  }
};

/// `Trevolt` combines as `apply` does, field by field: `pure(x)` is `trevolt::pure(x)`, the
/// three-element value ([x]; x; [x]); `combine(g, za, zb)` is (ab x bb; g(ac, bc); aa x ba), where
/// the product l x m holds, for each x of l in order and within that for each y of m in order,
/// `g(x, y)`. So `combine(g, za, zb) == apply(fmap(curry(g), za), zb)`.
///
/// g is called |ab|*|bb| + 1 + |aa|*|ba| times, in that order; the result is one allocation of
/// exactly its length (throws `std::length_error` first if that is too long). The focused pair is
/// handed on as the values are passed; the sides' elements are lent as const lvalues, except that
/// an element of a non-const rvalue is handed over as an rvalue at its last call. Strong guarantee
/// on lvalues, basic on rvalues.
template <class T>
struct ApplicativeTraits<Trevolt<T>> {
  template <class X>
  requires std::invocable<const pure_fn&, X>
  [[nodiscard]] static constexpr auto pure(X&& x) {
    return trevolt::pure(std::forward<X>(x));
  }

  template <class G, class ZA, class ZB>
  requires TrevoltValue<ZA> && TrevoltValue<ZB> && detail::meets_all_ways<G, ZA, ZB> &&
           std::invocable<G&, detail::handed_t<ZA>, detail::handed_t<ZB>> &&
           std::same_as<
               std::decay_t<std::invoke_result_t<G&, detail::handed_t<ZA>, detail::handed_t<ZB>>>,
               detail::met_t<G, detail::element_t<ZA>, detail::element_t<ZB>>>
  [[nodiscard]] static constexpr auto combine(G&& g, ZA&& za, ZB&& zb) {
    using X = detail::element_t<ZA>;
    using Y = detail::element_t<ZB>;
    using R = detail::met_t<G, X, Y>;
    constexpr bool moveX = detail::consumable<ZA>;
    constexpr bool moveY = detail::consumable<ZB>;
    bool alone = true;
    if constexpr (moveX && moveY)
      alone = !detail::sameObject(za, zb);
    auto& xs = detail::Access::items(za);
    auto& ys = detail::Access::items(zb);
    const std::size_t fa = detail::focusOf(za);
    const std::size_t fb = detail::focusOf(zb);
    const std::size_t aa = detail::sizeOf(za) - fa - 1;
    const std::size_t ba = detail::sizeOf(zb) - fb - 1;
    const std::size_t nb = detail::productLength<R>(fa, fb, "combine");
    const std::size_t na = detail::productLength<R>(aa, ba, "combine");
    const std::size_t n = detail::shapeLength<R>(nb, na, "combine");
    // The calls in the order of the result: the `_before` product, the focused pair, the
    // `_after` product; each product walks x (the outer loop) and y (the inner one) by counters,
    // since the buffer asks for its elements in order.
    std::size_t x = 0;
    std::size_t y = 0;
    std::size_t xFirst = 0;
    std::size_t xCount = fa;
    std::size_t yFirst = 0;
    std::size_t yCount = fb;
    const auto make = [&](std::size_t k) -> R {
      if (k == nb) {
        x = 0;
        y = 0;
        xFirst = fa + 1;
        xCount = aa;
        yFirst = fb + 1;
        yCount = ba;
        return detail::invoke(g, static_cast<detail::handed_t<ZA>>(xs[fa]),
                              static_cast<detail::handed_t<ZB>>(ys[fb]));
      }
      auto& xv = xs[xFirst + x];
      auto& yv = ys[yFirst + y];
      const bool xLast = alone && y + 1 == yCount;
      const bool yLast = alone && x + 1 == xCount;
      if (++y == yCount) {
        y = 0;
        ++x;
      }
      return detail::callMeeting<moveX, moveY>(g, xv, xLast, yv, yLast);
    };
    return detail::Access::make(detail::Buffer<R>::generate(n, {}, make), nb);
  }
};

} // namespace v1
} // namespace trevolt
