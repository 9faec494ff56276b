// SPDX-License-Identifier: BSL-1.0
// Contexts: the types a field accessor can answer in, and the one mapping operation they share.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/detail/Callable.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>

#include <concepts>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {

/// The identity context: a value of A, nothing more. Mapping applies the function to it, so an
/// accessor used with it replaces or changes a field.
template <class A>
struct Identity {
  A value;

  // Not declared constexpr: a defaulted comparison is constexpr by itself where it can be, and
  // declaring it so is an error for an A whose == is not (std::unique_ptr, most user types).
  [[nodiscard]] friend bool operator==(const Identity&, const Identity&) = default;
};
template <class A>
Identity(A) -> Identity<A>;

/// The constant context: keeps a value of C and ignores the function that mapping would apply;
/// A is the type it pretends to hold. An accessor used with it reads a field.
template <class C, class A = void>
struct Const {
  C value;

  [[nodiscard]] friend bool operator==(const Const&, const Const&) = default;
};
template <class C>
Const(C) -> Const<C>;

/// The customization point for contexts: specialize it with a static member
/// `fmap(g, context)` that maps g over a context value (passed as any reference), or provide a
/// function `fmap(g, context)` that argument-dependent lookup finds beside the context type.
///
/// Laws: `fmap(identity, c) == c` and `fmap(g . h, c) == fmap(g, fmap(h, c))`.
template <class F>
struct FunctorTraits;

namespace detail {

template <class G, class A>
struct mapped {
  using type = std::remove_cvref_t<std::invoke_result_t<G, A>>;
};
template <class G>
struct mapped<G, void> {
  using type = void;
};

// Blocks unqualified lookup from finding trevolt::fmap itself, so only the hook below and
// argument-dependent lookup take part.
// Declared and never defined, not deleted: GCC 11 drops argument-dependent lookup for a call whose
// ordinary lookup finds a deleted function.
void fmap();

template <class G, class C>
concept traits_fmap = requires(G&& g, C&& c) {
  FunctorTraits<std::remove_cvref_t<C>>::fmap(std::forward<G>(g), std::forward<C>(c));
};

template <class G, class C>
concept adl_fmap = requires(G&& g, C&& c) { fmap(std::forward<G>(g), std::forward<C>(c)); };

struct fmap_fn {
  // A Trevolt has the library's own mapping, and is asked first what its elements need of g, so
  // that a function that does not fit is named by those constraints rather than by the trait's.
  template <class G, class C>
  requires TrevoltValue<C> && function_callable_with<G&, handed_t<C>> &&
           function_result_is_an_element<std::invoke_result_t<G&, handed_t<C>>> && traits_fmap<G, C>
  [[nodiscard]] constexpr auto operator()(G&& g, C&& c) const {
    return FunctorTraits<std::remove_cvref_t<C>>::fmap(std::forward<G>(g), std::forward<C>(c));
  }

  template <class G, class C>
  requires(!TrevoltValue<C>) && (traits_fmap<G, C> || adl_fmap<G, C>)
  [[nodiscard]] constexpr decltype(auto) operator()(G&& g, C&& c) const {
    if constexpr (traits_fmap<G, C>) {
      return FunctorTraits<std::remove_cvref_t<C>>::fmap(std::forward<G>(g), std::forward<C>(c));
    } else {
      return fmap(std::forward<G>(g), std::forward<C>(c));
    }
  }
};

} // namespace detail

inline namespace fn {
/// `fmap(g, c)`: g applied inside the context c. For a `Trevolt`, g is applied once to every
/// element in sequence order and the shape kept: n calls of g and one allocation of exactly n
/// elements, none for an rvalue whose element type g keeps (its buffer is reused). For the
/// library's contexts it is O(1) (`Identity`, `Const`, `std::optional`) or O(n) calls of g
/// (`std::vector`, in order).
inline constexpr detail::fmap_fn fmap{};
} // namespace fn

/// A context type whose values `fmap` maps over with a function G.
template <class C, class G>
concept Mappable = std::invocable<const detail::fmap_fn&, G, C>;

namespace detail {

// What a caller's function returned, R (a value: its answer with reference and const removed), is
// a context over which the library can map G, such as the rebuild of a field accessor.
template <class R, class G>
concept function_result_is_a_context = Mappable<R, G>;

} // namespace detail

// The library's contexts constrain their `fmap` on the function, so that `Mappable` (and with it
// an accessor's constraint) is false for a function that does not fit, rather than an error
// inside the body.

template <class A>
struct FunctorTraits<Identity<A>> {
  template <class G, class C>
  requires std::invocable<G, decltype((std::declval<C>().value))>
  static constexpr auto fmap(G&& g, C&& c) {
    using B = typename detail::mapped<G, decltype((std::forward<C>(c).value))>::type;
    return Identity<B>{detail::invoke(std::forward<G>(g), std::forward<C>(c).value)};
  }
};

/// The function is never called, so it is only asked to accept an A where A is given.
/// `fmapWithout<G>(c)` is the same mapping given only the function's type: a field accessor uses
/// it, so that a read never builds the function that would rebuild the value.
template <class K, class A>
struct FunctorTraits<Const<K, A>> {
  template <class G, class C>
  requires std::is_void_v<A> || std::invocable<G, A>
  static constexpr auto fmap(G&&, C&& c) {
    return fmapWithout<G>(std::forward<C>(c));
  }
  template <class G, class C>
  requires std::is_void_v<A> || std::invocable<G, A>
  static constexpr auto fmapWithout(C&& c) {
    using B = typename detail::mapped<G, A>::type;
    return Const<K, B>{std::forward<C>(c).value};
  }
};

namespace detail {

// A context whose mapping never calls the function, and says so: it maps given only G's type.
template <class C, class G>
concept maps_without_calling = requires(C&& c) {
  FunctorTraits<std::remove_cvref_t<C>>::template fmapWithout<G>(std::forward<C>(c));
};

} // namespace detail

} // namespace v1
} // namespace trevolt
