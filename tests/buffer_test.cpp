// The one buffer behind a value, seen through the public operations: the gap an edit in the middle
// leaves behind, the room at the ends, what each edit costs, and a long mix of edits and moves
// against a vector and an index.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Range.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core_support.hpp"
#include "count_allocations.hpp"
#include "support/elements.hpp"
#include "support/model.hpp"
#include "support/random.hpp"

namespace {

// GCC 12 at -O2 sees a null buffer in the reallocation of a vector<int>'s insert and warns
// (-Wnull-dereference), wrongly: the model's vector is never empty. Kept to this one function.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
void insertInto(std::vector<int>& xs, std::size_t at, int value) {
  xs.insert(xs.begin() + static_cast<std::ptrdiff_t>(at), value);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

using trevolt::Count;
using trevolt::List;
using trevolt::Trevolt;
using trevolt_test::AllocationCounter;
using trevolt_test::NothrowMove;
using trevolt_test::Schedule;
using trevolt_test::ThrowingMove;

// Copyable but not assignable: the buffer relocates elements and never assigns one. With a copy
// that cannot throw it relocates them by move, else by copy.
using trevolt_test::FixedElement;

// Elements made from an int and read back as one, for every element type below (the strings own
// heap memory, so that an element read after it was moved from shows), and the model of a value.
using trevolt_test::element;
using trevolt_test::Model;
using trevolt_test::number;

// The value n elements 0 .. n-1 stand for, focus on `at`; built by moves into one buffer.
template <class T = NothrowMove>
Trevolt<T> numbered(int n, int at) {
  List<T> before;
  List<T> after;
  for (int i = 0; i < at; ++i)
    before.push_back(element<T>(i));
  for (int i = at + 1; i < n; ++i)
    after.push_back(element<T>(i));
  return Trevolt<T>(std::move(before), element<T>(at), std::move(after));
}

Model numberedModel(int n, int at) {
  Model m{{}, static_cast<std::size_t>(at)};
  for (int i = 0; i < n; ++i)
    m.xs.push_back(i);
  return m;
}

// Everything a reader can see of z, against the model (trevolt_test::disagreement), and both sides
// through the runs of their views (which may straddle the gap), element by element.
template <class T>
testing::AssertionResult agrees(const Trevolt<T>& z, const Model& m) {
  if (const std::string wrong = trevolt_test::disagreement(z, m); !wrong.empty())
    return testing::AssertionFailure() << wrong;
  const auto sideAgrees = [&](const trevolt::ListView<T>& side, std::size_t from) {
    const auto [a, b] = side.segments();
    if (a.size() + b.size() != side.size())
      return false;
    for (std::size_t i = 0; i < side.size(); ++i) {
      const T& x = i < a.size() ? a[i] : b[i - a.size()];
      if (&x != &side[i] || number(x) != m.xs[from + i])
        return false;
    }
    return true;
  };
  if (!sideAgrees(trevolt::_before(z), 0))
    return testing::AssertionFailure()
           << "the runs of _before disagree with " << trevolt_test::describe(m);
  if (!sideAgrees(trevolt::_after(z), m.pos + 1))
    return testing::AssertionFailure()
           << "the runs of _after disagree with " << trevolt_test::describe(m);
  return testing::AssertionSuccess();
}

// The allocations f makes, so that a test counts the library's and not its model's.
template <class F>
std::size_t allocationsOf(F&& f) {
  const AllocationCounter counter;
  std::forward<F>(f)();
  return counter.count();
}

// A value of n elements whose buffer has room in the middle, at the focus: as many elements put in
// there and taken out again as a chain below will need.
Trevolt<NothrowMove> roomAtTheFocus(int n, int at, int room) {
  Trevolt<NothrowMove> z = numbered(n, at);
  for (int k = 0; k < room; ++k)
    z = trevolt::insertBefore(NothrowMove(-1), std::move(z));
  for (int k = 0; k < room; ++k)
    z = *trevolt::eraseCurrent(std::move(z));
  return z;
}

TEST(Gap, AChainOfEditsAtOnePlaceCostsTheSameWhateverTheSize) {
  int movesAt[2] = {};
  for (const int size : {10, 2000}) {
    Schedule::reset();
    Trevolt<NothrowMove> z = roomAtTheFocus(size, size / 2, 64);
    Model m = numberedModel(size, size / 2);
    ASSERT_TRUE(agrees(z, m));
    Schedule::reset();
    std::size_t allocated = 0;
    for (int k = 0; k < 20; ++k) {
      allocated += allocationsOf([&] {
        z = trevolt::insertBefore(NothrowMove(1000 + k), std::move(z));
        z = trevolt::insertAfter(NothrowMove(2000 + k), std::move(z));
        z = *trevolt::eraseCurrent(std::move(z));
        z = trevolt::insertBefore(NothrowMove(3000 + k), std::move(z));
      });
      m.xs.insert(m.xs.begin() + static_cast<std::ptrdiff_t>(m.pos), 1000 + k);
      m.xs.insert(m.xs.begin() + static_cast<std::ptrdiff_t>(++m.pos), 2000 + k);
      m.xs.erase(m.xs.begin() + static_cast<std::ptrdiff_t>(m.pos));
      m.xs.insert(m.xs.begin() + static_cast<std::ptrdiff_t>(m.pos), 3000 + k);
    }
    EXPECT_EQ(allocated, 0U) << "size " << size;
    EXPECT_EQ(Schedule::copies, 0);
    // Three insertions a round: each moves its own element in, and at most a couple of others.
    EXPECT_LE(Schedule::moves, 20 * 3 * 3) << "size " << size;
    movesAt[size == 10 ? 0 : 1] = Schedule::moves;
    EXPECT_TRUE(agrees(z, m));
  }
  EXPECT_EQ(movesAt[0], movesAt[1]) << "a chain at one place costs what it costs in a small value";
  Schedule::reset();
}

TEST(Gap, AnEditPaysForTheDistanceTheFocusMovedSinceThePreviousOne) {
  for (const int distance : {0, 1, 10, 100}) {
    SCOPED_TRACE(distance);
    Schedule::reset();
    const int size = 300;
    const int at = 20;
    Trevolt<NothrowMove> z = roomAtTheFocus(size, at, 8);
    Model m = numberedModel(size, at);
    for (const int direction : {1, -1}) {
      // Away from the gap and back: each time the gap moves by the distance.
      const Count step = direction * distance;
      z = *trevolt::moveBy(step, std::move(z));
      m.pos = static_cast<std::size_t>(static_cast<Count>(m.pos) + step);
      Schedule::reset();
      EXPECT_EQ(allocationsOf([&] { z = trevolt::insertBefore(NothrowMove(-5), std::move(z)); }),
                0U);
      m.xs.insert(m.xs.begin() + static_cast<std::ptrdiff_t>(m.pos), -5);
      EXPECT_LE(Schedule::moves, distance + 3);
      EXPECT_TRUE(agrees(z, m));
      // The gap is now here: the next edit at this place costs nothing more.
      Schedule::reset();
      z = *trevolt::eraseCurrent(std::move(z));
      m.xs.erase(m.xs.begin() + static_cast<std::ptrdiff_t>(m.pos));
      EXPECT_LE(Schedule::moves, 1);
      EXPECT_TRUE(agrees(z, m));
    }
  }
  Schedule::reset();
}

TEST(Gap, EditsAtTheEndsUseTheRoomThereAndLeaveTheGapAlone) {
  Schedule::reset();
  const int size = 1000;
  Trevolt<NothrowMove> z = roomAtTheFocus(size, size / 2, 16);
  Model m = numberedModel(size, size / 2);
  Schedule::reset();
  std::size_t allocated = allocationsOf([&] {
    z = trevolt::cons(NothrowMove(-1), std::move(z));
    z = *trevolt::tail(std::move(z));
    z = *trevolt::init(std::move(z));
  });
  m.xs.pop_back();
  EXPECT_TRUE(agrees(z, m));
  // Back at the place of the last edit in the middle: the gap is still there.
  allocated += allocationsOf([&] { z = trevolt::insertBefore(NothrowMove(-2), std::move(z)); });
  m.xs.insert(m.xs.begin() + static_cast<std::ptrdiff_t>(m.pos), -2);
  EXPECT_TRUE(agrees(z, m));
  EXPECT_EQ(allocated, 0U);
  EXPECT_EQ(Schedule::copies, 0);
  EXPECT_LE(Schedule::moves, 4) << "an end edit moved the gap away from the middle";

  // The edits at the focus, with the focus at an end, are edits at that end.
  const std::size_t middle = m.pos;
  allocated += allocationsOf([&] {
    z = trevolt::insertBefore(NothrowMove(-3), trevolt::toFirst(std::move(z)));
    z = trevolt::insertAfter(NothrowMove(-4), trevolt::toLast(std::move(z)));
  });
  m.xs.insert(m.xs.begin(), -3);
  m.xs.push_back(-4);
  m.pos = m.xs.size() - 1;
  EXPECT_TRUE(agrees(z, m));
  Schedule::reset();
  allocated += allocationsOf([&] {
    z = *trevolt::eraseCurrent(*trevolt::moveTo(static_cast<Count>(middle + 1), std::move(z)));
  });
  m.xs.erase(m.xs.begin() + static_cast<std::ptrdiff_t>(middle + 1));
  m.pos = middle + 1;
  EXPECT_TRUE(agrees(z, m));
  EXPECT_LE(Schedule::moves, 2) << "an edit at the focus at an end moved the gap";
  EXPECT_EQ(allocated, 0U);
  Schedule::reset();
}

// Each way of building a value's buffer, for the insertions of an own element below.
using Strings = Trevolt<std::string>;
const std::vector<std::pair<const char*, std::function<Strings()>>> preparedValues = {
    {"exact", [] { return Strings(numbered<std::string>(6, 2)); }},
    {"gap at the focus",
     [] {
       return *trevolt::eraseCurrent(
           trevolt::insertBefore(element<std::string>(-1), numbered<std::string>(6, 2)));
     }},
    {"gap behind the focus",
     [] {
       return *trevolt::moveBy(2, *trevolt::eraseCurrent(trevolt::insertBefore(
                                      element<std::string>(-1), numbered<std::string>(6, 2))));
     }},
    {"gap ahead of the focus",
     [] {
       return *trevolt::moveBy(-2, *trevolt::eraseCurrent(trevolt::insertAfter(
                                       element<std::string>(-1), numbered<std::string>(6, 2))));
     }},
    {"room in front",
     [] {
       return *trevolt::tail(trevolt::cons(element<std::string>(-1), numbered<std::string>(6, 2)));
     }},
    {"room behind, focus at the end",
     [] {
       return trevolt::toLast(*trevolt::init(
           trevolt::insertAfter(element<std::string>(-1), numbered<std::string>(6, 5))));
     }},
};

TEST(Gap, TheInsertedElementMayBeOneOfTheValuesWhateverTheBuffer) {
  enum Op { Before, After, Cons };
  for (const auto& [how, prepare] : preparedValues) {
    for (const Op op : {Before, After, Cons}) {
      for (std::ptrdiff_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << how << ", op " << op << ", element " << i);
        Strings z = prepare();
        ASSERT_EQ(z.size(), 6U);
        const auto position = static_cast<std::size_t>(trevolt::getPosition(z));
        Model m = numberedModel(6, static_cast<int>(position));
        const std::string& x = z.begin()[i];
        const int value = static_cast<int>(i);
        if (op == Before) {
          z = trevolt::insertBefore(x, std::move(z));
          m.xs.insert(m.xs.begin() + static_cast<std::ptrdiff_t>(m.pos), value);
        } else if (op == After) {
          z = trevolt::insertAfter(x, std::move(z));
          m.xs.insert(m.xs.begin() + static_cast<std::ptrdiff_t>(++m.pos), value);
        } else {
          z = trevolt::cons(x, std::move(z));
          insertInto(m.xs, 0, value);
          ++m.pos;
        }
        EXPECT_TRUE(agrees(z, m));
      }
    }
  }
}

// A long random mix of every edit and move, each in its lvalue or its rvalue form, on every kind
// of element: int (relocated as bytes), std::string (by move), an element whose move could throw
// (relocated by copy), and elements that cannot be assigned.
template <class T>
class GapMix : public testing::Test {};
using ElementTypes =
    testing::Types<int, std::string, ThrowingMove, FixedElement<true>, FixedElement<false>>;
// The name generator given, empty: Clang 13 warns of a variadic macro with no argument for "...".
TYPED_TEST_SUITE(GapMix, ElementTypes, );

TYPED_TEST(GapMix, ALongMixOfEditsAndMovesAgreesWithAVector) {
  using T = TypeParam;
  using Z = Trevolt<T>;
  trevolt_test::Random random(424242);
  const auto pick = [&](int lo, int hi) { return random.between(lo, hi); };
  Model m{{0}, 0};
  Z z = trevolt::wrap(element<T>(0));
  int fresh = 1;
  for (int step = 0; step < 12000; ++step) {
    const int n = static_cast<int>(m.xs.size());
    int op = pick(0, 15);
    if (n > 80 && op <= 6)
      op = 4; // keep the value small enough to check whole at every step
    const bool rvalue = pick(0, 1) == 1;
    const auto at = [&](std::size_t k) { return m.xs.begin() + static_cast<std::ptrdiff_t>(k); };
    const Model old = m;
    // Runs f on z, in the chosen form; f returns the new value, or nothing for an absent answer.
    std::optional<Z> r;
    const auto run = [&](auto f) { r = rvalue ? f(std::move(z)) : f(std::as_const(z)); };
    bool absent = false;
    switch (op) {
    case 0:
    case 1:
      run([&](auto&& v) -> std::optional<Z> {
        return trevolt::insertBefore(element<T>(fresh), std::forward<decltype(v)>(v));
      });
      m.xs.insert(at(m.pos), fresh++);
      break;
    case 2:
    case 3:
      run([&](auto&& v) -> std::optional<Z> {
        return trevolt::insertAfter(element<T>(fresh), std::forward<decltype(v)>(v));
      });
      m.xs.insert(at(++m.pos), fresh++);
      break;
    case 4:
    case 5:
      run([](auto&& v) { return trevolt::eraseCurrent(std::forward<decltype(v)>(v)); });
      if (n == 1) {
        absent = true;
      } else {
        m.xs.erase(at(m.pos));
        if (m.pos == m.xs.size())
          --m.pos;
      }
      break;
    case 6:
      run([&](auto&& v) -> std::optional<Z> {
        return trevolt::cons(element<T>(fresh), std::forward<decltype(v)>(v));
      });
      m.xs.insert(m.xs.begin(), fresh++);
      ++m.pos;
      break;
    case 7:
      run([](auto&& v) { return trevolt::init(std::forward<decltype(v)>(v)); });
      if (n == 1) {
        absent = true;
      } else {
        m.xs.pop_back();
        m.pos = std::min(m.pos, m.xs.size() - 1);
      }
      break;
    case 8:
      run([](auto&& v) { return trevolt::tail(std::forward<decltype(v)>(v)); });
      if (n == 1) {
        absent = true;
      } else {
        m.xs.erase(m.xs.begin());
        m.pos = m.pos == 0 ? 0 : m.pos - 1;
      }
      break;
    case 9: {
      const int which = pick(0, 3);
      run([&](auto&& v) -> std::optional<Z> {
        using W = decltype(v);
        switch (which) {
        case 0:
          return trevolt::next(std::forward<W>(v));
        case 1:
          return trevolt::previous(std::forward<W>(v));
        case 2:
          return trevolt::nextMod(std::forward<W>(v));
        default:
          return trevolt::previousMod(std::forward<W>(v));
        }
      });
      const auto size = m.xs.size();
      m.pos = which == 0   ? std::min(m.pos + 1, size - 1)
              : which == 1 ? (m.pos == 0 ? 0 : m.pos - 1)
              : which == 2 ? (m.pos + 1) % size
                           : (m.pos + size - 1) % size;
      break;
    }
    case 10: {
      const int d = pick(-n, n);
      run([d](auto&& v) { return trevolt::moveBy(d, std::forward<decltype(v)>(v)); });
      const int target = static_cast<int>(m.pos) + d;
      if (target < 0 || target >= n) {
        absent = true;
      } else {
        m.pos = static_cast<std::size_t>(target);
      }
      break;
    }
    case 11: {
      const int i = pick(-1, n);
      run([i](auto&& v) { return trevolt::moveTo(i, std::forward<decltype(v)>(v)); });
      if (i < 0 || i >= n) {
        absent = true;
      } else {
        m.pos = static_cast<std::size_t>(i);
      }
      break;
    }
    case 12: {
      const bool first = pick(0, 1) == 1;
      run([first](auto&& v) -> std::optional<Z> {
        return first ? trevolt::toFirst(std::forward<decltype(v)>(v))
                     : trevolt::toLast(std::forward<decltype(v)>(v));
      });
      m.pos = first ? 0 : m.xs.size() - 1;
      break;
    }
    case 13:
      run([](auto&& v) -> std::optional<Z> {
        return trevolt::reverse(std::forward<decltype(v)>(v));
      });
      std::reverse(m.xs.begin(), m.xs.end());
      m.pos = m.xs.size() - 1 - m.pos;
      break;
    case 14: {
      // One of the value's own elements, put before or after the focus.
      const auto i = static_cast<std::size_t>(pick(0, n - 1));
      const bool before = pick(0, 1) == 1;
      const T& x = z.begin()[static_cast<std::ptrdiff_t>(i)];
      run([&](auto&& v) -> std::optional<Z> {
        return before ? trevolt::insertBefore(x, std::forward<decltype(v)>(v))
                      : trevolt::insertAfter(x, std::forward<decltype(v)>(v));
      });
      const int value = m.xs[i];
      m.xs.insert(at(before ? m.pos : ++m.pos), value);
      break;
    }
    default: {
      // The readers that take a value apart, on a copy: the sides, the whole, the bindings.
      Z copy = z;
      const auto split = at(m.pos);
      const auto numbers = [](const List<T>& xs) {
        std::vector<int> out;
        for (const T& x : xs)
          out.push_back(number(x));
        return out;
      };
      switch (pick(0, 3)) {
      case 0:
        ASSERT_EQ(numbers(trevolt::_before(std::move(copy))),
                  std::vector<int>(m.xs.begin(), split));
        break;
      case 1:
        ASSERT_EQ(numbers(trevolt::_after(std::move(copy))),
                  std::vector<int>(split + 1, m.xs.end()));
        break;
      case 2:
        ASSERT_EQ(numbers(trevolt::toList(std::move(copy))), m.xs);
        break;
      default: {
        auto [b, c, a] = std::move(copy);
        ASSERT_EQ(numbers(b), std::vector<int>(m.xs.begin(), split));
        ASSERT_EQ(number(c), *split);
        ASSERT_EQ(numbers(a), std::vector<int>(split + 1, m.xs.end()));
      }
      }
      continue;
    }
    }
    ASSERT_EQ(r.has_value(), !absent) << "step " << step << ", op " << op;
    if (absent || !rvalue) {
      // The argument was left as it was: an lvalue always, an rvalue when nothing was found.
      ASSERT_TRUE(agrees(z, old)) << "step " << step << ", op " << op;
    }
    if (r)
      z = std::move(*r);
    ASSERT_TRUE(agrees(z, m)) << "step " << step << ", op " << op << (rvalue ? " rvalue" : "");
  }
}

// The one reader of a buffer's elements, which ==, <=>, hashing and views all go through: for a
// gap at every index, every stretch reads as its elements in order, and as one run exactly when
// it lies on one side of the gap, either side (so the walks take their one-run path), with an
// empty first run read as the second.
TEST(Gap, EveryStretchReadsAsItsElementsInAtMostTwoRuns) {
  constexpr std::size_t n = 6;
  for (std::size_t gap = 0; gap <= n; ++gap) {
    // Room in the middle, so that the elements lie on both sides of it; the gap then moved to
    // `gap`, at 0 and n too, where all of them lie after it or before it.
    auto items = trevolt::detail::Buffer<int>::generate(
        n, trevolt::detail::Room{n / 2, 4}, [](std::size_t i) { return static_cast<int>(i); });
    items.moveGapTo(gap);
    ASSERT_EQ(items.firstRun(), gap);
    for (std::size_t first = 0; first <= n; ++first) {
      for (std::size_t last = first; last <= n; ++last) {
        const trevolt::detail::Runs<int> r =
            last == n && first == 0 ? items.runs() : items.runs(first, last);
        std::vector<int> seen(r.first, r.first + r.split);
        seen.insert(seen.end(), r.second, r.second + (r.size - r.split));
        std::vector<int> want;
        for (std::size_t i = first; i < last; ++i)
          want.push_back(static_cast<int>(i));
        const bool oneSide = last <= gap || first >= gap;
        EXPECT_EQ(seen, want) << gap << ' ' << first << ' ' << last;
        EXPECT_EQ(r.split == r.size, oneSide) << gap << ' ' << first << ' ' << last;
        if (first != last) {
          EXPECT_NE(r.split, 0U) << gap << ' ' << first << ' ' << last;
        }
      }
    }
  }
}

} // namespace
