// Equality and ordering: the Eq and Ord families on elements, lists, views, the standard
// containers and values, also where an edit's gap splits a value's storage in two runs.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Ord.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Counts every allocation of this program, so a test can show that a comparison makes none.
#include "count_allocations.hpp"
#include "support/faulty.hpp"
#include "support/sweep.hpp"

namespace ordtest {

using trevolt::List;
using trevolt::ListView;
using trevolt::Ordering;
using trevolt::Trevolt;
using trevolt_test::allocations;
using Z = Trevolt<int>;

// The value holding `items`, focused at index `focus`, whose buffer holds the gap that an edit
// leaves after index `seam`: a side, and the whole, may then lie in two runs of memory.
template <class T>
Trevolt<T> withSeam(const std::vector<T>& items, std::size_t focus, std::size_t seam) {
  const auto at = [&](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  Trevolt<T> z =
      trevolt::insertBefore(items[seam], Trevolt<T>(List<T>(at(0), at(seam)), items[seam + 1],
                                                    List<T>(at(seam + 2), at(items.size()))));
  return *trevolt::moveTo(static_cast<trevolt::Count>(focus), std::move(z));
}

template <class T>
Trevolt<T> plain(const std::vector<T>& items, std::size_t focus) {
  const auto at = [&](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  return Trevolt<T>(List<T>(at(0), at(focus)), items[focus], List<T>(at(focus + 1), items.end()));
}

// The gap lies inside the sequence: its first and last elements are further apart than its length.
template <class T>
bool wholeInTwoRuns(const Trevolt<T>& z) {
  return &*(z.end() - 1) - &*z.begin() != static_cast<std::ptrdiff_t>(z.size()) - 1;
}

// Every split of `xs` in two runs: the view of the first k elements followed by the rest.
template <class T>
std::vector<ListView<T>> everySplit(const std::vector<T>& xs) {
  std::vector<ListView<T>> views;
  for (std::size_t k = 0; k <= xs.size(); ++k)
    views.emplace_back(std::span(xs).first(k), std::span(xs).subspan(k));
  return views;
}

Ordering fromStd(std::weak_ordering o) {
  return o < 0 ? Ordering::LT : o == 0 ? Ordering::EQ : Ordering::GT;
}

// The order of two vectors by the standard algorithm, the model the lists are held to (libc++ 16's
// std::vector has no <=>).
Ordering lexicographic(const std::vector<int>& a, const std::vector<int>& b) {
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end()))
    return Ordering::LT;
  return a == b ? Ordering::EQ : Ordering::GT;
}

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
struct NoOtherOperators {
  int v;
  friend bool operator==(const NoOtherOperators&, const NoOtherOperators&) = default;
  friend std::strong_ordering operator<=>(const NoOtherOperators& a, const NoOtherOperators& b) {
    return a.v <=> b.v;
  }
  friend bool operator!=(const NoOtherOperators&, const NoOtherOperators&) = delete;
  friend bool operator<(const NoOtherOperators&, const NoOtherOperators&) = delete;
  friend bool operator<=(const NoOtherOperators&, const NoOtherOperators&) = delete;
  friend bool operator>(const NoOtherOperators&, const NoOtherOperators&) = delete;
  friend bool operator>=(const NoOtherOperators&, const NoOtherOperators&) = delete;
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

// Equal by `==`, ordered by an ADL `compare` only: no `<=>`, no `<`.
struct Price {
  int cents;
  friend bool operator==(const Price&, const Price&) = default;
};
[[maybe_unused]] Ordering compare(const Price& a, const Price& b) {
  return a.cents < b.cents ? Ordering::LT : a.cents == b.cents ? Ordering::EQ : Ordering::GT;
}

// A hook and a `<=>` that disagree: the hook orders backwards. The library follows the hook,
// wherever the element sits.
struct Rev {
  int v;
  friend bool operator==(const Rev&, const Rev&) = default;
  friend std::strong_ordering operator<=>(const Rev& a, const Rev& b) { return a.v <=> b.v; }
};
[[maybe_unused]] Ordering compare(const Rev& a, const Rev& b) {
  return a.v > b.v ? Ordering::LT : a.v == b.v ? Ordering::EQ : Ordering::GT;
}

// A name ordered by a trait alone, without case; it has no `<=>` and no `<`. Its `==` is exact, so
// "ab" and "AB" compare EQ and are not equal.
struct Name {
  std::string text;
  friend bool operator==(const Name&, const Name&) = default;
};

// Counts the calls of `==` and of the comparison.
struct CountsComparisons {
  static inline int equalities = 0;
  static inline int comparisons = 0;
  int v;
  friend bool operator==(const CountsComparisons& a, const CountsComparisons& b) {
    ++equalities;
    return a.v == b.v;
  }
  friend std::strong_ordering operator<=>(const CountsComparisons& a, const CountsComparisons& b) {
    ++comparisons;
    return a.v <=> b.v;
  }
  static void reset() { equalities = comparisons = 0; }
};

// Compared by `v` alone; `tag` tells equal-ranked arguments apart, and a move marks its source.
struct MarksMovedFrom {
  int v;
  int tag = 0;
  bool movedFrom = false;
  explicit MarksMovedFrom(int x, int t = 0) : v(x), tag(t) {}
  MarksMovedFrom(const MarksMovedFrom&) = default;
  MarksMovedFrom(MarksMovedFrom&& o) noexcept : v(o.v), tag(o.tag) { o.movedFrom = true; }
  MarksMovedFrom& operator=(const MarksMovedFrom&) = default;
  MarksMovedFrom& operator=(MarksMovedFrom&&) = default;
  friend bool operator==(const MarksMovedFrom& a, const MarksMovedFrom& b) { return a.v == b.v; }
  friend std::strong_ordering operator<=>(const MarksMovedFrom& a, const MarksMovedFrom& b) {
    return a.v <=> b.v;
  }
};

// ---------------------------------------------------------------------------------------------
// Views and standard containers compare as lists do
// ---------------------------------------------------------------------------------------------

// Each pair of lists, each split in two runs in every way: `==` and `compare` of the views are
// those of the lists.
TEST(OrdViews, CompareAsTheirListsWhereverTheSeamIs) {
  const std::vector<std::vector<int>> lists = {
      {}, {0}, {1}, {1, 2}, {1, 2, 0}, {1, 3}, {1, 2, 9}, {2, 1}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}};
  for (const auto& a : lists) {
    for (const auto& b : lists) {
      const List<int> la(a.begin(), a.end());
      const List<int> lb(b.begin(), b.end());
      const Ordering want = trevolt::compare(la, lb);
      ASSERT_EQ(want, lexicographic(a, b));
      for (const ListView<int>& va : everySplit(a)) {
        for (const ListView<int>& vb : everySplit(b)) {
          EXPECT_EQ(trevolt::compare(va, vb), want);
          EXPECT_EQ(va == vb, la == lb);
          EXPECT_EQ(va == lb, la == lb); // a list converts to a view
        }
      }
    }
  }
}

// Long runs of built-in elements take the fast path (whole blocks at a time); a difference is
// found wherever it lies, on either side of either seam.
TEST(OrdViews, LongRunsFindTheFirstDifference) {
  const std::size_t n = 300;
  std::vector<int> base(n);
  for (std::size_t i = 0; i < n; ++i)
    base[i] = static_cast<int>(i % 7);
  for (const std::size_t at : std::vector<std::size_t>{0, 1, 63, 64, 65, 191, 200, 299}) {
    std::vector<int> other = base;
    other[at] += 1;
    for (const std::size_t seamA : std::vector<std::size_t>{0, 1, 64, at, 250, n}) {
      for (const std::size_t seamB : std::vector<std::size_t>{0, 100, at + 1}) {
        const ListView<int> a{std::span(base).first(seamA), std::span(base).subspan(seamA)};
        const ListView<int> b{std::span(other).first(seamB), std::span(other).subspan(seamB)};
        EXPECT_EQ(trevolt::compare(a, b), Ordering::LT) << at << ' ' << seamA << ' ' << seamB;
        EXPECT_EQ(trevolt::compare(b, a), Ordering::GT);
        EXPECT_FALSE(a == b);
        EXPECT_EQ(trevolt::compare(a, ListView<int>(base)), Ordering::EQ);
        EXPECT_TRUE(a == ListView<int>(base));
      }
    }
  }
}

// Price has no `<=>`: vectors, optionals and pairs of it order through its `compare` just as
// lists of it do. Rev's `compare` and `<=>` disagree: inside each of them the hook decides.
TEST(OrdStandardContainers, ReachTheElementsOwnComparison) {
  using PriceList = List<Price>;
  using PriceVector = std::vector<Price>;
  const std::vector<std::pair<std::vector<int>, std::vector<int>>> pairs = {
      {{}, {}}, {{}, {1}}, {{1}, {}}, {{1, 2}, {1, 2}}, {{1, 2}, {1, 3}}, {{2}, {1, 9}}};
  for (const auto& [a, b] : pairs) {
    PriceList la;
    PriceList lb;
    PriceVector va;
    PriceVector vb;
    for (const int x : a) {
      la.push_back(Price{x});
      va.push_back(Price{x});
    }
    for (const int x : b) {
      lb.push_back(Price{x});
      vb.push_back(Price{x});
    }
    const Ordering want = lexicographic(a, b);
    EXPECT_EQ(trevolt::compare(la, lb), want);
    EXPECT_EQ(trevolt::compare(va, vb), want);
    EXPECT_EQ(
        trevolt::compare(Trevolt<PriceVector>({}, va, {vb}), Trevolt<PriceVector>({}, vb, {})),
        want == Ordering::EQ ? Ordering::GT : want);
  }

  using O = std::optional<Price>;
  const struct {
    O a, b;
    Ordering want;
  } optionals[] = {{O(), O(), Ordering::EQ},
                   {O(), O(Price{0}), Ordering::LT},
                   {O(Price{0}), O(), Ordering::GT},
                   {O(Price{1}), O(Price{2}), Ordering::LT},
                   {O(Price{2}), O(Price{2}), Ordering::EQ}};
  for (const auto& c : optionals) {
    EXPECT_EQ(trevolt::compare(c.a, c.b), c.want);
    EXPECT_EQ(trevolt::compare(Trevolt<O>({}, c.a, {}), Trevolt<O>({}, c.b, {})), c.want);
  }

  using P = std::pair<Price, int>;
  EXPECT_EQ(trevolt::compare(P{Price{1}, 9}, P{Price{2}, 0}), Ordering::LT);
  EXPECT_EQ(trevolt::compare(P{Price{2}, 0}, P{Price{2}, 1}), Ordering::LT);
  EXPECT_EQ(trevolt::compare(P{Price{2}, 1}, P{Price{2}, 1}), Ordering::EQ);
  EXPECT_TRUE(Trevolt<P>({}, P{Price{3}, 0}, {}) > Trevolt<P>({}, P{Price{2}, 5}, {}));

  // Rev: the hook orders 2 before 1, its `<=>` 1 before 2. Every container follows the hook.
  const Rev one{1};
  const Rev two{2};
  EXPECT_EQ(trevolt::compare(one, two), Ordering::GT);
  EXPECT_EQ(trevolt::compare(List<Rev>{one}, List<Rev>{two}), Ordering::GT);
  EXPECT_EQ(trevolt::compare(std::vector<Rev>{one}, std::vector<Rev>{two}), Ordering::GT);
  EXPECT_EQ(trevolt::compare(std::optional<Rev>(one), std::optional<Rev>(two)), Ordering::GT);
  EXPECT_EQ(trevolt::compare(std::pair<Rev, int>(one, 0), std::pair<Rev, int>(two, 0)),
            Ordering::GT);
  EXPECT_EQ(trevolt::compare(std::pair<int, Rev>(0, one), std::pair<int, Rev>(0, two)),
            Ordering::GT);
  using VR = Trevolt<std::vector<Rev>>;
  using LR = Trevolt<List<Rev>>;
  EXPECT_EQ(trevolt::compare(VR({}, {one}, {}), VR({}, {two}, {})),
            trevolt::compare(LR({}, {one}, {}), LR({}, {two}, {})));
  EXPECT_TRUE(VR({}, {two}, {}) < VR({}, {one}, {}));
  EXPECT_TRUE(Trevolt<std::optional<Rev>>({}, two, {}) < Trevolt<std::optional<Rev>>({}, one, {}));
  // std::vector<bool> is not contiguous, and still compares as a list of bool.
  EXPECT_EQ(trevolt::compare(std::vector<bool>{true}, std::vector<bool>{true, false}),
            Ordering::LT);
  EXPECT_EQ(trevolt::compare(std::vector<bool>{true}, std::vector<bool>{false, true}),
            Ordering::GT);
}

// ---------------------------------------------------------------------------------------------
// Values split in two runs by an edit's gap
// ---------------------------------------------------------------------------------------------

// Every pair of values over short sequences, each built with the gap after every index: `==` and
// `compare` are those of the fields as plain vectors (the model), whatever the storage.
TEST(OrdTrevolt, ValuesSplitByAGapCompareByTheirFields) {
  const std::vector<std::vector<int>> sequences = {{1, 2}, {1, 3}, {1, 2, 3}, {2, 1, 3}, {1, 2, 4}};
  struct Built {
    Z value;
    std::vector<int> before, after;
    int current;
  };
  std::vector<Built> values;
  bool someSplit = false;
  for (const auto& xs : sequences) {
    for (std::size_t focus = 0; focus < xs.size(); ++focus) {
      const auto at = [&](std::size_t i) { return xs.begin() + static_cast<std::ptrdiff_t>(i); };
      const std::vector<int> before(xs.begin(), at(focus));
      const std::vector<int> after(at(focus + 1), xs.end());
      values.push_back({plain(xs, focus), before, after, xs[focus]});
      for (std::size_t seam = 0; seam + 1 < xs.size(); ++seam) {
        values.push_back({withSeam(xs, focus, seam), before, after, xs[focus]});
        someSplit = someSplit || wholeInTwoRuns(values.back().value);
      }
    }
  }
  ASSERT_TRUE(someSplit);
  const std::size_t start = allocations;
  for (const Built& a : values) {
    for (const Built& b : values) {
      const auto model =
          std::tie(a.before, a.current, a.after) <=> std::tie(b.before, b.current, b.after);
      EXPECT_EQ(trevolt::compare(a.value, b.value), fromStd(model));
      EXPECT_EQ(a.value == b.value, model == 0);
    }
  }
  EXPECT_EQ(allocations, start);
}

} // namespace ordtest

