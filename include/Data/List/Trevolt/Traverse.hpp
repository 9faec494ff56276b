// SPDX-License-Identifier: BSL-1.0
// The traversal family: `traverse(f, z)` runs a function that answers in a context over every
// element, in sequence order, and gathers the answers into the context of one value of the
// results; `sequence(z)` does so for a value whose elements are already contexts (see Pure.hpp
// for what makes a type such a context).
#pragma once

#include <Data/List/Trevolt/Applicative.hpp>
#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/Pure.hpp>
#include <Data/List/Trevolt/detail/Callable.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>
#include <Data/List/Trevolt/std/Optional.hpp>
#include <Data/List/Trevolt/std/Vector.hpp>

#include <concepts>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace trevolt {
inline namespace v1 {

namespace detail {

// f's answer for an element of z, as f gives it (a value, or a reference), and its context type.
// `traverse` hands z's elements over only to an f that cannot throw on them (`consumable_by`),
// and lends them otherwise, so that z is as it was whatever f does.
template <class F, class Z>
using traverse_answer_t = std::invoke_result_t<F&, handed_t<Z, consumable_by<Z, F>>>;
template <class F, class Z>
using traverse_context_t = std::remove_cvref_t<traverse_answer_t<F, Z>>;

// The general traversal runs over a buffer of the results gathered so far, inside the context.
// It starts from `GatherSeed`, an empty placeholder lifted into the context with `pure`;
// `GatherFirst` combines it with the first answer into a buffer with room for all n results,
// `GatherNext` adds one more result to a buffer (taking the buffer over where the context gives it
// up, else copying it with that room), and `GatherValue` maps the full buffer into the value, with
// the focus of z.
struct GatherSeed {};

template <class S, class X>
concept starts_with =
    std::same_as<std::remove_cvref_t<S>, GatherSeed> && std::is_object_v<std::remove_cvref_t<X>> &&
    std::constructible_from<std::remove_cvref_t<X>, X> &&
    std::move_constructible<std::remove_cvref_t<X>>;

struct GatherFirst {
  std::size_t n;

  template <class S, class X>
  requires starts_with<S, X>
  [[nodiscard]] constexpr Buffer<std::remove_cvref_t<X>> operator()(S&&, X&& x) const {
    auto out = Buffer<std::remove_cvref_t<X>>::withRoom(n);
    out.appendGenerated(1, [&](std::size_t) -> X&& { return std::forward<X>(x); });
    return out;
  }
};

template <class B, class X>
concept appends_to = std::same_as<std::remove_cvref_t<B>, Buffer<std::remove_cvref_t<X>>> &&
                     std::constructible_from<std::remove_cvref_t<X>, X> &&
                     (consumable<B> || std::copy_constructible<std::remove_cvref_t<X>>);

struct GatherNext {
  std::size_t n;

  template <class B, class X>
  requires appends_to<B, X>
  [[nodiscard]] constexpr Buffer<std::remove_cvref_t<X>> operator()(B&& acc, X&& x) const {
    using U = std::remove_cvref_t<X>;
    if constexpr (consumable<B>) {
      Buffer<U> out(std::forward<B>(acc));
      out.insertAt(out.size(), std::forward<X>(x));
      return out;
    } else {
      const std::size_t have = acc.size();
      Buffer<U> out(acc, Room{have, n > have ? n - have : 1});
      out.insertAt(have, std::forward<X>(x));
      return out;
    }
  }
};

template <class B>
struct buffer_of {};
template <class U>
struct buffer_of<Buffer<U>> {
  using type = U;
};

struct GatherValue {
  std::size_t focus;

  template <class B>
  requires requires {
    typename buffer_of<std::remove_cvref_t<B>>::type;
  } && (consumable<B> || std::copy_constructible<typename buffer_of<std::remove_cvref_t<B>>::type>)
  [[nodiscard]] constexpr auto operator()(B&& items) const {
    using U = typename buffer_of<std::remove_cvref_t<B>>::type;
    return Access::make(Buffer<U>(std::forward<B>(items)), focus);
  }
};

template <class C>
using seed_t = std::remove_cvref_t<decltype(detail::liftInto<C>(GatherSeed{}))>;
template <class Answer>
using gathered_t = std::remove_cvref_t<decltype(detail::combineIn(
    GatherFirst{0}, std::declval<seed_t<Answer>>(), std::declval<Answer>()))>;

// A context of a kind that the general traversal can run through: the seed lifts into it, and
// combines with f's answer into a context of a buffer, which combines with further answers into
// the same type, and which maps into the result.
template <class Answer>
concept gathers =
    requires { detail::liftInto<Answer>(GatherSeed{}); } &&
    requires(seed_t<Answer>&& seed, Answer&& answer) {
      detail::combineIn(GatherFirst{0}, std::move(seed), std::forward<Answer>(answer));
    } && std::is_move_assignable_v<gathered_t<Answer>> &&
    requires(gathered_t<Answer>&& acc, Answer&& answer) {
      {
        detail::combineIn(GatherNext{0}, std::move(acc), std::forward<Answer>(answer))
      } -> std::same_as<gathered_t<Answer>>;
    } && std::invocable<const fmap_fn&, GatherValue, gathered_t<Answer>>;

// The content of an Identity answer, as the answer (of type Answer) hands it on.
template <class Answer>
using identity_content_t = decltype((std::declval<Answer>().value));

// Which way traverse goes for an answer of type Answer (as f gives it: a value, or a reference):
// the library's contexts gather their results straight into one buffer (Identity, std::optional)
// or build each combination once (std::vector); any other context goes through its `combine`.
enum class TraverseWay { none, identity, optional, vector, generic };

template <class Answer>
[[nodiscard]] consteval TraverseWay answerWay() {
  using C = std::remove_cvref_t<Answer>;
  if constexpr (is_identity_context<C>) {
    using U = std::remove_cvref_t<identity_content_t<Answer>>;
    if constexpr (std::is_object_v<U> && std::move_constructible<U> &&
                  std::constructible_from<U, identity_content_t<Answer>>)
      return TraverseWay::identity;
    else
      return TraverseWay::none;
  } else if constexpr (is_optional_context<C>) {
    using U = std::remove_cv_t<typename C::value_type>;
    if constexpr (std::move_constructible<U> && std::constructible_from<U, handed_t<Answer>>)
      return TraverseWay::optional;
    else
      return TraverseWay::none;
  } else if constexpr (is_vector_context<C>) {
    if constexpr (std::copy_constructible<std::remove_cv_t<typename C::value_type>> &&
                  std::constructible_from<C, Answer>)
      return TraverseWay::vector;
    else
      return TraverseWay::none;
  } else if constexpr (gathers<Answer>) {
    return TraverseWay::generic;
  } else {
    return TraverseWay::none;
  }
}

template <class F, class Z>
[[nodiscard]] consteval TraverseWay traverseWay() {
  return answerWay<traverse_answer_t<F, Z>>();
}

// What a caller's function returned, R (as it gives it), is a context that traverse can gather
// into: one of the library's, or one with `fmap` and `ApplicativeTraits` (or the hooks).
template <class R>
concept function_result_is_an_applicative_context = answerWay<R>() != TraverseWay::none;

// The call first, then its answer, each named when it fails.
template <class F, class Z>
concept traversable =
    TrevoltValue<Z> && function_callable_with<F&, handed_t<Z, consumable_by<Z, F>>> &&
    function_result_is_an_applicative_context<traverse_answer_t<F, Z>>;

template <class C>
struct identity_of {};
template <class A>
struct identity_of<Identity<A>> {
  using type = A;
};

// The part of an Identity answer R (as f gives it) that traversal makes an element from: its
// content (see `WholeAnswer` for the form). An answer that f gives as a value holding an object
// is held, so that its content moves once into the result; anything else (a reference, or an
// Identity of one) is read where it is.
struct IdentityContent {
  template <class R>
  using made_t = identity_content_t<R>;
  template <class R>
  using element_t = std::remove_cvref_t<identity_content_t<R>>;
  template <class R>
  static constexpr bool held = !std::is_reference_v<R> &&
                               std::is_object_v<typename identity_of<std::remove_cvref_t<R>>::type>;

  template <class R>
  static constexpr made_t<R> part(R& answer) {
    return static_cast<made_t<R>>(answer.value);
  }
  template <class Call>
  static constexpr made_t<std::invoke_result_t<Call&>> take(Call& call) {
    return static_cast<made_t<std::invoke_result_t<Call&>>>(call().value);
  }
};

// Identity: the mapping of `fmap`, each element made from the content of f's answer; an rvalue z
// that is handed over to an f that keeps its element type is mapped in its own buffer.
template <class F, class Z>
[[nodiscard]] constexpr auto traverseIdentity(F& f, std::remove_reference_t<Z>& z) {
  using V = decltype(detail::mapParts<IdentityContent, Z, consumable_by<Z, F>>(f, z));
  return Identity<V>{detail::mapParts<IdentityContent, Z, consumable_by<Z, F>>(f, z)};
}

// std::optional: the results gathered in sequence order into one buffer with room for all of
// them, made at the first answer that holds one; the first empty answer ends the walk, with no
// further call of f.
template <class F, class Z>
[[nodiscard]] constexpr auto traverseOptional(F& f, std::remove_reference_t<Z>& z) {
  using Answer = traverse_answer_t<F, Z>;
  using Arg = handed_t<Z, consumable_by<Z, F>>;
  using A = typename std::remove_cvref_t<Answer>::value_type;
  using U = std::remove_cv_t<A>;
  using Content = handed_t<Answer>;
  using Result = std::optional<Trevolt<U>>;
  const std::size_t n = sizeOf(z);
  Buffer<U> out;
  bool empty = false;
  detail::forEachRun(z, 0, n, [&](auto* at, std::size_t count) {
    for (std::size_t i = 0; i < count && !empty; ++i) {
      decltype(auto) answer = detail::invoke(f, static_cast<Arg>(at[i]));
      if (!answer) {
        empty = true;
      } else {
        if (out.capacity() == 0)
          out.reserveBack(n);
        out.appendGenerated(1,
                            [&](std::size_t) -> Content { return static_cast<Content>(*answer); });
      }
    }
  });
  if (empty)
    return Result();
  return Result(std::in_place, Access::make(std::move(out), focusOf(z)));
}

// std::vector: every answer first (f is called on every element), then each combination built
// once, in one allocation of n, the last element's choice the fastest to change. An element of an
// answer is moved into the last combination that uses it: the one in which every other choice is
// the last of its answer.
template <class F, class Z>
[[nodiscard]] constexpr auto traverseVector(F& f, std::remove_reference_t<Z>& z) {
  using C = traverse_context_t<F, Z>;
  using U = std::remove_cv_t<typename C::value_type>;
  using Result = std::vector<Trevolt<U>>;
  const std::size_t n = sizeOf(z);
  std::vector<C> answers;
  answers.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    answers.push_back(detail::invoke(f, detail::handedAt<Z, consumable_by<Z, F>>(z, i)));
  Result out;
  std::size_t count = 1;
  for (const C& answer : answers) {
    if (answer.empty())
      return out;
  }
  for (const C& answer : answers)
    count = detail::checkedProduct(count, answer.size(), out.max_size(), "traverse");
  out.reserve(count);
  // choice[i] indexes element i's answer; `atLast` counts the elements whose choice is the last
  // of their answer. A List, as a constexpr function cannot declare a std::vector where that is
  // not a literal type (libc++ 14).
  List<std::size_t> choice(n, std::size_t{0});
  const auto isLast = [&](std::size_t i) -> std::size_t {
    return choice[i] + 1 == answers[i].size() ? 1 : 0;
  };
  std::size_t atLast = 0;
  for (std::size_t i = 0; i < n; ++i)
    atLast += isLast(i);
  const std::size_t focus = focusOf(z);
  for (std::size_t k = 0; k < count; ++k) {
    const auto pick = [&](std::size_t i) -> U {
      auto&& x = answers[i][choice[i]];
      if (atLast - isLast(i) == n - 1)
        return std::move(x);
      return x;
    };
    out.push_back(Access::make(Buffer<U>::generate(n, {}, pick), focus));
    // The next combination: the last element's choice moves on, wrapping into the one before.
    for (std::size_t i = n; i-- > 0;) {
      atLast -= isLast(i);
      const bool wraps = choice[i] + 1 == answers[i].size();
      choice[i] = wraps ? 0 : choice[i] + 1;
      atLast += isLast(i);
      if (!wraps)
        break;
    }
  }
  return out;
}

// Any other context: the seed lifted into it, each answer combined into the buffer in sequence
// order, and the full buffer mapped into the value.
template <class F, class Z>
[[nodiscard]] constexpr auto traverseGeneric(F& f, std::remove_reference_t<Z>& z) {
  using Answer = traverse_answer_t<F, Z>;
  const std::size_t n = sizeOf(z);
  auto acc = detail::combineIn(GatherFirst{n}, detail::liftInto<Answer>(GatherSeed{}),
                               detail::invoke(f, detail::handedAt<Z, consumable_by<Z, F>>(z, 0)));
  for (std::size_t i = 1; i < n; ++i)
    acc = detail::combineIn(GatherNext{n}, std::move(acc),
                            detail::invoke(f, detail::handedAt<Z, consumable_by<Z, F>>(z, i)));
  return trevolt::fmap(GatherValue{focusOf(z)}, std::move(acc));
}

} // namespace detail

inline namespace fn {

/// `traverse(f, z)`: f called on every element, in sequence order (`_before` front to back, then
/// `_current`, then `_after` front to back), each answer a context; the result is the context of a
/// `Trevolt` of the results, with z's shape and focus, the answers' effects combined in that
/// order. f's answers may be in any context with `fmap` and `ApplicativeTraits` (or the hooks
/// beside the type); the library's are:
///
/// - `Identity`: `Identity{fmap(x -> f(x).value, z)}`;
/// - `std::optional`: the value of the results if every answer holds one, else empty; f is not
///   called again after the first empty answer;
/// - `std::vector`: every combination of the answers, in the order of nested loops over them in
///   sequence order, the first element's outermost (the order of `apply`'s cross product); f is
///   called on every element, and an empty answer makes the result empty;
/// - `Trevolt`: the answers combined as `apply` combines values, side by side.
///
/// f is called exactly once per element (but see `std::optional`) and as an lvalue. An lvalue z,
/// or a const one, lends its elements to f as const lvalues. An rvalue z hands them over as
/// rvalues where f is `noexcept` on them (`std::is_nothrow_invocable`), and otherwise lends them
/// too: so whatever f throws passes through unchanged, and z, even an rvalue, is as it was. An
/// element type that can only be moved is so taken only by an f that cannot throw.
///
/// Complexity: n calls of f, and for
/// - `Identity`: one allocation of exactly n elements; none where an rvalue z is handed over and f
///   keeps its element type (then its buffer is reused);
/// - `std::optional`: one allocation of exactly n elements, made at the first answer;
/// - `std::vector`: with P the product of the answers' lengths, P values of one allocation of n
///   each, and the result allocated once; each element of an answer is copied into every
///   combination that uses it but the last, into which it moves. Throws `std::length_error`
///   before building anything if P is beyond the result's `max_size()`;
/// - any other context (`Trevolt` among them): one `pure`, n `combine`s and one `fmap`, over a
///   buffer of the results so far with room for all n, which each `combine` takes over where the
///   context gives it up and copies otherwise.
///
/// Laws:
/// - identity: `traverse(x -> Identity{x}, z) == Identity{z}`, and
///   `traverse(x -> Identity{g(x)}, z) == Identity{fmap(g, z)}`;
/// - purity: `traverse(x -> pure(g(x)), z) == pure(fmap(g, z))` in every context;
/// - naturality: for a transformation t between contexts that keeps `pure` and `combine` (such as
///   an optional's value as a one-element vector, and nothing as the empty vector),
///   `t(traverse(f, z)) == traverse(t . f, z)`;
/// - with mapping: `traverse(f, z) == sequence(fmap(f, z))`.
struct traverse_fn {
  template <class F, class Z>
  requires TrevoltValue<Z> &&
           detail::function_callable_with<F&, detail::handed_t<Z, detail::consumable_by<Z, F>>> &&
           detail::function_result_is_an_applicative_context<detail::traverse_answer_t<F, Z>>
  [[nodiscard]] constexpr auto operator()(F&& f, Z&& z) const {
    TREVOLT_EXPECT_VALUE("traverse", z);
    constexpr detail::TraverseWay way = detail::traverseWay<F, Z>();
    if constexpr (way == detail::TraverseWay::identity) {
      return detail::traverseIdentity<F, Z>(f, z);
    } else if constexpr (way == detail::TraverseWay::optional) {
      return detail::traverseOptional<F, Z>(f, z);
    } else if constexpr (way == detail::TraverseWay::vector) {
      return detail::traverseVector<F, Z>(f, z);
    } else {
      return detail::traverseGeneric<F, Z>(f, z);
    }
  }
};
inline constexpr traverse_fn traverse{};

/// `sequence(z)`: the elements of z, each a context, gathered into the context of one value:
/// `traverse(identity, z)`, with all that it says. An lvalue z lends its contexts, so their
/// contents are copied; an rvalue z hands them over (the identity cannot throw), so their
/// contents are moved.
///
/// Complexity: as `traverse`, without the calls.
///
/// Laws: `sequence(fmap(pure, z)) == pure(z)`; `sequence(fmap(f, z)) == traverse(f, z)`.
struct sequence_fn {
  template <class Z>
  requires detail::traversable<detail::Itself, Z>
  [[nodiscard]] constexpr auto operator()(Z&& z) const {
    TREVOLT_EXPECT_VALUE("sequence", z);
    return traverse_fn{}(detail::Itself{}, std::forward<Z>(z));
  }
};
inline constexpr sequence_fn sequence{};

} // namespace fn
} // namespace v1
} // namespace trevolt
