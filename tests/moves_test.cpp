// Jumps (toFirst, toLast, moveTo, moveBy) and search (findNext, findPrevious).
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core_support.hpp"
#include "support/elements.hpp"
#include "support/model.hpp"
#include "support/random.hpp"
#include "support/sweep.hpp"

namespace {

using trevolt::Count;
using trevolt::List;
using trevolt::Trevolt;
using trevolt_test::fromModel;
using trevolt_test::Model;
using trevolt_test::modelOf;

// {1, 2 | 3 | 4, 5}
Trevolt<int> sample() {
  return Trevolt<int>({1, 2}, 3, {4, 5});
}

TEST(Jumps, ToFirstAndToLastKeepTheSequence) {
  // A Model is a sequence and the index of its focus; first and last are the indices each jump
  // must land on. The one-element and already-at-the-end cases must still give a full value.
  struct Case {
    Model from;
    std::size_t first, last;
  };
  const std::vector<Case> cases = {
      {{{1, 2, 3, 4, 5}, 2}, 0, 4},
      {{{7}, 0}, 0, 0},
      {{{1, 2, 3}, 0}, 0, 2},
      {{{1, 2, 3}, 2}, 0, 2},
  };
  for (const auto& c : cases) {
    const Trevolt<int> z = fromModel(c.from);
    EXPECT_EQ(modelOf(trevolt::toFirst(z)), (Model{c.from.xs, c.first}));
    EXPECT_EQ(modelOf(trevolt::toLast(z)), (Model{c.from.xs, c.last}));
    // The temporaries take the rvalue forms, where the two calls above take z by const&. The check
    // of z at the end shows that those calls left it as it was.
    EXPECT_EQ(modelOf(trevolt::toFirst(fromModel(c.from))), (Model{c.from.xs, c.first}));
    EXPECT_EQ(modelOf(trevolt::toLast(fromModel(c.from))), (Model{c.from.xs, c.last}));
    EXPECT_EQ(modelOf(z), c.from);
  }
}

TEST(Jumps, MoveToIsAbsentOutsideTheIndices) {
  constexpr Count lo = std::numeric_limits<Count>::min();
  constexpr Count hi = std::numeric_limits<Count>::max();
  // The extremes test the arithmetic as well as the range. With the focus at 2, the step from the
  // focus to lo is lo - 2, which does not fit a Count, while for lo + 2 it is exactly lo.
  const std::vector<std::pair<Count, std::optional<std::size_t>>> cases = {
      {0, 0}, {2, 2}, {4, 4}, {-1, {}}, {5, {}}, {lo, {}}, {hi, {}}, {lo + 2, {}}, {hi - 2, {}},
  };
  for (const auto& [i, expected] : cases) {
    SCOPED_TRACE(i);
    const Trevolt<int> z = sample();
    const auto copied = trevolt::moveTo(i, z);
    const auto moved = trevolt::moveTo(i, sample());
    ASSERT_EQ(copied.has_value(), expected.has_value());
    ASSERT_EQ(moved.has_value(), expected.has_value());
    if (expected) {
      EXPECT_EQ(modelOf(*copied), (Model{{1, 2, 3, 4, 5}, *expected}));
      EXPECT_EQ(modelOf(*moved), (Model{{1, 2, 3, 4, 5}, *expected}));
    }
  }
}

TEST(Jumps, MoveByIsAbsentPastEitherEnd) {
  constexpr Count lo = std::numeric_limits<Count>::min();
  constexpr Count hi = std::numeric_limits<Count>::max();
  // From index 2 of five, k is in range when 0 <= 2 + k < 5, so -2 to 2 succeed; 3 would land on 5
  // and -3 on -1. Adding hi to the index would overflow, yet the answer must still be absent.
  const std::vector<std::pair<Count, std::optional<std::size_t>>> cases = {
      {0, 2}, {1, 3}, {2, 4}, {-1, 1}, {-2, 0}, {3, {}}, {-3, {}}, {lo, {}}, {hi, {}},
  };
  for (const auto& [k, expected] : cases) {
    SCOPED_TRACE(k);
    const auto copied = trevolt::moveBy(k, sample());
    const Trevolt<int> z = sample();
    const auto moved = trevolt::moveBy(k, z);
    ASSERT_EQ(copied.has_value(), expected.has_value());
    ASSERT_EQ(moved.has_value(), expected.has_value());
    if (expected) {
      EXPECT_EQ(modelOf(*copied), (Model{{1, 2, 3, 4, 5}, *expected}));
      EXPECT_EQ(modelOf(*moved), (Model{{1, 2, 3, 4, 5}, *expected}));
    }
  }
  // A one-element value has nowhere to go but where it is.
  EXPECT_TRUE(trevolt::moveBy(0, trevolt::wrap(7)).has_value());
  EXPECT_FALSE(trevolt::moveBy(1, trevolt::wrap(7)).has_value());
  EXPECT_FALSE(trevolt::moveBy(-1, trevolt::wrap(7)).has_value());
}

// A predicate that writes down every element it is asked about.
struct RecordingPredicate {
  // A pointer, so that copies of the predicate made during a search write to one log, and so that
  // the const call operator can append. The vector must outlive the search.
  std::vector<int>* calls;
  int wanted;
  bool operator()(int x) const {
    calls->push_back(x);
    return x == wanted;
  }
};

TEST(Search, AsksOnlyBetweenTheFocusAndTheHitNearestFirst) {
  // {5, 1, 5, 2 | 5 | 3, 5, 4, 5}: the focused 5 itself is never a hit.
  const Trevolt<int> z({5, 1, 5, 2}, 5, {3, 5, 4, 5});
  struct Case {
    bool forward;
    int wanted;
    std::vector<int> calls;
    std::optional<std::size_t> hit;
  };
  // The focus is at index 4. Forward for 5 asks index 5 (a 3), then index 6 (a 5), and stops
  // there; backward for 5 asks index 3 (a 2), then index 2. A search for 9 runs to the end of its
  // side and answers nothing.
  const std::vector<Case> cases = {
      {true, 5, {3, 5}, 6},  {true, 4, {3, 5, 4}, 7},  {true, 9, {3, 5, 4, 5}, {}},
      {false, 5, {2, 5}, 2}, {false, 1, {2, 5, 1}, 1}, {false, 9, {2, 5, 1, 5}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.forward ? "findNext " : "findPrevious ") << c.wanted);
    for (const bool rvalue : {false, true}) {
      // A new log and a new copy of z for each form: the rvalue form may take its input, and calls
      // left from the first form would spoil the second comparison.
      std::vector<int> calls;
      const RecordingPredicate p{&calls, c.wanted};
      Trevolt<int> input = z;
      std::optional<Trevolt<int>> r;
      if (c.forward) {
        r = rvalue ? trevolt::findNext(p, std::move(input)) : trevolt::findNext(p, input);
      } else {
        r = rvalue ? trevolt::findPrevious(p, std::move(input)) : trevolt::findPrevious(p, input);
      }
      // Comparing whole vectors fixes the order of the questions and where they stop, which the
      // position of the hit alone would not show.
      EXPECT_EQ(calls, c.calls);
      ASSERT_EQ(r.has_value(), c.hit.has_value());
      if (c.hit) {
        EXPECT_EQ(modelOf(*r), (Model{{5, 1, 5, 2, 5, 3, 5, 4, 5}, *c.hit}));
      }
    }
  }
}