template <>
struct trevolt::CompareTraits<ordtest::ByTrait> {
  static constexpr trevolt::Ordering compare(const ordtest::ByTrait& a, const ordtest::ByTrait& b) {
    return a.v > b.v    ? trevolt::Ordering::LT
           : a.v == b.v ? trevolt::Ordering::EQ
                        : trevolt::Ordering::GT;
  }
};

template <>
struct trevolt::CompareTraits<ordtest::Name> {
  static trevolt::Ordering compare(const ordtest::Name& a, const ordtest::Name& b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < a.text.size() && i < b.text.size(); ++i) {
      if (lower(a.text[i]) != lower(b.text[i]))
        return lower(a.text[i]) < lower(b.text[i]) ? trevolt::Ordering::LT : trevolt::Ordering::GT;
    }
    return trevolt::compare(a.text.size(), b.text.size());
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
static_assert(trevolt::Ord<NoOtherOperators> && trevolt::Ord<ByTrait> && trevolt::Ord<Keyed>);

static_assert(trevolt::Eq<Z> && trevolt::Ord<Z>);
static_assert(trevolt::Eq<Trevolt<EqOnly>> && !trevolt::Ord<Trevolt<EqOnly>>);
static_assert(!trevolt::Eq<Trevolt<LessOnly>> && !trevolt::Ord<Trevolt<LessOnly>>);
static_assert(!trevolt::Eq<Trevolt<SpaceshipOnly>> && !trevolt::Ord<Trevolt<SpaceshipOnly>>);
static_assert(trevolt::Ord<Trevolt<NoOtherOperators>> && trevolt::Ord<Trevolt<Keyed>>);
static_assert(trevolt::Ord<Trevolt<Trevolt<int>>> && !trevolt::Ord<Trevolt<Trevolt<EqOnly>>>);
static_assert(trevolt::Eq<Trevolt<Trevolt<EqOnly>>>);

static_assert(relational<Z> && relational<Trevolt<NoOtherOperators>> &&
              !relational<Trevolt<EqOnly>>);
static_assert(!relational<Trevolt<LessOnly>>);
static_assert(std::equality_comparable<Z> && !std::equality_comparable<Trevolt<LessOnly>>);
static_assert(std::is_invocable_v<trevolt::compare_fn, const SpaceshipOnly&, const SpaceshipOnly&>);
static_assert(!std::is_invocable_v<trevolt::compare_fn, const LessOnly&, const LessOnly&>);
static_assert(!std::is_invocable_v<trevolt::compare_fn, const EqOnly&, const EqOnly&>);
static_assert(usesMaxMin<Z> && usesMaxMin<Trevolt<NoOtherOperators>> &&
              !usesMaxMin<Trevolt<EqOnly>>);
static_assert(std::is_same_v<decltype(Z() <=> Z()), std::weak_ordering>);

// An element's own comparison reaches it inside the standard containers the library renders
// through, as inside a List; without one there is no order.
static_assert(trevolt::Ord<Trevolt<List<Price>>> && trevolt::Ord<Trevolt<ListView<Price>>>);
static_assert(trevolt::Ord<Trevolt<std::vector<Price>>>);
static_assert(trevolt::Ord<Trevolt<std::optional<Price>>>);
static_assert(trevolt::Ord<Trevolt<std::pair<Price, int>>>);
static_assert(trevolt::Ord<Trevolt<std::pair<int, Price>>>);
static_assert(trevolt::Ord<Trevolt<std::vector<std::optional<std::pair<Price, Price>>>>>);
static_assert(!trevolt::Ord<std::vector<EqOnly>> && !trevolt::Ord<std::optional<EqOnly>>);
static_assert(!trevolt::Ord<std::pair<int, EqOnly>> && !trevolt::Ord<ListView<EqOnly>>);
static_assert(trevolt::Eq<ListView<EqOnly>>);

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

// Lists, views (in two runs or one) and values order their elements through one comparison, the
// element's `compare`: so `<` on lists compiles for an element ordered by a trait alone, and where
// the element's `compare` and its `<=>` disagree, lists and views follow `compare` as values do.
// `==` is T's own everywhere.
template <class E>
struct OrderCase {
  std::vector<E> a, b;
  Ordering want;
};

template <class E>
void expectOneOrder(const std::vector<OrderCase<E>>& cases) {
  for (const OrderCase<E>& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.size() << " vs " << c.b.size() << " elements");
    const bool equal = c.a == c.b;
    const List<E> la(c.a.begin(), c.a.end());
    const List<E> lb(c.b.begin(), c.b.end());
    EXPECT_EQ(fromStd(la <=> lb), c.want);
    EXPECT_EQ(la < lb, c.want == Ordering::LT);
    EXPECT_EQ(la >= lb, c.want != Ordering::LT);
    EXPECT_EQ(trevolt::compare(la, lb), c.want);
    EXPECT_EQ(la == lb, equal);
    for (const ListView<E>& va : everySplit(c.a)) {
      EXPECT_EQ(fromStd(va <=> lb), c.want);
      for (const ListView<E>& vb : everySplit(c.b)) {
        EXPECT_EQ(fromStd(va <=> vb), c.want);
        EXPECT_EQ(trevolt::compare(va, vb), c.want);
        EXPECT_EQ(va == vb, equal);
      }
    }
    // Values focused at their first element: the field walk is the walk of the whole sequences.
    if (!c.a.empty() && !c.b.empty()) {
      EXPECT_EQ(fromStd(plain(c.a, 0) <=> plain(c.b, 0)), c.want);
      EXPECT_EQ(plain(c.a, 0) == plain(c.b, 0), equal);
    }
    // A list inside a value orders as the list itself.
    using V = Trevolt<List<E>>;
    EXPECT_EQ(fromStd(V({}, la, {}) <=> V({}, lb, {})), c.want);
  }
}

