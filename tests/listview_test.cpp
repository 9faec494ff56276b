// trevolt::ListView: the read-only view a value gives of its sides, over at most two runs of its
// buffer; a random-access range that compares as a list does.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/ListView.hpp>
#include <Data/List/Trevolt/Moves.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <limits>
#include <ranges>
#include <span>
#include <string>
#include <vector>

#include "std_views.hpp"

namespace {

using trevolt::List;
using trevolt::ListView;
using trevolt::Trevolt;
using It = ListView<int>::iterator;
using V = std::vector<int>;

static_assert(std::random_access_iterator<It>);
static_assert(!std::contiguous_iterator<It>); // two runs, not one
static_assert(std::sized_sentinel_for<It, It>);
static_assert(std::same_as<std::iter_reference_t<It>, const int&>);
static_assert(std::same_as<std::iter_value_t<It>, int>);
static_assert(!std::indirectly_writable<It, int>);
static_assert(std::default_initializable<It>);

static_assert(std::ranges::random_access_range<ListView<int>>);
static_assert(std::ranges::sized_range<ListView<int>>);
static_assert(std::ranges::common_range<ListView<int>>);
static_assert(std::ranges::view<ListView<int>>);
static_assert(std::ranges::borrowed_range<ListView<int>>);
static_assert(std::ranges::viewable_range<ListView<int>>);
static_assert(!std::ranges::output_range<ListView<int>, int>);
static_assert(std::is_nothrow_copy_constructible_v<ListView<std::string>>);

// A list, a vector or a span converts to a view implicitly; a temporary container does not, in
// any form of initialization, as the view would outlive its elements.
static_assert(std::is_convertible_v<const List<int>&, ListView<int>>);
static_assert(std::is_convertible_v<List<int>&, ListView<int>>);
static_assert(std::is_convertible_v<const std::vector<int>&, ListView<int>>);
static_assert(std::is_convertible_v<std::span<const int>, ListView<int>>);
static_assert(std::is_convertible_v<std::span<int>, ListView<int>>);
static_assert(!std::is_convertible_v<List<int>, ListView<int>>);
static_assert(!std::is_convertible_v<std::vector<int>, ListView<int>>);
static_assert(!std::is_convertible_v<const List<long>&, ListView<int>>);
static_assert(!std::constructible_from<ListView<int>, List<int>>);
static_assert(!std::constructible_from<ListView<int>, std::vector<int>>);
static_assert(std::same_as<decltype(ListView(std::declval<const List<int>&>())), ListView<int>>);
static_assert(std::same_as<decltype(ListView(std::declval<std::span<int>>())), ListView<int>>);
static_assert(
    std::same_as<decltype(ListView(std::declval<std::span<const int, 2>>())), ListView<int>>);

// Equality needs T's `==` only; order needs a comparison too, and is a weak ordering whatever
// T's `<=>` gives, as for a value: it goes through the element's `compare`.
struct OnlyEquality {
  int v = 0;
  bool operator==(const OnlyEquality&) const = default;
};
static_assert(std::equality_comparable<ListView<OnlyEquality>>);
static_assert(!std::three_way_comparable<ListView<OnlyEquality>>);
static_assert(std::same_as<std::compare_three_way_result_t<ListView<int>>, std::weak_ordering>);
static_assert(std::same_as<std::compare_three_way_result_t<ListView<double>>, std::weak_ordering>);
static_assert(std::same_as<std::compare_three_way_result_t<List<int>>, std::weak_ordering>);

// {1, 2, 3, 9 | 4 | 5, 6}, where 9 went in by an edit: the buffer holds 1, 2, 3, 9, a gap, then
// 4, 5, 6. With the focus moved to the end, _before straddles the gap.
Trevolt<int> splitValue() {
  Trevolt<int> z = trevolt::insertAfter(9, Trevolt<int>({1, 2}, 3, {4, 5, 6}));
  return trevolt::toLast(std::move(z));
}

TEST(ListView, ASideThatStraddlesTheGapIsTwoRunsReadAsOne) {
  const Trevolt<int> z = splitValue();
  const ListView<int> v = trevolt::_before(z);
  const auto [a, b] = v.segments();
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty()) << "the edit's gap should split this side in two";
  EXPECT_EQ(a.size() + b.size(), v.size());
  EXPECT_NE(a.data() + a.size(), b.data()) << "the runs are apart";

