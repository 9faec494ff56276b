// Combining: joining two values (`append`, the `<>`), folding many (`sconcat`), repeating one
// (`stimes`), and the count error of `stimes`.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace trevolt {

/// The error of `stimes` for a count below one; `what()` is exactly
/// "stimes: positive multiplier expected".
class MultiplierError : public std::invalid_argument {
public:
  MultiplierError() : std::invalid_argument("stimes: positive multiplier expected") {}
};

/// The customization point for the count type of `stimes`: specialize it for a number type N with
/// the static members
///   `N fromInteger(int k)` (k is 0, 1 or 2), `bool lessEqual(const N&, const N&)`,
///   `bool equal(const N&, const N&)`, `bool even(const N&)`,
///   `N quot(const N& a, const N& b)` (truncating; only ever halves a positive count) and
///   `N pred(const N&)` (one less; only ever applied to odd counts of at least three).
/// Without a specialization, a type with these operators serves as it is: `N(k)`, `a <= b`,
/// `a == b`, `n % N(2) == N(0)`, `a / b` and `n - N(1)`, each conversion made before the
/// operation that uses it. The built-in integer types are counted
/// directly and need nothing.
template <class N>
struct CountTraits;

namespace detail {

template <class N>
concept operator_count = !std::same_as<std::remove_cv_t<N>, bool> && std::copy_constructible<N> &&
                         requires(const N& a, const N& b, int k) {
                           static_cast<N>(k);
                           { a <= b } -> std::convertible_to<bool>;
                           { a == b } -> std::convertible_to<bool>;
                           { a % a == a } -> std::convertible_to<bool>;
                           static_cast<N>(a / b);
                           static_cast<N>(a - b);
                         };

} // namespace detail

template <class N>
requires detail::operator_count<N>
struct CountTraits<N> {
  static constexpr N fromInteger(int k) { return static_cast<N>(k); }
  static constexpr bool lessEqual(const N& a, const N& b) { return static_cast<bool>(a <= b); }
  static constexpr bool equal(const N& a, const N& b) { return static_cast<bool>(a == b); }
  // One statement per operation, so that a count type sees them in a fixed order.
  static constexpr bool even(const N& n) {
    const N two = static_cast<N>(2);
    const N rest = n % two;
    return static_cast<bool>(rest == static_cast<N>(0));
  }
  static constexpr N quot(const N& a, const N& b) { return static_cast<N>(a / b); }
  static constexpr N pred(const N& n) {
    const N one = static_cast<N>(1);
    return static_cast<N>(n - one);
  }
};

/// A type that can count the copies of `stimes`: every built-in integer type but `bool`, and any
/// type that `CountTraits` serves.
template <class N>
concept Multiplier = (std::integral<N> && !std::same_as<std::remove_cv_t<N>, bool>) ||
                     (std::copy_constructible<N> && requires(const N& a, const N& b, int k) {
                       { CountTraits<N>::fromInteger(k) } -> std::convertible_to<N>;
                       { CountTraits<N>::lessEqual(a, b) } -> std::convertible_to<bool>;
                       { CountTraits<N>::equal(a, b) } -> std::convertible_to<bool>;
                       { CountTraits<N>::even(a) } -> std::convertible_to<bool>;
                       { CountTraits<N>::quot(a, b) } -> std::convertible_to<N>;
                       { CountTraits<N>::pred(a) } -> std::convertible_to<N>;
                     });