TEST(OrdLists, OrderAsValuesDoForEveryElementType) {
  const auto names = [](std::initializer_list<const char*> xs) {
    std::vector<Name> out;
    for (const char* x : xs)
      out.push_back(Name{x});
    return out;
  };
  expectOneOrder<Name>({
      {names({"a"}), names({"B"}), Ordering::LT}, // 'a' > 'B' by the bytes
      {names({"Zed", "b"}), names({"zed", "A"}), Ordering::GT},
      {names({"ab", "c"}), names({"AB", "C"}), Ordering::EQ}, // EQ, yet not `==`
      {names({"ab", "c"}), names({"ab", "c"}), Ordering::EQ},
      {names({"x"}), names({"X", "a"}), Ordering::LT}, // a proper prefix
      {names({}), names({"a"}), Ordering::LT},
  });
  // The hook (Rev) or the trait (ByTrait) orders backwards against `<=>`.
  const auto revs = [](std::initializer_list<int> xs) {
    std::vector<Rev> out;
    for (const int x : xs)
      out.push_back(Rev{x});
    return out;
  };
  expectOneOrder<Rev>({
      {revs({1}), revs({2}), Ordering::GT},
      {revs({3, 1}), revs({3, 2}), Ordering::GT},
      {revs({2, 1}), revs({2}), Ordering::GT},
      {revs({5, 9}), revs({5, 9}), Ordering::EQ},
  });
  expectOneOrder<ByTrait>({
      {{ByTrait{1}}, {ByTrait{2}}, Ordering::GT},
      {{ByTrait{2}, ByTrait{7}}, {ByTrait{1}}, Ordering::LT},
      {{ByTrait{4}}, {ByTrait{4}, ByTrait{0}}, Ordering::LT},
  });
}

