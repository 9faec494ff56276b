// The assertions mode: each precondition a caller can break stops the program with one line on
// stderr naming the operation and the rule. Checked here whatever the build type, so the mode is
// turned on before the first include; tests/assertions/unchecked.cpp is built with it off and
// shares values with this file (one program, two modes).
#define TREVOLT_ASSERTIONS 1

#include <Data/List/Trevolt.hpp>
#include <Data/List/Trevolt/ext/Ostream.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "assertions/unchecked.hpp"

namespace {

namespace tv = trevolt;
using Z = tv::Trevolt<int>;

// The child of a death test runs the program again from the start: it works alike under the
// sanitizers and valgrind (whose fork would write its own report into the child's stderr, and
// which does not follow the new program).
class Assertions : public testing::Test {
protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

  static Z value() { return Z({1}, 2, {3}); }
};

// What a broken check does: exactly this one line on stderr, then std::abort. The statement is a
// block, which may hold commas.
#define EXPECT_BROKEN(line, ...)                                                                   \
  EXPECT_EXIT(([&] __VA_ARGS__()), testing::KilledBySignal(SIGABRT),                               \
              testing::Eq(std::string(line) + "\n"))

// One row: what the user did to a moved-from value z (with a live value at hand), and the name of
// the operation the message gives.
struct MovedFromCase {
  const char* did;
  const char* operation;
  void (*use)(Z& z, const Z& live);
};
#define ROW(operation, ...)                                                                        \
  MovedFromCase {                                                                                  \
    #__VA_ARGS__, operation, [](Z& z, [[maybe_unused]] const Z& live) { (void)(__VA_ARGS__); }     \
  }

TEST_F(Assertions, EveryUseOfAMovedFromValueNamesItsOperation) {
  const MovedFromCase cases[] = {
      // The members and readers, on the lvalue and on the rvalue forms.
      ROW("begin", z.begin()),
      ROW("end", z.end()),
      ROW("size", z.size()),
      ROW("copy", Z(z)),
      ROW("=", Z(live) = z),
      ROW("_before", tv::_before(z)),
      ROW("_before", tv::_before(std::move(z))),
      ROW("_current", tv::_current(z)),
      ROW("_current", tv::_current(std::move(z))),
      ROW("_after", tv::_after(z)),
      ROW("_after", tv::_after(std::move(std::as_const(z)))),
      ROW("get", tv::get<1>(z)),
      ROW("get",
          [&] {
            const auto& [b, c, a] = z;
            return c;
          }()),
      ROW("toList", tv::toList(std::move(z))),
      // Moves of the focus.
      ROW("next", tv::next(z)),
      ROW("next", tv::next(std::move(z))),
      ROW("previous", tv::previous(z)),
      ROW("nextMod", tv::nextMod(std::move(z))),
      ROW("previousMod", tv::previousMod(z)),
      ROW("toFirst", tv::toFirst(z)),
      ROW("toLast", tv::toLast(std::move(z))),
      ROW("moveTo", tv::moveTo(0, z)),
      ROW("moveBy", tv::moveBy(1, std::move(z))),
      ROW("findNext", tv::findNext([](int) { return true; }, z)),
      ROW("findPrevious", tv::findPrevious([](int) { return true; }, z)),
      ROW("findFirst", tv::findFirst([](int) { return true; }, z)),
      ROW("findLast", tv::findLast([](int) { return true; }, z)),
      ROW("findNearest", tv::findNearest([](int) { return true; }, z)),
      ROW("inTheBeginning", tv::inTheBeginning(z)),
      ROW("inTheEnd", tv::inTheEnd(z)),
      ROW("getPosition", tv::getPosition(z)),
      // The sequence and the edits.
      ROW("length", tv::length(z)),
      ROW("head", tv::head(z)),
      ROW("last", tv::last(std::move(z))),
      ROW("init", tv::init(z)),
      ROW("tail", tv::tail(std::move(z))),
      ROW("reverse", tv::reverse(z)),
      ROW("cons", tv::cons(0, z)),
      ROW("insertBefore", tv::insertBefore(0, z)),
      ROW("insertAfter", tv::insertAfter(0, std::move(z))),
      ROW("eraseCurrent", tv::eraseCurrent(z)),
      ROW("eraseCurrentBack", tv::eraseCurrentBack(std::move(z))),
      ROW("setCurrent", tv::setCurrent(0, z)),
      ROW("modifyCurrent", tv::modifyCurrent(std::negate<>(), std::move(z))),
      ROW("swapNext", tv::swapNext(z)),
      ROW("swapPrevious", tv::swapPrevious(std::move(z))),
      // Accessors, mapping, application, traversal, all positions, combining.
      ROW("before", tv::before([](tv::ListView<int>) { return tv::Identity{tv::List<int>()}; }, z)),
      ROW("current", tv::current([](int x) { return tv::Identity{x}; }, z)),
      ROW("after", tv::after([](tv::List<int> xs) { return tv::Identity{xs}; }, std::move(z))),
      ROW("fmap", tv::fmap(std::negate<>(), z)),
      ROW("fill", tv::fill(0, std::move(z))),
      ROW("apply", tv::apply(tv::pure(std::negate<int>()), z)),
      ROW("keepLeft", tv::keepLeft(z, live)),
      ROW("keepRight", tv::keepRight(live, z)),
      ROW("traverse", tv::traverse([](int x) { return std::optional<int>(x); }, z)),
      ROW("extract", tv::extract(z)),
      ROW("duplicate", tv::duplicate(std::move(z))),
      ROW("extend", tv::extend(tv::getPosition, z)),
      ROW("append", tv::append(live, z)),
      ROW("append", tv::append(std::move(z), live)),
      ROW("stimes", tv::stimes(2, z)),
      // Comparison, rendering, hashing: either side.
      ROW("==", z == live),
      ROW("==", live != z),
      ROW("<=>", live < z),
      ROW("compare", tv::compare(z, live)),
      ROW("max", tv::max(live, z)),
      ROW("min", tv::min(std::move(z), Z(live))),
      ROW("show", tv::show(z)),
      ROW("show", tv::showsPrec(11, z)),
      ROW("<<",
          [&] {
            std::ostringstream os;
            os << z;
          }()),
      ROW("hash", std::hash<Z>()(z)),
  };
  for (const MovedFromCase& c : cases) {
    SCOPED_TRACE(c.did);
    EXPECT_BROKEN(std::string("trevolt: ") + c.operation + ": value used after it was moved from", {
      Z z = value();
      const Z live = value();
      const Z taken = std::move(z);
      c.use(z, live);
    });
  }
}

TEST_F(Assertions, AValueMovedIntoAMovedFromOneIsMovedFromItself) {
  EXPECT_BROKEN("trevolt: size: value used after it was moved from", {
    Z z = value();
    const Z taken = std::move(z);
    Z w = value();
    z = std::move(w);
    (void)w.size();
  });
}

TEST_F(Assertions, ValuesInsideOthersAreCheckedToo) {
  // A moved-from value reached through a container of values, not named by the caller.
  EXPECT_BROKEN("trevolt: sconcat: value used after it was moved from", {
    tv::NonEmpty<Z> xs(value(), {value()});
    const Z taken = std::move(xs.rest[0]);
    (void)tv::sconcat(xs);
  });
  EXPECT_BROKEN("trevolt: show: value used after it was moved from", {
    tv::List<Z> zs{value(), value()};
    const Z taken = std::move(zs[1]);
    (void)tv::showList(zs);
  });
  EXPECT_BROKEN("trevolt: sequence: value used after it was moved from", {
    auto zo = tv::fmap([](int x) { return std::optional<int>(x); }, value());
    const auto taken = std::move(zo);
    (void)tv::sequence(zo);
  });
}

TEST_F(Assertions, AMovedFromValueMayBeAssignedMovedAndDestroyed) {
  Z z = value();
  Z w = std::move(z);
  Z again = std::move(z); // moved-from stays moved-from
  z = w;
  EXPECT_EQ(tv::show(z), "Trevolt {_before = [1], _current = 2, _after = [3]}");
  again = tv::next(std::move(w));
  w = std::move(again);
  EXPECT_EQ(tv::getPosition(w), 2);
  swap(z, again);
  EXPECT_EQ(tv::getPosition(again), 1);
}

TEST_F(Assertions, AnAbsentAnswerLeavesAnRvalueUsable) {
  // No answer took nothing: the argument is still a value, and the checks must not say otherwise.
  Z z = value();
  EXPECT_FALSE(tv::moveTo(7, std::move(z)).has_value());
  EXPECT_FALSE(tv::findNext([](int x) { return x > 5; }, std::move(z)).has_value());
  EXPECT_EQ(tv::toList(z), (tv::List<int>{1, 2, 3}));
}

// One row: what the user did with a view or an iterator of z = {1 | 2 | 3}, whose sides are views
// of one element, and the line it gives.
struct RangeCase {
  const char* did;
  const char* line;
  void (*use)(const Z& z);
};
#define RANGE_ROW(line, ...)                                                                       \
  RangeCase {                                                                                      \
    #__VA_ARGS__, line, []([[maybe_unused]] const Z& z) { (void)(__VA_ARGS__); }                   \
  }

TEST_F(Assertions, ViewsAndIteratorsAreUsedWithinTheirRange) {
  const RangeCase cases[] = {
      RANGE_ROW("trevolt: []: index outside the view", tv::_before(z)[5]),
      RANGE_ROW("trevolt: []: index outside the view", tv::_after(z)[1]),
      RANGE_ROW("trevolt: front: the view is empty", tv::ListView<int>().front()),
      RANGE_ROW("trevolt: back: the view is empty",
                [&] {
                  const Z first = tv::toFirst(z);
                  return tv::_before(first).back();
                }()),
      RANGE_ROW("trevolt: *: iterator dereferenced outside its range", *z.end()),
      RANGE_ROW("trevolt: *: iterator dereferenced outside its range", *tv::_after(z).end()),
      RANGE_ROW("trevolt: ->: iterator dereferenced outside its range", z.end().operator->()),
      RANGE_ROW("trevolt: []: iterator indexed outside its range", z.begin()[3]),
      RANGE_ROW("trevolt: []: iterator indexed outside its range", z.end()[-4]),
      RANGE_ROW("trevolt: ++: iterator stepped outside its range",
                [&] {
                  auto i = z.end();
                  return ++i;
                }()),
      RANGE_ROW("trevolt: ++: iterator stepped outside its range",
                [&] {
                  auto i = z.end();
                  return i++;
                }()),
      RANGE_ROW("trevolt: --: iterator stepped outside its range",
                [&] {
                  auto i = z.begin();
                  return --i;
                }()),
      RANGE_ROW("trevolt: --: iterator stepped outside its range",
                [&] {
                  auto i = z.begin();
                  return i--;
                }()),
      RANGE_ROW("trevolt: +=: iterator stepped outside its range",
                [&] {
                  auto i = z.begin();
                  return i += 4;
                }()),
      RANGE_ROW("trevolt: -=: iterator stepped outside its range",
                [&] {
                  auto i = z.end();
                  return i -= 4;
                }()),
      RANGE_ROW("trevolt: +: iterator stepped outside its range", z.begin() + 4),
      RANGE_ROW("trevolt: +: iterator stepped outside its range", -1 + z.begin()),
      RANGE_ROW("trevolt: -: iterator stepped outside its range", z.begin() - 1),
      // Two values, or two sides of one value, are different sequences.
      RANGE_ROW("trevolt: ==: iterators of different sequences", z.begin() == Z(z).begin()),
      RANGE_ROW("trevolt: ==: iterators of different sequences",
                tv::_before(z).end() != tv::_after(z).begin()),
      RANGE_ROW("trevolt: <=>: iterators of different sequences", z.begin() < Z(z).end()),
      RANGE_ROW("trevolt: -: iterators of different sequences",
                tv::_after(z).end() - tv::_before(z).begin()),
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.did);
    EXPECT_BROKEN(c.line, {
      const Z z = value();
      c.use(z);
    });
  }
}

