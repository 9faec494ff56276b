// Equality and ordering: the Eq and Ord families on elements, lists and values.
#include <Data/List/Trevolt/Ord.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Counts every allocation of this program, so a test can show that a comparison makes none.
#include "count_allocations.hpp"

namespace ordtest {

using trevolt::List;
using trevolt::Ordering;
using trevolt::Trevolt;
using trevolt_test::allocations;
using Z = Trevolt<int>;

// ---------------------------------------------------------------------------------------------
// Archetypes
// ---------------------------------------------------------------------------------------------

struct EqOnly {
  int v;
  friend bool operator==(const EqOnly&, const EqOnly&) = default;
};

struct LessOnly {
  int v;
  friend bool operator<(const LessOnly& a, const LessOnly& b) { return a.v < b.v; }
};

// `<=>` without `==`: comparable, but not in the ordering family, which includes equality.
struct SpaceshipOnly {
  int v;
  friend std::strong_ordering operator<=>(const SpaceshipOnly& a, const SpaceshipOnly& b) {
    return a.v <=> b.v;
  }
};

// Only `==` and `<=>`; every other comparison operator is deleted, so using one cannot compile.
struct Trap {
  int v;
  friend bool operator==(const Trap&, const Trap&) = default;
  friend std::strong_ordering operator<=>(const Trap& a, const Trap& b) { return a.v <=> b.v; }
  friend bool operator!=(const Trap&, const Trap&) = delete;
  friend bool operator<(const Trap&, const Trap&) = delete;
  friend bool operator<=(const Trap&, const Trap&) = delete;
  friend bool operator>(const Trap&, const Trap&) = delete;
  friend bool operator>=(const Trap&, const Trap&) = delete;
};

// The same at run time: the operators exist, and throw if anything calls them.
struct Tripwire {
  int v;
  friend bool operator==(const Tripwire&, const Tripwire&) = default;
  friend std::strong_ordering operator<=>(const Tripwire& a, const Tripwire& b) {
    return a.v <=> b.v;
  }
  friend bool operator!=(const Tripwire&, const Tripwire&) { throw std::logic_error("!="); }
  friend bool operator<(const Tripwire&, const Tripwire&) { throw std::logic_error("<"); }
  friend bool operator<=(const Tripwire&, const Tripwire&) { throw std::logic_error("<="); }
  friend bool operator>(const Tripwire&, const Tripwire&) { throw std::logic_error(">"); }
  friend bool operator>=(const Tripwire&, const Tripwire&) { throw std::logic_error(">="); }
};
[[maybe_unused]] const Tripwire& max(const Tripwire&, const Tripwire&) {
  throw std::logic_error("max");
}
[[maybe_unused]] const Tripwire& min(const Tripwire&, const Tripwire&) {
  throw std::logic_error("min");
}

// Ordered through the trait channel, reversed against its `<=>`, which must not be used.
struct ByTrait {
  int v;
  friend bool operator==(const ByTrait&, const ByTrait&) = default;
  friend std::strong_ordering operator<=>(const ByTrait& a, const ByTrait& b) {
    return a.v <=> b.v;
  }
};

// Ordered through a `compare` found by argument-dependent lookup; `==` looks at both fields while
// `compare` looks at the key alone, and `<` disagrees with `compare`.
struct Keyed {
  int key;
  char tag;
  friend bool operator==(const Keyed&, const Keyed&) = default;
  friend bool operator<(const Keyed& a, const Keyed& b) { return a.key > b.key; }
};
[[maybe_unused]] Ordering compare(const Keyed& a, const Keyed& b) {
  return a.key < b.key ? Ordering::LT : a.key == b.key ? Ordering::EQ : Ordering::GT;
}

// Counts the calls of `==` and of the comparison.
struct Counted {
  static inline int equalities = 0;
  static inline int comparisons = 0;
  int v;
  friend bool operator==(const Counted& a, const Counted& b) {
    ++equalities;
    return a.v == b.v;
  }
  friend std::strong_ordering operator<=>(const Counted& a, const Counted& b) {
    ++comparisons;
    return a.v <=> b.v;
  }
  static void reset() { equalities = comparisons = 0; }
};

// Throws from `==` and from the comparison when it meets the value 13, and from a copy once the
// copy budget (when set) runs out.
struct Faulty {
  static inline int copyBudget = -1;
  int v;
  explicit Faulty(int x) : v(x) {}
  Faulty(const Faulty& o) : v(o.v) {
    if (copyBudget == 0)
      throw std::runtime_error("copy");
    if (copyBudget > 0)
      --copyBudget;
  }
  Faulty& operator=(const Faulty&) = default;
  friend bool operator==(const Faulty& a, const Faulty& b) {
    if (a.v == 13 || b.v == 13)
      throw std::runtime_error("equal");
    return a.v == b.v;
  }
  friend std::strong_ordering operator<=>(const Faulty& a, const Faulty& b) {
    if (a.v == 13 || b.v == 13)
      throw std::runtime_error("compare");
    return a.v <=> b.v;
  }
};

// Compared by `v` alone; `tag` tells equal-ranked arguments apart, and a move marks its source.
struct Tracked {
  int v;
  int tag = 0;
  bool movedFrom = false;
  explicit Tracked(int x, int t = 0) : v(x), tag(t) {}
  Tracked(const Tracked&) = default;
  Tracked(Tracked&& o) noexcept : v(o.v), tag(o.tag) { o.movedFrom = true; }
  Tracked& operator=(const Tracked&) = default;
  Tracked& operator=(Tracked&&) = default;
  friend bool operator==(const Tracked& a, const Tracked& b) { return a.v == b.v; }
  friend std::strong_ordering operator<=>(const Tracked& a, const Tracked& b) {
    return a.v <=> b.v;
  }
};

} // namespace ordtest