// The walk is called once per pair up to the deciding one, for lists and views as for values.
TEST(OrdLists, StopAtTheFirstDecidingElement) {
  const List<CountsComparisons> a{{1}, {2}, {3}, {4}};
  const List<CountsComparisons> b{{1}, {2}, {0}, {9}};
  CountsComparisons::reset();
  EXPECT_TRUE(a > b);
  EXPECT_EQ(CountsComparisons::comparisons, 3);
  CountsComparisons::reset();
  EXPECT_TRUE(ListView<CountsComparisons>(a) > b);
  EXPECT_EQ(CountsComparisons::comparisons, 3);
  CountsComparisons::reset();
  EXPECT_FALSE(a == b);
  EXPECT_EQ(CountsComparisons::equalities, 3);
  CountsComparisons::reset();
  EXPECT_FALSE(a == List<CountsComparisons>{{1}});
  EXPECT_EQ(CountsComparisons::equalities, 0); // lengths differ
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
  // NoOtherOperators deletes the operators, so these compile only because nothing uses them.
  const Trevolt<NoOtherOperators> t({NoOtherOperators{1}}, NoOtherOperators{2}, {});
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
  EXPECT_EQ(trevolt::_current(*words.begin()), "a");
}

TEST(OrdTrevolt, StopsAtTheFirstDecidingElementAndAllocatesNothing) {
  using C = Trevolt<CountsComparisons>;
  const C x({CountsComparisons{1}, CountsComparisons{2}, CountsComparisons{3}},
            CountsComparisons{5}, {CountsComparisons{6}});
  const C y({CountsComparisons{1}, CountsComparisons{9}, CountsComparisons{3}},
            CountsComparisons{5}, {CountsComparisons{6}});
  const C z({CountsComparisons{1}, CountsComparisons{2}, CountsComparisons{3}},
            CountsComparisons{5}, {CountsComparisons{6}, CountsComparisons{7}});
  const C w({CountsComparisons{1}, CountsComparisons{2}}, CountsComparisons{3},
            {CountsComparisons{5}, CountsComparisons{6}});

  CountsComparisons::reset();
  const std::size_t before = allocations;
  EXPECT_EQ(trevolt::compare(x, y), Ordering::LT);
  EXPECT_EQ(CountsComparisons::comparisons, 2); // 1 with 1, then 2 with 9 decides
  EXPECT_TRUE(x < y && x <= y && !(x > y) && !(x >= y));
  EXPECT_EQ(CountsComparisons::comparisons, 10);
  EXPECT_EQ(CountsComparisons::equalities, 0); // ordering never asks `==`

  CountsComparisons::reset();
  EXPECT_FALSE(x == y);
  EXPECT_EQ(CountsComparisons::equalities, 2);
  EXPECT_TRUE(x != y);
  EXPECT_EQ(CountsComparisons::equalities, 4);
  EXPECT_EQ(CountsComparisons::comparisons, 0); // equality never asks the comparison

  // A difference in the length of a field alone decides equality without an element call; the
  // order walks the common prefix first.
  CountsComparisons::reset();
  EXPECT_FALSE(x == z);
  EXPECT_EQ(CountsComparisons::equalities, 0); // `_after` by length, before any element
  EXPECT_FALSE(x == w);
  EXPECT_EQ(CountsComparisons::equalities, 0); // `_before` by length
  EXPECT_EQ(trevolt::compare(x, z), Ordering::LT);
  EXPECT_EQ(CountsComparisons::comparisons, 5);
  [[maybe_unused]] const C& m = trevolt::max(x, z);
  EXPECT_EQ(allocations, before);
}

