// Fault injection into the combining operations with every operand's buffer in every layout: an
// operand whose sequence lies in two runs around a gap is copied run by run, and a fault in the
// second run must undo the first as well, whichever operand is being built on.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Semigroup.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fault/harness.hpp"

namespace {

using namespace trevolt_fault;
using trevolt::List;
using trevolt::Trevolt;

// One element, and lengths on both sides of the focus, so that the gap in the middle falls inside
// a side, at the focus, and next to either end.
const std::vector<Shape> shapes = {
    {{}, 1, {}}, {{1}, 2, {3}}, {{1, 2}, 3, {4, 5}}, {{4, 3, 2, 1}, 5, {6}}};

// The two operands of append, each as a const lvalue or an rvalue.
enum class Forms { Lvalues, RvalueLeft, RvalueRight, Rvalues };
constexpr Forms allForms[] = {Forms::Lvalues, Forms::RvalueLeft, Forms::RvalueRight,
                              Forms::Rvalues};

const char* formsName(Forms f) {
  switch (f) {
  case Forms::Lvalues:
    return "two lvalues";
  case Forms::RvalueLeft:
    return "an rvalue left";
  case Forms::RvalueRight:
    return "an rvalue right";
  case Forms::Rvalues:
    return "two rvalues";
  }
  return "?";
}

template <class E>
Trevolt<E> appendAs(Forms f, Trevolt<E>& left, Trevolt<E>& right) {
  switch (f) {
  case Forms::Lvalues:
    return trevolt::append(std::as_const(left), std::as_const(right));
  case Forms::RvalueLeft:
    return trevolt::append(std::move(left), std::as_const(right));
  case Forms::RvalueRight:
    return trevolt::append(std::as_const(left), std::move(right));
  case Forms::Rvalues:
    return trevolt::append(std::move(left), std::move(right));
  }
  return left;
}

// Every fault of a copy or a move of append in the form f: it comes out as it was raised, both
// operands read as they did (the strong guarantee, promised for every operand of a copyable T),
// nothing leaks; the run without a fault gives the sequence of left, then that of right.
template <class E>
void checkAppend(Forms f, const Shape& ls, Layout ll, const Shape& rs, Layout rl) {
  const std::string leftBefore = describe(make<E>(ls, ll));
  const std::string rightBefore = describe(make<E>(rs, rl));
  const std::string expected = describe(trevolt::append(make<E>(ls), make<E>(rs)));
  for (Kind kind : {Kind::Copy, Kind::Move}) {
    if (kind == Kind::Move && nothrowMove<E>)
      continue;
    sweep(kind, [&](int k) {
      Trevolt<E> left = make<E>(ls, ll);
      Trevolt<E> right = make<E>(rs, rl);
      return attemptOnce(
          kind, k, [&] { return appendAs(f, left, right); },
          [&](const Trevolt<E>& result) { EXPECT_EQ(describe(result), expected); },
          [&] {
            EXPECT_EQ(describe(left), leftBefore) << "the left operand changed";
            EXPECT_EQ(describe(right), rightBefore) << "the right operand changed";
            expectValidAndCopyable(left);
            expectValidAndCopyable(right);
          });
    });
  }
}

template <class E>
void appendInEveryLayout() {
  for (Forms f : allForms) {
    for (const Shape& ls : shapes) {
      for (Layout ll : allLayouts) {
        for (const Shape& rs : shapes) {
          for (Layout rl : allLayouts) {
            SCOPED_TRACE(testing::Message()
                         << formsName(f) << ": " << shapeName(ls) << " " << layoutName(ll) << " <> "
                         << shapeName(rs) << " " << layoutName(rl));
            checkAppend<E>(f, ls, ll, rs, rl);
            if (testing::Test::HasFailure())
              return;
          }
        }
      }
    }
  }
}

TEST(FaultCombining, AppendThrowingMoves) {
  appendInEveryLayout<ThrowingMoveElem>();
}

TEST(FaultCombining, AppendNothrowMoves) {
  appendInEveryLayout<NothrowMoveElem>();
}

// sconcat builds on its first value and copies (or, from an rvalue, moves) the rest after it: a
// fault anywhere leaves the whole list of values as it was, in either form.
template <class E>
void sconcatInEveryLayout() {
  for (const Shape& fs : shapes) {
    for (Layout fl : allLayouts) {
      for (Layout rl : allLayouts) {
        const Shape rs = shapes[2];
        SCOPED_TRACE(testing::Message() << shapeName(fs) << " " << layoutName(fl) << ", then "
                                        << shapeName(rs) << " " << layoutName(rl) << " twice");
        const auto values = [&] {
          List<Trevolt<E>> rest;
          rest.push_back(make<E>(rs, rl));
          rest.push_back(make<E>(rs, rl));
          return trevolt::NonEmpty<Trevolt<E>>(make<E>(fs, fl), std::move(rest));
        };
        const std::string before = describe(values());
        const std::string expected =
            describe(trevolt::append(make<E>(fs), trevolt::stimes(2, make<E>(rs))));
        for (bool byMove : {false, true}) {
          for (Kind kind : {Kind::Copy, Kind::Move}) {
            if (kind == Kind::Move && nothrowMove<E>)
              continue;
            sweep(kind, [&](int k) {
              auto xs = values();
              return attemptOnce(
                  kind, k,
                  [&] {
                    return byMove ? trevolt::sconcat(std::move(xs))
                                  : trevolt::sconcat(std::as_const(xs));
                  },
                  [&](const Trevolt<E>& result) { EXPECT_EQ(describe(result), expected); },
                  [&] {
                    EXPECT_EQ(describe(xs), before) << "the values changed";
                    expectValid(xs);
                  });
            });
          }
        }
      }
    }
  }
}

TEST(FaultCombining, SconcatThrowingMoves) {
  sconcatInEveryLayout<ThrowingMoveElem>();
}

TEST(FaultCombining, SconcatNothrowMoves) {
  sconcatInEveryLayout<NothrowMoveElem>();
}

} // namespace
