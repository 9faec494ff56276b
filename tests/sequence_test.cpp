// The value as its whole sequence: length, ends, init, tail, reverse, cons.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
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
using V = std::vector<int>;

// Count is the type used for lengths and positions alike, and the tests below compare and subtract
// the two directly.
static_assert(std::same_as<decltype(trevolt::length(trevolt::wrap(1))), Count>);
static_assert(noexcept(trevolt::length(std::declval<const Trevolt<std::string>&>())));
// On an lvalue, head hands out a reference into the value. On an rvalue it returns the element
// itself, since a reference into a temporary would dangle once the temporary is gone.
static_assert(
    std::same_as<decltype(trevolt::head(std::declval<const Trevolt<int>&>())), const int&>);
static_assert(std::same_as<decltype(trevolt::head(std::declval<Trevolt<int>>())), int>);
static_assert(std::same_as<decltype(trevolt::init(std::declval<const Trevolt<int>&>())),
                           std::optional<Trevolt<int>>>);
// The value decides the element type, not the new element: the int 1 is converted and the result
// stays a Trevolt<long>.
static_assert(
    std::same_as<decltype(trevolt::cons(1, std::declval<Trevolt<long>>())), Trevolt<long>>);

// Keeps an absent result distinct from every shape, so one EXPECT_EQ can check both whether there
// is a result and what it holds.
std::optional<Shape> shapeOf(const std::optional<Trevolt<int>>& z) {
  if (!z)
    return std::nullopt;
  return shape(*z);
}

TEST(Sequence, DocumentedCases) {
  // One input with the expected result of each operation. A single element has neither init nor
  // tail, because a value cannot be empty, so those two fields are nullopt there.
  struct Case {
    Shape in;
    Count length;
    int head, last;
    std::optional<Shape> init, tail;
    Shape reverse, consZero;
  };
  const Case cases[] = {
      {{{1, 2}, 3, {4, 5}},
       5,
       1,
       5,
       Shape{{1, 2}, 3, {4}},
       Shape{{2}, 3, {4, 5}},
       {{5, 4}, 3, {2, 1}},
       {{0, 1, 2}, 3, {4, 5}}},
      {{{}, 7, {}}, 1, 7, 7, std::nullopt, std::nullopt, {{}, 7, {}}, {{0}, 7, {}}},
      // Focus on the last element: init moves it back by one.
      {{{1, 2}, 3, {}},
       3,
       1,
       3,
       Shape{{1}, 2, {}},
       Shape{{2}, 3, {}},
       {{}, 3, {2, 1}},
       {{0, 1, 2}, 3, {}}},
      // Focus on the first element: tail moves it on; cons takes it off the front.
      {{{}, 1, {2, 3}},
       3,
       1,
       3,
       Shape{{}, 1, {2}},
       Shape{{}, 2, {3}},
       {{3, 2}, 1, {}},
       {{0}, 1, {2, 3}}},
      {{{}, 1, {2}}, 2, 1, 2, Shape{{}, 1, {}}, Shape{{}, 2, {}}, {{2}, 1, {}}, {{0}, 1, {2}}},
      {{{1}, 2, {}}, 2, 1, 2, Shape{{}, 1, {}}, Shape{{}, 2, {}}, {{}, 2, {1}}, {{0, 1}, 2, {}}},
  };
  // The const& forms share one z, so a form that altered it would upset the checks after it. Each
  // rvalue form gets a fresh value, since it may take its argument apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.in));
    const Trevolt<int> z = make(c.in);
    EXPECT_EQ(trevolt::length(z), c.length);
    EXPECT_EQ(trevolt::head(z), c.head);
    EXPECT_EQ(trevolt::last(z), c.last);
    EXPECT_EQ(trevolt::head(make(c.in)), c.head);
    EXPECT_EQ(trevolt::last(make(c.in)), c.last);
    EXPECT_EQ(shapeOf(trevolt::init(z)), c.init);
    EXPECT_EQ(shapeOf(trevolt::tail(z)), c.tail);
    EXPECT_EQ(shape(trevolt::reverse(z)), c.reverse);
    EXPECT_EQ(shape(trevolt::cons(0, z)), c.consZero);
    EXPECT_EQ(shape(z), c.in); // every const& form left it as it was
    EXPECT_EQ(shapeOf(trevolt::init(make(c.in))), c.init);
    EXPECT_EQ(shapeOf(trevolt::tail(make(c.in))), c.tail);
    EXPECT_EQ(shape(trevolt::reverse(make(c.in))), c.reverse);
    EXPECT_EQ(shape(trevolt::cons(0, make(c.in))), c.consZero);
  }
}

