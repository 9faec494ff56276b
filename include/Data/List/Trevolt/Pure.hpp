// SPDX-License-Identifier: BSL-1.0
// The applicative customization point, beside the functor one in Context.hpp: a way to lift a
// value into a context (`pure`) and a way to combine two of its values with a binary function
// (`combine`), and its instance for `Identity`. Traversal gathers its answers through it. The
// instance for `Trevolt` is beside `apply` (Applicative.hpp), those for the standard types with
// each type's other instances (std/Optional.hpp, std/Vector.hpp).
#pragma once

#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/detail/Alias.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>

#include <concepts>
#include <type_traits>
#include <utility>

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

// The cell of a cross product of the contents of two contexts passed as CA and CB, a and b (see
// `appendCross`): g called on a content x of a and y of b, each handed over at the last call that
// meets it where its context may be consumed. The same context on both sides gives up nothing, as
// it must not lose a content that it still has to give.
template <class CA, class CB, class G, class A, class B>
[[nodiscard]] constexpr auto meetingCell(G& g, const A& a, const B& b) {
  constexpr bool moveX = consumable<CA>;
  constexpr bool moveY = consumable<CB>;
  bool alone = true;
  if constexpr (moveX && moveY)
    alone = !detail::sameObject(a, b);
  return [&g, alone](auto& x, auto& y, bool rowEnd, bool lastRow) -> decltype(auto) {
    return detail::callMeeting<moveX, moveY>(g, x, alone && rowEnd, y, alone && lastRow);
  };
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

} // namespace v1
} // namespace trevolt