TEST(OrdTrevolt, MaxAndMinGiveAnArgumentItself) {
  using T = Trevolt<MarksMovedFrom>;
  const auto make = [](int v) { return T({MarksMovedFrom{0}}, MarksMovedFrom{v}, {}); };
  T low = make(1);
  T high = make(2);
  EXPECT_EQ(&trevolt::max(low, high), &high);
  EXPECT_EQ(&trevolt::min(low, high), &low);

  // An rvalue that is chosen is moved from (its buffer taken, nothing allocated); an lvalue that
  // is chosen is copied.
  T a = make(2);
  const std::size_t before = allocations;
  const T r = trevolt::max(std::move(a), low);
  EXPECT_EQ(allocations, before);
  EXPECT_EQ(trevolt::_current(r).v, 2);
  const T s = trevolt::min(std::move(high), low);
  EXPECT_EQ(allocations, before + 1);
  EXPECT_EQ(trevolt::_current(s).v, 1);
  EXPECT_FALSE(trevolt::_current(low).movedFrom);
  EXPECT_EQ(trevolt::_before(high).size(), 1U); // not chosen, so left alone
  EXPECT_EQ(trevolt::_current(high).v, 2);

  // Ties: max gives the second, min the first, also by value.
  EXPECT_EQ(trevolt::_current(
                trevolt::max(T({}, MarksMovedFrom{7, 1}, {}), T({}, MarksMovedFrom{7, 2}, {})))
                .tag,
            2);
  EXPECT_EQ(trevolt::_current(
                trevolt::min(T({}, MarksMovedFrom{7, 1}, {}), T({}, MarksMovedFrom{7, 2}, {})))
                .tag,
            1);

  // On elements and lists too.
  EXPECT_EQ(trevolt::max(1, 2), 2);
  EXPECT_EQ(trevolt::min(List<int>{1, 2}, List<int>{1}), (List<int>{1}));
}