// Checks the operations against a flat vector and a focus index, for the shapes that shapes(6)
// yields. The contents and the focus position are compared separately, so an error in either shows
// by itself.
TEST(Sequence, ResultsAgreeWithTheWholeSequence) {
  for (const Shape& s : shapes(6)) {
    SCOPED_TRACE(::testing::PrintToString(s));
    const V all = sequenceOf(s);
    const Trevolt<int> z = make(s);
    const Count position = trevolt::getPosition(z);
    const Count n = trevolt::length(z);
    EXPECT_EQ(n, std::ssize(all));
    EXPECT_EQ(trevolt::head(z), all.front());
    EXPECT_EQ(trevolt::last(z), all.back());

    for (const auto& got : {trevolt::init(z), trevolt::init(make(s))}) {
      // A mismatch ends the test here. After this line an empty result can only mean a single
      // element, which the loop skips before it dereferences got.
      ASSERT_EQ(got.has_value(), n > 1);
      if (!got)
        continue;
      EXPECT_EQ(vec(trevolt::toList(*got)), V(all.begin(), all.end() - 1));
      // The last index of the shorter sequence is n - 2. With n = 3, a focus at 2 is pulled back
      // to 1, while a focus at 0 or 1 keeps its index.
      EXPECT_EQ(trevolt::getPosition(*got), std::min(position, n - 2));
    }
    for (const auto& got : {trevolt::tail(z), trevolt::tail(make(s))}) {
      ASSERT_EQ(got.has_value(), n > 1);
      if (!got)
        continue;
      EXPECT_EQ(vec(trevolt::toList(*got)), V(all.begin() + 1, all.end()));
      // Dropping the first element shifts each index down by one, and a focus at 0 stays at 0, now
      // on the former second element. The subtraction may reach -1 before it is clamped, so Count
      // has to be signed.
      EXPECT_EQ(trevolt::getPosition(*got), std::max<Count>(position - 1, 0));
    }
    for (const Trevolt<int>& got : {trevolt::reverse(z), trevolt::reverse(make(s))}) {
      EXPECT_EQ(vec(trevolt::toList(got)), V(all.rbegin(), all.rend()));
      // The index is mirrored while the focused element stays the same: with n = 5, position 1
      // becomes 5 - 1 - 1 = 3.
      EXPECT_EQ(trevolt::getPosition(got), n - 1 - position);
      EXPECT_EQ(trevolt::_current(got), trevolt::_current(z));
    }
    // Reversing twice must restore the split around the focus too, not just the order of the
    // elements.
    EXPECT_EQ(shape(trevolt::reverse(trevolt::reverse(z))), s);
    EXPECT_EQ(shape(trevolt::reverse(trevolt::reverse(make(s)))), s);
    for (const Trevolt<int>& got : {trevolt::cons(-1, z), trevolt::cons(-1, make(s))}) {
      V expected{-1};
      expected.insert(expected.end(), all.begin(), all.end());
      EXPECT_EQ(vec(trevolt::toList(got)), expected);
      // The new element comes before all others, so the focus keeps its element and its index
      // grows by one.
      EXPECT_EQ(trevolt::getPosition(got), position + 1);
    }
    EXPECT_EQ(shape(z), s);
  }
}

