// Moving the focus, and asking where it stands.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core_support.hpp"
#include "support/elements.hpp"
#include "support/sweep.hpp"

namespace {

using trevolt::Count;
using trevolt::List;
using trevolt::Trevolt;
using trevolt_test::fields;
using trevolt_test::fieldValues;
using trevolt_test::make;
using trevolt_test::NothrowMove;
using trevolt_test::Schedule;
using trevolt_test::sequenceOf;
using trevolt_test::shape;
using trevolt_test::Shape;
using trevolt_test::shapes;
using trevolt_test::ThrowingMove;
using trevolt_test::valueOf;
using trevolt_test::vec;

// The operand of noexcept is never evaluated, so std::declval can stand in for a value and no
// Trevolt is built. All three queries are checked on a const lvalue.
static_assert(noexcept(trevolt::getPosition(std::declval<const Trevolt<std::string>&>())));
static_assert(noexcept(trevolt::inTheEnd(std::declval<const Trevolt<std::string>&>())));
static_assert(noexcept(trevolt::inTheBeginning(std::declval<const Trevolt<std::string>&>())));
static_assert(std::same_as<decltype(trevolt::getPosition(trevolt::wrap(1))), Count>);
// A const lvalue and an rvalue both give back a Trevolt by value, never a reference into the
// argument, so the result of a move can be assigned over its own argument, as the walks below do.
static_assert(
    std::same_as<decltype(trevolt::next(std::declval<const Trevolt<int>&>())), Trevolt<int>>);
static_assert(std::same_as<decltype(trevolt::next(std::declval<Trevolt<int>>())), Trevolt<int>>);

// Every move, on a value the caller keeps and on one it gives up.
struct Move {
  const char* name;
  // Takes a const reference, so the call has to leave the argument intact and build a separate
  // result.
  std::function<Trevolt<int>(const Trevolt<int>&)> copy;
  // Takes an rvalue reference. Inside the lambdas the parameter has a name and is therefore an
  // lvalue, so without std::move they would exercise the copying path a second time.
  std::function<Trevolt<int>(Trevolt<int>&&)> take;
};
// The order is a contract: Case::out and the expected array further down are indexed by the same
// m, so a row added or moved here must be added or moved there too.
const Move moves[] = {
    {"next", [](const Trevolt<int>& z) { return trevolt::next(z); },
     [](Trevolt<int>&& z) { return trevolt::next(std::move(z)); }},
    {"previous", [](const Trevolt<int>& z) { return trevolt::previous(z); },
     [](Trevolt<int>&& z) { return trevolt::previous(std::move(z)); }},
    {"nextMod", [](const Trevolt<int>& z) { return trevolt::nextMod(z); },
     [](Trevolt<int>&& z) { return trevolt::nextMod(std::move(z)); }},
    {"previousMod", [](const Trevolt<int>& z) { return trevolt::previousMod(z); },
     [](Trevolt<int>&& z) { return trevolt::previousMod(std::move(z)); }},
};
enum MoveIndex { Next, Previous, NextMod, PreviousMod };

TEST(Navigation, DocumentedCases) {
  struct Case {
    // A Shape lists the elements before the focus, the focus, then those after it, all in sequence
    // order. {{1, 2}, 3, {}} is the sequence 1, 2, 3 with position 2, not a reversed prefix.
    Shape in;
    Shape out[4]; // next, previous, nextMod, previousMod
    Count position;
    bool beginning, end;
  };
  const Case cases[] = {
      // Focus in the middle: the wrapping moves are the plain ones.
      {{{1}, 2, {3}},
       {{{1, 2}, 3, {}}, {{}, 1, {2, 3}}, {{1, 2}, 3, {}}, {{}, 1, {2, 3}}},
       1,
       false,
       false},
      // Focus on the last element.
      {{{1, 2}, 3, {}},
       {{{1, 2}, 3, {}}, {{1}, 2, {3}}, {{}, 1, {2, 3}}, {{1}, 2, {3}}},
       2,
       false,
       true},
      // Focus on the first element.
      {{{}, 1, {2, 3}},
       {{{1}, 2, {3}}, {{}, 1, {2, 3}}, {{1}, 2, {3}}, {{1, 2}, 3, {}}},
       0,
       true,
       false},
      // One element: nothing moves.
      {{{}, 7, {}}, {{{}, 7, {}}, {{}, 7, {}}, {{}, 7, {}}, {{}, 7, {}}}, 0, true, true},
      // Two elements, focus on the first: both wrapping moves reach the second.
      {{{}, 1, {2}}, {{{1}, 2, {}}, {{}, 1, {2}}, {{1}, 2, {}}, {{1}, 2, {}}}, 0, true, false},
      {{{1}, 2, {}}, {{{1}, 2, {}}, {{}, 1, {2}}, {{}, 1, {2}}, {{}, 1, {2}}}, 1, false, true},
      // Equal elements are not confused.
      {{{5}, 5, {5}},
       {{{5, 5}, 5, {}}, {{}, 5, {5, 5}}, {{5, 5}, 5, {}}, {{}, 5, {5, 5}}},
       1,
       false,
       false},
      // previousMod takes the plain step whatever _after holds; nextMod likewise.
      {{{1, 2}, 3, {4, 5}},
       {{{1, 2, 3}, 4, {5}}, {{1}, 2, {3, 4, 5}}, {{1, 2, 3}, 4, {5}}, {{1}, 2, {3, 4, 5}}},
       2,
       false,
       false},
  };
  for (const Case& c : cases) {
    const Trevolt<int> z = make(c.in);
    EXPECT_EQ(trevolt::getPosition(z), c.position);
    EXPECT_EQ(trevolt::inTheBeginning(z), c.beginning);
    EXPECT_EQ(trevolt::inTheEnd(z), c.end);
    for (int m = 0; m < 4; ++m) {
      SCOPED_TRACE(moves[m].name);
      EXPECT_EQ(shape(moves[m].copy(z)), c.out[m]);
      EXPECT_EQ(shape(z), c.in); // the argument is left as it was
      // The consuming form gets a fresh value from make each time, because z must stay usable for
      // the remaining moves.
      EXPECT_EQ(shape(moves[m].take(make(c.in))), c.out[m]);
    }
  }
}

TEST(Navigation, MovesKeepTheSequenceAndShiftThePosition) {
  for (const Shape& f : shapes()) {
    const Trevolt<int> z = make(f);
    // There is always a focused element, so n is at least 1 and the remainders below never divide
    // by zero.
    const Count n = static_cast<Count>(sequenceOf(f).size());
    const Count p = trevolt::getPosition(z);
    // The plain moves stop at the ends and the wrapping ones go round. With n = 3 and p = 2 the
    // row is 2, 1, 0, 1. Adding n before subtracting 1 keeps the left operand from dropping below
    // zero: for p = 0 it is (0 + 3 - 1) % 3 = 2.
    const Count expected[4] = {
        p + 1 < n ? p + 1 : p,
        p > 0 ? p - 1 : 0,
        (p + 1) % n,
        (p + n - 1) % n,
    };
    for (int m = 0; m < 4; ++m) {
      SCOPED_TRACE(moves[m].name);
      // The braced list keeps both results alive for the whole loop, so the copying and the
      // consuming form go through the same three checks.
      for (const Trevolt<int>& moved : {moves[m].copy(z), moves[m].take(make(f))}) {
        EXPECT_EQ(vec(trevolt::toList(moved)), sequenceOf(f));
        EXPECT_EQ(trevolt::getPosition(moved), expected[m]);
        EXPECT_EQ(trevolt::_current(moved), sequenceOf(f)[static_cast<std::size_t>(expected[m])]);
      }
    }
  }
}

TEST(Navigation, RoundTrips) {
  for (const Shape& f : shapes()) {
    const Trevolt<int> z = make(f);
    const auto n = static_cast<int>(sequenceOf(f).size());
    Trevolt<int> forward = z;
    Trevolt<int> backward = z;
    Trevolt<int> forwardCopy = z;
    // n wrapping steps make one full turn, so each walk must end on the focus it started from. Two
    // walks consume their value at each step; the third goes through the const lvalue form.
    for (int i = 0; i < n; ++i) {
      forward = trevolt::nextMod(std::move(forward));
      backward = trevolt::previousMod(std::move(backward));
      forwardCopy = trevolt::nextMod(forwardCopy);
    }
    EXPECT_EQ(shape(forward), f);
    EXPECT_EQ(shape(backward), f);
    EXPECT_EQ(shape(forwardCopy), f);
    // At the end next stays put, so a following previous would land one step to the left: {{1, 2},
    // 3, {}} would come back as {{1}, 2, {3}}. The check at the beginning is guarded for the
    // mirrored reason.
    if (!trevolt::inTheEnd(z)) {
      EXPECT_EQ(shape(trevolt::previous(trevolt::next(z))), f);
    }
    if (!trevolt::inTheBeginning(z)) {
      EXPECT_EQ(shape(trevolt::next(trevolt::previous(z))), f);
    }
  }
}

TEST(Navigation, WalkingAnRvalueToTheEndAndBack) {
  Trevolt<std::string> z({}, "a", {"b", "c", "d"});
  // Three steps reach "d"; the other two check that a consuming next at the end hands back an
  // equal value instead of running past it.
  for (int i = 0; i < 5; ++i)
    z = trevolt::next(std::move(z));
  EXPECT_EQ(trevolt::_current(z), "d");
  EXPECT_EQ(trevolt::getPosition(z), 3);
  for (int i = 0; i < 5; ++i)
    z = trevolt::previous(std::move(z));
  EXPECT_EQ(trevolt::_current(z), "a");
  EXPECT_EQ(trevolt::_after(z), (List<std::string>{"b", "c", "d"}));
}

// The shape of the value the model stands for: m.xs split at m.pos.
Shape shapeAt(const std::vector<int>& xs, std::size_t pos) {
  const auto split = xs.begin() + static_cast<std::ptrdiff_t>(pos);
  return {{xs.begin(), split}, *split, {split + 1, xs.end()}};
}

TEST(Navigation, WalksAcrossTheGapOfAnEditSeeTheRightFields) {
  // An edit in the middle leaves a gap in the buffer where it happened; a walk over the whole
  // value then sees each side through a view that may straddle it.
  for (const Shape& f : shapes(6)) {
    const std::vector<int> all = sequenceOf(f);
    for (std::size_t at = 0; at < all.size(); ++at) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(f) << ", edit at " << at);
      // Dereferencing the optional from moveTo is valid because at is below the sequence's size.
      // For 1, 2, 3 and at = 1 the value becomes 1, 99, 2, 3, which the insert into xs mirrors.
      Trevolt<int> z = trevolt::insertBefore(99, *trevolt::moveTo(static_cast<Count>(at), make(f)));
      std::vector<int> xs = all;
      xs.insert(xs.begin() + static_cast<std::ptrdiff_t>(at), 99);
      // Starts the walk at position 0 wherever the edit left the focus, so that pos and the focus
      // advance together.
      z = trevolt::toFirst(std::move(z));
      for (std::size_t pos = 0; pos < xs.size(); ++pos) {
        // A fatal assertion, because each later step builds on this z and one wrong position would
        // make all the following comparisons fail as well.
        ASSERT_EQ(shape(z), shapeAt(xs, pos));
        if (pos + 1 < xs.size()) {
          EXPECT_EQ(shape(trevolt::previous(trevolt::next(z))), shapeAt(xs, pos));
        }
        z = trevolt::nextMod(std::move(z));
      }
      ASSERT_EQ(shape(z), shapeAt(xs, 0)) << "nextMod wraps over the gap too";
      z = trevolt::previousMod(std::move(z));
      EXPECT_EQ(shape(z), shapeAt(xs, xs.size() - 1));
    }
  }
}