  const V expected{1, 2, 3, 9, 4, 5};
  ASSERT_EQ(v.size(), expected.size());
  EXPECT_FALSE(v.empty());
  EXPECT_EQ(V(v.begin(), v.end()), expected);
  EXPECT_EQ(v.front(), 1);
  EXPECT_EQ(v.back(), 5);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(v[i], expected[i]);
    // Each element is read in place, in the run it lies in.
    EXPECT_EQ(&v[i], i < a.size() ? &a[i] : &b[i - a.size()]);
  }
  // Jumps across the boundary cost what steps cost, in both directions.
  const It first = v.begin();
  const It last = v.end();
  EXPECT_EQ(last - first, std::ssize(expected));
  for (std::ptrdiff_t i = 0; i <= std::ssize(expected); ++i) {
    for (std::ptrdiff_t j = 0; j <= std::ssize(expected); ++j) {
      EXPECT_EQ((first + j) - (first + i), j - i);
      EXPECT_EQ((first + i) < (first + j), i < j);
      EXPECT_EQ((first + i) <=> (first + j), i <=> j);
    }
    if (i < std::ssize(expected)) {
      EXPECT_EQ(first[i], expected[static_cast<std::size_t>(i)]);
      EXPECT_EQ(*(last - (std::ssize(expected) - i)), expected[static_cast<std::size_t>(i)]);
    }
  }
  It it = first + 2;
  EXPECT_EQ(*it++, 3);
  EXPECT_EQ(*it, 9);
  EXPECT_EQ(*++it, 4); // over the gap
  EXPECT_EQ(*--it, 9); // and back
  EXPECT_EQ(*it--, 9);
  EXPECT_EQ(*it, 3);
  it += 2;
  EXPECT_EQ(*it, 4);
  it -= 1;
  EXPECT_EQ(*it, 9);
  EXPECT_EQ(*(2 + it), 5);

  // The standard algorithms and views see one sequence.
  V reversed;
#if TREVOLT_TEST_STD_RANGES
  std::ranges::reverse_copy(v, std::back_inserter(reversed));
  EXPECT_EQ(reversed, (V{5, 4, 9, 3, 2, 1}));
  EXPECT_EQ(*std::ranges::max_element(v), 9);
  EXPECT_EQ(std::ranges::find(v, 4) - v.begin(), 4);
#else
  std::reverse_copy(v.begin(), v.end(), std::back_inserter(reversed));
  EXPECT_EQ(reversed, (V{5, 4, 9, 3, 2, 1}));
  EXPECT_EQ(*std::max_element(v.begin(), v.end()), 9);
#endif
#if TREVOLT_TEST_STD_VIEWS
  reversed.clear();
  std::ranges::copy(v | std::views::reverse, std::back_inserter(reversed));
  EXPECT_EQ(reversed, (V{5, 4, 9, 3, 2, 1}));
  EXPECT_TRUE(std::ranges::equal(v | std::views::drop(2) | std::views::take(3), V{3, 9, 4}));
#endif
  EXPECT_EQ(std::ranges::size(v), 6U);
  EXPECT_EQ(v.to_list(), (List<int>{1, 2, 3, 9, 4, 5}));
  EXPECT_EQ(v.to_list().capacity(), 6U);
}

TEST(ListView, EverySideOfEveryFocusOverTheGap) {
  // The gap after the third element; each focus position gives a different split of the sides.
  const Trevolt<int> z = trevolt::insertBefore(9, Trevolt<int>({1, 2}, 3, {4, 5}));
  const V all{1, 2, 9, 3, 4, 5};
  for (std::size_t pos = 0; pos < all.size(); ++pos) {
    SCOPED_TRACE(pos);
    const Trevolt<int> at = *trevolt::moveTo(static_cast<trevolt::Count>(pos), z);
    const ListView<int> before = trevolt::_before(at);
    const ListView<int> after = trevolt::_after(at);
    const auto split = all.begin() + static_cast<std::ptrdiff_t>(pos);
    EXPECT_EQ(V(before.begin(), before.end()), V(all.begin(), split));
    EXPECT_EQ(V(after.begin(), after.end()), V(split + 1, all.end()));
    for (const ListView<int>& side : {before, after}) {
      const auto [a, b] = side.segments();
      EXPECT_EQ(a.size() + b.size(), side.size());
      EXPECT_TRUE(b.empty() || !a.empty()) << "a one-run view has its run first";
    }
  }
}