TEST(Sequence, ConsOfAnOwnElement) {
  // The element may be a part of the value it is put in front of, for both forms.
  // Long strings, so that an element read after it was moved from is visibly empty.
  using S = std::string;
  const S a(40, 'a'), b(40, 'b'), c(40, 'c'), d(40, 'd');
  const Trevolt<S> z({a, b}, c, {d});
  EXPECT_EQ(vec(trevolt::toList(trevolt::cons(trevolt::_current(z), z))),
            (std::vector<S>{c, a, b, c, d}));
  // On an rvalue, whatever the buffer: a copy holds exactly its elements, so cons must grow it;
  // tail leaves room in front, which cons then uses; an edit leaves a gap in the middle.
  const std::vector<std::pair<const char*, Trevolt<S>>> values = {
      {"exact copy", z},
      {"room in front", *trevolt::tail(trevolt::cons(a, z))},
      {"a gap", *trevolt::eraseCurrent(trevolt::insertBefore(a, z))},
  };
  for (const auto& [how, value] : values) {
    SCOPED_TRACE(how);
    // Takes each of the four elements in turn, so the aliased one lies before the focus, at it and
    // after it.
    for (std::size_t i = 0; i < 4; ++i) {
      Trevolt<S> m = value;
      // x refers into m, which the next line also passes as an rvalue. std::move is only a cast,
      // so x is still intact when cons starts, and cons must read it before moving or freeing the
      // element it names.
      const S& x = m.begin()[static_cast<std::ptrdiff_t>(i)];
      m = trevolt::cons(x, std::move(m));
      std::vector<S> expected{a, b, c, d};
      // The inserted element belongs to the vector itself, which std::vector::insert has to allow
      // for. For i = 2 this gives c, a, b, c, d.
      expected.insert(expected.begin(), expected[i]);
      EXPECT_EQ(vec(trevolt::toList(m)), expected);
      EXPECT_EQ(trevolt::_current(m), c);
    }
  }
  // Converting arguments and braced ones.
  const Trevolt<std::string> w = trevolt::cons("x", trevolt::wrap(std::string("y")));
  // The string literal is converted to the std::string that the value holds.
  EXPECT_EQ(trevolt::_before(w).front(), "x");
  const Trevolt<std::vector<int>> braced =
      trevolt::cons({1, 2}, trevolt::wrap(std::vector<int>{3}));
  // A braced list has no type to deduce from, so the call compiles only if the element type comes
  // from the value. The braces then build one vector holding 1 and 2.
  EXPECT_EQ(trevolt::_before(braced).front(), (std::vector<int>{1, 2}));
}

TEST(Sequence, HeadAndLastOfAnRvalueMoveTheElementOut) {
  const std::string longText(100, 'h');
  // The three calls find the end element before the focus, after it, and at the focus itself when
  // the value has just one element.
  EXPECT_EQ(trevolt::head(Trevolt<std::string>({longText}, "c", {})), longText);
  EXPECT_EQ(trevolt::last(Trevolt<std::string>({}, "c", {"a", longText})), longText);
  EXPECT_EQ(trevolt::head(trevolt::wrap(longText)), longText);
}

TEST(Sequence, AThrowingCopyPassesOutAndLeavesTheArgument) {
  Schedule::reset();
  // The baseline for the leak check at the end. The inner block destroys what the test created
  // before the count is compared again.
  const int live = Schedule::live;
  {
    using Z = Trevolt<ThrowingMove>;
    // The operations take a const reference, which selects the copying forms. std::function gives
    // the differently typed lambdas one type, so they fit in one array.
    const std::function<void(const Z&)> ops[] = {
        [](const Z& x) { static_cast<void>(trevolt::init(x)); },
        [](const Z& x) { static_cast<void>(trevolt::tail(x)); },
        [](const Z& x) { static_cast<void>(trevolt::reverse(x)); },
        [](const Z& x) { static_cast<void>(trevolt::cons(ThrowingMove(0), x)); },
        [](const Z& x) { static_cast<void>(trevolt::cons(trevolt::_current(x), x)); },
    };
    // The focus lies in the middle, at the end and at the start. At the end init has to choose a
    // new focus, and at the start tail has to.
    const Shape shapesToTry[] = {{{1, 2}, 3, {4, 5}}, {{1, 2}, 3, {}}, {{}, 1, {2, 3}}};
    for (const Shape& s : shapesToTry) {
      const Z z(List<ThrowingMove>(s.before.begin(), s.before.end()), s.current,
                List<ThrowingMove>(s.after.begin(), s.after.end()));
      for (const auto& op : ops) {
        EXPECT_GT(trevolt_test::expectStrong(Schedule::copiesAndMoves, z, op, fieldValues), 0);
      }
    }
  }
  Schedule::reset();
  EXPECT_EQ(Schedule::live, live);
}

TEST(Sequence, AnAbsentAnswerCopiesNothingAndLeavesAnRvalueAsItWas) {
  Schedule::reset();
  {
    // Both values are built before the schedule is armed, because wrapping an element may itself
    // copy or move it.
    const Trevolt<ThrowingMove> one = trevolt::wrap(ThrowingMove(7));
    Trevolt<ThrowingMove> taken = trevolt::wrap(ThrowingMove(8));
    Schedule::throwAt = 0; // any copy or move from here on throws
    EXPECT_FALSE(trevolt::init(one).has_value());
    EXPECT_FALSE(trevolt::tail(one).has_value());
    // The cast to an rvalue moves nothing by itself. With no result to give, init and tail must
    // leave the value whole, which is why taken can be used again and still hold 8 below.
    EXPECT_FALSE(trevolt::init(std::move(taken)).has_value());
    EXPECT_FALSE(trevolt::tail(std::move(taken)).has_value());
    EXPECT_EQ(Schedule::fired, 0);
    EXPECT_EQ(trevolt::_current(taken).value, 8);
  }
  // The schedule is shared static state, so it is disarmed here to keep later tests from throwing.
  Schedule::reset();
}

