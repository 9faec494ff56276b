// SPDX-License-Identifier: BSL-1.0
// The mapping family: a caller's function applied to every element, or one value put in every
// place, with the shape of the value (the lengths of its two sides) kept.
#pragma once

#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/detail/Callable.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The element type of a mapped value is what the caller's function gives, decayed, so a function
// that returns a reference still yields a value that owns its elements.
template <class G, class A>
using mapped_element_t = std::decay_t<std::invoke_result_t<G, A>>;

// g can map elements handed over as A into a Trevolt of its (decayed) results.
template <class G, class A>
concept element_mapper =
    function_callable_with<G, A> && function_result_is_an_element<std::invoke_result_t<G, A>>;

// An element of a value of the operation's own replaced, in its slot, by what `make()` gives; no
// assignment. The new element is made before the old one goes, so `make` may read it, and a throw
// leaves it in place; the move into the slot cannot throw, so no element is lost.
template <class T, class Make>
requires std::is_nothrow_move_constructible_v<T>
constexpr void replaceWith(T& slot, Make&& make) {
  T made(std::forward<Make>(make)());
  std::destroy_at(std::addressof(slot));
  std::construct_at(std::addressof(slot), std::move(made));
}

// An answer of a caller's function made in place from the call (`call()` initializes it, with no
// move), so that a part of it can be moved out once, straight into the slot of an element.
template <class Answer>
struct MadeAnswer {
  Answer answer;

  template <class Call>
  constexpr explicit MadeAnswer(Call& call) : answer(call()) {}
};

// Room for one answer at a time, each made in place and destroyed when the next one comes or the
// room goes: a buffer that builds its elements from a function's result can so take each part
// straight from the answer.
template <class Answer>
class AnswerRoom {
public:
  constexpr AnswerRoom() noexcept {}
  AnswerRoom(const AnswerRoom&) = delete;
  AnswerRoom(AnswerRoom&&) = delete;
  AnswerRoom& operator=(const AnswerRoom&) = delete;
  AnswerRoom& operator=(AnswerRoom&&) = delete;
  constexpr ~AnswerRoom() { clear(); }

  // The member of the union is alive exactly when full_ says so.
  // NOLINTBEGIN(cppcoreguidelines-pro-type-union-access)
  template <class Call>
  constexpr Answer& make(Call& call) {
    clear();
    std::construct_at(std::addressof(made_), call);
    full_ = true;
    return made_.answer;
  }

private:
  constexpr void clear() noexcept {
    if (full_) {
      full_ = false;
      std::destroy_at(std::addressof(made_));
    }
  }

  // NOLINTEND(cppcoreguidelines-pro-type-union-access)

  union {
    MadeAnswer<Answer> made_;
  };
  bool full_ = false;
};

// In place of the room where no answer is kept.
struct NoRoom {};

// What mapping makes each element from: here g's answer R itself. A policy of the same form
// (traversal's Identity content) names a part of the answer instead: `made_t<R>`, what an element
// is made from, and `element_t<R>`, its type; `take(call)`, that part of the answer `call()`
// gives; and where `held<R>`, `part(answer)`, the part of an answer kept alive in a room until
// the element is made, so that the part moves only once.
struct WholeAnswer {
  template <class R>
  using made_t = R;
  template <class R>
  using element_t = std::decay_t<R>;
  template <class R>
  static constexpr bool held = false;

  template <class Call>
  static constexpr decltype(auto) take(Call& call) {
    return call();
  }
};

// g applied once to every element of z (passed as Z), in sequence order, each element of the
// result made from the part of g's answer that Part names (see `WholeAnswer`); the elements are
// handed to g as rvalues where Gives, else lent. A new value is one pass into one buffer of the
// exact size; a value that gives its elements and keeps its element type is mapped in its own
// buffer, element by element, where the results move in without a throw.
template <class Part, class Z, bool Gives, class G>
[[nodiscard]] constexpr auto mapParts(G& g, std::remove_reference_t<Z>& z) {
  using T = element_t<Z>;
  using A = handed_t<Z, Gives>;
  using R = std::invoke_result_t<G&, A>;
  using Made = typename Part::template made_t<R>;
  using U = typename Part::template element_t<R>;
  constexpr bool held = Part::template held<R>;
  const std::size_t n = sizeOf(z);
  if constexpr (Gives && std::same_as<U, T> && std::is_nothrow_move_constructible_v<T>) {
    detail::forEachRun(z, 0, n, [&g](T* at, std::size_t count) {
      for (T* slot = at; slot != at + count; ++slot) {
        auto call = [&]() -> R { return detail::invoke(g, std::move(*slot)); };
        if constexpr (held) {
          MadeAnswer<R> made(call);
          std::destroy_at(slot);
          std::construct_at(slot, Part::part(made.answer));
        } else {
          detail::replaceWith(*slot, [&]() -> decltype(auto) { return Part::take(call); });
        }
      }
    });
    return value_t<Z>(std::move(z));
  } else {
    Buffer<U> out = Buffer<U>::withRoom(n);
    // Only an answer whose part is taken from it needs the room; a whole answer is the element.
    [[maybe_unused]] std::conditional_t<held, AnswerRoom<R>, NoRoom> room;
    detail::forEachRun(z, 0, n, [&](auto* at, std::size_t count) {
      out.appendGenerated(count, [&](std::size_t i) -> Made {
        auto call = [&]() -> R { return detail::invoke(g, static_cast<A>(at[i])); };
        if constexpr (held) {
          return Part::part(room.make(call));
        } else {
          return Part::take(call);
        }
      });
    });
    return Access::make(std::move(out), focusOf(z));
  }
}

