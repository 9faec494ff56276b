// Trevolt as a standard range: the iterator walks `_before`, then `_current`, then `_after`.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Range.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <ranges>
#include <string>
#include <vector>

#include "std_views.hpp"
#include "support/elements.hpp"

namespace {

using trevolt::List;
using trevolt::Trevolt;
using It = trevolt::TrevoltIterator<int>;

// The sized sentinel makes `last - first` a constant-time subtraction. The tests below rely on it
// to turn an iterator into an index.
static_assert(std::random_access_iterator<It>);
static_assert(!std::contiguous_iterator<It>); // an edit leaves a gap: two runs, not one
static_assert(std::sized_sentinel_for<It, It>);
// A true reference rather than a proxy, so `&*it` is the address of the element itself. The
// address comparisons further down depend on this.
static_assert(std::same_as<std::iter_reference_t<It>, const int&>);
static_assert(std::same_as<std::iter_value_t<It>, int>);

// The const and non-const types are checked apart, because a range concept judges exactly the type
// it is given.
static_assert(std::ranges::random_access_range<Trevolt<int>>);
static_assert(std::ranges::random_access_range<const Trevolt<int>>);
static_assert(std::ranges::sized_range<Trevolt<int>>);
// Begin and end share one type, which the classic iterator-pair algorithms used below (std::equal,
// std::accumulate, std::find_if) require.
static_assert(std::ranges::common_range<Trevolt<int>>);
static_assert(std::ranges::random_access_range<Trevolt<std::string>>);
static_assert(std::ranges::viewable_range<Trevolt<int>&>);
// The iterators point into the value, so a temporary's would dangle.
static_assert(!std::ranges::borrowed_range<Trevolt<int>>);
// Since it is no view, piping an lvalue into an adaptor refers to the value instead of copying it.
static_assert(!std::ranges::view<Trevolt<int>>);
// Read-only: a value changes only through operations that return a new one.
static_assert(!std::ranges::output_range<Trevolt<int>&, int>);
static_assert(!std::indirectly_writable<It, int>);
// Nested values are ranges of ranges.
static_assert(std::ranges::random_access_range<std::ranges::range_value_t<Trevolt<Trevolt<int>>>>);

// The iterator works in constant evaluation.
consteval int sumOfSequence() {
  const Trevolt<int> z(List<int>{1, 2}, 3, List<int>{4, 5});
  int total = 0;
  // Each element becomes the next decimal digit, so a wrong order changes the result: 1, 12, 123,
  // 1234, 12345.
  for (int x : z)
    total = total * 10 + x;
  // The size goes above the five digits: 5 * 1000000 + 12345 = 5012345, so one number checks both
  // order and length.
  return total + static_cast<int>(std::ranges::size(z)) * 1000000;
}
static_assert(sumOfSequence() == 5012345);

std::vector<int> walk(const Trevolt<int>& z) {
  std::vector<int> out;
  for (const int& x : z)
    out.push_back(x);
  return out;
}

TEST(Range, RangeForWalksBeforeCurrentAfterInSequenceOrder) {
  struct Case {
    Trevolt<int> z;
    std::vector<int> sequence;
  };
  // The focus alone, each side empty in turn, both sides filled, and equal elements throughout,
  // where only the count can tell a skipped or repeated one.
  const std::vector<Case> cases = {
      {Trevolt<int>({}, 7, {}), {7}},
      {Trevolt<int>({1, 2}, 3, {}), {1, 2, 3}},
      {Trevolt<int>({}, 1, {2, 3}), {1, 2, 3}},
      {Trevolt<int>({1, 2}, 3, {4, 5}), {1, 2, 3, 4, 5}},
      {Trevolt<int>({3, 3}, 3, {3}), {3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(walk(c.z), c.sequence);
    EXPECT_EQ(std::ranges::size(c.z), c.sequence.size());
    // std::distance is signed, so it is compared with std::ssize; the size above is compared with
    // the unsigned size().
    EXPECT_EQ(std::distance(c.z.begin(), c.z.end()), std::ssize(c.sequence));
    const List<int> list = trevolt::toList(c.z);
    // The four-iterator form also fails on different lengths; with three iterators a shorter list
    // would be read past its end.
    EXPECT_TRUE(std::equal(c.z.begin(), c.z.end(), list.begin(), list.end()));
  }
}

TEST(Range, RandomAccessMatchesTheSequenceAtEveryIndex) {
  // The element at index i is 10 + i, across both borders of the focus (indexes 1 to 2 and 2 to
  // 3).
  const Trevolt<int> z({10, 11}, 12, {13, 14, 15});
  const auto first = std::ranges::begin(z);
  const auto last = std::ranges::end(z);
  ASSERT_EQ(last - first, 6);
  for (std::ptrdiff_t i = 0; i < 6; ++i) {
    EXPECT_EQ(first[i], 10 + i);
    EXPECT_EQ(*(first + i), 10 + i);
    EXPECT_EQ(*(i + first), 10 + i);
    // Counts back from the end: i = 0 steps back 6 to the first element, i = 5 steps back 1 to the
    // last.
    EXPECT_EQ(*(last - (6 - i)), 10 + i);
    EXPECT_EQ((first + i) - first, i);
  }
  auto it = last;
  --it;
  EXPECT_EQ(*it, 15);
  // From 15 at index 5, three back is index 2, crossing from the elements after the focus onto the
  // focus.
  it -= 3;
  EXPECT_EQ(*it, 12); // the focused element sits at index getPosition
  EXPECT_EQ(it - first, trevolt::getPosition(z));
  EXPECT_EQ(&*it, &trevolt::_current(z)); // refers into the value, never a copy
  EXPECT_LT(first, it);
  EXPECT_GT(last, it);
  // The postfix forms return the old position: this yields index 2 and leaves `it` at 3, the next
  // line yields 3 and returns it to 2.
  EXPECT_EQ(it++, first + 2);
  EXPECT_EQ(it--, first + 3);
  EXPECT_EQ(it, first + 2);
}

TEST(Range, TheSequenceReadsAsOneOverTheGapOfAnEdit) {
  // The edit leaves a gap in the buffer after 9; each focus then reads the same sequence.
  const Trevolt<int> edited = trevolt::insertAfter(9, Trevolt<int>({1, 2}, 3, {4, 5}));
  const std::vector<int> all{1, 2, 3, 9, 4, 5};
  for (std::size_t pos = 0; pos < all.size(); ++pos) {
    SCOPED_TRACE(pos);
    // The result is dereferenced unchecked, which holds because `pos` stays below the length.
    // `edited` is passed as a const lvalue, so every round starts from the same value.
    const Trevolt<int> z = *trevolt::moveTo(static_cast<trevolt::Count>(pos), edited);
    EXPECT_EQ(walk(z), all);
    EXPECT_EQ(z.size(), all.size());
    const auto first = z.begin();
    for (std::ptrdiff_t i = 0; i < std::ssize(all); ++i) {
      EXPECT_EQ(first[i], all[static_cast<std::size_t>(i)]);
      EXPECT_EQ(z.end() - (first + i), std::ssize(all) - i);
    }
    // Compares addresses, not values: index `pos` has to reach the focused element itself.
    EXPECT_EQ(&first[static_cast<std::ptrdiff_t>(pos)], &trevolt::_current(z));
    std::vector<int> reversed;
#if TREVOLT_TEST_STD_VIEWS
    std::ranges::copy(z | std::views::reverse, std::back_inserter(reversed));
    EXPECT_TRUE(std::ranges::equal(reversed, all | std::views::reverse));
#else
    std::reverse_copy(z.begin(), z.end(), std::back_inserter(reversed));
    EXPECT_TRUE(std::equal(reversed.begin(), reversed.end(), all.rbegin(), all.rend()));
#endif
  }
}

// Copyable but not assignable: still a range of them.
using trevolt_test::Fixed;

TEST(Range, ElementsThatCannotBeAssigned) {
  const Trevolt<Fixed> z({Fixed{1}}, Fixed{2}, {Fixed{3}});
  // Digits again: 1, 12, 123 shows that all three elements are visited in order.
  int total = 0;
  for (const Fixed& x : z)
    total = total * 10 + x.v;
  EXPECT_EQ(total, 123);
  EXPECT_EQ(std::find_if(z.begin(), z.end(), [](const Fixed& x) { return x.v == 3; }) - z.begin(),
            2);
}

TEST(Range, ArrowReachesMembersOfTheElement) {
  const Trevolt<std::string> z({"ab"}, "cde", {"f"});
  auto it = std::ranges::begin(z);
  // The two lengths differ, so the second check fails if the increment did not reach the next
  // element.
  EXPECT_EQ(it->size(), 2U);
  ++it;
  EXPECT_EQ(it->size(), 3U);
}

TEST(Range, RangesAlgorithmsAndViewsWork) {
  const Trevolt<int> z({5, 1}, 4, {2, 3});
#if TREVOLT_TEST_STD_RANGES
  EXPECT_EQ(*std::ranges::max_element(z), 5);
  EXPECT_EQ(*std::ranges::min_element(z), 1);
  EXPECT_EQ(std::ranges::count_if(z, [](int x) { return x % 2 == 0; }), 2);
  // In 5, 1, 4, 2, 3 the value 2 is at index 3, just past the focus.
  EXPECT_EQ(std::ranges::find(z, 2) - std::ranges::begin(z), 3);
  EXPECT_EQ(std::accumulate(std::ranges::begin(z), std::ranges::end(z), 0), 15);

  // Sorting needs writable elements, so it works on a copy.
  std::vector<int> sorted(std::ranges::begin(z), std::ranges::end(z));
  std::ranges::sort(sorted);
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));

  std::vector<int> reversed;
  std::ranges::reverse_copy(z, std::back_inserter(reversed));
  EXPECT_EQ(reversed, (std::vector<int>{3, 2, 4, 1, 5}));
#endif
#if TREVOLT_TEST_STD_VIEWS
  std::vector<int> viewed;
  std::ranges::copy(z | std::views::reverse, std::back_inserter(viewed));
  EXPECT_EQ(viewed, (std::vector<int>{3, 2, 4, 1, 5}));

  // drop(1) leaves 1, 4, 2, 3, squared to 1, 16, 4, 9. The pipeline is lazy and refers to `z`,
  // which must outlive it.
  auto squares = z | std::views::drop(1) | std::views::transform([](int x) { return x * x; });
  EXPECT_TRUE(std::ranges::equal(squares, std::vector<int>{1, 16, 4, 9}));
#endif

  const std::vector<int> fromRange(std::ranges::begin(z), std::ranges::end(z));
  EXPECT_EQ(fromRange, (std::vector<int>{5, 1, 4, 2, 3}));
  const List<int> listFromRange(z); // List's explicit range constructor takes the sequence
  EXPECT_TRUE(
      std::equal(listFromRange.begin(), listFromRange.end(), fromRange.begin(), fromRange.end()));
}

TEST(Range, BinarySearchOnASortedSequenceUsesRandomAccess) {
  // Binary search needs this ascending order. The first element not below 6 is the focus, 7, at
  // index 3, while 9 is found beyond it.
  const Trevolt<int> z({1, 3, 5}, 7, {9, 11});
#if TREVOLT_TEST_STD_RANGES
  EXPECT_TRUE(std::ranges::binary_search(z, 9));
  EXPECT_FALSE(std::ranges::binary_search(z, 8));
  EXPECT_EQ(std::ranges::lower_bound(z, 6) - std::ranges::begin(z), 3);
#else
  EXPECT_TRUE(std::binary_search(z.begin(), z.end(), 9));
  EXPECT_FALSE(std::binary_search(z.begin(), z.end(), 8));
  EXPECT_EQ(std::lower_bound(z.begin(), z.end(), 6) - z.begin(), 3);
#endif
}

TEST(Range, StructuredBindingsGiveTheThreeFields) {
  const Trevolt<int> z({1, 2}, 3, {4});
  // Binding by reference copies nothing, which is why the address of `c` can be compared with that
  // of the focus.
  const auto& [b, c, a] = z;
  EXPECT_EQ(b, (List<int>{1, 2}));
  EXPECT_EQ(c, 3);
  EXPECT_EQ(a, (List<int>{4}));
  EXPECT_EQ(&c, &trevolt::_current(z));
  EXPECT_EQ(&b[1], &*(z.begin() + 1)); // views, into the value

  // The focus moves from 3 to 4, so 3 joins the elements before it and nothing remains after.
  auto [b2, c2, a2] = trevolt::next(z); // by value, from a temporary
  EXPECT_EQ(b2, (List<int>{1, 2, 3}));
  EXPECT_EQ(c2, 4);
  EXPECT_TRUE(a2.empty());
}

TEST(Range, UnqualifiedUseNextToNamespaceStd) {
  using namespace trevolt;
  using namespace std;
  // Much of this test is that it compiles: with both namespaces open, an ambiguous unqualified
  // name would be an error.
  const Trevolt<string> z({"a"}, "b", {"c"});
  string joined;
  for (const string& s : z)
    joined += s;
  EXPECT_EQ(joined, "abc");
  EXPECT_EQ(*begin(z), "a");
  EXPECT_EQ(end(z) - begin(z), 3);
  EXPECT_EQ(ranges::size(z), 3U);

  const Trevolt<vector<int>> zv({{1}}, {2, 3}, {});
#if TREVOLT_TEST_STD_RANGES
  // One step from the beginning is the focus {2, 3}, itself a range of size 2.
  EXPECT_EQ(ranges::size(*ranges::next(ranges::begin(zv))), 2U);
#else
  EXPECT_EQ(ranges::size(*(ranges::begin(zv) + 1)), 2U);
#endif
}

} // namespace