TEST(Sequence, EditsAtTheEndsOfAnRvalueMoveNoOtherElement) {
  Schedule::reset();
  {
    Trevolt<NothrowMove> z({1, 2}, 3, {4, 5});
    // Elements 2 and 4 become the new ends once 1 and 5 are dropped. Their addresses show later
    // whether the elements stayed in place.
    const NothrowMove* second = &z.begin()[1];
    const NothrowMove* fourth = &z.begin()[3];
    // Clears the counts left by building z, so that what follows counts only the edits.
    Schedule::reset();
    // Dereferencing the temporary optional gives an rvalue, so the assignment moves the value.
    // With no element moves allowed, the buffer itself has to change hands.
    z = *trevolt::tail(std::move(z));
    z = *trevolt::init(std::move(z));
    EXPECT_EQ(Schedule::moves + Schedule::copies, 0);
    EXPECT_EQ(&*z.begin(), second);
    EXPECT_EQ(&*(z.end() - 1), fourth);
    // tail left room in front: cons puts the element there, the others stay.
    z = trevolt::cons(NothrowMove(0), std::move(z));
    EXPECT_EQ(Schedule::copies, 0);
    // The counters have run since the reset above and stood at zero after tail and init, so this
    // bound covers cons and the assignment together.
    EXPECT_LE(Schedule::moves, 1); // the argument, into its place
    EXPECT_EQ(&z.begin()[1], second);
    EXPECT_EQ(fields(z, valueOf), std::tuple(V{0, 2}, 3, V{4}));
    // An element whose move cannot throw is reversed in place: moved, never copied.
    z = trevolt::reverse(std::move(z));
    EXPECT_EQ(Schedule::copies, 0);
    // The elements still fill the same slots. The first slot is the one cons filled with 0, just
    // before the old second element, and it now holds 4.
    EXPECT_EQ(&*z.begin(), second - 1);
    EXPECT_EQ(fields(z, valueOf), std::tuple(V{4}, 3, V{2, 0}));
  }
  Schedule::reset();
}

// Copyable but not assignable: the value relocates its elements and never assigns one. One kind
// whose copy cannot throw, so that reverse works in place, and one whose copy can.
using trevolt_test::FixedElement;

// Reads each element's v into a plain Shape of ints, so the results can be compared without asking
// the element type for equality.
template <class T>
Shape shapeOfFixed(const Trevolt<T>& z) {
  Shape out;
  for (const T& x : trevolt::_before(z))
    out.before.push_back(x.v);
  out.current = trevolt::_current(z).v;
  for (const T& x : trevolt::_after(z))
    out.after.push_back(x.v);
  return out;
}

template <class T>
void checkNonAssignable() {
  const Trevolt<T> z({1, 2}, 3, {4});
  // Gives a fresh rvalue for each call, so z keeps its contents for both passes of the loop.
  const auto copy = [&] { return Trevolt<T>(z); };
  EXPECT_EQ(trevolt::length(z), 4);
  EXPECT_EQ(trevolt::head(z).v, 1);
  EXPECT_EQ(trevolt::last(z).v, 4);
  EXPECT_EQ(trevolt::head(copy()).v, 1);
  EXPECT_EQ(trevolt::last(copy()).v, 4);
  for (const bool rvalue : {false, true}) {
    SCOPED_TRACE(rvalue ? "rvalue" : "lvalue");
    // Only the chosen branch runs. The dereferenced optional is a temporary that lives to the end
    // of the full expression, long enough for shapeOfFixed to read it.
    EXPECT_EQ(shapeOfFixed(rvalue ? *trevolt::init(copy()) : *trevolt::init(z)),
              (Shape{{1, 2}, 3, {}}));
    EXPECT_EQ(shapeOfFixed(rvalue ? *trevolt::tail(copy()) : *trevolt::tail(z)),
              (Shape{{2}, 3, {4}}));
    EXPECT_EQ(shapeOfFixed(rvalue ? trevolt::reverse(copy()) : trevolt::reverse(z)),
              (Shape{{4}, 3, {2, 1}}));
    EXPECT_EQ(shapeOfFixed(rvalue ? trevolt::cons(T(0), copy()) : trevolt::cons(T(0), z)),
              (Shape{{0, 1, 2}, 3, {4}}));
  }
  Trevolt<T> w = z;
  // Starting from {1, 2}, 3, {4}, cons gives {4, 1, 2}, 3, {4}, reverse gives {4}, 3, {2, 1, 4},
  // and init drops the final 4. The element put in front is again a reference into the value being
  // moved.
  w = trevolt::cons(trevolt::last(w), std::move(w));
  w = trevolt::reverse(w);
  w = *trevolt::init(std::move(w));
  EXPECT_EQ(shapeOfFixed(w), (Shape{{4}, 3, {2, 1}}));
}

