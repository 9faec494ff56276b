// The laws of the mapping and application families, each written once and checked for any context:
// Trevolt itself and the contexts the library ships (Identity, Const, std::optional, std::vector).
// Each checker returns a GoogleTest assertion result, so that a fixed case asserts it with
// EXPECT_TRUE and a RapidCheck property with RC_ASSERT.
#pragma once

#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>

namespace trevolt_test {

/// x -> a * x + b: a function that contexts can hold, compared and printed as a value, and closed
/// under composition, so that both sides of a law can be compared directly.
struct Affine {
  int a = 1;
  int b = 0;
  constexpr Affine() = default;
  constexpr Affine(int slope, int offset) : a(slope), b(offset) {}
  constexpr int operator()(int x) const { return a * x + b; }
  friend constexpr bool operator==(const Affine&, const Affine&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Affine& f) {
    return os << f.a << "x+" << f.b;
  }
};

/// (.) curried: `Compose{}(f)(g)` is f . g.
struct ComposeWith {
  Affine f;
  constexpr Affine operator()(const Affine& g) const { return Affine{f.a * g.a, f.a * g.b + f.b}; }
};
struct Compose {
  constexpr ComposeWith operator()(const Affine& f) const { return ComposeWith{f}; }
};

/// f -> f(y), the function that interchange puts on the left.
struct ApplyTo {
  int y;
  constexpr int operator()(const Affine& f) const { return f(y); }
};

/// The functor laws for a context value c and two functions, h applied first:
/// `fmap(id, c) == c` and `fmap(g . h, c) == fmap(g, fmap(h, c))`, with c passed both as a const
/// lvalue and as an rvalue (which an operation may reuse in place).
template <class C, class G, class H>
::testing::AssertionResult functorLaws(const C& c, G g, H h) {
  if (!(trevolt::fmap(std::identity{}, c) == c))
    return ::testing::AssertionFailure() << "fmap(id, c) is not c";
  if (!(trevolt::fmap(std::identity{}, C(c)) == c))
    return ::testing::AssertionFailure() << "fmap(id, rvalue c) is not c";
  const auto composed = trevolt::fmap([&](const auto& x) { return g(h(x)); }, c);
  if (!(composed == trevolt::fmap(g, trevolt::fmap(h, c))))
    return ::testing::AssertionFailure() << "fmap(g . h, c) is not fmap(g, fmap(h, c))";
  if (!(composed == trevolt::fmap(g, trevolt::fmap(h, C(c)))))
    return ::testing::AssertionFailure() << "fmap(g . h, c) is not fmap(g, fmap(h, rvalue c))";
  return ::testing::AssertionSuccess();
}

/// An applicative: how it lifts a value (`pure(x)`) and applies a context of functions to a
/// context of arguments (`ap(u, v)`).
template <class Pure, class Ap>
struct Applicative {
  Pure pure;
  Ap ap;
};
template <class Pure, class Ap>
Applicative(Pure, Ap) -> Applicative<Pure, Ap>;

/// Trevolt's own application, `trevolt::pure` and `trevolt::apply`.
inline constexpr Applicative trevoltApplicative{
    [](auto x) { return trevolt::pure(std::move(x)); },
    [](auto&& u, auto&& v) {
      return trevolt::apply(std::forward<decltype(u)>(u), std::forward<decltype(v)>(v));
    }};

/// The application of a context kind C through its `ApplicativeTraits`: `ap` is `combine` with
/// the call of a function on its argument.
template <class C>
constexpr auto traitsApplicative() {
  using Traits = trevolt::ApplicativeTraits<C>;
  return Applicative{[](auto x) { return Traits::pure(std::move(x)); },
                     [](auto&& u, auto&& v) {
                       return Traits::combine([](const auto& f, const auto& y) { return f(y); },
                                              std::forward<decltype(u)>(u),
                                              std::forward<decltype(v)>(v));
                     }};
}

/// The applicative laws over contexts of ints (w) and of Affine functions (u, v), a function f
/// and a value x:
/// - identity: `ap(pure(id), w) == w`;
/// - homomorphism: `ap(pure(f), pure(x)) == pure(f(x))`;
/// - interchange: `ap(u, pure(x)) == ap(pure(g -> g(x)), u)`;
/// - composition: `ap(ap(ap(pure(.), u), v), w) == ap(u, ap(v, w))`.
/// Identity is also checked with w as an rvalue.
template <class Pure, class Ap, class Ints, class Fns>
::testing::AssertionResult applicativeLaws(const Applicative<Pure, Ap>& k, const Ints& w,
                                           const Fns& u, const Fns& v, const Affine& f, int x) {
  const auto& pure = k.pure;
  const auto& ap = k.ap;
  if (!(ap(pure(Affine{}), w) == w))
    return ::testing::AssertionFailure() << "identity: ap(pure(id), w) is not w";
  if (!(ap(pure(Affine{}), Ints(w)) == w))
    return ::testing::AssertionFailure() << "identity: ap(pure(id), rvalue w) is not w";
  if (!(ap(pure(f), pure(x)) == pure(f(x))))
    return ::testing::AssertionFailure() << "homomorphism: ap(pure(f), pure(x)) is not pure(f(x))";
  if (!(ap(u, pure(x)) == ap(pure(ApplyTo{x}), u)))
    return ::testing::AssertionFailure() << "interchange: ap(u, pure(x)) is not ap(pure($ x), u)";
  if (!(ap(ap(ap(pure(Compose{}), u), v), w) == ap(u, ap(v, w))))
    return ::testing::AssertionFailure()
           << "composition: ap(ap(ap(pure(.), u), v), w) is not ap(u, ap(v, w))";
  return ::testing::AssertionSuccess();
}

} // namespace trevolt_test