TEST(Search, AtTheEndsNothingIsAsked) {
  int calls = 0;
  // It accepts whatever it is given, so an absent answer can only mean that no element was
  // offered; the count confirms it.
  auto p = [&](int) {
    ++calls;
    return true;
  };
  EXPECT_FALSE(trevolt::findNext(p, Trevolt<int>({1, 2}, 3, {})).has_value());
  EXPECT_FALSE(trevolt::findPrevious(p, Trevolt<int>({}, 1, {2, 3})).has_value());
  EXPECT_FALSE(trevolt::findNext(p, trevolt::wrap(1)).has_value());
  EXPECT_EQ(calls, 0);
}

// Random jumps and searches, each in its lvalue or rvalue form, against a vector and an index.
TEST(Moves, AgreeWithTheModel) {
  // The seed is fixed, so a failing round and step come back on the next run.
  trevolt_test::Random random(20240611);
  const auto pick = [&](int lo, int hi) { return random.between(lo, hi); };
  for (int round = 0; round < 200; ++round) {
    Model m;
    const int n = pick(1, 12);
    for (int k = 0; k < n; ++k)
      m.xs.push_back(pick(0, 5));
    // A value has a focus at all times, so n starts at 1 and the index stays within 0 to n - 1.
    m.pos = static_cast<std::size_t>(pick(0, n - 1));
    Trevolt<int> z = fromModel(m);
    if (round % 2 == 1) {
      // An element put in and taken out again leaves the value as it was, but with a gap in its
      // buffer where that happened.
      z = *trevolt::eraseCurrent(trevolt::insertBefore(-1, std::move(z)));
      // Checked before any move, so that a later disagreement cannot come from the edits that made
      // the gap.
      ASSERT_EQ(modelOf(z), m);
    }
    for (int step = 0; step < 40; ++step) {
      const bool rvalue = pick(0, 1) == 1;
      const int op = pick(0, 5);
      // The range reaches past both ends of the valid indices 0 to n - 1, so moveTo meets absent
      // answers as well as hits.
      const int arg = pick(-3, n + 2);
      const int wanted = pick(0, 5);
      // Stays empty unless the operation has a target, and empty stands for an absent answer.
      std::optional<std::size_t> expected;
      std::vector<int> expectedCalls;
      switch (op) {
      case 0:
        expected = 0;
        break;
      case 1:
        expected = m.xs.size() - 1;
        break;
      case 2:
        if (arg >= 0 && arg < n)
          expected = static_cast<std::size_t>(arg);
        break;
      case 3: {
        // The offset is arg - n / 2, as in the call below, so that steps go both ways. With n = 5
        // and the focus at 2, arg 4 gives index 4, the last, and arg 5 gives index 5, which is
        // absent.
        const auto target = static_cast<int>(m.pos) + arg - n / 2;
        if (target >= 0 && target < n)
          expected = static_cast<std::size_t>(target);
        break;
      }
      case 4:
        // Starts one past the focus, which a search never asks about. The break inside leaves only
        // this loop; the one after it leaves the switch.
        for (std::size_t i = m.pos + 1; i < m.xs.size(); ++i) {
          expectedCalls.push_back(m.xs[i]);
          if (m.xs[i] == wanted) {
            expected = i;
            break;
          }
        }
        break;
      default:
        // The test decrements before the body runs, so a focus at 3 asks 2, 1, 0 and a focus at 0
        // asks nothing, without the unsigned index wrapping inside the loop.
        for (std::size_t i = m.pos; i-- > 0;) {
          expectedCalls.push_back(m.xs[i]);
          if (m.xs[i] == wanted) {
            expected = i;
            break;
          }
        }
      }
      std::vector<int> calls;
      const RecordingPredicate p{&calls, wanted};
      // One body serves both forms: forwarding by the type of the argument passes a const lvalue
      // on as such and an rvalue as an rvalue.
      auto run = [&](auto&& value) -> std::optional<Trevolt<int>> {
        using V = decltype(value);
        switch (op) {
        case 0:
          return trevolt::toFirst(std::forward<V>(value));
        case 1:
          return trevolt::toLast(std::forward<V>(value));
        case 2:
          return trevolt::moveTo(arg, std::forward<V>(value));
        case 3:
          return trevolt::moveBy(arg - n / 2, std::forward<V>(value));
        case 4:
          return trevolt::findNext(p, std::forward<V>(value));
        default:
          return trevolt::findPrevious(p, std::forward<V>(value));
        }
      };
      std::optional<Trevolt<int>> r;
      if (rvalue) {
        r = run(std::move(z));
      } else {
        // z itself is not const, so as_const is what asks for the const& form.
        r = run(std::as_const(z));
        ASSERT_EQ(modelOf(z), m) << "the lvalue form changed its input";
      }
      // For the jumps both logs must be empty; for the searches the elements asked about must
      // match in order.
      ASSERT_EQ(calls, expectedCalls) << "op " << op;
      ASSERT_EQ(r.has_value(), expected.has_value()) << "op " << op;
      if (r) {
        // Only the index changes in the model, so comparing against it also shows that the jump or
        // search kept the sequence. The result then becomes the input of the next step.
        m.pos = *expected;
        ASSERT_EQ(modelOf(*r), m) << "op " << op;
        z = std::move(*r);
      } else {
        // An absent answer is decided before anything is taken: an rvalue is left as it was.
        ASSERT_EQ(modelOf(z), m) << "op " << op;
      }
    }
  }
}