TEST(Sequence, ElementsThatCannotBeAssigned) {
  // Guards the test's premise: if the type became assignable, the checks below would prove nothing
  // about relocation.
  static_assert(!std::is_copy_assignable_v<FixedElement<true>>);
  checkNonAssignable<FixedElement<true>>();
  checkNonAssignable<FixedElement<false>>();
  // A lambda with a capture has no copy assignment, which makes it an everyday case of such an
  // element. The closures from add share one type, so they fit in one value.
  const auto add = [](int k) { return [k](int x) { return x + k; }; };
  Trevolt<decltype(add(0))> fs({add(1)}, add(2), {add(3)});
  // The added amounts run 0, 1, 2, 3 after cons and 3, 2, 1, 0 after reverse. So the first
  // function turns 10 into 13, and the last leaves it at 10.
  fs = trevolt::reverse(trevolt::cons(add(0), std::move(fs)));
  EXPECT_EQ(trevolt::head(fs)(10), 13);
  EXPECT_EQ(trevolt::last(fs)(10), 10);
  // Drops the function adding 0 and then the one adding 3. The focus stays on the one adding 2, so
  // 10 gives 12.
  fs = *trevolt::tail(*trevolt::init(fs));
  EXPECT_EQ(trevolt::length(fs), 2);
  EXPECT_EQ(trevolt::_current(fs)(10), 12);
}

// ---------------------------------------------------------------------------------------------
// Compile time
// ---------------------------------------------------------------------------------------------
constexpr bool reshapesAtCompileTime() {
  const Trevolt<int> z({1, 2}, 3, {4, 5});
  const Trevolt<int> r = trevolt::reverse(z);
  // The focus is on the last element, so init has to move it back, leaving {1}, 2, {}.
  const std::optional<Trevolt<int>> i = trevolt::init(Trevolt<int>({1, 2}, 3, {}));
  const std::optional<Trevolt<int>> t = trevolt::tail(z);
  // The explicit copy makes an rvalue, which selects the other form of reverse than the call on z
  // above.
  const Trevolt<int> c = trevolt::cons(0, trevolt::reverse(Trevolt<int>(z)));
  // Over an edit's gap: {1, 2 | 3 | 9, 4, 5} with its last element, then its first, taken off.
  const auto g = trevolt::tail(*trevolt::init(trevolt::previous(trevolt::insertAfter(9, z))));
  // g holds {2}, 3, {9, 4}, so its reverse is {4, 9}, 3, {2}, with 4 first and 2 last.
  const Trevolt<int> gr = trevolt::reverse(*g);
  // The && order matters for i and t: each is tested before it is dereferenced.
  return trevolt::length(z) == 5 && trevolt::head(z) == 1 && trevolt::last(z) == 5 &&
         trevolt::_before(r) == List<int>{5, 4} && trevolt::_after(r) == List<int>{2, 1} && i &&
         trevolt::_current(*i) == 2 && trevolt::_after(*i).empty() && t &&
         trevolt::_before(*t) == List<int>{2} && trevolt::_before(c) == List<int>{0, 5, 4} &&
         !trevolt::tail(trevolt::wrap(1)).has_value() && g &&
         trevolt::_before(*g) == List<int>{2} && trevolt::_after(*g) == List<int>{9, 4} &&
         trevolt::_before(gr) == List<int>{4, 9} && trevolt::head(Trevolt<int>(gr)) == 4 &&
         trevolt::last(Trevolt<int>(gr)) == 2;
}
// Constant evaluation also rejects undefined behaviour and memory that is not freed, so this
// checks more than the comparisons themselves.
static_assert(reshapesAtCompileTime());

} // namespace
