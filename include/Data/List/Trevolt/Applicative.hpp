// The application family: `pure`, `apply` (the `<*>`), `keepRight` (`*>`) and `keepLeft` (`<*`).
// Two values combine field by field: the two `_current` elements directly, each pair of lists as a
// cross product, so a result has the product shape (|left _before| * |right _before|,
// |left _after| * |right _after|).
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Functor.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace trevolt {
namespace detail {

template <class Z>
using element_t = typename std::remove_cvref_t<Z>::value_type;

// A value passed as Z may give up its fields: a non-const rvalue.
template <class Z>
inline constexpr bool donates =
    !std::is_lvalue_reference_v<Z> && !std::is_const_v<std::remove_reference_t<Z>>;

// A field of a value passed as Z, as an rvalue if the value donates, else as a const lvalue.
template <class Z>
using field_arg_t = std::conditional_t<donates<Z>, element_t<Z>&&, const element_t<Z>&>;

template <class Z, class X>
[[nodiscard]] constexpr field_arg_t<Z> fieldArg(X& x) noexcept {
  return static_cast<field_arg_t<Z>>(x);
}

// The element type of `apply(zf, zx)`. The functions of the lists are called as const lvalues on
// const lvalues, because each of them meets every argument of the other list.
template <class F, class T>
using applied_element_t = std::decay_t<std::invoke_result_t<const F&, const T&>>;

// zf's elements, called on zx's, make a Trevolt: on the lists as const lvalues, and on the
// `_current` pair as the values are passed (each of those two is used once).
template <class ZF, class ZX>
concept applicable =
    element_mapper<const element_t<ZF>&, const element_t<ZX>&> &&
    std::invocable<field_arg_t<ZF>, field_arg_t<ZX>> &&
    std::constructible_from<applied_element_t<element_t<ZF>, element_t<ZX>>,
                            std::invoke_result_t<field_arg_t<ZF>, field_arg_t<ZX>>>;

// The length of a cross product of lists of lengths a and b, checked before anything is
// allocated or called, so a result that cannot exist fails at once and cheaply. Two lengths below
// the square root of the word size cannot overflow, which spares the division in practice.
template <class U>
[[nodiscard]] constexpr std::size_t productLength(std::size_t a, std::size_t b) {
  constexpr std::size_t root = std::size_t{1} << (std::numeric_limits<std::size_t>::digits / 2);
  const bool fits = (a < root && b < root) ? a * b <= List<U>::max_size()
                                           : a == 0 || b <= List<U>::max_size() / a;
  if (!fits)
    throw std::length_error("trevolt: the product of the list lengths exceeds List::max_size()");
  return a * b;
}

// Every function of fs, in order, applied to every element of xs, in order; `length` is
// |fs| * |xs|, reserved exactly.
template <class U, class F, class T>
[[nodiscard]] constexpr List<U> cross(const List<F>& fs, const List<T>& xs, std::size_t length) {
  List<U> out;
  out.reserve(length);
  // One sized append per function lets the inner loop run without a capacity check per element.
  for (const F& g : fs)
    out.append_range(xs |
                     std::views::transform([&g](const T& y) -> U { return std::invoke(g, y); }));
  return out;
}

// As `cross`, but a donated list of arguments met by a single function of the same element type
// is mapped in place, so `apply(pure(g), std::move(z))` keeps z's buffers.
template <class U, class ZX, class F, class XL>
[[nodiscard]] constexpr List<U> crossFrom(const List<F>& fs, XL& xs, std::size_t length) {
  using T = typename std::remove_const_t<XL>::value_type;
  if constexpr (donates<ZX> && !std::is_const_v<XL> && std::same_as<U, T> &&
                std::is_move_assignable_v<T> && std::invocable<const F&, T&&>) {
    if constexpr (std::same_as<mapped_element_t<const F&, T&&>, T>) {
      if (fs.size() == 1) {
        for (T& y : xs)
          detail::mapInPlace(fs.front(), y);
        return std::move(xs);
      }
    }
  }
  return detail::cross<U>(fs, std::as_const(xs), length);
}

// The whole list xs, `times` times one after the other; `length` is times * |xs|.
template <class B>
[[nodiscard]] constexpr List<B> repeatWhole(const List<B>& xs, std::size_t times,
                                            std::size_t length) {
  List<B> out;
  out.reserve(length);
  for (std::size_t t = 0; t < times; ++t)
    out.append(xs.begin(), xs.end());
  return out;
}

// As above, but the first copy is xs's own buffer, grown to the final length.
template <class B>
[[nodiscard]] constexpr List<B> repeatWhole(List<B>&& xs, std::size_t times, std::size_t length) {
  if (times == 0)
    return List<B>();
  List<B> out = std::move(xs);
  const std::size_t once = out.size();
  out.reserve_back(length - once);
  // The room is reserved, so an append of the list's own first elements never reallocates under
  // them (List::append allows its own elements then); each is one pass, a memmove for a trivially
  // copyable B.
  for (std::size_t t = 1; t < times; ++t)
    out.append(out.data(), out.data() + once);
  return out;
}

// Each element of xs, in order, `times` times in a row; `length` is times * |xs|.
template <class A>
[[nodiscard]] constexpr List<A> repeatEach(const List<A>& xs, std::size_t times,
                                           std::size_t length) {
  List<A> out;
  out.reserve(length);
  for (const A& x : xs)
    for (std::size_t t = 0; t < times; ++t)
      out.push_back(x);
  return out;
}

// As above, but the last copy of each element is moved, and a single repetition keeps the buffer.
template <class A>
[[nodiscard]] constexpr List<A> repeatEach(List<A>&& xs, std::size_t times, std::size_t length) {
  if (times == 1)
    return std::move(xs);
  List<A> out;
  out.reserve(length);
  if (times == 0)
    return out;
  for (A& x : xs) {
    for (std::size_t t = 1; t < times; ++t)
      out.push_back(std::as_const(x));
    out.push_back(std::move(x));
  }
  return out;
}

template <class Z>
[[nodiscard]] constexpr decltype(auto) listArg(auto& list) noexcept {
  if constexpr (donates<Z>) {
    return std::move(list);
  } else {
    return std::as_const(list);
  }
}

} // namespace detail

inline namespace fn {

/// `pure(x)`: the three-element value ([x]; x; [x]), focus on the middle one. It is the unit of
/// `apply`: with it, `apply(pure(identity), z) == z` (each list of z meets a one-element list).
/// O(1): two one-element lists, each allocated once.
struct pure_fn {
  template <class X>
  requires std::constructible_from<std::decay_t<X>, X> && std::copy_constructible<std::decay_t<X>>
  [[nodiscard]] constexpr Trevolt<std::decay_t<X>> operator()(X&& x) const {
    using U = std::decay_t<X>;
    U value(std::forward<X>(x));
    List<U> b(std::size_t{1}, value);
    List<U> a(std::size_t{1}, value);
    return Trevolt<U>(std::move(b), std::move(value), std::move(a));
  }
};
inline constexpr pure_fn pure{};

/// `apply(zf, zx)` (the `<*>`): zf's functions applied to zx's elements, field by field. With
/// zf = (fb; fc; fa) and zx = (xb; xc; xa) the result is (fb x xb; fc(xc); fa x xa), where the
/// cross product l x m holds, for each function g of l in order and within that for each element
/// y of m in order, g(y): its element k is l[k / |m|](m[k % |m|]). An empty list on either side
/// gives an empty list; the `_current` is always there.
///
/// The functions in zf's lists may be of any callable type F that takes `const T&` when called
/// as a const lvalue; the result's element type is its result, decayed. Each result element comes
/// from exactly one call, made in this order: the `_before` product (function-major), then
/// fc(xc), then the `_after` product. fc and xc are handed over as rvalues when their value is an
/// rvalue.
///
/// Complexity: |fb|*|xb| + 1 + |fa|*|xa| calls; each list allocated once with its exact length.
/// Throws `std::length_error`, before calling or allocating anything, if a product exceeds
/// `List::max_size()`. Strong guarantee on lvalues. When zx is an rvalue, a list of zx met by a
/// single function that keeps the element type is mapped in place (basic guarantee).
///
/// Laws:
/// - identity: `apply(pure(id), v) == v`;
/// - homomorphism: `apply(pure(f), pure(x)) == pure(f(x))`;
/// - interchange: `apply(u, pure(y)) == apply(pure(f -> f(y)), u)`;
/// - composition: `apply(apply(apply(pure(.), u), v), w) == apply(u, apply(v, w))`;
/// - and with mapping: `apply(pure(f), z) == fmap(f, z)`.
struct apply_fn {
  template <class ZF, class ZX>
  requires TrevoltValue<ZF> && TrevoltValue<ZX> && detail::applicable<ZF, ZX>
  [[nodiscard]] constexpr auto operator()(ZF&& zf, ZX&& zx) const {
    using U = detail::applied_element_t<detail::element_t<ZF>, detail::element_t<ZX>>;
    const std::size_t nb = detail::productLength<U>(zf._before.size(), zx._before.size());
    const std::size_t na = detail::productLength<U>(zf._after.size(), zx._after.size());
    List<U> b = detail::crossFrom<U, ZX>(zf._before, zx._before, nb);
    U c(std::invoke(detail::fieldArg<ZF>(zf._current), detail::fieldArg<ZX>(zx._current)));
    List<U> a = detail::crossFrom<U, ZX>(zf._after, zx._after, na);
    return Trevolt<U>(std::move(b), std::move(c), std::move(a));
  }
};
inline constexpr apply_fn apply{};

/// `keepRight(za, zb)` (the `*>`): zb's elements in the product shape: (bb repeated |ab| times;
/// bc; ba repeated |aa| times), each repetition being the whole list. Equals
/// `apply(fmap(const identity, za), zb)`. za's elements, its `_current` included, are never read:
/// only the lengths of its lists count.
///
/// Complexity: O(|ab|*|bb| + |aa|*|ba|) copies, each list allocated once with its exact length;
/// throws `std::length_error` first if a product exceeds `List::max_size()`. On an rvalue zb its
/// lists' buffers become the first repetition. Strong guarantee on an lvalue zb.
struct keepRight_fn {
  template <class A, class ZB>
  requires TrevoltValue<ZB> && std::copy_constructible<detail::element_t<ZB>>
  [[nodiscard]] constexpr Trevolt<detail::element_t<ZB>> operator()(const Trevolt<A>& za,
                                                                    ZB&& zb) const {
    using B = detail::element_t<ZB>;
    const std::size_t nb = detail::productLength<B>(za._before.size(), zb._before.size());
    const std::size_t na = detail::productLength<B>(za._after.size(), zb._after.size());
    List<B> b = detail::repeatWhole(detail::listArg<ZB>(zb._before), za._before.size(), nb);
    List<B> a = detail::repeatWhole(detail::listArg<ZB>(zb._after), za._after.size(), na);
    return Trevolt<B>(std::move(b), detail::fieldArg<ZB>(zb._current), std::move(a));
  }
};
inline constexpr keepRight_fn keepRight{};

/// `keepLeft(za, zb)` (the `<*`): za's elements in the product shape: (each of ab repeated |bb|
/// times in a row; ac; each of aa repeated |ba| times in a row). Equals
/// `apply(fmap(const, za), zb)`. zb's elements, its `_current` included, are never read: only the
/// lengths of its lists count.
///
/// Complexity: O(|ab|*|bb| + |aa|*|ba|) copies, each list allocated once with its exact length;
/// throws `std::length_error` first if a product exceeds `List::max_size()`. On an rvalue za the
/// last copy of each element is a move, and a list repeated once keeps its buffer. Strong
/// guarantee on an lvalue za.
struct keepLeft_fn {
  template <class ZA, class B>
  requires TrevoltValue<ZA> && std::copy_constructible<detail::element_t<ZA>>
  [[nodiscard]] constexpr Trevolt<detail::element_t<ZA>> operator()(ZA&& za,
                                                                    const Trevolt<B>& zb) const {
    using A = detail::element_t<ZA>;
    const std::size_t nb = detail::productLength<A>(za._before.size(), zb._before.size());
    const std::size_t na = detail::productLength<A>(za._after.size(), zb._after.size());
    List<A> b = detail::repeatEach(detail::listArg<ZA>(za._before), zb._before.size(), nb);
    List<A> a = detail::repeatEach(detail::listArg<ZA>(za._after), zb._after.size(), na);
    return Trevolt<A>(std::move(b), detail::fieldArg<ZA>(za._current), std::move(a));
  }
};
inline constexpr keepLeft_fn keepLeft{};

} // namespace fn
} // namespace trevolt
