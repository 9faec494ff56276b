// SPDX-License-Identifier: BSL-1.0
// Combining: joining two values (`append`, the `<>`), folding many (`sconcat`), repeating one
// (`stimes`), and the count error of `stimes`.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/detail/Alias.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>

#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {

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

// NonEmpty<Trevolt<T>> for some T, and its T.
template <class X>
inline constexpr bool is_nonempty_of_trevolt = false;
template <class T>
inline constexpr bool is_nonempty_of_trevolt<NonEmpty<Trevolt<T>>> = true;
template <class XS>
using folded_t = element_t<decltype(std::declval<XS>().first)>;

// The whole sequence of z, an argument passed as Z, behind `items`, whose room is there, as z
// gives its elements (see `given_t`), all or nothing. z may be the value that `items` belongs to,
// when it is only read: nothing it holds moves.
template <class Z>
constexpr void appendWhole(Buffer<element_t<Z>>& items, std::remove_reference_t<Z>& z) {
  items.template appendWhole<given_t<Z>>(Access::items(z));
}

// Runs `grow`, which only appends to `items`; when it throws, what it appended is destroyed
// again (the last elements go without moving anything), so the sequence is as it was.
template <class T, class Grow>
constexpr void appendAllOrNothing(Buffer<T>& items, Grow&& grow) {
  const std::size_t n = items.size();
  TREVOLT_TRY {
    std::forward<Grow>(grow)();
  }
  TREVOLT_CATCH_ALL {
    while (items.size() > n)
      items.eraseAt(items.size() - 1);
    TREVOLT_RETHROW;
  }
}

// The scheme of repeated doubling, run on a count type of the caller's: it calls the count's
// operations in the scheme's order and tracks, for the base and the accumulator, how many copies
// of x each would hold. Every value of the scheme is x repeated some number of times, so the
// numbers alone decide the result, which is then built once. Each value is checked against the
// largest number of copies that fits before it is formed; since every value the scheme forms is
// at most its result, a check fails only when the result would not fit. The count itself is never
// converted, so a count type of any range is safe.
template <class N>
[[nodiscard]] constexpr std::size_t schemeCopies(const N& n, std::size_t fits) {
  using Ops = CountTraits<N>;
  const N one = Ops::fromInteger(1);
  const N two = Ops::fromInteger(2);
  std::size_t base = 1;
  std::size_t acc = 0;
  const auto square = [&] {
    if (base > fits / 2)
      detail::tooLong("stimes");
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
      detail::tooLong("stimes");
    if (Ops::equal(y, one))
      return base + acc;
    acc = base + acc;
    square();
    y = Ops::quot(Ops::pred(y), two);
  }
}

// The number of copies a built-in integer count n asks for, at most `fits`. The comparison is made
// in the count's own type where that is the wider one (`__int128` where it is integral): a
// conversion first would keep only the count's low bits, and a count of 2^64 + 1 would then ask
// for one copy.
template <class N>
[[nodiscard]] constexpr std::size_t integerCopies(N n, std::size_t fits) {
  if (!(n > static_cast<N>(0)))
    TREVOLT_THROW(MultiplierError());
  if constexpr (std::numeric_limits<N>::digits > std::numeric_limits<std::size_t>::digits) {
    if (n > static_cast<N>(fits))
      detail::tooLong("stimes");
  } else {
    if (static_cast<std::size_t>(n) > fits)
      detail::tooLong("stimes");
  }
  return static_cast<std::size_t>(n);
}

} // namespace detail