// g applied once to every element of z, in sequence order: the mapping of `fmap`.
template <class G, class Z>
[[nodiscard]] constexpr auto mapAll(G& g, Z&& z) {
  return detail::mapParts<WholeAnswer, Z, consumable<Z>>(g, z);
}

// n copies of `value`, the focus at `focus`: one allocation, and `value` itself moves into the
// last place, so only n - 1 copies are made.
template <class U>
[[nodiscard]] constexpr Trevolt<U> filled(std::size_t n, U&& value, std::size_t focus) {
  auto items =
      Buffer<U>::generate(n - 1, Room{n - 1, 1}, [&](std::size_t) -> const U& { return value; });
  items.appendGenerated(1, [&](std::size_t) -> U&& { return std::forward<U>(value); });
  return Access::make(std::move(items), focus);
}

} // namespace detail

/// `Trevolt` is a context (see `trevolt::fmap`): mapping applies the function to every element.
/// This also makes a `Trevolt` of answers usable with the field accessors: `current(f, z)` with
/// an f that returns a `Trevolt` gives one rebuilt value per answer, in the same places.
///
/// `fmap(g, z)`: g applied once to every element, in sequence order (`_before` front to back,
/// then `_current`, then `_after` front to back); the shape is kept. The result's element type
/// is g's result, decayed. An rvalue z hands its elements to g as rvalues, anything else as const
/// lvalues.
///
/// Complexity: n calls of g and one allocation of exactly n elements (strong guarantee for an
/// lvalue z). On an rvalue z whose element type g keeps, and whose move cannot throw, the results
/// replace the elements in place and nothing is allocated (basic guarantee: if g throws, the
/// elements before that call are already replaced; nothing leaks).
///
/// Laws: `fmap(identity, z) == z`; `fmap(g . h, z) == fmap(g, fmap(h, z))`.
template <class T>
struct FunctorTraits<Trevolt<T>> {
  template <class G, class C>
  requires detail::element_mapper<G&, detail::handed_t<C>>
  [[nodiscard]] static constexpr auto fmap(G&& g, C&& z) {
    TREVOLT_EXPECT_VALUE("fmap", z);
    return detail::mapAll(g, std::forward<C>(z));
  }
};

inline namespace fn {

/// `fill(x, z)` (the `<$` of the mapping family): every element of z replaced by x, shape kept.
/// z's elements are never read, only its length and its focus.
///
/// Complexity: n - 1 copies of x besides the one made of it. A new value is one allocation of
/// exactly n elements (strong guarantee). On an rvalue z of the same element type, whose move
/// cannot throw, the copies replace the elements in place and nothing is allocated (basic
/// guarantee); x may be one of z's elements.
///
/// Laws: `fill(x, z) == fmap(const x, z)`; `fill(x, fill(y, z)) == fill(x, z)`.
struct fill_fn {
  template <class X, class Z>
  requires TrevoltValue<Z> && std::constructible_from<std::decay_t<X>, X> &&
           std::copy_constructible<std::decay_t<X>>
  [[nodiscard]] constexpr Trevolt<std::decay_t<X>> operator()(X&& x, Z&& z) const {
    TREVOLT_EXPECT_VALUE("fill", z);
    using U = std::decay_t<X>;
    const std::size_t n = detail::sizeOf(z);
    // Made first: x may name an element of z.
    U value(std::forward<X>(x));
    if constexpr (detail::consumable<Z> && std::same_as<U, detail::element_t<Z>> &&
                  std::is_nothrow_move_constructible_v<U>) {
      // The last place takes the value itself, once every copy of it is made.
      detail::forEachRun(z, 0, n - 1, [&value](U* at, std::size_t count) {
        for (U* slot = at; slot != at + count; ++slot)
          detail::replaceWith(*slot, [&]() -> const U& { return value; });
      });
      detail::replaceWith(detail::elementAt(z, n - 1), [&]() -> U&& { return std::move(value); });
      return detail::value_t<Z>(std::forward<Z>(z));
    } else {
      return detail::filled(n, std::move(value), detail::focusOf(z));
    }
  }
};
inline constexpr fill_fn fill{};

} // namespace fn
} // namespace v1
} // namespace trevolt
