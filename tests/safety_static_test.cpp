// Compile-time checks: each family is there exactly for the element types with its capability
// (nested values included), the families that need nothing are there for every element type, and
// a run of operations evaluates at compile time, where undefined behaviour would be an error.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <compare>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "support/elements.hpp"

// A named namespace: the hidden friends below are found by lookup in the checks alone, and an
// anonymous one would make Clang call them unneeded.
namespace safety_static {

using trevolt::Trevolt;

struct Nothing {};

struct OnlyEquality {
  int v = 0;
  bool operator==(const OnlyEquality&) const = default;
};

// A less-than and nothing else is no ordering: the library asks for a three-way comparison.
struct OnlyLess {
  int v = 0;
  bool operator==(const OnlyLess&) const = default;
  bool operator<(const OnlyLess& o) const { return v < o.v; }
};

struct Spaceship {
  int v = 0;
  auto operator<=>(const Spaceship&) const = default;
};

// Ordered through the function found beside the type, and through the trait.
struct ByFunction {
  int v = 0;
  bool operator==(const ByFunction&) const = default;
  friend trevolt::Ordering compare(const ByFunction& a, const ByFunction& b) {
    return a.v < b.v    ? trevolt::Ordering::LT
           : a.v == b.v ? trevolt::Ordering::EQ
                        : trevolt::Ordering::GT;
  }
};

struct ByTrait {
  int v = 0;
  bool operator==(const ByTrait&) const = default;
};

// Rendered, but neither equal nor ordered.
struct Rendered {
  int v = 0;
  friend void trevoltShowsPrec(int, const Rendered& x, std::string& out) {
    out += std::to_string(x.v);
  }
};

} // namespace safety_static

template <>
struct trevolt::CompareTraits<safety_static::ByTrait> {
  static constexpr Ordering compare(const safety_static::ByTrait& a,
                                    const safety_static::ByTrait& b) {
    return a.v < b.v ? Ordering::LT : a.v == b.v ? Ordering::EQ : Ordering::GT;
  }
};