namespace detail {

// Whether an argument of type Z gives its elements up (a non-const rvalue) or lends them.
template <class Z>
inline constexpr bool gives_up =
    !std::is_lvalue_reference_v<Z> && !std::is_const_v<std::remove_reference_t<Z>>;

template <class Z>
using combined_t = typename std::remove_cvref_t<Z>::value_type;

// T can be taken out of a Z: moved from a donor, copied otherwise.
template <class Z>
concept combinable =
    TrevoltValue<Z> &&
    (gives_up<Z> ? std::move_constructible<combined_t<Z>> : std::copy_constructible<combined_t<Z>>);

[[noreturn]] inline void tooLong() {
  throw std::length_error("trevolt: result too long");
}

template <class T>
[[nodiscard]] constexpr std::size_t wholeLength(const Trevolt<T>& z) noexcept {
  return z._before.size() + 1 + z._after.size();
}

// a + b, or std::length_error when that passes List<T>::max_size().
template <class T>
[[nodiscard]] constexpr std::size_t checkedSum(std::size_t a, std::size_t b) {
  if (a > List<T>::max_size() || b > List<T>::max_size() - a)
    detail::tooLong();
  return a + b;
}

// Puts the whole sequence of z behind `out`, whose room the caller has reserved.
template <class T, class Z>
constexpr void appendWhole(List<T>& out, Z&& z) {
  if constexpr (gives_up<Z&&>) {
    out.append(std::make_move_iterator(z._before.begin()),
               std::make_move_iterator(z._before.end()));
    out.push_back(std::move(z._current));
    out.append(std::make_move_iterator(z._after.begin()), std::make_move_iterator(z._after.end()));
  } else {
    out.append(z._before.begin(), z._before.end());
    out.push_back(z._current);
    out.append(z._after.begin(), z._after.end());
  }
}

// Extends `grown`, which holds the `_after` of x (whose `_before` and `_current` are `lead` and
// `focus`) and has room for all of the result's elements, by `copies - 1` whole sequences of x:
// one copy, then the copies built so far copied onto their own end, doubling each time, so the
// work is a few long range copies rather than one per element.
template <class T>
constexpr void extendByRepeats(List<T>& grown, const List<T>& lead, const T& focus,
                               std::size_t copies) {
  if (copies < 2)
    return;
  const std::size_t own = grown.size();
  const std::size_t len = lead.size() + 1 + own;
  // List::append may not take a list's own elements when it might reallocate; here the room is
  // reserved, so it does not, and the source lies wholly before the end that it writes.
  const auto copyOwn = [&grown](std::size_t from, std::size_t count) {
    if (grown.back_capacity() < count)
      detail::tooLong(); // unreachable: the caller reserved the room
    const T* source = grown.data() + from;
    grown.append(source, source + count);
  };
  grown.append(lead.begin(), lead.end());
  grown.push_back(focus);
  copyOwn(0, own);
  std::size_t built = 1;
  while (built < copies - 1) {
    const std::size_t more = built < copies - 1 - built ? built : copies - 1 - built;
    copyOwn(own, more * len);
    built += more;
  }
}

// The scheme of repeated doubling, run on a count type of the caller's: it calls the count's
// operations in the scheme's order and tracks, for the base and the accumulator, how many copies
// of x each would hold. Every value of the scheme is x repeated some number of times, so the
// numbers alone decide the result, which is then built once. Each value is checked against the
// largest number of copies that fits before it is formed; since every value the scheme forms is
// at most its result, a check fails only when the result would not fit.
template <class N>
[[nodiscard]] constexpr std::size_t schemeCopies(const N& n, std::size_t fits) {
  using Ops = CountTraits<N>;
  const N one = Ops::fromInteger(1);
  const N two = Ops::fromInteger(2);
  std::size_t base = 1;
  std::size_t acc = 0;
  const auto square = [&] {
    if (base > fits / 2)
      detail::tooLong();
    base *= 2;
  };
  N y = n;
  for (;;) {
    if (Ops::even(y)) {
      square();
      y = Ops::quot(y, two);
      continue;
    }
    if (Ops::equal(y, one))
      return base;
    acc = base;
    square();
    y = Ops::quot(Ops::pred(y), two);
    break;
  }
  for (;;) {
    if (Ops::even(y)) {
      square();
      y = Ops::quot(y, two);
      continue;
    }
    if (acc > fits - base)
      detail::tooLong();
    if (Ops::equal(y, one))
      return base + acc;
    acc = base + acc;
    square();
    y = Ops::quot(Ops::pred(y), two);
  }
}

} // namespace detail

