// What the rvalue forms cost: a walk allocates nothing once the buffers have grown, and the
// reshaping operations reuse the lists they are given.
#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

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
using trevolt_test::valueOf;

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
  EXPECT_EQ(counter.count(), 1U + 10U); // _after's buffer and ten strings; _before is empty
}

TEST(Allocations, WalkingAnRvalueAllocatesNothingOnceGrown) {
  const int n = 500;
  Trevolt<std::string> z = longValue(n);
  const auto forward = [](Trevolt<std::string>&& x) { return trevolt::next(std::move(x)); };
  const auto backward = [](Trevolt<std::string>&& x) { return trevolt::previous(std::move(x)); };
  // One round trip lets both buffers grow to what a walk needs: a list emptied at one end keeps
  // its room there, for the way back.
  walk(z, n, forward);
  walk(z, n, backward);
  const AllocationCounter counter;
  for (int i = 0; i < 5; ++i) {
    walk(z, n, forward);
    walk(z, n, backward);
    walk(z, n / 3, forward); // and partial walks, which leave both lists non-empty
    walk(z, n / 5, backward);
    walk(z, n / 5, forward);
    walk(z, n / 3, backward);
  }
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(trevolt::getPosition(z), 0);
  EXPECT_EQ(trevolt::length(z), n);
}

TEST(Allocations, WrappingWalksAllocateNothingOnceGrown) {
  const int n = 300;
  for (bool ahead : {true, false}) {
    Trevolt<std::string> z = longValue(n);
    const auto step = [ahead](Trevolt<std::string>&& x) {
      return ahead ? trevolt::nextMod(std::move(x)) : trevolt::previousMod(std::move(x));
    };
    walk(z, 3 * n, step);
    const AllocationCounter counter;
    walk(z, 5 * n + 7, step);
    EXPECT_EQ(counter.count(), 0U) << "ahead " << ahead;
    EXPECT_EQ(trevolt::getPosition(z), ahead ? 7 : n - 7);
  }
}

TEST(Allocations, ReshapingAnRvalueReusesItsLists) {
  Schedule::reset();
  List<NothrowMove> before{1, 2, 3};
  before.reserve_front(1); // room for cons
  Trevolt<NothrowMove> z(std::move(before), 4, {5, 6, 7});
  const NothrowMove* beforeData = z._before.data();
  const NothrowMove* afterData = z._after.data();
  Schedule::reset();
  const AllocationCounter counter;

  z = trevolt::cons(NothrowMove(0), std::move(z));
  EXPECT_EQ(z._before.data(), beforeData - 1);
  z = *trevolt::init(std::move(z));
  z = *trevolt::tail(std::move(z));
  EXPECT_EQ(z._before.data(), beforeData);
  EXPECT_EQ(z._after.data(), afterData);
  z = trevolt::reverse(std::move(z));
  EXPECT_EQ(z._before.data(), afterData); // the lists traded places, reversed in place
  EXPECT_EQ(z._after.data(), beforeData);
  z = trevolt::current([](NothrowMove&& x) { return Identity{std::move(x)}; }, std::move(z)).value;
  const List<NothrowMove> all = trevolt::toList(trevolt::reverse(std::move(z)));

  EXPECT_EQ(Schedule::copies, 0);
  EXPECT_EQ(counter.count(), 1U); // toList grows _before once, to hold everything
  EXPECT_EQ(trevolt_test::values(all), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Allocations, OneElementValuesAllocateNothing) {
  const AllocationCounter counter;
  Trevolt<int> z = trevolt::wrap(1);
  z = trevolt::nextMod(trevolt::previousMod(trevolt::reverse(std::move(z))));
  const Trevolt<int> copy = trevolt::next(z);
  EXPECT_FALSE(trevolt::init(copy).has_value());
  EXPECT_EQ(counter.count(), 0U);
}

} // namespace
