// trevolt::List: the double-ended contiguous container under the Trevolt value.
#include <Data/List/Trevolt/List.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <iterator>
#include <list>
#include <memory>
#include <ranges>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"
#include "count_allocations.hpp"
#include "std_views.hpp"
#include "support/elements.hpp"
#include "support/random.hpp"

namespace {

using trevolt::List;
using trevolt_test::AllocationCounter;
using trevolt_test::Boom;
using trevolt_test::NothrowMove;
using trevolt_test::Schedule;
using trevolt_test::ThrowingMove;
using trevolt_test::values;
using trevolt_test::vec;

// ---------------------------------------------------------------------------------------------
// What the type promises at compile time
// ---------------------------------------------------------------------------------------------
static_assert(std::ranges::contiguous_range<List<int>>);
static_assert(std::ranges::contiguous_range<const List<int>>);
static_assert(std::ranges::sized_range<List<int>>);
static_assert(std::same_as<std::ranges::iterator_t<List<int>>, int*>);
static_assert(std::same_as<std::ranges::iterator_t<const List<int>>, const int*>);
static_assert(std::is_convertible_v<const List<int>&, std::span<const int>>);
static_assert(std::regular<List<int>>);
static_assert(std::totally_ordered<List<int>>);
static_assert(std::is_nothrow_move_constructible_v<List<std::string>>);
static_assert(std::is_nothrow_move_assignable_v<List<std::string>>);
static_assert(std::is_nothrow_swappable_v<List<std::string>>);
static_assert(std::is_nothrow_default_constructible_v<List<std::string>>);
// Building from a range is a conversion the caller asks for.
static_assert(std::is_constructible_v<List<int>, const std::vector<int>&>);
static_assert(!std::is_convertible_v<const std::vector<int>&, List<int>>);
// Move-only elements: the list moves, and does not pretend to copy.
static_assert(std::movable<List<std::unique_ptr<int>>>);
static_assert(!std::copyable<List<std::unique_ptr<int>>>);
static_assert(!std::is_copy_constructible_v<List<std::unique_ptr<int>>>);
static_assert(!std::is_copy_assignable_v<List<std::unique_ptr<int>>>);
// Class template argument deduction.
static_assert(std::same_as<decltype(List{1, 2, 3}), List<int>>);
static_assert(std::same_as<decltype(List(std::vector<long>{})), List<long>>);
#if TREVOLT_TEST_STD_VIEWS
static_assert(
    std::same_as<decltype(List(std::views::iota(0, 3) | std::views::reverse)), List<int>>);
#endif

// Heap-allocated strings, so that a use after destruction or a double destruction is seen by the
// address sanitizer rather than hidden in the small-string buffer.
std::string big(int i) {
  return "element number " + std::to_string(i) + " of the list under test";
}

// ---------------------------------------------------------------------------------------------
// Compile-time use
// ---------------------------------------------------------------------------------------------
consteval bool pushesAndPopsAtCompileTime() {
  List<int> l;
  for (int i = 1; i <= 10; ++i) {
    l.push_back(i);
    l.push_front(-i);
  }
  if (l.size() != 20 || l.front() != -10 || l.back() != 10)
    return false;
  l.pop_front();
  l.pop_back();
  if (l.front() != -9 || l.back() != 9)
    return false;
  // A queue that slides through its buffer.
  for (int i = 0; i < 100; ++i) {
    l.push_back(100 + i);
    l.pop_front();
  }
  if (l.size() != 18 || l.front() != 182 || l.back() != 199)
    return false;
  List<int> copy = l;
  copy.push_front(0);
  List<int> moved = std::move(copy);
  moved.prepend_range(List<int>{-2, -1});
#if TREVOLT_TEST_STD_VIEWS
  moved.append_range(std::views::iota(200, 203));
#else
  moved.append_range(std::array{200, 201, 202});
#endif
  moved.shrink_to_fit();
  while (moved.size() > 3)
    moved.pop_back();
  return moved == List<int>{-2, -1, 0} && l.size() == 18 && copy.empty();
}
static_assert(pushesAndPopsAtCompileTime());

// Elements that own memory: the constant evaluator rejects a leak, a double destruction or a read
// of a destroyed element. (std::vector is not usable at compile time in libstdc++'s debug mode,
// nor before libstdc++ 12 and libc++ 15.)
#if defined(__cpp_lib_constexpr_vector) && !defined(_GLIBCXX_DEBUG)
consteval bool ownersAtCompileTime() {
  using V = std::vector<int>;
  List<V> l{V{2}};
  l.push_front(V{1});
  l.push_back(l.front()); // an argument that names an element, across a reallocation
  for (int i = 0; i < 20; ++i) {
    l.push_back(l.front());
    l.pop_front();
  }
  List<V> c(l);
  return c == List<V>{V{1}, V{1}, V{2}}; // rotated 20 times, 20 = 2 (mod 3)
}
static_assert(ownersAtCompileTime());
#endif

// ---------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------

// An input-only iterator with a sentinel, as a generator would give: each value can be read once.
struct Countdown {
  struct iterator {
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    int* left = nullptr;
    int operator*() const { return *left; }
    iterator& operator++() {
      --*left;
      return *this;
    }
    void operator++(int) { ++*this; }
  };
  struct sentinel {
    friend bool operator==(const iterator& it, sentinel) { return *it.left == 0; }
  };
  // The same as a range, which every toolchain can build (unlike a standard view).
  struct range {
    int* left = nullptr;
    [[nodiscard]] iterator begin() const { return iterator{left}; }
    [[nodiscard]] static sentinel end() { return {}; }
  };
};
static_assert(std::input_iterator<Countdown::iterator>);
static_assert(!std::forward_iterator<Countdown::iterator>);
static_assert(std::ranges::input_range<Countdown::range> &&
              !std::ranges::sized_range<Countdown::range>);

TEST(ListConstruction, FromEveryKindOfSource) {
  const std::vector<int> source{1, 2, 3, 4, 5};
  std::istringstream text("1 2 3 4 5");
  const std::list<int> linked(source.begin(), source.end());
  int left = 5;
  const std::vector<int> down{5, 4, 3, 2, 1};

  EXPECT_EQ(vec(List<int>{1, 2, 3, 4, 5}), source);
  EXPECT_EQ(vec(List<int>(source)), source);
  EXPECT_EQ(vec(List<int>(source.begin(), source.end())), source);
  EXPECT_EQ(vec(List<int>(linked)), source);
  EXPECT_EQ(vec(List<int>(Countdown::iterator{&left}, Countdown::sentinel{})), down);
  left = 5;
  EXPECT_EQ(vec(List<int>(Countdown::range{&left})), down);
#if TREVOLT_TEST_STD_VIEWS
  EXPECT_EQ(vec(List<int>(std::ranges::istream_view<int>(text))), source);
  EXPECT_EQ(vec(List<int>(std::views::iota(1) | std::views::take(5))), source);
  EXPECT_EQ(vec(List<int>(std::views::iota(1, 6) | std::views::filter([](int) { return true; }))),
            source);
#endif
  EXPECT_EQ(vec(List<int>(3, 7)), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(vec(List<long>(source)), (std::vector<long>{1, 2, 3, 4, 5})); // converting
}

TEST(ListConstruction, KnownSizeGivesExactCapacity) {
  const std::vector<int> source{1, 2, 3};
  const std::list<int> linked(source.begin(), source.end());
  const List<int> original{1, 2};
  for (const List<int>& l : {List<int>{1, 2, 3}, List<int>(source), List<int>(linked),
                             List<int>(source.begin(), source.end()), List<int>(3, 0)}) {
    EXPECT_EQ(l.capacity(), 3U);
  }
  // A copy holds the elements and nothing more, also when short.
  EXPECT_EQ(List<int>(original).capacity(), 2U);
  EXPECT_EQ(List<int>{7}.capacity(), 1U);
}

TEST(ListConstruction, EmptyListsAllocateNothing) {
  std::istringstream emptyText;
  const std::string x = big(0);
  const AllocationCounter counter;
  List<std::string> a;
  List<std::string> b{};
  const std::vector<std::string> none;
  List<std::string> c(none);
  List<std::string> d(a);
  List<std::string> e = std::move(b);
  List<std::string> f(std::size_t{0}, x);
#if TREVOLT_TEST_STD_VIEWS
  auto g = List<int>(std::ranges::istream_view<int>(emptyText));
#else
  int nothingLeft = 0;
  auto g = List<int>(Countdown::range{&nothingLeft});
#endif
  d = a;
  e = std::move(d);
  a.clear();
  a.reserve_sides(0, 0);
  a.shrink_to_fit();
  a.append_range(none);
  a.prepend_range(none);
  swap(a, c);
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(a.data(), nullptr);
  EXPECT_EQ(a.capacity() + c.capacity() + e.capacity() + f.capacity() + g.capacity(), 0U);
}

// ---------------------------------------------------------------------------------------------
// The two ends, against std::deque as a model
// ---------------------------------------------------------------------------------------------
TEST(ListModel, RandomOperationsAgreeWithDeque) {
  trevolt_test::Random random(20240611);
  List<std::string> l;
  std::deque<std::string> model;
  auto expectSame = [&](int step) {
    ASSERT_EQ(l.size(), model.size()) << "step " << step;
    ASSERT_TRUE(std::equal(l.begin(), l.end(), model.begin(), model.end())) << "step " << step;
    ASSERT_EQ(l.front_capacity() + l.size() + l.back_capacity(), l.capacity());
    ASSERT_EQ(std::distance(l.rbegin(), l.rend()), std::ssize(model));
  };
  for (int step = 0; step < 20000; ++step) {
    const int what = random.between(0, 99);
    const std::string x = big(step);
    if (what < 25) {
      l.push_back(x);
      model.push_back(x);
    } else if (what < 50) {
      l.push_front(x);
      model.push_front(x);
    } else if (what < 70) {
      if (!model.empty()) {
        l.pop_back();
        model.pop_back();
      }
    } else if (what < 90) {
      if (!model.empty()) {
        l.pop_front();
        model.pop_front();
      }
    } else if (what < 92) {
      const std::vector<std::string> more{big(-1), big(-2)};
      l.append_range(more);
      model.insert(model.end(), more.begin(), more.end());
    } else if (what < 94) {
      const std::vector<std::string> more{big(-3), big(-4), big(-5)};
      l.prepend_range(more);
      model.insert(model.begin(), more.begin(), more.end());
    } else if (what < 95) {
      l.reserve_sides(random.below(8), random.below(8));
    } else if (what < 96) {
      l.shrink_to_fit();
      ASSERT_EQ(l.capacity(), l.size());
    } else if (what < 97) {
      List<std::string> copy(l);
      l = std::move(copy);
    } else if (what < 98) {
      List<std::string> copy;
      copy = l;
      l.swap(copy);
    } else if (what < 99 && random.below(8) == 0) {
      l.clear();
      model.clear();
    }
    expectSame(step);
  }
}

TEST(ListModel, AccessorsAndComparison) {
  List<int> l{1, 2, 3};
  EXPECT_EQ(l.front(), 1);
  EXPECT_EQ(l.back(), 3);
  EXPECT_EQ(l[1], 2);
  EXPECT_EQ(l.at(2), 3);
  EXPECT_THROW((void)l.at(3), std::out_of_range);
  EXPECT_THROW((void)std::as_const(l).at(3), std::out_of_range);
  EXPECT_EQ(std::span<const int>(l).data(), l.data());
  EXPECT_EQ(std::vector<int>(l.rbegin(), l.rend()), (std::vector<int>{3, 2, 1}));

  struct Case {
    List<int> a, b;
    std::weak_ordering order;
  };
  const Case cases[] = {
      {{}, {}, std::weak_ordering::equivalent},
      {{}, {0}, std::weak_ordering::less},
      {{1, 2}, {1, 2}, std::weak_ordering::equivalent},
      {{1, 2}, {1, 3}, std::weak_ordering::less},
      {{1, 2, 0}, {1, 2}, std::weak_ordering::greater},
      {{2}, {1, 9, 9}, std::weak_ordering::greater},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a <=> c.b, c.order);
    EXPECT_EQ(c.a == c.b, c.order == 0);
  }
  // Equality ignores where in the buffer the elements sit.
  List<int> shifted{0, 1, 2};
  shifted.pop_front();
  shifted.push_back(3);
  EXPECT_EQ(shifted, (List<int>{1, 2, 3}));
}

// ---------------------------------------------------------------------------------------------
// Copy, move, assignment, swap
// ---------------------------------------------------------------------------------------------
TEST(ListValueSemantics, CopyMoveAssignSwap) {
  List<std::string> a{big(1), big(2), big(3)};
  const std::string* buffer = a.data();

  List<std::string> copy(a);
  EXPECT_EQ(copy, a);
  EXPECT_NE(copy.data(), a.data());
  copy.front() = "changed";
  EXPECT_EQ(a.front(), big(1));

  List<std::string> moved(std::move(a));
  EXPECT_EQ(moved.data(), buffer);
  EXPECT_TRUE(a.empty()); // NOLINT(bugprone-use-after-move): a moved-from list is empty
  EXPECT_EQ(a.capacity(), 0U);

  List<std::string> target{big(9)};
  target = std::move(moved);
  EXPECT_EQ(target.data(), buffer);
  EXPECT_TRUE(moved.empty()); // NOLINT(bugprone-use-after-move)

  List<std::string>& alias = target;
  target = alias;
  EXPECT_EQ(vec(target), (std::vector<std::string>{big(1), big(2), big(3)}));
  target = std::move(alias);
  EXPECT_EQ(vec(target), (std::vector<std::string>{big(1), big(2), big(3)}));

  List<std::string> other{big(7)};
  const std::string* otherBuffer = other.data();
  swap(target, other);
  EXPECT_EQ(target.data(), otherBuffer);
  EXPECT_EQ(other.data(), buffer);
  EXPECT_EQ(vec(target), std::vector<std::string>{big(7)});

  target = {big(4), big(5)};
  EXPECT_EQ(vec(target), (std::vector<std::string>{big(4), big(5)}));
}

TEST(ListValueSemantics, CopyAssignmentReusesTheBuffer) {
  List<int> target{1, 2, 3, 4, 5, 6};
  const int* start = target.data();
  const List<int> source{7, 8, 9};
  const AllocationCounter counter;
  target = source;
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(target, source);
  EXPECT_GE(target.data(), start);
  EXPECT_LE(target.data() + target.size(), start + 6);
}

// Copyable but not assignable, the elements a value's fields may hold: the list constructs and
// destroys them, never assigns one. One kind whose copy cannot throw and one whose copy can, so
// that growth relocates them by move and by copy.
using trevolt_test::FixedElement;

template <class T>
std::vector<int> numbers(const List<T>& xs) {
  std::vector<int> out;
  for (const T& x : xs)
    out.push_back(x.v);
  return out;
}

template <class T>
void checkNonAssignable() {
  static_assert(!std::is_copy_assignable_v<T> && std::copyable<List<T>>);
  List<T> xs{2, 3};
  std::deque<int> model{2, 3};
  for (int k = 0; k < 40; ++k) { // growth at both ends
    if (k % 3 == 0) {
      xs.push_front(T(-k));
      model.push_front(-k);
    } else {
      xs.emplace_back(k);
      model.push_back(k);
    }
  }
  xs.pop_front();
  xs.pop_back();
  model.pop_front();
  model.pop_back();
  const std::vector<T> more{T(100), T(101)};
  xs.append(more.begin(), more.end());
  xs.prepend_range(more);
  model.insert(model.end(), {100, 101});
  model.insert(model.begin(), {100, 101});
  xs.reserve_sides(8, 8);
  xs.shrink_to_fit();
  EXPECT_EQ(numbers(xs), std::vector<int>(model.begin(), model.end()));
  // Assigned as whole lists, larger to smaller and back.
  List<T> target{T(7)};
  target = xs;
  EXPECT_EQ(target, xs);
  target = List<T>{T(8), T(9)};
  EXPECT_EQ(numbers(target), (std::vector<int>{8, 9}));
  target = std::move(xs);
  EXPECT_EQ(numbers(target), std::vector<int>(model.begin(), model.end()));
  target = {T(1)};
  EXPECT_EQ(numbers(target), std::vector<int>{1});
}

TEST(ListValueSemantics, ElementsThatCannotBeAssigned) {
  checkNonAssignable<FixedElement<true>>();
  checkNonAssignable<FixedElement<false>>();
}

TEST(ListValueSemantics, MoveOnlyElements) {
  List<std::unique_ptr<int>> l;
  std::vector<int*> seen;
  for (int i = 0; i < 50; ++i) {
    auto p = std::make_unique<int>(i);
    seen.push_back(p.get());
    if (i % 2 == 0) {
      l.push_back(std::move(p));
    } else {
      l.push_front(std::move(p));
    }
  }
  // Growth moved the owners; the objects they own stayed where they were.
  EXPECT_EQ(l.size(), 50U);
  EXPECT_EQ(l.back().get(), seen[48]);
  EXPECT_EQ(l.front().get(), seen[49]);
  List<std::unique_ptr<int>> taken(std::move(l));
  taken.pop_front();
  taken.pop_back();
  EXPECT_EQ(*taken.front(), 47);
  EXPECT_EQ(*taken.back(), 46);
  taken.shrink_to_fit();
  taken.reserve_sides(10, 10);
  EXPECT_EQ(*taken.front(), 47);

  std::vector<std::unique_ptr<int>> source;
  source.push_back(std::make_unique<int>(1));
  source.push_back(std::make_unique<int>(2));
  List<std::unique_ptr<int>> fromMoves(std::make_move_iterator(source.begin()),
                                       std::make_move_iterator(source.end()));
  EXPECT_EQ(*fromMoves.back(), 2);
  EXPECT_EQ(source.front(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Arguments that name one of the list's own elements
// ---------------------------------------------------------------------------------------------

// The three states a push meets: room on its side, no room but enough on the other side (the
// elements slide along the buffer), no room anywhere (a new buffer).
enum class Room { Free, Slide, Grow };

List<std::string> fullAtBack(Room room) {
  List<std::string> l;
  l.reserve_sides(room == Room::Slide ? 5 : 0, room == Room::Free ? 4 : 3);
  for (int i = 1; i <= 3; ++i)
    l.push_back(big(i));
  return l;
}

List<std::string> fullAtFront(Room room) {
  List<std::string> l;
  l.reserve_sides(room == Room::Free ? 4 : 3, room == Room::Slide ? 5 : 0);
  for (int i = 3; i >= 1; --i)
    l.push_front(big(i));
  return l;
}

TEST(ListAliasing, PushOfAnOwnElement) {
  const std::vector<std::string> base{big(1), big(2), big(3)};
  auto with = [&](std::vector<std::string> v, const std::string& x, bool atFront) {
    if (atFront) {
      v.insert(v.begin(), x);
    } else {
      v.push_back(x);
    }
    return v;
  };
  for (Room room : {Room::Free, Room::Slide, Room::Grow}) {
    SCOPED_TRACE(static_cast<int>(room));
    {
      auto l = fullAtBack(room);
      l.push_back(l.front());
      EXPECT_EQ(vec(l), with(base, big(1), false));
    }
    {
      auto l = fullAtBack(room);
      l.push_back(l.back());
      EXPECT_EQ(vec(l), with(base, big(3), false));
    }
    {
      auto l = fullAtBack(room);
      l.emplace_back(std::move(l[1]));
      EXPECT_EQ(l.back(), big(2));
      EXPECT_EQ(l.size(), 4U);
    }
    {
      auto l = fullAtFront(room);
      l.push_front(l.back());
      EXPECT_EQ(vec(l), with(base, big(3), true));
    }
    {
      auto l = fullAtFront(room);
      l.push_front(l.front());
      EXPECT_EQ(vec(l), with(base, big(1), true));
    }
    {
      auto l = fullAtFront(room);
      l.emplace_front(std::move(l[2]));
      EXPECT_EQ(l.front(), big(3));
      EXPECT_EQ(l.size(), 4U);
    }
  }
}

TEST(ListAliasing, TheThreeStatesAreReached) {
  auto l = fullAtBack(Room::Slide);
  const std::size_t capacity = l.capacity();
  const std::string* buffer = l.data() - l.front_capacity();
  l.push_back(big(4));
  EXPECT_EQ(l.capacity(), capacity); // slid, did not grow
  EXPECT_EQ(l.data() - l.front_capacity(), buffer);
  EXPECT_LT(l.front_capacity(), 5U);
  auto g = fullAtBack(Room::Grow);
  g.push_back(big(4));
  EXPECT_GT(g.capacity(), 3U);
}

// ---------------------------------------------------------------------------------------------
// Exception safety: strong guarantee for one-element insertions, no leaks anywhere
// ---------------------------------------------------------------------------------------------
class ListExceptions : public ::testing::Test {
protected:
  void SetUp() override {
    Schedule::reset();
    liveAtStart = Schedule::live;
  }
  void TearDown() override {
    Schedule::reset();
    EXPECT_EQ(Schedule::live, liveAtStart) << "objects leaked or destroyed twice";
  }
  int liveAtStart = 0;
};

// Runs `op` on a fresh list with the k-th copy or move throwing, for k = 0, 1, ... until op
// succeeds; every failed run must leave the list exactly as it was.
template <class T, class Make, class Op>
void expectStrong(Make make, Op op, int expectedFaults) {
  int faults = 0;
  for (int k = 0;; ++k) {
    List<T> l = make();
    const std::vector<int> before = values(l);
    const T* data = l.data();
    const std::size_t capacity = l.capacity();
    Schedule::throwAt = k;
    try {
      op(l);
    } catch (const Boom&) {
      ++faults;
      EXPECT_EQ(values(l), before) << "fault " << k;
      EXPECT_EQ(l.data(), data) << "fault " << k;
      EXPECT_EQ(l.capacity(), capacity) << "fault " << k;
      continue;
    }
    Schedule::throwAt = -1;
    EXPECT_EQ(l.size(), before.size() + 1);
    break;
  }
  EXPECT_EQ(faults, expectedFaults);
}

template <class T>
List<T> makeFull(Room room, bool atBack) {
  List<T> l;
  const std::size_t slide = room == Room::Slide ? 5 : 0;
  const std::size_t free = room == Room::Free ? 1 : 0;
  if (atBack) {
    l.reserve_sides(slide, 3 + free);
    for (int i = 1; i <= 3; ++i)
      l.emplace_back(i);
  } else {
    l.reserve_sides(3 + free, slide);
    for (int i = 3; i >= 1; --i)
      l.emplace_front(i);
  }
  return l;
}

TEST_F(ListExceptions, OneElementInsertionsAreStrong) {
  // With a throwing move the list copies what it keeps, so every fault leaves it untouched. The
  // faults a run meets: the new element's own copy, plus three copies of the old elements when
  // the buffer is replaced. A nothrow-move type is moved, and only its own copy can fail.
  for (Room room : {Room::Free, Room::Slide, Room::Grow}) {
    SCOPED_TRACE(static_cast<int>(room));
    // A throwing-move type never slides: the slide could fail half-way.
    const int oldCopies = room == Room::Free ? 0 : 3;
    for (bool atBack : {true, false}) {
      expectStrong<ThrowingMove>([&] { return makeFull<ThrowingMove>(room, atBack); },
                                 [&](List<ThrowingMove>& l) {
                                   const ThrowingMove x(42);
                                   atBack ? l.push_back(x) : l.push_front(x);
                                 },
                                 1 + oldCopies);
      expectStrong<ThrowingMove>([&] { return makeFull<ThrowingMove>(room, atBack); },
                                 [&](List<ThrowingMove>& l) {
                                   ThrowingMove x(42);
                                   atBack ? l.push_back(std::move(x)) : l.push_front(std::move(x));
                                 },
                                 1 + oldCopies);
      expectStrong<NothrowMove>([&] { return makeFull<NothrowMove>(room, atBack); },
                                [&](List<NothrowMove>& l) {
                                  const NothrowMove x(42);
                                  atBack ? l.push_back(x) : l.push_front(x);
                                },
                                1);
      // An argument naming an element of the list, across the reallocation.
      expectStrong<ThrowingMove>(
          [&] { return makeFull<ThrowingMove>(room, atBack); },
          [&](List<ThrowingMove>& l) { atBack ? l.push_back(l.front()) : l.push_front(l.back()); },
          1 + oldCopies);
    }
  }
  EXPECT_GT(Schedule::fired, 0);
}

TEST_F(ListExceptions, ReservationAndCopyAssignmentAreStrong) {
  const auto make = [] { return List<ThrowingMove>{1, 2, 3}; };
  for (int k = 0; k < 3; ++k) {
    List<ThrowingMove> l = make();
    const ThrowingMove* data = l.data();
    Schedule::throwAt = k;
    EXPECT_THROW(l.reserve_sides(2, 2), Boom);
    EXPECT_EQ(values(l), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l.data(), data);
  }
  for (int k = 0; k < 4; ++k) {
    List<ThrowingMove> l{7};
    const List<ThrowingMove> source{1, 2, 3, 4};
    Schedule::throwAt = k;
    EXPECT_THROW(l = source, Boom);
    EXPECT_EQ(values(l), std::vector<int>{7});
  }
}

TEST_F(ListExceptions, FailedConstructionsLeakNothing) {
  const std::vector<ThrowingMove> source{1, 2, 3, 4, 5};
  const List<ThrowingMove> list(source);
  // Each construction fails at its k-th copy; the fixture checks that no element outlives it.
  auto failsAt = [](int k, auto construct) {
    Schedule::throwAt = k;
    EXPECT_THROW(static_cast<void>(construct()), Boom) << "fault " << k;
    Schedule::throwAt = -1;
  };
  for (int k = 0; k < 5; ++k) {
    failsAt(k, [&] { return List<ThrowingMove>(source); });
    failsAt(k, [&] { return List<ThrowingMove>(source.begin(), source.end()); });
    failsAt(k, [&] { return List<ThrowingMove>(list); });
    failsAt(k, [&] { return List<ThrowingMove>(std::size_t{5}, source[0]); });
    failsAt(k, [] { return List<ThrowingMove>{1, 2, 3, 4, 5}; });
  }
  // The unsized path grows as it goes: a fault after a reallocation must not leak either.
  for (int k = 0; k < 40; k += 3) {
    Schedule::throwAt = k;
#if TREVOLT_TEST_STD_VIEWS
    auto counting = std::views::iota(0, 30) |
                    std::views::transform([](int i) { return ThrowingMove(i); }) |
                    std::views::filter([](const ThrowingMove&) { return true; });
#else
    int left = 30;
    const Countdown::range counting{&left};
#endif
    try {
      List<ThrowingMove> l(counting);
      EXPECT_EQ(l.size(), 30U);
    } catch (const Boom&) {
    }
    Schedule::throwAt = -1;
  }
}

TEST_F(ListExceptions, FailedRangeInsertionsKeepAValidList) {
  const std::vector<ThrowingMove> more{4, 5, 6};
  for (int k = 0; k < 3; ++k) {
    List<ThrowingMove> l{1, 2, 3};
    Schedule::throwAt = k;
    EXPECT_THROW(l.prepend_range(more), Boom);
    EXPECT_EQ(values(l), (std::vector<int>{1, 2, 3}));
    List<ThrowingMove> m{1, 2, 3};
    Schedule::throwAt = k + 3; // past the copies of the old elements
    EXPECT_THROW(m.append_range(more), Boom);
    const std::vector<int> got = values(m);
    ASSERT_GE(got.size(), 3U);
    EXPECT_EQ(std::vector<int>(got.begin(), got.begin() + 3), (std::vector<int>{1, 2, 3}));
  }
}

// ---------------------------------------------------------------------------------------------
// Growth policy and steady state
// ---------------------------------------------------------------------------------------------
TEST(ListGrowth, AQueueSettlesIntoOneBuffer) {
  for (bool forward : {true, false}) {
    List<int> l;
    for (int i = 0; i < 100; ++i)
      l.push_back(i);
    std::size_t maxCapacity = 0;
    auto cycle = [&](int i) {
      if (forward) {
        l.push_back(i);
        l.pop_front();
      } else {
        l.push_front(i);
        l.pop_back();
      }
      maxCapacity = std::max(maxCapacity, l.capacity());
    };
    for (int i = 0; i < 1000; ++i)
      cycle(i);
    const AllocationCounter counter;
    for (int i = 0; i < 100000; ++i)
      cycle(i);
    EXPECT_EQ(counter.count(), 0U) << "forward " << forward;
    EXPECT_LE(maxCapacity, 4 * l.size());
    EXPECT_EQ(l.size(), 100U);
  }
}

TEST(ListGrowth, AlternatingEndsStayAmortized) {
  List<int> l;
  const AllocationCounter counter;
  for (int i = 0; i < 100000; ++i) {
    if (i % 2 == 0) {
      l.push_back(i);
    } else {
      l.push_front(i);
    }
    ASSERT_LE(l.capacity(), 3 * l.size() + 9);
  }
  // Geometric growth: a few dozen buffers for a hundred thousand pushes.
  EXPECT_LE(counter.count(), 40U);
  for (bool back : {true, false}) {
    List<int> one;
    const AllocationCounter oneSide;
    for (int i = 0; i < 100000; ++i) {
      back ? one.push_back(i) : one.push_front(i);
      // Growing at one end leaves no lasting room at the other: no more waste than std::vector.
      ASSERT_LE(one.capacity(), 2 * one.size() + 9);
    }
    EXPECT_LE(oneSide.count(), 40U);
  }
}

TEST(ListGrowth, ReserveSidesGivesRoomAtBothEnds) {
  List<std::string> l{big(0)};
  l.reserve_sides(10, 20);
  EXPECT_GE(l.front_capacity(), 10U);
  EXPECT_GE(l.back_capacity(), 20U);
  const std::string* start = l.data() - l.front_capacity();
  const AllocationCounter counter;
  for (int i = 0; i < 10; ++i)
    l.push_front("f");
  for (int i = 0; i < 20; ++i)
    l.push_back("b");
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(l.data() - l.front_capacity(), start);
  // Asking for room already there changes nothing.
  const std::size_t capacity = l.capacity();
  l.reserve_sides(0, l.back_capacity());
  l.reserve_front(l.front_capacity());
  EXPECT_EQ(l.capacity(), capacity);
  l.reserve_back(l.back_capacity() + 1);
  EXPECT_GT(l.capacity(), capacity);
  EXPECT_EQ(l.size(), 31U);
  EXPECT_THROW(l.reserve_sides(List<std::string>::max_size(), 1), std::length_error);
}

TEST(ListGrowth, ReserveSidesReusesABufferThatIsBigEnough) {
  List<int> l;
  l.reserve_sides(0, 16);
  for (int i = 0; i < 16; ++i)
    l.push_back(i);
  while (!l.empty())
    l.pop_front();
  const AllocationCounter counter;
  l.reserve_sides(12, 0); // more than the half in front that recentring left
  EXPECT_GE(l.front_capacity(), 12U);
  l.reserve_back(14);
  EXPECT_GE(l.back_capacity(), 14U);
  EXPECT_EQ(counter.count(), 0U);

  List<std::string> s{big(1), big(2)};
  s.reserve_back(8);
  const std::string* start = s.data();
  const AllocationCounter slide;
  s.reserve_sides(5, 3); // the elements slide over by five
  EXPECT_EQ(slide.count(), 0U);
  EXPECT_EQ(s.data() - s.front_capacity(), start);
  EXPECT_GE(s.front_capacity(), 5U);
  EXPECT_GE(s.back_capacity(), 3U);
  EXPECT_EQ(vec(s), (std::vector<std::string>{big(1), big(2)}));

  // A throwing move is not trusted with a slide: the list is copied into a new buffer.
  Schedule::reset();
  List<ThrowingMove> t{1, 2};
  t.reserve_back(8);
  const ThrowingMove* old = t.data();
  t.reserve_sides(5, 3);
  EXPECT_NE(t.data() - t.front_capacity(), old);
  EXPECT_EQ(values(t), (std::vector<int>{1, 2}));
}

TEST(ListGrowth, AnEmptiedListFindsRoomAtEitherEnd) {
  List<std::string> l;
  l.reserve_back(16);
  const std::vector<std::string> sixteen(16, big(0));
  for (const std::string& x : sixteen)
    l.push_back(x);
  const AllocationCounter counter;
  // Emptied at the front, then refilled at the front (the focus walked away and came back), or
  // at the back (a queue), or by ranges; and the same from the back.
  for (int round = 0; round < 2; ++round) {
    for (bool refillFront : {true, false}) {
      for (bool popFront : {true, false}) {
        while (!l.empty())
          popFront ? l.pop_front() : l.pop_back();
        for (const std::string& x : sixteen)
          refillFront ? l.push_front(x) : l.push_back(x);
      }
    }
    while (!l.empty())
      l.pop_front();
    l.append_range(sixteen);
    while (!l.empty())
      l.pop_back();
    l.prepend_range(sixteen);
  }
  EXPECT_EQ(counter.count(), 16U * 12U); // the strings copied in, and no buffer
  EXPECT_EQ(l.capacity(), 16U);
}

} // namespace