using trevolt_test::FaultyNothrowMove;

// Every copy fails in turn, and the input is checked through the model, as the other cases in
// this file are.
template <class Op>
void expectStrongByModel(const Trevolt<FaultyNothrowMove>& z, Op op) {
  EXPECT_GT(trevolt_test::expectStrong(trevolt_test::faultBit(trevolt_test::Fault::Copy), z, op,
                                       modelOf<FaultyNothrowMove>),
            0);
}

TEST(Moves, AThrowingCopyLeavesTheInputUnchanged) {
  const auto atFour = [](const FaultyNothrowMove& x) { return x.value == 4; };
  const auto atOne = [](const FaultyNothrowMove& x) { return x.value == 1; };
  for (const std::size_t pos : {0U, 2U, 4U}) {
    SCOPED_TRACE(pos);
    const Trevolt<FaultyNothrowMove> z =
        *trevolt::moveTo(static_cast<Count>(pos), Trevolt<FaultyNothrowMove>({1, 2}, 3, {4, 5}));
    // At position 0 the focus is already where toFirst puts it, but the const& form still has a
    // copy to make, and so a copy that can fail.
    expectStrongByModel(z, [](const auto& v) { return trevolt::toFirst(v); });
    expectStrongByModel(z, [](const auto& v) { return trevolt::toLast(v); });
    expectStrongByModel(z, [](const auto& v) { return trevolt::moveTo(3, v); });
    // The copies are those of the inner toLast; moveBy then takes its temporary result. Going
    // through the last element makes a step of -1 valid from each starting position.
    expectStrongByModel(
        z, [](const auto& v) { return trevolt::moveBy(-Count{1}, trevolt::toLast(v)); });
    // The 4 is at index 3, ahead of positions 0 and 2 only. From 4 the search would be absent and
    // copy nothing, leaving no copy to fail.
    if (pos < 3)
      expectStrongByModel(z, [&](const auto& v) { return trevolt::findNext(atFour, v); });
    // The 1 is at index 0, so from position 0 there is nothing before the focus to find.
    if (pos > 0)
      expectStrongByModel(z, [&](const auto& v) { return trevolt::findPrevious(atOne, v); });
  }
}

