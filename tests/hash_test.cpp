// std::hash for List, ListView and Trevolt: agrees with equality of the fields, tells the focus
// apart, and does not depend on where an edit's gap splits the storage.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using trevolt::List;
using trevolt::ListView;
using trevolt::Trevolt;

struct NoHash {
  int v;
};

static_assert(trevolt::Hashable<Trevolt<int>>);
static_assert(trevolt::Hashable<Trevolt<std::string>>);
static_assert(trevolt::Hashable<Trevolt<Trevolt<int>>>); // nested values hash too
static_assert(trevolt::Hashable<List<int>>);
static_assert(!trevolt::Hashable<NoHash>);
static_assert(!trevolt::Hashable<Trevolt<NoHash>>);
static_assert(!trevolt::Hashable<List<NoHash>>);
static_assert(trevolt::Hashable<ListView<int>> && !trevolt::Hashable<ListView<NoHash>>);
static_assert(!trevolt::Hashable<Trevolt<std::vector<int>>>); // std::vector<int> has no hash
// A disabled std::hash, as the standard asks for a type without one.
static_assert(!std::is_default_constructible_v<std::hash<Trevolt<NoHash>>>);

template <class T>
std::size_t hashOf(const T& x) {
  return std::hash<T>{}(x);
}

TEST(Hash, AgreesWithEquality) {
  // Every pair from a table that holds equal values built in different ways.
  const std::vector<Trevolt<int>> values = {
      Trevolt<int>({1, 2}, 3, {}),
      trevolt::next(Trevolt<int>({1}, 2, {3})),
      Trevolt<int>({}, 1, {2, 3}),
      trevolt::nextMod(Trevolt<int>({1, 2}, 3, {})),
      trevolt::wrap(1),
      trevolt::fromNonEmpty(trevolt::NonEmpty<int>(1)),
      Trevolt<int>({1}, 1, {}),
  };
  int equalPairs = 0;
  for (const auto& a : values)
    for (const auto& b : values)
      if (a == b) {
        ++equalPairs;
        EXPECT_EQ(hashOf(a), hashOf(b)) << trevolt::show(a);
      }
  EXPECT_GT(equalPairs, static_cast<int>(values.size())); // the table has real ties
}

TEST(Hash, EqualFieldsGiveEqualHashes) {
  const Trevolt<std::string> a({"x", "y"}, "z", {"w"});
  const Trevolt<std::string> b(List<std::string>{"x", "y"}, std::string("z"),
                               List<std::string>{"w"});
  EXPECT_EQ(hashOf(a), hashOf(b));
  EXPECT_EQ(hashOf(a), hashOf(Trevolt<std::string>(a)));
  // Moving the focus away and back gives equal fields, and so the hash it started with.
  EXPECT_EQ(hashOf(trevolt::previous(trevolt::next(a))), hashOf(a));
}

TEST(Hash, SameSequenceWithTheFocusElsewhereHashesApart) {
  // Every focus position over one sequence: all hashes distinct.
  Trevolt<int> z({}, 1, {2, 3, 4, 5, 6});
  std::set<std::size_t> seen;
  for (int i = 0; i < 6; ++i) {
    seen.insert(hashOf(z));
    z = trevolt::next(z);
  }
  EXPECT_EQ(seen.size(), 6U);
  // The same with repeated elements, where only the position tells the values apart.
  EXPECT_NE(hashOf(Trevolt<int>({7}, 7, {})), hashOf(Trevolt<int>({}, 7, {7})));
}

TEST(Hash, DifferentSequencesHashApart) {
  const std::vector<Trevolt<int>> values = {
      Trevolt<int>({}, 0, {}),     Trevolt<int>({}, 1, {}),         Trevolt<int>({}, 1, {2}),
      Trevolt<int>({}, 2, {1}),    Trevolt<int>({}, 1, {2, 0}),     Trevolt<int>({1}, 2, {3}),
      Trevolt<int>({1}, 3, {2}),   Trevolt<int>({2}, 1, {3}),       Trevolt<int>({0}, 0, {0}),
      Trevolt<int>({0, 0}, 0, {}), Trevolt<int>({1, 2}, 3, {4, 5}),
  };
  std::set<std::size_t> seen;
  for (const auto& z : values)
    seen.insert(hashOf(z));
  EXPECT_EQ(seen.size(), values.size());
}