TEST(Navigation, RvalueWalksMoveNoElement) {
  Schedule::reset();
  {
    // A plain value, and one with the gap of an edit in the middle.
    std::vector<Trevolt<NothrowMove>> values;
    values.emplace_back(List<NothrowMove>{1, 2}, 3, List<NothrowMove>{4, 5, 6});
    values.push_back(trevolt::insertAfter(NothrowMove(7), values.front()));
    for (Trevolt<NothrowMove>& z : values) {
      // The addresses are taken only after both values are in the vector, since a reallocation
      // while it grows could move them.
      const NothrowMove* first = &*z.begin();
      const NothrowMove* focused = &trevolt::_current(z);
      const Count position = trevolt::getPosition(z);
      const auto n = static_cast<int>(z.size());
      // Clears what building the values has counted, so the totals below belong to the walk alone.
      Schedule::reset();
      // The step counts overshoot on purpose. With n = 6, 12 steps of next pass the end, 18 of
      // previous return to position 0, 19 of nextMod go round three times and stop at 1, and 19 of
      // previousMod come back to 0.
      for (int i = 0; i < 2 * n; ++i)
        z = trevolt::next(std::move(z));
      for (int i = 0; i < 3 * n; ++i)
        z = trevolt::previous(std::move(z));
      for (int i = 0; i < 3 * n + 1; ++i)
        z = trevolt::nextMod(std::move(z));
      for (int i = 0; i < 3 * n + 1; ++i)
        z = trevolt::previousMod(std::move(z));
      EXPECT_EQ(Schedule::moves, 0);
      EXPECT_EQ(Schedule::copies, 0);
      // Every element is where it was: the walk changed the focus index only.
      EXPECT_EQ(&*z.begin(), first);
      EXPECT_EQ(trevolt::getPosition(z), 0);
      // From position 0, this many steps lead back to the original focus, which must still be the
      // same object and not just an equal one.
      for (Count i = 0; i < position; ++i)
        z = trevolt::next(std::move(z));
      EXPECT_EQ(&trevolt::_current(z), focused);
    }
  }
  {
    // Nor, on an element whose move could throw, is anything copied in its place.
    Trevolt<ThrowingMove> z({1}, 2, {3});
    Schedule::reset();
    // Each round goes from position 1 to 0 and back to 1, with both calls taking an rvalue.
    for (int i = 0; i < 10; ++i)
      z = trevolt::nextMod(trevolt::previous(std::move(z)));
    EXPECT_EQ(Schedule::moves + Schedule::copies, 0);
  }
  Schedule::reset();
}

