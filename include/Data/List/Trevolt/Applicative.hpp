// SPDX-License-Identifier: BSL-1.0
// The application family: `pure`, `apply` (the `<*>`), `keepRight` (`*>`) and `keepLeft` (`<*`).
// Two values combine field by field: the two focused elements directly, each pair of sides as a
// cross product, so a result has the product shape (|left _before| * |right _before|,
// |left _after| * |right _after|), checked and built here once for `apply`, `keepLeft`, `keepRight`
// and the instance (through which traversal gathers into values).
// `Trevolt`'s applicative instance (see Pure.hpp) is here: it combines in the same shape.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/Pure.hpp>
#include <Data/List/Trevolt/detail/Alias.hpp>
#include <Data/List/Trevolt/detail/Callable.hpp>
#include <Data/List/Trevolt/detail/Invoke.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The sides of two values, left and right, and those of the value of their product shape, whose
// `_before` is the cross product of the two `_before`s and whose `_after` that of the `_after`s.
struct ProductShape {
  std::size_t leftBefore;
  std::size_t leftAfter;
  std::size_t rightBefore;
  std::size_t rightAfter;
  std::size_t before;
  std::size_t after;
  std::size_t length;
};

// The product shape of left and right, for elements of type U, checked before anything is
// allocated or called, so that a result that cannot exist fails at once and cheaply.
template <class U, class A, class B>
[[nodiscard]] constexpr ProductShape productShape(const Trevolt<A>& left, const Trevolt<B>& right,
                                                  const char* operation) {
  constexpr std::size_t most = List<U>::max_size();
  const std::size_t lb = focusOf(left);
  const std::size_t rb = focusOf(right);
  const std::size_t la = sizeOf(left) - lb - 1;
  const std::size_t ra = sizeOf(right) - rb - 1;
  const std::size_t before = detail::checkedProduct(lb, rb, most, operation);
  const std::size_t after = detail::checkedProduct(la, ra, most, operation);
  const std::size_t length =
      detail::checkedSum(detail::checkedSum(before, 1, most, operation), after, most, operation);
  return {lb, la, rb, ra, before, after, length};
}

// The cross product of the elements [i0, i0 + ni) of a and [j0, j0 + nj) of b, row by row (a's
// the outer loop), appended to `out`: `cell(x, y, rowEnd, lastRow)` for each x of a and y of b,
// where rowEnd says that y is the last of its row (the last call that meets x) and lastRow that x
// is the last row (the last call that meets y). The elements are lent as a and b hold them
// (mutable where they are). Each row walks b's runs by pointer, as a read by index would choose a
// run at every step.
template <class U, class A, class B, class Cell>
constexpr void appendCross(Buffer<U>& out, A& a, std::size_t i0, std::size_t ni, B& b,
                           std::size_t j0, std::size_t nj, Cell& cell) {
  if (ni == 0 || nj == 0)
    return;
  using P = decltype(std::addressof(Access::items(b)[0]));
  P run0 = nullptr;
  P run1 = nullptr;
  std::size_t n0 = 0;
  detail::forEachRun(b, j0, j0 + nj, [&](P at, std::size_t count) {
    if (run0 == nullptr) {
      run0 = at;
      n0 = count;
    } else {
      run1 = at;
    }
  });
  auto& xs = Access::items(a);
  for (std::size_t i = 0; i < ni; ++i) {
    auto& x = xs[i0 + i];
    const bool lastRow = i + 1 == ni;
    out.appendGenerated(n0, [&](std::size_t k) -> decltype(auto) {
      return cell(x, run0[k], k + 1 == nj, lastRow);
    });
    if (run1 != nullptr)
      out.appendGenerated(nj - n0, [&](std::size_t k) -> decltype(auto) {
        return cell(x, run1[k], n0 + k + 1 == nj, lastRow);
      });
  }
}

// The value of shape s over a (the left value) and b, in one allocation of exactly its length:
// `_before` holds the cells of the two `_before`s (see `appendCross`), `_current` is `focused()`,
// `_after` the cells of the two `_after`s. The calls are made in that order, one per element; a
// throw destroys what was made, and passes on.
template <class U, class A, class B, class Cell, class Focused>
[[nodiscard]] constexpr Trevolt<U> productValue(const ProductShape& s, A& a, B& b, Cell&& cell,
                                                Focused&& focused) {
  auto items = Buffer<U>::withRoom(s.length);
  detail::appendCross(items, a, 0, s.leftBefore, b, 0, s.rightBefore, cell);
  items.appendGenerated(1, [&focused](std::size_t) -> decltype(auto) { return focused(); });
  detail::appendCross(items, a, s.leftBefore + 1, s.leftAfter, b, s.rightBefore + 1, s.rightAfter,
                      cell);
  return Access::make(std::move(items), s.before);
}