template <>
struct trevolt::CompareTraits<ordtest::ByTrait> {
  static constexpr trevolt::Ordering compare(const ordtest::ByTrait& a, const ordtest::ByTrait& b) {
    return a.v > b.v    ? trevolt::Ordering::LT
           : a.v == b.v ? trevolt::Ordering::EQ
                        : trevolt::Ordering::GT;
  }
};

namespace ordtest {

// ---------------------------------------------------------------------------------------------
// The families exist exactly where the element type has the capability
// ---------------------------------------------------------------------------------------------

template <class T>
concept relational = requires(const T& a, const T& b) {
  a < b;
  a <= b;
  a > b;
  a >= b;
};

template <class T>
concept usesMaxMin = requires(const T& a) {
  trevolt::max(a, a);
  trevolt::min(a, a);
};

static_assert(trevolt::Eq<int> && trevolt::Ord<int>);
static_assert(trevolt::Ord<std::string> && trevolt::Ord<double>);
static_assert(trevolt::Eq<EqOnly> && !trevolt::Ord<EqOnly>);
static_assert(!trevolt::Eq<LessOnly> && !trevolt::Ord<LessOnly>);
static_assert(!trevolt::Eq<SpaceshipOnly> && !trevolt::Ord<SpaceshipOnly>);
static_assert(trevolt::Ord<Trap> && trevolt::Ord<ByTrait> && trevolt::Ord<Keyed>);

static_assert(trevolt::Eq<Z> && trevolt::Ord<Z>);
static_assert(trevolt::Eq<Trevolt<EqOnly>> && !trevolt::Ord<Trevolt<EqOnly>>);
static_assert(!trevolt::Eq<Trevolt<LessOnly>> && !trevolt::Ord<Trevolt<LessOnly>>);
static_assert(!trevolt::Eq<Trevolt<SpaceshipOnly>> && !trevolt::Ord<Trevolt<SpaceshipOnly>>);
static_assert(trevolt::Ord<Trevolt<Trap>> && trevolt::Ord<Trevolt<Keyed>>);
static_assert(trevolt::Ord<Trevolt<Trevolt<int>>> && !trevolt::Ord<Trevolt<Trevolt<EqOnly>>>);
static_assert(trevolt::Eq<Trevolt<Trevolt<EqOnly>>>);

static_assert(relational<Z> && relational<Trevolt<Trap>> && !relational<Trevolt<EqOnly>>);
static_assert(!relational<Trevolt<LessOnly>>);
static_assert(std::equality_comparable<Z> && !std::equality_comparable<Trevolt<LessOnly>>);
static_assert(std::is_invocable_v<trevolt::compare_fn, const SpaceshipOnly&, const SpaceshipOnly&>);
static_assert(!std::is_invocable_v<trevolt::compare_fn, const LessOnly&, const LessOnly&>);
static_assert(!std::is_invocable_v<trevolt::compare_fn, const EqOnly&, const EqOnly&>);
static_assert(usesMaxMin<Z> && usesMaxMin<Trevolt<Trap>> && !usesMaxMin<Trevolt<EqOnly>>);
static_assert(std::is_same_v<decltype(Z() <=> Z()), std::weak_ordering>);

// max and min give a reference for two lvalues and a value otherwise.
static_assert(
    std::is_same_v<decltype(trevolt::max(std::declval<Z&>(), std::declval<const Z&>())), const Z&>);
static_assert(std::is_same_v<decltype(trevolt::min(std::declval<Z&>(), std::declval<Z>())), Z>);
static_assert(std::is_same_v<decltype(trevolt::max(std::declval<Z>(), std::declval<Z&>())), Z>);

// The walk runs at compile time.
constexpr bool compileTimeOrder() {
  const Z a({1}, 2, {5});
  const Z b({1}, 3, {});
  return trevolt::compare(a, b) == Ordering::LT && a < b && !(a == b) && a != b &&
         &trevolt::max(a, b) == &b && &trevolt::min(a, b) == &a &&
         trevolt::compare(List<int>{1, 2}, List<int>{1, 2, 0}) == Ordering::LT;
}
static_assert(compileTimeOrder());

// ---------------------------------------------------------------------------------------------
// Elements and lists
// ---------------------------------------------------------------------------------------------

TEST(OrdCompare, ElementsThroughEachChannel) {
  EXPECT_EQ(trevolt::compare(1, 2), Ordering::LT);
  EXPECT_EQ(trevolt::compare(2, 2), Ordering::EQ);
  EXPECT_EQ(trevolt::compare(std::string("b"), std::string("a")), Ordering::GT);
  // The trait wins over `<=>`, and an ADL `compare` over `<`.
  EXPECT_EQ(trevolt::compare(ByTrait{1}, ByTrait{2}), Ordering::GT);
  EXPECT_EQ(trevolt::compare(Keyed{1, 'a'}, Keyed{2, 'a'}), Ordering::LT);
  EXPECT_EQ(trevolt::compare(Keyed{1, 'a'}, Keyed{1, 'b'}), Ordering::EQ);
}

TEST(OrdCompare, UnorderedIsGreater) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(trevolt::compare(nan, 1.0), Ordering::GT);
  EXPECT_EQ(trevolt::compare(1.0, nan), Ordering::GT);
  EXPECT_EQ(trevolt::compare(Trevolt<double>({}, nan, {}), Trevolt<double>({}, 0.0, {})),
            Ordering::GT);
  EXPECT_FALSE(Trevolt<double>({}, nan, {}) == Trevolt<double>({}, nan, {}));
}

