// What the forms cost: an rvalue walk allocates nothing, the reshaping operations reuse the buffer
// they are given, and every const& form allocates once, no more than its result needs.
#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "core_support.hpp"
#include "count_allocations.hpp"

namespace {

using trevolt::Identity;
using trevolt::List;
using trevolt::Trevolt;
using trevolt_test::AllocationCounter;
using trevolt_test::NothrowMove;
using trevolt_test::Schedule;

// Heap strings: a copy of one would show up as an allocation.
Trevolt<std::string> longValue(int n) {
  List<std::string> after;
  for (int i = 1; i < n; ++i)
    after.push_back(std::string(40, 'a') + std::to_string(i));
  return Trevolt<std::string>({}, std::string(40, 'a') + "0", std::move(after));
}

template <class Step>
void walk(Trevolt<std::string>& z, int steps, Step step) {
  for (int i = 0; i < steps; ++i)
    z = step(std::move(z));
}

TEST(Allocations, TheCounterSeesCopies) {
  const Trevolt<std::string> z = longValue(10);
  const AllocationCounter counter;
  const Trevolt<std::string> copy = z;
  EXPECT_EQ(counter.count(), 1U + 10U); // the one buffer and ten strings
}

TEST(Allocations, WalkingAnRvalueAllocatesNothing) {
  const int n = 500;
  Trevolt<std::string> z = longValue(n);
  const auto forward = [](Trevolt<std::string>&& x) { return trevolt::next(std::move(x)); };
  const auto backward = [](Trevolt<std::string>&& x) { return trevolt::previous(std::move(x)); };
  // From the first step: a walk changes the focus index and nothing else.
  const AllocationCounter counter;
  for (int i = 0; i < 5; ++i) {
    walk(z, n, forward);
    walk(z, n, backward);
    walk(z, n / 3, forward); // and partial walks, which leave both sides non-empty
    walk(z, n / 5, backward);
    walk(z, n / 5, forward);
    walk(z, n / 3, backward);
  }
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(trevolt::getPosition(z), 0);
  EXPECT_EQ(trevolt::length(z), n);
}

TEST(Allocations, WrappingWalksAllocateNothing) {
  const int n = 300;
  for (bool ahead : {true, false}) {
    Trevolt<std::string> z = longValue(n);
    const auto step = [ahead](Trevolt<std::string>&& x) {
      return ahead ? trevolt::nextMod(std::move(x)) : trevolt::previousMod(std::move(x));
    };
    const AllocationCounter counter;
    walk(z, 8 * n + 7, step);
    EXPECT_EQ(counter.count(), 0U) << "ahead " << ahead;
    EXPECT_EQ(trevolt::getPosition(z), ahead ? 7 : n - 7);
  }
}

TEST(Allocations, ReshapingAnRvalueReusesItsBuffer) {
  Schedule::reset();
  List<NothrowMove> before{1, 2, 3};
  before.reserve_sides(1, 4); // room for cons in front, and behind for the rest of the value
  const NothrowMove* data = before.data();
  Trevolt<NothrowMove> z(std::move(before), 4, {5, 6, 7});
  ASSERT_EQ(&*z.begin(), data) << "the constructor keeps before's buffer";
  Schedule::reset();
  const AllocationCounter counter;

  z = trevolt::cons(NothrowMove(0), std::move(z));
  EXPECT_EQ(&*z.begin(), data - 1);
  z = *trevolt::init(std::move(z));
  z = *trevolt::tail(std::move(z));
  EXPECT_EQ(&*z.begin(), data);
  EXPECT_EQ(&*(z.end() - 1), data + 5);
  z = trevolt::reverse(std::move(z)); // in place, the elements trading slots
  EXPECT_EQ(&*z.begin(), data);
  EXPECT_EQ(z.begin()->value, 6);
  z = trevolt::current([](NothrowMove&& x) { return Identity{std::move(x)}; }, std::move(z)).value;
  const List<NothrowMove> all = trevolt::toList(trevolt::reverse(std::move(z)));

  EXPECT_EQ(Schedule::copies, 0);
  EXPECT_EQ(counter.count(), 0U); // toList takes the buffer over
  EXPECT_EQ(trevolt_test::values(all), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Allocations, OneElementValues) {
  AllocationCounter counter;
  Trevolt<int> z = trevolt::wrap(1);
  EXPECT_EQ(counter.count(), 1U); // the buffer of one element
  counter = AllocationCounter();
  z = trevolt::nextMod(trevolt::previousMod(trevolt::reverse(std::move(z))));
  EXPECT_EQ(counter.count(), 0U);
  const Trevolt<int> copy = trevolt::next(z);
  EXPECT_EQ(counter.count(), 1U);
  counter = AllocationCounter();
  EXPECT_FALSE(trevolt::init(copy).has_value());
  EXPECT_FALSE(trevolt::eraseCurrent(copy).has_value());
  EXPECT_EQ(counter.count(), 0U) << "an absent answer copies nothing";
}

// The const& form of every operation copies the value once, into a buffer that holds exactly
// the elements, or one more slot where the operation inserts.
TEST(Allocations, TheConstFormsAllocateOnceWithTheRoomTheyNeed) {
  using Z = Trevolt<int>;
  struct Case {
    const char* name;
    std::function<bool(const Z&)> op; // whether there is an answer
    std::size_t room;                 // the free slots the copy has, for an insertion
  };
  const auto even = [](int x) { return x % 2 == 0; };
  const auto found = [](const auto& r) { return r.has_value(); };
  const Case cases[] = {
      {"next", [](const Z& z) { return trevolt::next(z).size() > 0; }, 0},
      {"previous", [](const Z& z) { return trevolt::previous(z).size() > 0; }, 0},
      {"nextMod", [](const Z& z) { return trevolt::nextMod(z).size() > 0; }, 0},
      {"previousMod", [](const Z& z) { return trevolt::previousMod(z).size() > 0; }, 0},
      {"toFirst", [](const Z& z) { return trevolt::toFirst(z).size() > 0; }, 0},
      {"toLast", [](const Z& z) { return trevolt::toLast(z).size() > 0; }, 0},
      {"moveTo", [&](const Z& z) { return found(trevolt::moveTo(0, z)); }, 0},
      {"moveBy", [&](const Z& z) { return found(trevolt::moveBy(-1, z)); }, 0},
      {"findNext", [&](const Z& z) { return found(trevolt::findNext(even, z)); }, 0},
      {"findPrevious", [&](const Z& z) { return found(trevolt::findPrevious(even, z)); }, 0},
      {"init", [&](const Z& z) { return found(trevolt::init(z)); }, 0},
      {"tail", [&](const Z& z) { return found(trevolt::tail(z)); }, 0},
      {"reverse", [](const Z& z) { return trevolt::reverse(z).size() > 0; }, 0},
      {"eraseCurrent", [&](const Z& z) { return found(trevolt::eraseCurrent(z)); }, 0},
      {"toList", [](const Z& z) { return !trevolt::toList(z).empty(); }, 0},
      {"cons", [](const Z& z) { return trevolt::cons(0, z).size() > 0; }, 1},
      {"insertBefore", [](const Z& z) { return trevolt::insertBefore(0, z).size() > 0; }, 1},
      {"insertAfter", [](const Z& z) { return trevolt::insertAfter(0, z).size() > 0; }, 1},
  };
  // The focus at either end and in the middle, and a value with an edit's gap in its buffer.
  const Z plain({1, 2, 3, 4}, 5, {6, 7, 8, 9});
  const std::vector<Z> values = {plain, trevolt::toFirst(plain), trevolt::toLast(plain),
                                 trevolt::insertBefore(10, Z(plain))};
  for (const Z& z : values) {
    const std::size_t n = z.size();
    for (const Case& c : cases) {
      trevolt_test::largestAllocation = 0;
      const AllocationCounter counter;
      const bool answered = c.op(z);
      const std::size_t count = counter.count();
      const std::size_t largest = trevolt_test::largestAllocation;
      SCOPED_TRACE(testing::Message() << c.name << " at " << trevolt::getPosition(z));
      // An absent answer copies nothing.
      EXPECT_EQ(count, answered ? 1U : 0U);
      if (answered) {
        EXPECT_EQ(largest, (n + c.room) * sizeof(int));
      }
    }
  }
}

} // namespace