// Copyable but not assignable: the value relocates its elements and never assigns one.
using trevolt_test::Fixed;

// Iterates over the whole sequence from its first element, whatever the focus, and gathers plain
// ints that can be compared with a vector.
std::vector<int> valuesOf(const Trevolt<Fixed>& z) {
  std::vector<int> out;
  for (const Fixed& x : z)
    out.push_back(x.v);
  return out;
}

TEST(Navigation, ElementsThatCannotBeAssigned) {
  const Trevolt<Fixed> z({1, 2}, 3, {4});
  const std::vector<int> all{1, 2, 3, 4};
  struct Step {
    Trevolt<Fixed> result;
    Count position;
  };
  // z has position 2 of 4. One next gives 3 and a nextMod after it wraps to 0; two steps of
  // previous give 0 and previousMod wraps to 3. The last four rows repeat this on temporary
  // copies, which leaves z intact for the other rows.
  const Step steps[] = {
      {trevolt::next(z), 3},
      {trevolt::previous(z), 1},
      {trevolt::nextMod(trevolt::next(z)), 0},
      {trevolt::previousMod(trevolt::previous(trevolt::previous(z))), 3},
      {trevolt::next(Trevolt<Fixed>(z)), 3},
      {trevolt::previous(Trevolt<Fixed>(z)), 1},
      {trevolt::nextMod(trevolt::next(Trevolt<Fixed>(z))), 0},
      {trevolt::previousMod(trevolt::previous(trevolt::previous(Trevolt<Fixed>(z)))), 3},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(valuesOf(s.result), all);
    EXPECT_EQ(trevolt::getPosition(s.result), s.position);
    EXPECT_EQ(trevolt::inTheBeginning(s.result), s.position == 0);
    EXPECT_EQ(trevolt::inTheEnd(s.result), s.position == 3);
  }
  // The value itself is assigned, by copy and by move, where its elements cannot be.
  Trevolt<Fixed> w = z;
  // From position 2 the copying step reaches 3 and the consuming one wraps to 0, where the element
  // is 1. Assigning z again brings the focus back to 3.
  w = trevolt::next(w);
  w = trevolt::nextMod(std::move(w));
  EXPECT_EQ(trevolt::_current(w).v, 1);
  w = z;
  EXPECT_EQ(trevolt::_current(w).v, 3);

  // A closure with a capture has no assignment operator, so it is a second element type of this
  // kind. Every call of add returns the same closure type, so add(0) serves only to name it.
  const auto add = [](int k) { return [k](int x) { return x + k; }; };
  Trevolt<decltype(add(0))> fs({add(1)}, add(2), {add(3)});
  // From position 1 previous gives 0 and previousMod wraps to 2, the closure adding 3, hence 13.
  // Below, nextMod wraps to 0 and next gives 1, the one adding 2, hence 12.
  fs = trevolt::previousMod(trevolt::previous(std::move(fs)));
  EXPECT_EQ(trevolt::_current(fs)(10), 13);
  fs = trevolt::next(trevolt::nextMod(fs));
  EXPECT_EQ(trevolt::_current(fs)(10), 12);
}