TEST(OrdCompare, ListsAreLexicographicWithShorterPrefixLess) {
  struct Case {
    List<int> a, b;
    Ordering expected;
  };
  const std::vector<Case> cases = {
      {{}, {}, Ordering::EQ},
      {{}, {0}, Ordering::LT},
      {{0}, {}, Ordering::GT},
      {{1, 2}, {1, 2}, Ordering::EQ},
      {{1, 2}, {1, 2, 0}, Ordering::LT},
      {{1, 3}, {1, 2, 9}, Ordering::GT},
      {{2, 1}, {1, 2}, Ordering::GT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trevolt::compare(c.a, c.b), c.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// Values: the field walk
// ---------------------------------------------------------------------------------------------

TEST(OrdTrevolt, EdgeCases) {
  struct Case {
    Z x, y;
    Ordering expected;
  };
  const std::vector<Case> cases = {
      {Z({}, 1, {}), Z({}, 2, {}), Ordering::LT},
      {Z({1}, 2, {3}), Z({1}, 2, {3}), Ordering::EQ},
      // The same sequence: the focus nearer the front is less.
      {Z({}, 1, {2, 3}), Z({1}, 2, {3}), Ordering::LT},
      {Z({1}, 2, {3}), Z({1, 2}, 3, {}), Ordering::LT},
      {Z({}, 1, {2, 3}), Z({1, 2}, 3, {}), Ordering::LT},
      // An empty `_before` is less, whatever follows.
      {Z({}, 9, {9, 9}), Z({0}, 0, {}), Ordering::LT},
      // Not the order of whole sequences: 1,2 is before 1,3 element by element.
      {Z({1}, 2, {}), Z({}, 1, {3}), Ordering::GT},
      // `_before` is compared from the start of the sequence.
      {Z({1, 2}, 5, {}), Z({2, 1}, 5, {}), Ordering::LT},
      {Z({1}, 2, {9}), Z({1}, 3, {}), Ordering::LT},
      {Z({1}, 2, {3}), Z({1}, 2, {3, 4}), Ordering::LT},
      {Z({1}, 2, {4}), Z({1}, 2, {3, 9}), Ordering::GT},
  };
  for (const Case& c : cases) {
    const Ordering o = trevolt::compare(c.x, c.y);
    EXPECT_EQ(o, c.expected);
    // Every operator is a function of the one outcome, and `==` agrees for a lawful T.
    EXPECT_EQ(c.x == c.y, o == Ordering::EQ);
    EXPECT_EQ(c.x != c.y, o != Ordering::EQ);
    EXPECT_EQ(c.x < c.y, o == Ordering::LT);
    EXPECT_EQ(c.x <= c.y, o != Ordering::GT);
    EXPECT_EQ(c.x > c.y, o == Ordering::GT);
    EXPECT_EQ(c.x >= c.y, o != Ordering::LT);
    EXPECT_EQ(&trevolt::max(c.x, c.y), o == Ordering::GT ? &c.x : &c.y);
    EXPECT_EQ(&trevolt::min(c.x, c.y), o == Ordering::GT ? &c.y : &c.x);
    // Antisymmetry.
    EXPECT_EQ(static_cast<int>(trevolt::compare(c.y, c.x)), -static_cast<int>(o));
  }
}

TEST(OrdTrevolt, EqualityFollowsEqualsAndOrderFollowsCompare) {
  using K = Trevolt<Keyed>;
  const K x({}, Keyed{1, 'p'}, {});
  const K y({}, Keyed{1, 'q'}, {});
  EXPECT_EQ(trevolt::compare(x, y), Ordering::EQ);
  EXPECT_FALSE(x == y);
  EXPECT_TRUE(x != y);
  EXPECT_TRUE(x <= y && x >= y && !(x < y));
  // A tie: max gives the second, min the first.
  EXPECT_EQ(&trevolt::max(x, y), &y);
  EXPECT_EQ(&trevolt::min(x, y), &x);
  // Keyed's `<` says 2 < 1; the value's `<` follows its compare alone.
  EXPECT_TRUE(K({}, Keyed{1, 'a'}, {}) < K({}, Keyed{2, 'a'}, {}));
  EXPECT_TRUE(Trevolt<ByTrait>({}, ByTrait{2}, {}) < Trevolt<ByTrait>({}, ByTrait{1}, {}));
}

TEST(OrdTrevolt, NeverCallsTheElementsOtherOperators) {
  using W = Trevolt<Tripwire>;
  std::vector<W> values;
  for (int i : {3, 1, 2, 1, 0}) {
    values.emplace_back(List<Tripwire>{Tripwire{i % 2}}, Tripwire{i}, List<Tripwire>{Tripwire{i}});
  }
  ASSERT_NO_THROW(std::sort(values.begin(), values.end()));
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_NO_THROW({
    const W& a = values[0];
    const W& b = values[1];
    [[maybe_unused]] const bool r = a < b || a <= b || a > b || a >= b || a != b || a == b;
    [[maybe_unused]] const W& m = trevolt::max(a, b);
    [[maybe_unused]] const W& n = trevolt::min(a, b);
  });
  // Trap deletes the operators, so these compile only because nothing uses them.
  const Trevolt<Trap> t({Trap{1}}, Trap{2}, {});
  EXPECT_TRUE(t <= t && !(t < t) && !(t != t));
  EXPECT_EQ(&trevolt::max(t, t), &t);
}

TEST(OrdTrevolt, WorksAsKeysOfOrderedContainers) {
  std::map<Z, std::string> names;
  names[Z({1, 2}, 3, {})] = "on 3";
  names[Z({}, 1, {2, 3})] = "on 1";
  names[Z({1}, 2, {3})] = "on 2";
  names[Z({1}, 2, {3})] = "on 2 again";
  std::vector<std::string> inOrder;
  for (const auto& [k, v] : names)
    inOrder.push_back(v);
  EXPECT_EQ(inOrder, (std::vector<std::string>{"on 1", "on 2 again", "on 3"}));

  const std::set<Trevolt<std::string>> words = {
      Trevolt<std::string>({}, "b", {}), Trevolt<std::string>({"a"}, "a", {}),
      Trevolt<std::string>({}, "a", {"z"}), Trevolt<std::string>({}, "b", {})};
  EXPECT_EQ(words.size(), 3U);
  EXPECT_EQ(words.begin()->_current, "a");
}

TEST(OrdTrevolt, StopsAtTheFirstDecidingElementAndAllocatesNothing) {
  using C = Trevolt<Counted>;
  const C x({Counted{1}, Counted{2}, Counted{3}}, Counted{5}, {Counted{6}});
  const C y({Counted{1}, Counted{9}, Counted{3}}, Counted{5}, {Counted{6}});
  const C z({Counted{1}, Counted{2}, Counted{3}}, Counted{5}, {Counted{6}, Counted{7}});

  Counted::reset();
  const std::size_t before = allocations;
  EXPECT_EQ(trevolt::compare(x, y), Ordering::LT);
  EXPECT_EQ(Counted::comparisons, 2); // 1 with 1, then 2 with 9 decides
  EXPECT_TRUE(x < y && x <= y && !(x > y) && !(x >= y));
  EXPECT_EQ(Counted::comparisons, 10);
  EXPECT_EQ(Counted::equalities, 0); // ordering never asks `==`

  Counted::reset();
  EXPECT_FALSE(x == y);
  EXPECT_EQ(Counted::equalities, 2);
  EXPECT_TRUE(x != y);
  EXPECT_EQ(Counted::equalities, 4);
  EXPECT_EQ(Counted::comparisons, 0); // equality never asks the comparison

  // A difference in length alone decides equality without an element call; the order walks the
  // common prefix first.
  Counted::reset();
  EXPECT_FALSE(x == z);
  EXPECT_EQ(Counted::equalities, 4); // three of `_before`, `_current`; `_after` by length
  EXPECT_EQ(trevolt::compare(x, z), Ordering::LT);
  EXPECT_EQ(Counted::comparisons, 5);
  [[maybe_unused]] const C& m = trevolt::max(x, z);
  EXPECT_EQ(allocations, before);
}

TEST(OrdTrevolt, MaxAndMinGiveAnArgumentItself) {
  using T = Trevolt<Tracked>;
  const auto make = [](int v) { return T({Tracked{0}}, Tracked{v}, {}); };
  T low = make(1);
  T high = make(2);
  EXPECT_EQ(&trevolt::max(low, high), &high);
  EXPECT_EQ(&trevolt::min(low, high), &low);

  // An rvalue that is chosen is moved from; an lvalue that is chosen is copied.
  T a = make(2);
  const T r = trevolt::max(std::move(a), low);
  EXPECT_EQ(r._current.v, 2);
  EXPECT_TRUE(a._before.empty()); // the list moved
  const T s = trevolt::min(std::move(high), low);
  EXPECT_EQ(s._current.v, 1);
  EXPECT_FALSE(low._current.movedFrom);
  EXPECT_FALSE(high._before.empty()); // not chosen, so left alone

  // Ties: max gives the second, min the first, also by value.
  EXPECT_EQ(trevolt::max(T({}, Tracked{7, 1}, {}), T({}, Tracked{7, 2}, {}))._current.tag, 2);
  EXPECT_EQ(trevolt::min(T({}, Tracked{7, 1}, {}), T({}, Tracked{7, 2}, {}))._current.tag, 1);

  // On elements and lists too.
  EXPECT_EQ(trevolt::max(1, 2), 2);
  EXPECT_EQ(trevolt::min(List<int>{1, 2}, List<int>{1}), (List<int>{1}));
}

TEST(OrdTrevolt, ElementErrorsPassThroughUnchanged) {
  using F = Trevolt<Faulty>;
  const F x({Faulty{1}}, Faulty{13}, {Faulty{2}});
  const F y({Faulty{1}}, Faulty{3}, {Faulty{2}});
  const auto expectMessage = [](auto&& f, const std::string& message) {
    try {
      f();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), message);
    }
  };
  expectMessage([&] { (void)(x == y); }, "equal");
  expectMessage([&] { (void)(x != y); }, "equal");
  expectMessage([&] { (void)trevolt::compare(x, y); }, "compare");
  expectMessage([&] { (void)(x < y); }, "compare");
  expectMessage([&] { (void)trevolt::max(x, y); }, "compare");
  // The chosen one is copied out of an lvalue; a throwing copy passes out too.
  F smaller({}, Faulty{0}, {});
  expectMessage(
      [&] {
        Faulty::copyBudget = 0;
        (void)trevolt::max(y, std::move(smaller));
      },
      "copy");
  Faulty::copyBudget = -1;
  EXPECT_EQ(x._current.v, 13);
  EXPECT_EQ(y._current.v, 3);
  EXPECT_EQ(x._before.size(), 1U);
  EXPECT_EQ(y._after.size(), 1U);
}

TEST(OrdTrevolt, NestedValuesUseTheWalk) {
  using N = Trevolt<Z>;
  const N a({}, Z({1}, 2, {}), {});
  const N b({}, Z({}, 1, {3}), {});
  EXPECT_EQ(trevolt::compare(a, b), Ordering::GT);
  EXPECT_TRUE(b < a && a != b);
}

} // namespace ordtest

// Called unqualified on values of standard types: the operations are objects, so argument-dependent
// lookup never brings in std::max, std::min or anything else of namespace std.
namespace unqualified {
using namespace trevolt;

TEST(OrdUnqualified, StandardElementTypesCompile) {
  const Trevolt<std::string> a({"x"}, "y", {});
  const Trevolt<std::string> b({"x"}, "z", {});
  EXPECT_EQ(compare(a, b), Ordering::LT);
  EXPECT_EQ(&max(a, b), &b);
  EXPECT_EQ(&min(a, b), &a);
  const Trevolt<std::vector<int>> c({}, {1, 2}, {});
  const Trevolt<std::vector<int>> d({}, {1, 3}, {});
  EXPECT_TRUE(c < d && c != d);
  EXPECT_EQ(max(c, d)._current, (std::vector<int>{1, 3}));
}
} // namespace unqualified