TEST(ListView, ComparesAsAListDoes) {
  const List<int> twelve{1, 2};
  const std::vector<int> digits{1, 2, 3};
  struct Case {
    ListView<int> a;
    ListView<int> b;
    std::weak_ordering order;
  };
  const Trevolt<int> z = splitValue(); // _before is {1, 2, 3, 9, 4, 5}, in two runs
  const Trevolt<int> copy = z;         // a copy holds its elements in one run
  const List<int> same{1, 2, 3, 9, 4, 5};
  const List<int> greater{1, 2, 3, 9, 5};
  const Case cases[] = {
      {ListView<int>(), ListView<int>(), std::weak_ordering::equivalent},
      {ListView<int>(), twelve, std::weak_ordering::less},
      {twelve, digits, std::weak_ordering::less}, // a prefix comes first
      {digits, twelve, std::weak_ordering::greater},
      {digits, digits, std::weak_ordering::equivalent},
      {trevolt::_before(z), same, std::weak_ordering::equivalent}, // two runs against one
      {trevolt::_before(z), greater, std::weak_ordering::less},
      {trevolt::_before(z), twelve, std::weak_ordering::greater},
      {trevolt::_before(z), trevolt::_before(copy), std::weak_ordering::equivalent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.a) + " vs " + testing::PrintToString(c.b));
    EXPECT_EQ(c.a <=> c.b, c.order);
    EXPECT_EQ(c.b <=> c.a, c.order < 0   ? std::weak_ordering::greater
                           : c.order > 0 ? std::weak_ordering::less
                                         : std::weak_ordering::equivalent);
    EXPECT_EQ(c.a == c.b, c.order == 0);
    EXPECT_EQ(c.a != c.b, c.order != 0);
    EXPECT_EQ(c.a < c.b, c.order < 0);
    EXPECT_EQ(c.a >= c.b, c.order >= 0);
  }
  // A list on either side, named or temporary.
  const ListView<int> v = trevolt::_before(z);
  EXPECT_EQ(v, same);
  EXPECT_EQ(same, v);
  EXPECT_TRUE(v == (List<int>{1, 2, 3, 9, 4, 5}));
  EXPECT_TRUE((List<int>{1, 2, 3, 9, 4, 5}) == v);
  EXPECT_TRUE(v < (List<int>{1, 2, 4}));
  EXPECT_TRUE((List<int>{1, 2, 4}) > v);
  EXPECT_TRUE(v != List<int>{});
  EXPECT_EQ(v <=> (List<int>{1, 2, 3, 9, 4, 5, 0}), std::weak_ordering::less);
  // Element by element through T's `==` and `compare`, as in a value: a NaN is equal to nothing,
  // and greater than anything (not equal, not less), both ways round.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const List<double> withNan{1.0, nan};
  const ListView<double> d = withNan;
  EXPECT_FALSE(d == withNan);
  EXPECT_EQ(d <=> (List<double>{1.0, 2.0}), std::weak_ordering::greater);
  EXPECT_EQ((List<double>{1.0, 2.0}) <=> d, std::weak_ordering::greater);
  EXPECT_EQ(d <=> (List<double>{2.0}), std::weak_ordering::less);
  const List<OnlyEquality> e{{1}, {2}};
  EXPECT_TRUE(ListView<OnlyEquality>(e) == (List<OnlyEquality>{{1}, {2}}));
}