TEST(Hash, ListHashFollowsOrderAndLength) {
  EXPECT_EQ(hashOf(List<int>{1, 2, 3}), hashOf(List<int>{1, 2, 3}));
  EXPECT_NE(hashOf(List<int>{1, 2}), hashOf(List<int>{2, 1}));
  EXPECT_NE(hashOf(List<int>{}), hashOf(List<int>{0}));
  EXPECT_NE(hashOf(List<int>{0}), hashOf(List<int>{0, 0}));
}

TEST(Hash, AViewHashesAsItsListWhereverItsSeamIs) {
  const std::vector<int> xs = {4, 8, 15, 16, 23, 42};
  const std::size_t want = hashOf(List<int>(xs.begin(), xs.end()));
  for (std::size_t k = 0; k <= xs.size(); ++k)
    EXPECT_EQ(hashOf(ListView<int>(std::span(xs).first(k), std::span(xs).subspan(k))), want) << k;
  EXPECT_EQ(hashOf(ListView<int>()), hashOf(List<int>{}));
}

// Edits leave a gap in the buffer, which may split a side: the hash is that of the fields.
TEST(Hash, ValuesSplitByAGapHashAsTheirFields) {
  const std::vector<int> sequence = {1, 2, 3, 0, 4, 5, 6, 7};
  int splitSides = 0;
  for (std::size_t focus = 0; focus < sequence.size(); ++focus) {
    const auto at = [&](std::size_t i) {
      return sequence.begin() + static_cast<std::ptrdiff_t>(i);
    };
    const Trevolt<int> plain(List<int>(sequence.begin(), at(focus)), sequence[focus],
                             List<int>(at(focus + 1), sequence.end()));
    // Rvalues all the way, so the gap of the insertion stays where it was made.
    const Trevolt<int> split =
        *trevolt::moveTo(static_cast<trevolt::Count>(focus),
                         trevolt::insertBefore(0, Trevolt<int>({1, 2, 3}, 4, {5, 6, 7})));
    ASSERT_EQ(split, plain);
    EXPECT_EQ(hashOf(split), hashOf(plain)) << focus;
    EXPECT_EQ(hashOf(trevolt::_before(split)), hashOf(trevolt::_before(plain)));
    EXPECT_EQ(hashOf(trevolt::_after(split)), hashOf(trevolt::_after(plain)));
    splitSides += static_cast<int>(!trevolt::_before(split).segments().second.empty() ||
                                   !trevolt::_after(split).segments().second.empty());
  }
  EXPECT_GT(splitSides, 0);
}

TEST(Hash, ValuesWorkAsKeysOfUnorderedContainers) {
  std::unordered_set<Trevolt<int>> set;
  Trevolt<int> z({}, 1, {2, 3});
  for (int i = 0; i < 7; ++i) { // nextMod goes round: only three distinct values
    set.insert(z);
    z = trevolt::nextMod(z);
  }
  EXPECT_EQ(set.size(), 3U);
  EXPECT_EQ(set.count(Trevolt<int>({1}, 2, {3})), 1U);
  EXPECT_EQ(set.count(Trevolt<int>({}, 2, {1, 3})), 0U);

  std::unordered_map<List<std::string>, int> byList;
  byList[List<std::string>{"a", "b"}] = 1;
  byList[List<std::string>{"b", "a"}] = 2;
  EXPECT_EQ(byList.size(), 2U);
  EXPECT_EQ(byList.at(List<std::string>{"a", "b"}), 1);
}

} // namespace
