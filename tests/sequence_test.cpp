// The value as its whole sequence: length, ends, init, tail, reverse, cons.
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

namespace {

using trevolt::Count;
using trevolt::List;
using trevolt::Trevolt;
using trevolt_test::faultAtEachStep;
using trevolt_test::fields;
using trevolt_test::make;
using trevolt_test::Schedule;
using trevolt_test::sequenceOf;
using trevolt_test::shape;
using trevolt_test::Shape;
using trevolt_test::shapes;
using trevolt_test::ThrowingMove;
using trevolt_test::valueOf;
using trevolt_test::vec;
using V = std::vector<int>;

static_assert(std::same_as<decltype(trevolt::length(trevolt::wrap(1))), Count>);
static_assert(noexcept(trevolt::length(std::declval<const Trevolt<std::string>&>())));
static_assert(
    std::same_as<decltype(trevolt::head(std::declval<const Trevolt<int>&>())), const int&>);
static_assert(std::same_as<decltype(trevolt::head(std::declval<Trevolt<int>>())), int>);
static_assert(std::same_as<decltype(trevolt::init(std::declval<const Trevolt<int>&>())),
                           std::optional<Trevolt<int>>>);
static_assert(
    std::same_as<decltype(trevolt::cons(1, std::declval<Trevolt<long>>())), Trevolt<long>>);

std::optional<Shape> shapeOf(const std::optional<Trevolt<int>>& z) {
  if (!z)
    return std::nullopt;
  return shape(*z);
}

TEST(Sequence, DocumentedCases) {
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
      ASSERT_EQ(got.has_value(), n > 1);
      if (!got)
        continue;
      EXPECT_EQ(vec(trevolt::toList(*got)), V(all.begin(), all.end() - 1));
      EXPECT_EQ(trevolt::getPosition(*got), std::min(position, n - 2));
    }
    for (const auto& got : {trevolt::tail(z), trevolt::tail(make(s))}) {
      ASSERT_EQ(got.has_value(), n > 1);
      if (!got)
        continue;
      EXPECT_EQ(vec(trevolt::toList(*got)), V(all.begin() + 1, all.end()));
      EXPECT_EQ(trevolt::getPosition(*got), std::max<Count>(position - 1, 0));
    }
    for (const Trevolt<int>& got : {trevolt::reverse(z), trevolt::reverse(make(s))}) {
      EXPECT_EQ(vec(trevolt::toList(got)), V(all.rbegin(), all.rend()));
      EXPECT_EQ(trevolt::getPosition(got), n - 1 - position);
      EXPECT_EQ(got._current, z._current);
    }
    EXPECT_EQ(shape(trevolt::reverse(trevolt::reverse(z))), s);
    EXPECT_EQ(shape(trevolt::reverse(trevolt::reverse(make(s)))), s);
    for (const Trevolt<int>& got : {trevolt::cons(-1, z), trevolt::cons(-1, make(s))}) {
      V expected{-1};
      expected.insert(expected.end(), all.begin(), all.end());
      EXPECT_EQ(vec(trevolt::toList(got)), expected);
      EXPECT_EQ(trevolt::getPosition(got), position + 1);
    }
    EXPECT_EQ(shape(z), s);
  }
}

TEST(Sequence, ConsOfAnOwnElement) {
  // The element may be a part of the value it is put in front of, for both forms.
  const Trevolt<std::string> z({"a", "b"}, "c", {"d"});
  EXPECT_EQ(vec(trevolt::toList(trevolt::cons(z._current, z))),
            (std::vector<std::string>{"c", "a", "b", "c", "d"}));
  Trevolt<std::string> m = z;
  m._before.shrink_to_fit(); // so that cons must reallocate
  const std::string& last = m._before.back();
  m = trevolt::cons(last, std::move(m));
  EXPECT_EQ(vec(trevolt::toList(m)), (std::vector<std::string>{"b", "a", "b", "c", "d"}));
  // Converting arguments and braced ones.
  const Trevolt<std::string> w = trevolt::cons("x", trevolt::wrap(std::string("y")));
  EXPECT_EQ(w._before.front(), "x");
  const Trevolt<std::vector<int>> braced =
      trevolt::cons({1, 2}, trevolt::wrap(std::vector<int>{3}));
  EXPECT_EQ(braced._before.front(), (std::vector<int>{1, 2}));
}

TEST(Sequence, HeadAndLastOfAnRvalueMoveTheElementOut) {
  const std::string longText(100, 'h');
  EXPECT_EQ(trevolt::head(Trevolt<std::string>({longText}, "c", {})), longText);
  EXPECT_EQ(trevolt::last(Trevolt<std::string>({}, "c", {"a", longText})), longText);
  EXPECT_EQ(trevolt::head(trevolt::wrap(longText)), longText);
}

TEST(Sequence, AThrowingCopyPassesOutAndLeavesTheArgument) {
  Schedule::reset();
  const int live = Schedule::live;
  {
    using Z = Trevolt<ThrowingMove>;
    const std::function<void(const Z&)> ops[] = {
        [](const Z& x) { static_cast<void>(trevolt::init(x)); },
        [](const Z& x) { static_cast<void>(trevolt::tail(x)); },
        [](const Z& x) { static_cast<void>(trevolt::reverse(x)); },
        [](const Z& x) { static_cast<void>(trevolt::cons(ThrowingMove(0), x)); },
        [](const Z& x) { static_cast<void>(trevolt::cons(x._current, x)); },
    };
    const Shape shapesToTry[] = {{{1, 2}, 3, {4, 5}}, {{1, 2}, 3, {}}, {{}, 1, {2, 3}}};
    for (const Shape& s : shapesToTry) {
      const Z z(List<ThrowingMove>(s.before.begin(), s.before.end()), s.current,
                List<ThrowingMove>(s.after.begin(), s.after.end()));
      const auto snapshot = fields(z, valueOf);
      for (const auto& op : ops) {
        const int faults =
            faultAtEachStep([&] { op(z); }, [&] { EXPECT_EQ(fields(z, valueOf), snapshot); });
        EXPECT_GT(faults, 0);
      }
    }
  }
  Schedule::reset();
  EXPECT_EQ(Schedule::live, live);
}

// ---------------------------------------------------------------------------------------------
// Compile time
// ---------------------------------------------------------------------------------------------
constexpr bool reshapesAtCompileTime() {
  const Trevolt<int> z({1, 2}, 3, {4, 5});
  const Trevolt<int> r = trevolt::reverse(z);
  const std::optional<Trevolt<int>> i = trevolt::init(Trevolt<int>({1, 2}, 3, {}));
  const std::optional<Trevolt<int>> t = trevolt::tail(z);
  const Trevolt<int> c = trevolt::cons(0, trevolt::reverse(Trevolt<int>(z)));
  return trevolt::length(z) == 5 && trevolt::head(z) == 1 && trevolt::last(z) == 5 &&
         r._before == List<int>{5, 4} && r._after == List<int>{2, 1} && i && i->_current == 2 &&
         i->_after.empty() && t && t->_before == List<int>{2} && c._before == List<int>{0, 5, 4} &&
         !trevolt::tail(trevolt::wrap(1)).has_value();
}
static_assert(reshapesAtCompileTime());

} // namespace