TEST(Search, AThrowingPredicateLeavesTheInputUnchanged) {
  // Both searches meet the 4 on their first question: forward from the 3 at index 2, and backward
  // from the 5 at index 4.
  auto boom = [](int x) -> bool {
    if (x == 4)
      throw std::logic_error("predicate");
    return false;
  };
  const Trevolt<int> z = sample();
  EXPECT_THROW((void)trevolt::findNext(boom, z), std::logic_error);
  EXPECT_EQ(modelOf(z), (Model{{1, 2, 3, 4, 5}, 2}));
  Trevolt<int> w = trevolt::toLast(sample());
  EXPECT_THROW((void)trevolt::findPrevious(boom, std::move(w)), std::logic_error);
  // Reading w after std::move is meaningful here: the move is only a cast, and the search throws
  // before it takes the value.
  EXPECT_EQ(modelOf(w), (Model{{1, 2, 3, 4, 5}, 4})) << "nothing moves before the search ends";
}

TEST(Moves, RvalueFormsNeedNoCopies) {
  using P = std::unique_ptr<int>;
  auto make = [] {
    // Filled by push_back, as an initializer list would have to copy its elements and a unique_ptr
    // cannot be copied. Each call of make gives a new {1 | 2 | 3, 4}.
    List<P> before;
    before.push_back(std::make_unique<int>(1));
    List<P> after;
    after.push_back(std::make_unique<int>(3));
    after.push_back(std::make_unique<int>(4));
    return Trevolt<P>(std::move(before), std::make_unique<int>(2), std::move(after));
  };
  EXPECT_EQ(*trevolt::_current(trevolt::toFirst(make())), 1);
  EXPECT_EQ(*trevolt::_current(trevolt::toLast(make())), 4);
  EXPECT_EQ(*trevolt::_current(*trevolt::moveTo(2, make())), 3);
  EXPECT_EQ(*trevolt::_current(*trevolt::moveBy(-1, make())), 1);
  EXPECT_EQ(*trevolt::_current(*trevolt::findNext([](const P& p) { return *p == 4; }, make())), 4);
  EXPECT_EQ(*trevolt::_current(*trevolt::findPrevious([](const P& p) { return *p == 1; }, make())),
            1);
}