// Each comparison of elements fails in turn (the sweep checks that the error comes out as it was
// raised), and the values compared are left as they were.
TEST(OrdTrevolt, ElementErrorsPassThroughUnchanged) {
  using trevolt_test::Fault;
  using trevolt_test::faultBit;
  using E = trevolt_test::FaultyNothrowMove;
  using F = Trevolt<E>;
  const F x({1}, 13, {2});
  const F y({1}, 3, {2});
  const auto values = [](const F& z) {
    std::vector<int> out;
    for (const E& e : z)
      out.push_back(e.value);
    return out;
  };
  const std::pair<const char*, std::function<void()>> comparisons[] = {
      {"==", [&] { (void)(x == y); }},
      {"!=", [&] { (void)(x != y); }},
      {"compare", [&] { (void)trevolt::compare(x, y); }},
      {"<", [&] { (void)(x < y); }},
      {"max", [&] { (void)trevolt::max(x, y); }},
  };
  for (const auto& [name, run] : comparisons) {
    SCOPED_TRACE(name);
    EXPECT_GT(trevolt_test::sweep(
                  faultBit(Fault::Compare), run, [] {},
                  [&] {
                    EXPECT_EQ(values(x), (std::vector{1, 13, 2}));
                    EXPECT_EQ(values(y), (std::vector{1, 3, 2}));
                  }),
              0);
  }
  // The chosen one is copied out of an lvalue; a throwing copy passes out too, before the rvalue
  // is touched.
  EXPECT_GT(trevolt_test::sweep(faultBit(Fault::Copy),
                                [&](int nth) {
                                  F smaller({}, 0, {});
                                  return trevolt_test::attemptOnce(
                                      faultBit(Fault::Copy), nth,
                                      [&] { return trevolt::max(y, std::move(smaller)); },
                                      [](const F&) {},
                                      [&] { EXPECT_EQ(values(smaller), (std::vector{0})); });
                                }),
            0);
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
  EXPECT_EQ(_current(max(c, d)), (std::vector<int>{1, 3}));
}
} // namespace unqualified