inline namespace fn {

/// `append(left, right)`, the `<>`: left's `_before` and `_current`, and left's `_after` followed
/// by the whole sequence of right (its `_before`, `_current`, `_after`). Keeps left's focus.
/// O(n + m); an rvalue left gives its `_after` buffer, grown in place (geometrically, so a chain of
/// appends onto an rvalue is amortized O(m) per link), and an rvalue right gives its elements up
/// by moving. Strong guarantee for lvalue operands, basic for rvalue ones.
/// Laws: associative, `append(append(a, b), c) == append(a, append(b, c))`; not commutative;
/// `toList(append(a, b))` is `toList(a)` followed by `toList(b)`.
struct append_fn {
  template <class L, class R>
  requires detail::combinable<L> && detail::combinable<R> &&
           std::same_as<std::remove_cvref_t<L>, std::remove_cvref_t<R>>
  [[nodiscard]] constexpr std::remove_cvref_t<L> operator()(L&& left, R&& right) const {
    using T = detail::combined_t<L>;
    if constexpr (detail::gives_up<L&&>) {
      // Growing left's `_after` from right's own elements would read a buffer as it moves.
      if (std::addressof(left) == std::addressof(right)) {
        return (*this)(std::as_const(left), std::as_const(right));
      }
      const std::size_t extra = detail::wholeLength(right);
      (void)detail::checkedSum<T>(left._after.size(), extra);
      // Short of room, the buffer at least doubles, as a vector's would: a chain
      // `acc = append(std::move(acc), part)` then moves each element O(1) times, not once per link.
      if (const std::size_t size = left._after.size(); left._after.back_capacity() < extra)
        left._after.reserve_back(std::max(extra, std::min(size, List<T>::max_size() - size)));
      detail::appendWhole(left._after, std::forward<R>(right));
      return Trevolt<T>(std::move(left._before), std::move(left._current), std::move(left._after));
    } else {
      if constexpr (detail::gives_up<R&&>) {
        // Moving right's elements out would empty the fields still to be copied from left.
        if (std::addressof(left) == std::addressof(right)) {
          return (*this)(std::as_const(left), std::as_const(right));
        }
      }
      const std::size_t extra = detail::wholeLength(right);
      (void)detail::checkedSum<T>(left._after.size(), extra);
      List<T> grown = detail::copyWithRoom(left._after, 0, extra);
      detail::appendWhole(grown, std::forward<R>(right));
      return Trevolt<T>(left._before, left._current, std::move(grown));
    }
  }
};
inline constexpr append_fn append{};

/// `sconcat(xs)`: the right fold `x1 <> (x2 <> (... <> xk))`, that is x1 with the whole sequences
/// of x2 ... xk behind its `_after`, in order. O(total length), one allocation; from an rvalue,
/// x1's `_after` buffer grows in place and the elements are moved. Strong guarantee for an lvalue.
struct sconcat_fn {
  template <class T>
  requires std::copy_constructible<T>
  [[nodiscard]] constexpr Trevolt<T> operator()(const NonEmpty<Trevolt<T>>& xs) const {
    const std::size_t extra = restLength(xs);
    (void)detail::checkedSum<T>(xs.first._after.size(), extra);
    List<T> grown = detail::copyWithRoom(xs.first._after, 0, extra);
    for (const Trevolt<T>& z : xs.rest)
      detail::appendWhole(grown, z);
    return Trevolt<T>(xs.first._before, xs.first._current, std::move(grown));
  }
  template <class T>
  [[nodiscard]] constexpr Trevolt<T> operator()(NonEmpty<Trevolt<T>>&& xs) const {
    const std::size_t extra = restLength(xs);
    Trevolt<T>& first = xs.first;
    first._after.reserve_back(detail::checkedSum<T>(first._after.size(), extra) -
                              first._after.size());
    for (Trevolt<T>& z : xs.rest)
      detail::appendWhole(first._after, std::move(z));
    return Trevolt<T>(std::move(first._before), std::move(first._current), std::move(first._after));
  }

private:
  template <class T>
  static constexpr std::size_t restLength(const NonEmpty<Trevolt<T>>& xs) {
    std::size_t extra = 0;
    for (const Trevolt<T>& z : xs.rest)
      extra = detail::checkedSum<T>(extra, detail::wholeLength(z));
    return extra;
  }
};
inline constexpr sconcat_fn sconcat{};

/// `stimes(n, x)`: x combined with itself n times, `x <> x <> ... <> x`: x's `_before` and
/// `_current`, and x's `_after` followed by n - 1 copies of x's whole sequence.
///
/// A count below one throws `MultiplierError` before anything else happens. The count's
/// operations are used as the scheme of repeated doubling uses them: the test against zero, then,
/// at each step, evenness first and the comparison with one only for an odd count (halving by
/// `quot`, `pred` before halving an odd count). The result is built in one buffer by doubling:
/// O(n * length(x)) element copies, one allocation. A result longer than `List<T>::max_size()`
/// throws `std::length_error` before allocating (for a count type of the caller's, at the first
/// doubling that passes the limit). Strong guarantee for an lvalue x; an rvalue x gives its
/// `_after` buffer.
/// Laws: `stimes(n, x) == x(n)` for any grouping, `length(stimes(n, x)) == n * length(x)`,
/// `stimes(1, x) == x`.
struct stimes_fn {
  template <Multiplier N, class Z>
  requires TrevoltValue<Z> && std::copy_constructible<detail::combined_t<Z>>
  [[nodiscard]] constexpr std::remove_cvref_t<Z> operator()(const N& n, Z&& x) const {
    using T = detail::combined_t<Z>;
    const std::size_t copies = countCopies<T>(n, detail::wholeLength(x));
    if constexpr (detail::gives_up<Z&&>) {
      if (copies > 1) {
        x._after.reserve_back((copies - 1) * detail::wholeLength(x));
        detail::extendByRepeats(x._after, std::as_const(x._before), std::as_const(x._current),
                                copies);
      }
      return Trevolt<T>(std::move(x._before), std::move(x._current), std::move(x._after));
    } else {
      List<T> grown;
      grown.reserve_back(x._after.size() + (copies - 1) * detail::wholeLength(x));
      grown.append(x._after.begin(), x._after.end());
      detail::extendByRepeats(grown, x._before, x._current, copies);
      return Trevolt<T>(x._before, x._current, std::move(grown));
    }
  }

private:
  // The number of copies of x in the result, after the count's checks.
  template <class T, class N>
  static constexpr std::size_t countCopies(const N& n, std::size_t len) {
    const std::size_t fits = List<T>::max_size() / len;
    if constexpr (std::integral<N>) {
      if (!(n > static_cast<N>(0)))
        throw MultiplierError();
      const auto wanted = static_cast<std::uintmax_t>(n);
      if (wanted > fits)
        detail::tooLong();
      return static_cast<std::size_t>(wanted);
    } else {
      if (CountTraits<N>::lessEqual(n, CountTraits<N>::fromInteger(0)))
        throw MultiplierError();
      return detail::schemeCopies(n, fits);
    }
  }
};
inline constexpr stimes_fn stimes{};

} // namespace fn
} // namespace trevolt