using trevolt_test::NothrowMove;
using trevolt_test::Schedule;
using trevolt_test::ThrowingMove;

TEST(Moves, RvalueFormsMoveNoElement) {
  Schedule::reset();
  {
    // With the gap of an edit in the middle of the buffer: {1, 2 | 3 | 9, 4, 5}.
    Trevolt<NothrowMove> z({1, 2}, 3, {4, 5});
    // The insertion leaves the focus on the 9, and previous brings it back to the 3, so both the
    // gap and elements on each side of it lie in the way of the jumps below.
    z = trevolt::previous(trevolt::insertAfter(NothrowMove(9), std::move(z)));
    // Kept to compare at the end: the same address for the first element shows that the elements
    // were not carried into another buffer.
    const NothrowMove* first = &*z.begin();
    const auto is = [](int v) { return [v](const NothrowMove& x) { return x.value == v; }; };
    // Building and editing z may move elements; only what happens from here on is counted.
    Schedule::reset();
    // The focus goes through indices 5, 3, 0, 5, 2 and 1, crossing the place of the edit in both
    // directions.
    z = trevolt::toLast(std::move(z));
    z = *trevolt::findPrevious(is(9), std::move(z));
    z = trevolt::toFirst(std::move(z));
    z = *trevolt::findNext(is(5), std::move(z));
    z = *trevolt::moveBy(-3, std::move(z));
    z = *trevolt::moveTo(1, std::move(z));
    // Six elements end at index 5, so 6 is absent. An absent answer leaves the rvalue as it was,
    // which is why z can be used again in the next lines.
    EXPECT_FALSE(trevolt::moveTo(6, std::move(z)).has_value());
    EXPECT_FALSE(trevolt::findPrevious(is(5), std::move(z)).has_value());
    EXPECT_EQ(Schedule::moves, 0);
    EXPECT_EQ(Schedule::copies, 0);
    EXPECT_EQ(&*z.begin(), first);
    EXPECT_EQ(trevolt_test::values(trevolt::toList(std::move(z))),
              (std::vector<int>{1, 2, 3, 9, 4, 5}));
  }
  Schedule::reset();
}

TEST(Moves, AnAbsentAnswerCopiesNothing) {
  Schedule::reset();
  {
    const Trevolt<ThrowingMove> z({1, 2}, 3, {4, 5});
    const auto never = [](const ThrowingMove&) { return false; };
    // Any copy or move from here on throws.
    Schedule::throwAt = 0;
    // With five elements and the focus at 2, these four calls aim at 5, -1, 5 and -1, the nearest
    // indices outside the range.
    EXPECT_FALSE(trevolt::moveTo(5, z).has_value());
    EXPECT_FALSE(trevolt::moveTo(-1, z).has_value());
    EXPECT_FALSE(trevolt::moveBy(3, z).has_value());
    EXPECT_FALSE(trevolt::moveBy(-3, z).has_value());
    EXPECT_FALSE(trevolt::findNext(never, z).has_value());
    EXPECT_FALSE(trevolt::findPrevious(never, z).has_value());
    EXPECT_EQ(Schedule::fired, 0);
  }
  // Disarms the schedule, which would otherwise still make copies and moves throw in tests that
  // run later.
  Schedule::reset();
}