inline namespace fn {

/// `append(left, right)`, the `<>`: left's whole sequence followed by right's, the focus on left's
/// focused element. O(n + m) on a copy of left, one allocation; on an rvalue left O(m) amortized:
/// right's elements go into left's own buffer, which grows geometrically when short of room, so a
/// chain `acc = append(std::move(acc), part)` moves each element O(1) times. An rvalue right gives
/// its elements up by moving (where the move cannot throw). Strong guarantee for every operand,
/// but for an rvalue right whose T can only be moved, with a move that throws. For such a T, the
/// two operands are distinct objects.
/// Laws: associative, `append(append(a, b), c) == append(a, append(b, c))`; not commutative;
/// `toList(append(a, b))` is `toList(a)` followed by `toList(b)`.
struct append_fn {
  template <class L, class R>
  requires detail::ownable<L> && detail::ownable<R> &&
           std::same_as<detail::value_t<L>, detail::value_t<R>>
  [[nodiscard]] constexpr detail::value_t<L> operator()(L&& left, R&& right) const {
    TREVOLT_EXPECT_VALUE("append", left, right);
    using T = detail::element_t<L>;
    const std::size_t n = detail::sizeOf(left);
    const std::size_t m = detail::sizeOf(right);
    (void)detail::checkedSum(n, m, List<T>::max_size(), "append");
    if constexpr (detail::consumable<L> && detail::consumable<R> && std::copy_constructible<T>) {
      // One value given as both: its elements are read while it grows, so they must stay.
      if (detail::sameObject(left, right))
        return (*this)(std::forward<L>(left), std::as_const(right));
    }
    return detail::withOwned(std::forward<L>(left), detail::Room{n, m},
                             [&](detail::value_t<L>& w) -> detail::value_t<L> {
                               auto& items = detail::Access::items(w);
                               items.reserveBack(m, items.size());
                               detail::appendWhole<R>(items, right);
                               return std::move(w);
                             });
  }
};
inline constexpr append_fn append{};

/// `sconcat(xs)`: the right fold `x1 <> (x2 <> (... <> xk))`, that is x1's whole sequence followed
/// by those of x2 ... xk, in order, the focus on x1's focused element. O(total length), one
/// allocation; from an rvalue, x1's buffer grows (once, exactly) and the other elements are moved
/// (where their move cannot throw). Strong guarantee, but for an rvalue whose T can only be moved,
/// with a move that throws.
struct sconcat_fn {
  template <class XS>
  requires detail::is_nonempty_of_trevolt<std::remove_cvref_t<XS>> &&
           (detail::consumable<XS> || std::copy_constructible<detail::folded_t<XS>>)
  [[nodiscard]] constexpr auto operator()(XS&& xs) const {
    using Z = std::remove_cvref_t<decltype(xs.first)>;
    using T = detail::element_t<Z>;
    // How xs hands its values on: they are consumed with it, or lent.
    using Given = std::conditional_t<detail::consumable<XS>, Z, const Z&>;
    TREVOLT_EXPECT_VALUE("sconcat", xs.first);
    std::size_t extra = 0;
    for (const Z& z : xs.rest) {
      TREVOLT_EXPECT_VALUE("sconcat", z);
      extra = detail::checkedSum(extra, detail::sizeOf(z), List<T>::max_size(), "sconcat");
    }
    const std::size_t n = detail::sizeOf(xs.first);
    (void)detail::checkedSum(n, extra, List<T>::max_size(), "sconcat");
    return detail::withOwned(static_cast<Given&&>(xs.first), detail::Room{n, extra},
                             [&](Z& w) -> Z {
                               auto& items = detail::Access::items(w);
                               items.reserveBack(extra);
                               detail::appendAllOrNothing(items, [&] {
                                 for (auto& z : xs.rest)
                                   detail::appendWhole<Given>(items, z);
                               });
                               return std::move(w);
                             });
  }
};
inline constexpr sconcat_fn sconcat{};

/// `stimes(n, x)`: x combined with itself n times, `x <> x <> ... <> x`: x's whole sequence n
/// times over, the focus on x's focused element.
///
/// A count below one throws `MultiplierError` before anything else happens. The count's
/// operations are used as the scheme of repeated doubling uses them: the test against zero, then,
/// at each step, evenness first and the comparison with one only for an odd count (halving by
/// `quot`, `pred` before halving an odd count). The result is built in one buffer of its final
/// size by doubling (what is built so far is copied onto its own end): O(n * length(x)) element
/// copies, one allocation. A result longer than `List<T>::max_size()` throws `std::length_error`
/// before allocating: a built-in count of any width is compared as it is, and a count type of the
/// caller's is checked at the first doubling that passes the limit. Strong guarantee; an rvalue x
/// gives its buffer, which grows only where short of room.
/// Laws: `stimes(n, x) == x(n)` for any grouping, `length(stimes(n, x)) == n * length(x)`,
/// `stimes(1, x) == x`.
struct stimes_fn {
  template <Multiplier N, class Z>
  requires TrevoltValue<Z> && std::copy_constructible<detail::element_t<Z>>
  [[nodiscard]] constexpr detail::value_t<Z> operator()(const N& n, Z&& x) const {
    TREVOLT_EXPECT_VALUE("stimes", x);
    using T = detail::element_t<Z>;
    const std::size_t len = detail::sizeOf(x);
    const std::size_t copies = countCopies<T>(n, len);
    const std::size_t total = copies * len;
    return detail::update(std::forward<Z>(x), detail::Room{len, total - len}, [&](auto& w) {
      auto& items = detail::Access::items(w);
      if (copies == 1)
        return;
      items.closeGap();
      items.reserveBack(total - len);
      detail::appendAllOrNothing(items, [&] {
        // The elements are one run, and each step extends it: what is built so far lies at
        // `whole`, and its copy goes right after it.
        const T* const whole = items.runs(0, len).first;
        for (std::size_t built = len; built < total;) {
          const std::size_t more = detail::smaller(built, total - built);
          items.appendCopies(whole, more);
          built += more;
        }
      });
    });
  }

private:
  // The number of copies of x in the result, after the count's checks.
  template <class T, class N>
  static constexpr std::size_t countCopies(const N& n, std::size_t len) {
    const std::size_t fits = List<T>::max_size() / len;
    if constexpr (std::integral<N>) {
      return detail::integerCopies(n, fits);
    } else {
      if (CountTraits<N>::lessEqual(n, CountTraits<N>::fromInteger(0)))
        TREVOLT_THROW(MultiplierError());
      return detail::schemeCopies(n, fits);
    }
  }
};
inline constexpr stimes_fn stimes{};

} // namespace fn
} // namespace v1
} // namespace trevolt