TEST(ListView, IteratorsOutliveTheViewTheyCameFrom) {
  const Trevolt<int> z = splitValue();
  // The view is a temporary, gone at the end of each statement; what came from it stays valid
  // while z does.
  const It first = trevolt::_before(z).begin();
  const It last = trevolt::_before(z).end();
  EXPECT_EQ(V(first, last), (V{1, 2, 3, 9, 4, 5}));
#if TREVOLT_TEST_STD_RANGES
  // So the range algorithms hand back iterators, not std::ranges::dangling.
  const auto hit = std::ranges::find(trevolt::_before(z), 9);
  static_assert(std::same_as<decltype(hit), const It>);
  EXPECT_EQ(hit - first, 3);
  EXPECT_EQ(*(hit + 1), 4);
  const Trevolt<int> atFirst = trevolt::toFirst(z);
  const auto [low, high] = std::ranges::minmax_element(trevolt::_after(atFirst));
  EXPECT_EQ(*low, 2);
  EXPECT_EQ(*high, 9);
#endif
#if TREVOLT_TEST_STD_VIEWS
  // Pieces of a view are views too.
  const auto tail = std::views::drop(trevolt::_before(z), 3);
  static_assert(std::ranges::borrowed_range<decltype(tail)>);
  EXPECT_EQ(V(tail.begin(), tail.end()), (V{9, 4, 5}));
#endif
  std::vector<ListView<int>> kept;
  for (int i = 0; i < 3; ++i)
    kept.push_back(trevolt::_before(z));
  EXPECT_EQ(kept.back(), trevolt::_before(z));
}

TEST(ListView, OneRunAndEmptyViews) {
  const List<std::string> words{"a", "bc", "def"};
  const ListView<std::string> v = words;
  EXPECT_EQ(v.size(), 3U);
  EXPECT_EQ(&v.front(), words.data());
  EXPECT_EQ(v.begin()->size(), 1U);
  EXPECT_EQ((v.begin() + 2)->size(), 3U);
  EXPECT_TRUE(v.segments().second.empty());
  EXPECT_EQ(v.segments().first.data(), words.data());

  // Two runs given by hand, one of them empty: the same one-run view either way round.
  const std::array<int, 3> xs{7, 8, 9};
  const ListView<int> left{std::span<const int>(xs), std::span<const int>()};
  const ListView<int> right{std::span<const int>(), std::span<const int>(xs)};
  for (const ListView<int>& w : {left, right}) {
    EXPECT_EQ(V(w.begin(), w.end()), (V{7, 8, 9}));
    EXPECT_EQ(w.segments().first.data(), xs.data());
    EXPECT_TRUE(w.segments().second.empty());
  }
  const ListView<int> halves(std::span<const int>(xs).first(1), std::span<const int>(xs).last(1));
  EXPECT_EQ(V(halves.begin(), halves.end()), (V{7, 9}));

  const ListView<int> empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_FALSE(empty);
  EXPECT_TRUE(v);
  EXPECT_EQ(empty.begin(), empty.end());
  EXPECT_EQ(empty.size(), 0U);
  EXPECT_TRUE(empty.to_list().empty());
  const Trevolt<int> one = trevolt::wrap(1);
  EXPECT_TRUE(trevolt::_before(one).empty());
  EXPECT_TRUE(trevolt::_after(one).empty());
  EXPECT_EQ(trevolt::_before(one), List<int>{});
}

constexpr bool viewsAtCompileTime() {
  Trevolt<int> z({1, 2}, 3, {4, 5});
  z = trevolt::insertAfter(9, std::move(z)); // {1, 2, 3 | 9 | 4, 5}
  z = trevolt::toLast(std::move(z));
  const ListView<int> v = trevolt::_before(z);
  int total = 0;
  for (const int x : v)
    total = total * 10 + x;
  const std::array<int, 4> xs{1, 2, 3, 4};
  const ListView<int> two(std::span<const int>(xs).first(2), std::span<const int>(xs).last(1));
  return total == 12394 && v == List<int>{1, 2, 3, 9, 4} && v.back() == 4 && v[3] == 9 &&
         *(v.begin() + 4) == 4 && v.end() - v.begin() == 5 && two == List<int>{1, 2, 4} &&
         (two <=> List<int>{1, 2, 3}) > 0 && v.to_list() == List<int>{1, 2, 3, 9, 4};
}
static_assert(viewsAtCompileTime());

} // namespace