// Copyable but not assignable: the value relocates its elements and never assigns one.
using trevolt_test::Fixed;

TEST(Moves, ElementsThatCannotBeAssigned) {
  const Trevolt<Fixed> z({1, 2}, 3, {4, 5});
  const std::vector<int> all{1, 2, 3, 4, 5};
  const auto is = [](int v) { return [v](const Fixed& x) { return x.v == v; }; };
  // Gives a new temporary at each call, so the second six cases take the rvalue forms without
  // touching z.
  const auto copy = [&] { return Trevolt<Fixed>(z); };
  const std::pair<Trevolt<Fixed>, std::size_t> cases[] = {
      {trevolt::toFirst(z), 0},
      {trevolt::toLast(z), 4},
      {*trevolt::moveTo(1, z), 1},
      {*trevolt::moveBy(2, z), 4},
      {*trevolt::findNext(is(4), z), 3},
      {*trevolt::findPrevious(is(1), z), 0},
      {trevolt::toFirst(copy()), 0},
      {trevolt::toLast(copy()), 4},
      {*trevolt::moveTo(1, copy()), 1},
      {*trevolt::moveBy(2, copy()), 4},
      {*trevolt::findNext(is(4), copy()), 3},
      {*trevolt::findPrevious(is(1), copy()), 0},
  };
  for (const auto& [result, position] : cases)
    EXPECT_EQ(modelOf(result), (Model{all, position}));
  Trevolt<Fixed> w = z;
  // Assigns a result over its own input: assigning the whole value has to work although its
  // elements have no assignment.
  w = *trevolt::moveTo(4, w);
  w = *trevolt::findPrevious(is(2), std::move(w));
  EXPECT_EQ(modelOf(w), (Model{all, 1}));

  // A lambda with a capture can be copied but not assigned, so it is a natural element of this
  // kind.
  const auto add = [](int k) { return [k](int x) { return x + k; }; };
  using Add = decltype(add(0));
  Trevolt<Add> fs({add(1)}, add(2), {add(3)});
  fs = trevolt::toLast(std::move(fs));
  EXPECT_EQ(trevolt::_current(fs)(10), 13);
  // Functions have no `==` to search by, so each is told apart by its answer at 0: only add(1)
  // gives 1, and it is at index 0.
  fs = *trevolt::findPrevious([](const Add& f) { return f(0) == 1; }, fs);
  EXPECT_EQ(trevolt::getPosition(fs), 0);
  fs = *trevolt::moveBy(1, fs);
  EXPECT_EQ(trevolt::_current(fs)(10), 12);
}