TEST(Navigation, AThrowingCopyPassesOutAndLeavesTheArgument) {
  Schedule::reset();
  // The baseline is read before the inner scope opens and compared after it closes, when every
  // value built inside has been destroyed; an element leaked by a throwing copy would show as a
  // difference.
  const int live = Schedule::live;
  {
    // The focus stands in the middle, at the end and at the beginning, so the cases where a plain
    // move stays put and a wrapping one goes round are covered too.
    const std::tuple<std::vector<int>, int, std::vector<int>> shapesToTry[] = {
        {{1, 2}, 3, {4, 5}}, {{1, 2}, 3, {}}, {{}, 1, {2, 3}}};
    for (const auto& [b, c, a] : shapesToTry) {
      const Trevolt<ThrowingMove> z(List<ThrowingMove>(b.begin(), b.end()), c,
                                    List<ThrowingMove>(a.begin(), a.end()));
      // Each lambda has its own type; std::function gives them a common one so that they fit in
      // one array. Its const reference parameter selects the form that must copy.
      const std::function<Trevolt<ThrowingMove>(const Trevolt<ThrowingMove>&)> ops[] = {
          [](const auto& x) { return trevolt::next(x); },
          [](const auto& x) { return trevolt::previous(x); },
          [](const auto& x) { return trevolt::nextMod(x); },
          [](const auto& x) { return trevolt::previousMod(x); },
      };
      for (const auto& op : ops) {
        EXPECT_GT(trevolt_test::expectStrong(Schedule::copiesAndMoves, z, op, fieldValues), 0);
      }
    }
  }
  Schedule::reset();
  EXPECT_EQ(Schedule::live, live);
}

// ---------------------------------------------------------------------------------------------
// Compile time
// ---------------------------------------------------------------------------------------------
constexpr bool walksAtCompileTime() {
  Trevolt<int> z({}, 1, {2, 3});
  z = trevolt::next(std::move(z));
  const Trevolt<int> atEnd = trevolt::next(trevolt::next(z));
  const Trevolt<int> wrapped = trevolt::nextMod(atEnd);
  const Trevolt<int> back = trevolt::previousMod(trevolt::previous(std::move(z)));
  return trevolt::getPosition(atEnd) == 2 && trevolt::inTheEnd(atEnd) &&
         trevolt::getPosition(wrapped) == 0 && trevolt::_after(wrapped) == List<int>{2, 3} &&
         trevolt::_current(back) == 3 && trevolt::_before(back) == List<int>{1, 2};
}
// Constant evaluation rejects undefined behaviour and any allocation not freed by its end, so this
// checks more than the returned bool.
static_assert(walksAtCompileTime());

} // namespace