// The element type of `apply(zf, zx)`. The functions of the sides are called as const lvalues on
// const lvalues, because each of them meets every argument of the other side.
template <class F, class T>
using applied_element_t = std::decay_t<std::invoke_result_t<const F&, const T&>>;

// The focused function, called on the focused element as the values hand them on (each of the two
// is used once), makes an element of the type the sides make.
template <class ZF, class ZX>
concept focused_pair_applicable =
    std::invocable<handed_t<ZF>, handed_t<ZX>> &&
    std::constructible_from<applied_element_t<element_t<ZF>, element_t<ZX>>,
                            std::invoke_result_t<handed_t<ZF>, handed_t<ZX>>>;

// The elements [first, first + count) of z, `times` times one after the other, behind `out`. The
// last repetition takes the elements as z gives them (see `given_t`): an rvalue gives them up by
// moving, where that cannot throw.
template <class Z>
constexpr void appendWholeRepeated(Buffer<element_t<Z>>& out, std::remove_reference_t<Z>& z,
                                   std::size_t first, std::size_t count, std::size_t times) {
  using T = element_t<Z>;
  if (times == 0)
    return;
  for (std::size_t t = 1; t < times; ++t)
    detail::forEachRun(std::as_const(z), first, first + count,
                       [&out](const T* at, std::size_t n) { out.appendCopies(at, n); });
  detail::forEachRun(z, first, first + count, [&out](auto* at, std::size_t n) {
    out.appendGenerated(
        n, [at](std::size_t i) -> given_t<Z> { return static_cast<given_t<Z>>(at[i]); });
  });
}

// Each of the elements [first, first + count) of z, in order, `times` times in a row, behind
// `out`; the last of each run is taken as z gives it.
template <class Z>
constexpr void appendEachRepeated(Buffer<element_t<Z>>& out, std::remove_reference_t<Z>& z,
                                  std::size_t first, std::size_t count, std::size_t times) {
  using T = element_t<Z>;
  if (times == 0)
    return;
  const auto& from = std::as_const(Access::items(z));
  for (std::size_t k = first; k < first + count; ++k) {
    out.appendGenerated(times - 1, [&](std::size_t) -> const T& { return from[k]; });
    out.appendGenerated(
        1, [&](std::size_t) -> given_t<Z> { return static_cast<given_t<Z>>(Access::items(z)[k]); });
  }
}

// The body of `keepLeft` (Left: z is the left operand, each element repeated in a row) and of
// `keepRight` (z is the right one, each side repeated whole): z's elements in the product shape
// of z and `other`, whose elements are never read. An rvalue z whose shape is already the
// result's is the result.
template <bool Left, class Z, class O>
[[nodiscard]] constexpr value_t<Z> keepShaped(Z&& z, const Trevolt<O>& other,
                                              const char* operation) {
  using T = element_t<Z>;
  const ProductShape s =
      Left ? productShape<T>(z, other, operation) : productShape<T>(other, z, operation);
  const std::size_t kb = Left ? s.leftBefore : s.rightBefore;
  const std::size_t ka = Left ? s.leftAfter : s.rightAfter;
  const std::size_t ob = Left ? s.rightBefore : s.leftBefore;
  const std::size_t oa = Left ? s.rightAfter : s.leftAfter;
  if constexpr (consumable<Z>) {
    if (s.before == kb && s.after == ka)
      return value_t<Z>(std::forward<Z>(z));
  }
  const auto repeated = [&z](Buffer<T>& out, std::size_t first, std::size_t count,
                             std::size_t times) {
    if constexpr (Left)
      appendEachRepeated<Z>(out, z, first, count, times);
    else
      appendWholeRepeated<Z>(out, z, first, count, times);
  };
  auto items = Buffer<T>::withRoom(s.length);
  repeated(items, 0, kb, ob);
  items.appendGenerated(
      1, [&](std::size_t) -> given_t<Z> { return static_cast<given_t<Z>>(Access::items(z)[kb]); });
  repeated(items, kb + 1, ka, oa);
  return Access::make(std::move(items), s.before);
}

} // namespace detail