namespace safety_static {

using trevolt::Eq;
using trevolt::Ord;
using trevolt::Show;

template <class T>
using Z = Trevolt<T>;
template <class T>
using ZZ = Trevolt<Trevolt<T>>;

// Each family, on a value and on a value of values, exactly when the element has the capability.
static_assert(!Eq<Z<Nothing>> && !Ord<Z<Nothing>> && !Show<Z<Nothing>>);
static_assert(!Eq<ZZ<Nothing>> && !Ord<ZZ<Nothing>> && !Show<ZZ<Nothing>>);
static_assert(Eq<Z<OnlyEquality>> && !Ord<Z<OnlyEquality>> && !Show<Z<OnlyEquality>>);
static_assert(Eq<ZZ<OnlyEquality>> && !Ord<ZZ<OnlyEquality>>);
static_assert(Eq<Z<OnlyLess>> && !Ord<Z<OnlyLess>>);
static_assert(Eq<Z<Spaceship>> && Ord<Z<Spaceship>> && Ord<ZZ<Spaceship>>);
static_assert(Ord<Z<ByFunction>> && Ord<ZZ<ByFunction>>);
static_assert(Ord<Z<ByTrait>> && Ord<ZZ<ByTrait>>);
static_assert(Show<Z<Rendered>> && Show<ZZ<Rendered>> && !Eq<Z<Rendered>> && !Ord<Z<Rendered>>);
static_assert(Eq<Z<int>> && Ord<Z<int>> && Show<Z<int>> && Show<ZZ<std::string>>);
// No rendering for the wide character types.
static_assert(!Show<Z<wchar_t>> && !Show<Z<char32_t>>);

// The operations themselves, not only the concepts: absent where the family is.
template <class T>
constexpr bool hasEquality = requires(const Z<T>& z) {
  z == z;
  z != z;
};
template <class T>
constexpr bool hasOrdering = requires(const Z<T>& z) {
  z < z;
  z >= z;
  z <=> z;
  trevolt::compare(z, z);
  trevolt::max(z, z);
  trevolt::min(z, z);
};
template <class T>
constexpr bool hasRendering = requires(const Z<T>& z, std::string& out) {
  trevolt::show(z);
  trevolt::showsPrec(11, z, "");
  trevolt::showList(std::span<const Z<T>>(&z, 1));
  trevolt::appendShowsPrec(0, z, out);
};
template <class T>
constexpr bool hasHash = requires(const Z<T>& z) { std::hash<Z<T>>{}(z); };

static_assert(!hasEquality<Nothing> && !hasOrdering<Nothing> && !hasRendering<Nothing>);
static_assert(hasEquality<OnlyEquality> && !hasOrdering<OnlyEquality>);
static_assert(!hasOrdering<OnlyLess> && hasOrdering<Spaceship> && hasOrdering<ByFunction>);
static_assert(hasRendering<Rendered> && !hasEquality<Rendered>);
static_assert(hasEquality<int> && hasOrdering<int> && hasRendering<int> && hasHash<int>);
static_assert(!hasHash<Nothing>);

// Mapping, application and combining need nothing of the element type.
template <class T>
constexpr bool hasElementFree = requires(const Z<T>& z, const T& x) {
  trevolt::fmap([](const T&) { return 0; }, z);
  trevolt::fill(x, z);
  trevolt::pure(x);
  trevolt::keepLeft(z, z);
  trevolt::keepRight(z, z);
  trevolt::append(z, z);
  trevolt::stimes(2, z);
  trevolt::sconcat(trevolt::NonEmpty<Z<T>>(z));
  trevolt::next(z);
  trevolt::reverse(z);
  trevolt::duplicate(z);
};
static_assert(hasElementFree<Nothing> && hasElementFree<OnlyEquality> && hasElementFree<int>);

// Application: the left value's elements must take the right value's.
struct AddOne {
  int operator()(int x) const { return x + 1; }
};
template <class F, class X>
constexpr bool canApply = requires(const Z<F>& f, const Z<X>& x) { trevolt::apply(f, x); };
static_assert(canApply<AddOne, int> && !canApply<int, int> && !canApply<AddOne, Nothing>);

// Counts: every integer type but bool; no floating-point type.
static_assert(trevolt::Multiplier<int> && trevolt::Multiplier<unsigned char> &&
              trevolt::Multiplier<long long> && trevolt::Multiplier<char32_t>);
static_assert(!trevolt::Multiplier<bool> && !trevolt::Multiplier<double> &&
              !trevolt::Multiplier<Nothing>);
template <class N>
constexpr bool canRepeat = requires(const N& n, const Z<int>& z) { trevolt::stimes(n, z); };
static_assert(canRepeat<int> && canRepeat<std::size_t> && !canRepeat<bool> && !canRepeat<float>);

// A move-only element: the rvalue forms are there.
template <class T>
constexpr bool canMoveAlong = requires(Z<T> z) {
  trevolt::next(std::move(z));
  trevolt::reverse(std::move(z));
  trevolt::eraseCurrent(std::move(z));
  trevolt::toLast(std::move(z));
};
static_assert(canMoveAlong<std::unique_ptr<int>>);

// A run of operations evaluated by the compiler: any undefined behaviour in it (a read past an
// end, a use of a destroyed element, a leak) would make this a compile error.
constexpr bool runAtCompileTime() {
  using trevolt::List;
  Trevolt<int> z({1, 2}, 3, {4, 5});
  z = trevolt::next(std::move(z));
  z = trevolt::nextMod(trevolt::nextMod(z));
  z = trevolt::previousMod(std::move(z));
  z = trevolt::cons(0, std::move(z));
  z = trevolt::reverse(z);
  z = trevolt::insertBefore(7, std::move(z));
  z = *trevolt::eraseCurrent(std::move(z));
  z = trevolt::append(std::move(z), trevolt::wrap(9));
  z = trevolt::stimes(2, z);
  z = trevolt::fmap([](int x) { return x * 10; }, std::move(z));
  z = *trevolt::moveTo(3, std::move(z));
  z = *trevolt::findNext([](int x) { return x == 90; }, z);
  const List<int> all = trevolt::toList(z);
  const List<int> expected = {50, 40, 30, 20, 10, 0, 90, 50, 40, 30, 20, 10, 0, 90};
  return all == expected && trevolt::getPosition(z) == 6 &&
         trevolt::compare(z, trevolt::toFirst(z)) == trevolt::Ordering::GT;
}
static_assert(runAtCompileTime());

// Elements that own heap memory: a leak or a double destruction would not compile either.
// (Lists of ints: GCC 12 cannot move a std::string into a member at compile time, and the debug
// mode's std::vector is no literal type.)
constexpr bool listsAtCompileTime() {
  using V = trevolt::List<int>;
  Trevolt<V> z({V{1, 2}}, V{3}, {V{4}});
  z = trevolt::append(z, trevolt::reverse(z));
  z = trevolt::fill(V{7, 7}, trevolt::nextMod(std::move(z)));
  z = trevolt::insertAfter(trevolt::_current(z), std::move(z));
  return trevolt::length(z) == 7 && trevolt::_current(z) == V{7, 7} && trevolt::getPosition(z) == 3;
}
static_assert(listsAtCompileTime());

// Elements that can be copied but not assigned: every operation takes them, the value itself is
// assigned, and the whole run is checked by the compiler too.
using trevolt_test::Fixed;
static_assert(!std::is_copy_assignable_v<Fixed> && std::copyable<Trevolt<Fixed>>);
static_assert(canMoveAlong<Fixed> && hasElementFree<Fixed> && hasEquality<Fixed>);

constexpr bool nonAssignableAtCompileTime() {
  using trevolt::List;
  Trevolt<Fixed> z({1, 2}, 3, {4, 5});
  const Trevolt<Fixed> kept = z;
  z = trevolt::insertBefore(Fixed(8), std::move(z));              // {1, 2 | 8 | 3, 4, 5}
  z = trevolt::next(trevolt::next(z));                            // {1, 2, 8, 3 | 4 | 5}
  z = trevolt::insertAfter(Fixed(9), std::move(z));               // {1, 2, 8, 3, 4 | 9 | 5}
  z = *trevolt::eraseCurrent(trevolt::previousMod(std::move(z))); // {1, 2, 8, 3 | 9 | 5}
  z = *trevolt::tail(std::move(z));                               // {2, 8, 3 | 9 | 5}
  const Fixed last = trevolt::last(z);
  z = trevolt::cons(last, std::move(z));   // {5, 2, 8, 3 | 9 | 5}
  z = trevolt::reverse(*trevolt::init(z)); // { | 9 | 3, 8, 2, 5}
  z = *trevolt::findNext([](const Fixed& x) { return x.v == 2; },
                         std::move(z));                        // {9, 3, 8 | 2 | 5}
  z = *trevolt::moveBy(-1, *trevolt::moveTo(4, std::move(z))); // {9, 3, 8 | 2 | 5}
  const Trevolt<Fixed> w = z;
  z = kept; // the value is assigned where its elements cannot be
  auto [b, c, a] = w;
  return trevolt::toList(w) == List<Fixed>{9, 3, 8, 2, 5} && trevolt::getPosition(w) == 3 &&
         b == List<Fixed>{9, 3, 8} && c == Fixed(2) && a == List<Fixed>{5} &&
         trevolt::toList(std::move(z)) == List<Fixed>{1, 2, 3, 4, 5};
}
static_assert(nonAssignableAtCompileTime());

TEST(Static, TheCompileTimeRunsAlsoRunAtRunTime) {
  EXPECT_TRUE(runAtCompileTime());
  EXPECT_TRUE(listsAtCompileTime());
  EXPECT_TRUE(nonAssignableAtCompileTime());
}

} // namespace safety_static