TEST_F(Assertions, TheWholeRangeAndItsEndsAreAllowed) {
  // The edges of what the checks allow: the end itself, a step back from it, a jump of the whole
  // length, iterators of one sequence taken from the value or its reader twice, and the
  // algorithms' own walks (a gap in the buffer after an edit makes the sequence two runs).
  const Z z = tv::insertBefore(0, value()); // {1 | 0 | 2, 3}, with a gap after the 0
  EXPECT_EQ(z.end() - z.begin(), 4);
  EXPECT_EQ(z.begin() + 4, z.end());
  EXPECT_EQ(z.end()[-1], 3);
  EXPECT_EQ(*--z.end(), 3);
  EXPECT_EQ(z.end() - 4, z.begin());
  EXPECT_EQ(tv::_after(z).begin(), tv::_after(z).begin());
  EXPECT_EQ(tv::_after(z).back(), 3);
  EXPECT_EQ(tv::_after(z)[1], 3);
  const tv::List<int> all{1, 0, 2, 3};
  EXPECT_TRUE(std::equal(z.begin(), z.end(), all.begin(), all.end()));
  EXPECT_EQ(std::find(z.begin(), z.end(), 3) - z.begin(), 3);
  EXPECT_TRUE(std::is_sorted(tv::_after(z).begin(), tv::_after(z).end()));
  EXPECT_EQ(tv::ListView<int>::iterator(), tv::ListView<int>::iterator());
}