inline namespace fn {

/// `pure(x)`: the three-element value ([x]; x; [x]), focus on the middle one. It is the unit of
/// `apply`: with it, `apply(pure(identity), z) == z` (each side of z meets a one-element side).
/// O(1): one allocation, two copies of x besides the one made of it.
struct pure_fn {
  template <class X>
  requires std::constructible_from<std::decay_t<X>, X> && std::copy_constructible<std::decay_t<X>>
  [[nodiscard]] constexpr Trevolt<std::decay_t<X>> operator()(X&& x) const {
    return detail::filled(3, std::decay_t<X>(std::forward<X>(x)), 1);
  }
};
inline constexpr pure_fn pure{};

/// `apply(zf, zx)` (the `<*>`): zf's functions applied to zx's elements, field by field. With
/// zf = (fb; fc; fa) and zx = (xb; xc; xa) the result is (fb x xb; fc(xc); fa x xa), where the
/// cross product l x m holds, for each function g of l in order and within that for each element
/// y of m in order, g(y): its element k is l[k / |m|](m[k % |m|]). An empty side on either value
/// gives an empty side; the focused element is always there.
///
/// The functions in zf's sides may be of any callable type F that takes `const T&` when called
/// as a const lvalue; the result's element type is its result, decayed. Each result element comes
/// from exactly one call, made in this order: the `_before` product (function-major), then
/// fc(xc), then the `_after` product. fc and xc are handed over as rvalues when their value is an
/// rvalue.
///
/// Complexity: |fb|*|xb| + 1 + |fa|*|xa| calls; one allocation of exactly the result's length.
/// Throws `std::length_error`, before calling or allocating anything, if the result would be
/// longer than `List::max_size()`. Strong guarantee on lvalues. When zx is an rvalue whose sides
/// each meet a single function (or are empty) that keeps the element type, and whose move cannot
/// throw, zx is mapped in place: nothing is allocated (basic guarantee), and the elements of its
/// sides are handed to those functions as rvalues.
///
/// Laws:
/// - identity: `apply(pure(id), v) == v`;
/// - homomorphism: `apply(pure(f), pure(x)) == pure(f(x))`;
/// - interchange: `apply(u, pure(y)) == apply(pure(f -> f(y)), u)`;
/// - composition: `apply(apply(apply(pure(.), u), v), w) == apply(u, apply(v, w))`;
/// - and with mapping: `apply(pure(f), z) == fmap(f, z)`.
struct apply_fn {
  // zf's elements, called on zx's as const lvalues (as the sides are), first: a T that is no
  // callable is named there.
  template <class ZF, class ZX>
  requires TrevoltValue<ZF> && TrevoltValue<ZX> &&
           detail::function_callable_with<const detail::element_t<ZF>&,
                                          const detail::element_t<ZX>&> &&
           detail::function_result_is_an_element<
               std::invoke_result_t<const detail::element_t<ZF>&, const detail::element_t<ZX>&>> &&
           detail::focused_pair_applicable<ZF, ZX>
  [[nodiscard]] constexpr auto operator()(ZF&& zf, ZX&& zx) const {
    TREVOLT_EXPECT_VALUE("apply", zf, zx);
    using F = detail::element_t<ZF>;
    using T = detail::element_t<ZX>;
    using U = detail::applied_element_t<F, T>;
    const detail::ProductShape s = detail::productShape<U>(zf, zx, "apply");
    const auto focused = [&]() -> std::invoke_result_t<detail::handed_t<ZF>, detail::handed_t<ZX>> {
      return detail::invoke(detail::handedAt<ZF>(zf, detail::focusOf(zf)),
                            detail::handedAt<ZX>(zx, detail::focusOf(zx)));
    };
    if constexpr (mapsInPlace<ZF, ZX>()) {
      // The shape of zx is the result's exactly when each of its non-empty sides meets one
      // function. A zf that is zx itself (a T that calls itself) must not be changed as it is read.
      if (s.before == s.rightBefore && s.after == s.rightAfter && !detail::sameObject(zf, zx)) {
        auto& items = detail::Access::items(zx);
        const auto& fs = std::as_const(detail::Access::items(zf));
        const std::size_t focus = s.rightBefore;
        for (std::size_t i = 0; i < s.length; ++i) {
          T& x = items[i];
          if (i == focus) {
            detail::replaceWith(x, focused);
          } else {
            const F& g = i < focus ? fs[0] : fs[s.leftBefore + 1];
            detail::replaceWith(
                x, [&]() -> decltype(auto) { return detail::invoke(g, std::move(x)); });
          }
        }
        return detail::value_t<ZX>(std::forward<ZX>(zx));
      }
    }
    const auto cell = [](const F& g, const T& x, bool,
                         bool) -> std::invoke_result_t<const F&, const T&> {
      return detail::invoke(g, x);
    };
    return detail::productValue<U>(s, std::as_const(zf), std::as_const(zx), cell, focused);
  }

private:
  // Whether an rvalue zx may be mapped in its own buffer: the functions keep its element type when
  // given its elements as rvalues, and the results move into place without a throw.
  template <class ZF, class ZX>
  static constexpr bool mapsInPlace() {
    using F = detail::element_t<ZF>;
    using T = detail::element_t<ZX>;
    if constexpr (detail::consumable<ZX> && std::is_nothrow_move_constructible_v<T> &&
                  std::same_as<detail::applied_element_t<F, T>, T> &&
                  std::invocable<const F&, T&&>) {
      return std::same_as<detail::mapped_element_t<const F&, T&&>, T>;
    } else {
      return false;
    }
  }
};
inline constexpr apply_fn apply{};

/// `keepRight(za, zb)` (the `*>`): zb's elements in the product shape: (bb repeated |ab| times;
/// bc; ba repeated |aa| times), each repetition being the whole side. Equals
/// `apply(fmap(const identity, za), zb)`. za's elements, its focused one included, are never
/// read: only the lengths of its sides count.
///
/// Complexity: O(|ab|*|bb| + |aa|*|ba|) copies into one allocation of exactly the result's length;
/// throws `std::length_error` first if the result would be longer than `List::max_size()`. An
/// rvalue zb gives its elements up as the last repetition of each side (moving them where that
/// cannot throw), and is itself the result, with nothing allocated, when its shape is the
/// result's (|ab| and |aa| are 1, or its sides empty). Strong guarantee on an lvalue zb.
struct keepRight_fn {
  template <class A, class ZB>
  requires TrevoltValue<ZB> && std::copy_constructible<detail::element_t<ZB>>
  [[nodiscard]] constexpr detail::value_t<ZB> operator()(const Trevolt<A>& za, ZB&& zb) const {
    TREVOLT_EXPECT_VALUE("keepRight", za, zb);
    return detail::keepShaped<false>(std::forward<ZB>(zb), za, "keepRight");
  }
};
inline constexpr keepRight_fn keepRight{};

/// `keepLeft(za, zb)` (the `<*`): za's elements in the product shape: (each of ab repeated |bb|
/// times in a row; ac; each of aa repeated |ba| times in a row). Equals
/// `apply(fmap(const, za), zb)`. zb's elements, its focused one included, are never read: only
/// the lengths of its sides count.
///
/// Complexity: O(|ab|*|bb| + |aa|*|ba|) copies into one allocation of exactly the result's length;
/// throws `std::length_error` first if the result would be longer than `List::max_size()`. An
/// rvalue za gives each element up as the last of its run (moving it where that cannot throw),
/// and is itself the result, with nothing allocated, when its shape is the result's (|bb| and
/// |ba| are 1, or its sides empty). Strong guarantee on an lvalue za.
struct keepLeft_fn {
  template <class ZA, class B>
  requires TrevoltValue<ZA> && std::copy_constructible<detail::element_t<ZA>>
  [[nodiscard]] constexpr detail::value_t<ZA> operator()(ZA&& za, const Trevolt<B>& zb) const {
    TREVOLT_EXPECT_VALUE("keepLeft", za, zb);
    return detail::keepShaped<true>(std::forward<ZA>(za), zb, "keepLeft");
  }
};
inline constexpr keepLeft_fn keepLeft{};

} // namespace fn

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
    using R = detail::met_t<G, detail::element_t<ZA>, detail::element_t<ZB>>;
    const detail::ProductShape s = detail::productShape<R>(za, zb, "combine");
    const auto focused = [&]() -> decltype(auto) {
      return detail::invoke(g, detail::handedAt<ZA>(za, s.leftBefore),
                            detail::handedAt<ZB>(zb, s.rightBefore));
    };
    return detail::productValue<R>(s, za, zb, detail::meetingCell<ZA, ZB>(g, za, zb), focused);
  }
};

} // namespace v1
} // namespace trevolt