// The lvalue forms copy, so they exist only for a copyable T; the rvalue forms take a move-only
// one.
template <class T>
using Cref = const Trevolt<T>&;
using MoveOnly = std::unique_ptr<int>;
using AskMoveOnly = bool (*)(const MoveOnly&);
using AskString = bool (*)(const std::string&);
static_assert(std::invocable<trevolt::toFirst_fn, Cref<std::string>>);
// The answer must be a plain no from the constraints; an error inside the body would stop the
// build instead.
static_assert(!std::invocable<trevolt::toFirst_fn, Cref<MoveOnly>>);
static_assert(std::invocable<trevolt::toFirst_fn, Trevolt<MoveOnly>>);
static_assert(std::invocable<trevolt::toLast_fn, Cref<std::string>>);
static_assert(!std::invocable<trevolt::toLast_fn, Cref<MoveOnly>>);
static_assert(std::invocable<trevolt::toLast_fn, Trevolt<MoveOnly>>);
static_assert(std::invocable<trevolt::moveTo_fn, Count, Cref<std::string>>);
static_assert(!std::invocable<trevolt::moveTo_fn, Count, Cref<MoveOnly>>);
static_assert(std::invocable<trevolt::moveTo_fn, Count, Trevolt<MoveOnly>>);
static_assert(std::invocable<trevolt::moveBy_fn, Count, Cref<std::string>>);
static_assert(!std::invocable<trevolt::moveBy_fn, Count, Cref<MoveOnly>>);
static_assert(std::invocable<trevolt::moveBy_fn, Count, Trevolt<MoveOnly>>);
static_assert(std::invocable<trevolt::findNext_fn, AskString, Cref<std::string>>);
// The predicate fits the element type, so being move-only is the one reason left for the refusal.
static_assert(!std::invocable<trevolt::findNext_fn, AskMoveOnly, Cref<MoveOnly>>);
static_assert(std::invocable<trevolt::findNext_fn, AskMoveOnly, Trevolt<MoveOnly>>);
static_assert(std::invocable<trevolt::findPrevious_fn, AskString, Cref<std::string>>);
static_assert(!std::invocable<trevolt::findPrevious_fn, AskMoveOnly, Cref<MoveOnly>>);
static_assert(std::invocable<trevolt::findPrevious_fn, AskMoveOnly, Trevolt<MoveOnly>>);

constexpr bool jumpsAtCompileTime() {
  const Trevolt<int> z({1, 2}, 3, {4, 5});
  const auto a = trevolt::moveTo(4, z);
  if (!a || trevolt::_current(*a) != 5 || trevolt::moveTo(5, z))
    return false;
  // Both 1 and 2 satisfy x < 3; going back from the 5, the nearest is the 2, with one element
  // before it. The explicit copy supplies an rvalue, as a is const.
  const auto b = trevolt::findPrevious([](int x) { return x < 3; }, Trevolt<int>(*a));
  if (!b || trevolt::_current(*b) != 2 || trevolt::_before(*b).size() != 1)
    return false;
  // Over the gap an edit leaves in the buffer, and in the rvalue forms.
  Trevolt<int> e = trevolt::insertAfter(9, z); // {1, 2, 3 | 9 | 4, 5}
  e = trevolt::toFirst(std::move(e));
  // From the first element it asks 2, 3 and 9, and stops at index 3 with 4 and 5 after it.
  const auto d = trevolt::findNext([](int x) { return x > 8; }, std::move(e));
  if (!d || trevolt::getPosition(*d) != 3 || trevolt::_after(*d) != List<int>{4, 5})
    return false;
  const auto c = trevolt::moveBy(-4, trevolt::toLast(z));
  return c && trevolt::_current(*c) == 1 && trevolt::_after(trevolt::toFirst(z)).size() == 4;
}
// Evaluating this in a constant expression also makes the compiler reject undefined behaviour and
// memory left allocated along these paths.
static_assert(jumpsAtCompileTime());

} // namespace

namespace unqualified {
using namespace std;
using namespace trevolt;

// Much of the test is that it compiles: with both namespaces open and elements from std, each
// unqualified name must still find the library's function.
TEST(Moves, UnqualifiedCallsOnStandardElements) {
  const Trevolt<string> s(List<string>{"a", "b"}, string("c"), List<string>{"d"});
  EXPECT_EQ(_current(toFirst(s)), "a");
  EXPECT_EQ(_current(toLast(s)), "d");
  EXPECT_EQ(_current(*moveTo(1, s)), "b");
  EXPECT_EQ(_current(*moveBy(-2, s)), "a");
  EXPECT_EQ(_current(*findNext([](const string& x) { return x == "d"; }, s)), "d");
  EXPECT_EQ(_current(*findPrevious([](const string& x) { return x == "a"; }, s)), "a");
  const Trevolt<vector<int>> v(List<vector<int>>{{1}}, vector<int>{2, 2}, {});
  EXPECT_EQ(_current(toFirst(v)), vector<int>{1});
  // The focus is the last element, so even a predicate that accepts everything finds nothing.
  EXPECT_FALSE(findNext([](const vector<int>&) { return true; }, v).has_value());
}

} // namespace unqualified