TEST_F(Assertions, OneProgramSharesValuesBetweenTheModes) {
  // The mode changes no layout: sizes agree and values cross between the translation units.
  const UncheckedSizes sizes = uncheckedSizes();
  EXPECT_EQ(sizes.value, sizeof(Z));
  EXPECT_EQ(sizes.view, sizeof(tv::ListView<int>));
  EXPECT_EQ(sizes.iterator, sizeof(Z::iterator));

  const Z walked = uncheckedWalk(value()); // {1, 2 | 9}, built over there
  EXPECT_EQ(tv::show(walked), "Trevolt {_before = [1,2], _current = 9, _after = []}");
  EXPECT_EQ(uncheckedSum(tv::insertBefore(4, walked)), 16);

  // An iterator made over there knows its range here.
  const tv::List<int> xs{4, 5};
  EXPECT_EQ(uncheckedEnd(xs) - tv::ListView<int>(xs).begin(), 2);
  EXPECT_BROKEN("trevolt: *: iterator dereferenced outside its range",
                { (void)*uncheckedEnd(xs); });

  // A value moved from over there, used here, is caught here.
  EXPECT_BROKEN("trevolt: getPosition: value used after it was moved from", {
    Z z = uncheckedMovedFrom();
    (void)tv::getPosition(z);
  });
}

} // namespace
