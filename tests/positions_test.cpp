// All positions: extract, duplicate, extend, and the laws that tie them together.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Ord.hpp>
#include <Data/List/Trevolt/Positions.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core_support.hpp"
#include "count_allocations.hpp"
#include "support/elements.hpp"
#include "support/random.hpp"
#include "support/sweep.hpp"

namespace {

using trevolt::Count;
using trevolt::List;
using trevolt::Trevolt;
using trevolt_test::AllocationCounter;

// Values of every shape that matters: one element, focus at either end, focus inside, repeats.
std::vector<Trevolt<int>> samples() {
  return {
      trevolt::wrap(7),
      Trevolt<int>({}, 1, {2, 3}),
      Trevolt<int>({1, 2}, 3, {}),
      Trevolt<int>({1, 2}, 3, {4, 5}),
      Trevolt<int>({3, 3}, 3, {3}),
      Trevolt<int>({1}, 2, {}),
      Trevolt<int>({}, 1, {2}),
      Trevolt<int>({1}, 2, {3}),
      Trevolt<int>({1}, 2, {3, 4, 5, 6}),
  };
}

// The value with the sequence of z and the focus at index i, built from the fields alone.
template <class T>
Trevolt<T> focusedAt(const Trevolt<T>& z, std::size_t i) {
  const List<T> xs = trevolt::toList(z);
  const auto split = xs.begin() + i;
  return Trevolt<T>(List<T>(xs.begin(), split), *split, List<T>(split + 1, xs.end()));
}

TEST(Extract, IsTheFocusedElement) {
  const Trevolt<int> z({1, 2}, 3, {4});
  EXPECT_EQ(&trevolt::extract(z), &trevolt::_current(z));
  auto owned = trevolt::extract(Trevolt<std::unique_ptr<int>>({}, std::make_unique<int>(5), {}));
  EXPECT_EQ(*owned, 5);
}

TEST(Duplicate, Example) {
  // {1 | 2 | 3} gives {{ | 1 | 2, 3} | {1 | 2 | 3} | {1, 2 | 3 | }}.
  const Trevolt<int> z({1}, 2, {3});
  const Trevolt<Trevolt<int>> expected({Trevolt<int>({}, 1, {2, 3})}, z,
                                       {Trevolt<int>({1, 2}, 3, {})});
  EXPECT_EQ(trevolt::duplicate(z), expected);
  EXPECT_EQ(trevolt::duplicate(Trevolt<int>(z)), expected);
  EXPECT_EQ(trevolt::duplicate(trevolt::wrap(7)), trevolt::wrap(trevolt::wrap(7)));
}

// For values of random lengths and every focus: element i of the result is the value focused at
// i, the result's focus is where z's is, and extend agrees with mapping over it.
TEST(Duplicate, HoldsTheValueAtEveryPosition) {
  trevolt_test::Random random(4242);
  for (int round = 0; round < 40; ++round) {
    const std::size_t n = 1 + random.below(9);
    List<int> xs;
    for (std::size_t k = 0; k < n; ++k)
      xs.push_back(random.between(0, 3));
    for (std::size_t pos = 0; pos < n; ++pos) {
      const Trevolt<int> z =
          focusedAt(Trevolt<int>({}, xs.front(), List<int>(xs.begin() + 1, xs.end())), pos);
      const auto d = trevolt::duplicate(z);
      ASSERT_EQ(d, trevolt::duplicate(Trevolt<int>(z)));
      ASSERT_EQ(trevolt::_before(d).size(), pos);
      ASSERT_EQ(trevolt::_current(d), z);
      const List<Trevolt<int>> all = trevolt::toList(d);
      for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(all[i], focusedAt(z, i)) << i;
      // extend is fmap over duplicate, for a function that reads the whole value.
      const auto digest = [](const Trevolt<int>& w) {
        int total = 0;
        for (const int x : trevolt::toList(w))
          total = 3 * total + x;
        return total * 16 + static_cast<int>(trevolt::getPosition(w));
      };
      ASSERT_EQ(trevolt::extend(digest, z), trevolt::fmap(digest, d));
      ASSERT_EQ(trevolt::extend(digest, Trevolt<int>(z)), trevolt::fmap(digest, d));
    }
  }
}

TEST(Laws, ExtractAndDuplicate) {
  for (const auto& z : samples()) {
    EXPECT_EQ(trevolt::extract(trevolt::duplicate(z)), z);
    EXPECT_EQ(trevolt::extend(trevolt::extract, z), z);
    EXPECT_EQ(trevolt::extend(trevolt::extract, Trevolt<int>(z)), z);
  }
  const Trevolt<std::string> s(List<std::string>{"a"}, "b", List<std::string>{"c", "d"});
  EXPECT_EQ(trevolt::extract(trevolt::duplicate(s)), s);
  EXPECT_EQ(trevolt::extend(trevolt::extract, s), s);
}

TEST(Laws, DuplicateWithMapping) {
  for (const auto& z : samples()) {
    const auto d = trevolt::duplicate(z);
    EXPECT_EQ(trevolt::fmap(trevolt::extract, d), z);
    EXPECT_EQ(trevolt::duplicate(d), trevolt::fmap(trevolt::duplicate, d));
    // extend is fmap over duplicate, for a function that reads the whole value.
    const auto sum = [](const Trevolt<int>& w) {
      int total = 0;
      for (const int x : trevolt::toList(w))
        total = 2 * total + x;
      return total * 10 + static_cast<int>(trevolt::getPosition(w));
    };
    EXPECT_EQ(trevolt::extend(sum, z), trevolt::fmap(sum, d));
  }
}

// What f saw at one call: where the focus was, and the whole sequence.
struct Seen {
  Count position;
  std::vector<int> xs;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Each sample as it is (one run) and after an edit in its middle, which leaves the buffer in two
// runs around a gap (made afresh: a copy would be one run again).
std::vector<std::function<Trevolt<int>()>> walkedSamples() {
  std::vector<std::function<Trevolt<int>()>> out;
  for (const auto& z : samples()) {
    out.emplace_back([z] { return z; });
    out.emplace_back([z] { return trevolt::toFirst(trevolt::insertAfter(42, Trevolt<int>(z))); });
  }
  return out;
}

TEST(Extend, SeesEveryPositionOnceInSequenceOrder) {
  int twoRuns = 0;
  for (const auto& made : walkedSamples()) {
    const Trevolt<int> z = made();
    const auto& items = trevolt::detail::Access::items(z);
    twoRuns += items.firstRun() != 0 && items.firstRun() != items.size() ? 1 : 0;
    for (const bool rvalue : {false, true}) {
      std::vector<Seen> seen;
      auto f = [&](const Trevolt<int>& w) {
        const List<int> xs = trevolt::toList(w);
        seen.push_back({trevolt::getPosition(w), std::vector<int>(xs.begin(), xs.end())});
        return 100 * trevolt::getPosition(w) + trevolt::_current(w);
      };
      Trevolt<int> input = made();
      const Trevolt<Count> r =
          rvalue ? trevolt::extend(f, std::move(input)) : trevolt::extend(f, input);
      const List<int> xs = trevolt::toList(z);
      std::vector<Seen> expectedSeen;
      List<Count> expected;
      for (std::size_t i = 0; i < xs.size(); ++i) {
        expectedSeen.push_back({static_cast<Count>(i), std::vector<int>(xs.begin(), xs.end())});
        expected.push_back(100 * static_cast<Count>(i) + xs[i]);
      }
      EXPECT_EQ(seen, expectedSeen);
      EXPECT_EQ(trevolt::toList(r), expected);
      EXPECT_EQ(trevolt::getPosition(r), trevolt::getPosition(z));
      EXPECT_EQ(trevolt::duplicate(made()), trevolt::duplicate(z));
    }
  }
  EXPECT_GT(twoRuns, 0) << "no sample walks a buffer of two runs";
}

TEST(Extend, ResultTypeIsWhatFGivesDecayed) {
  const Trevolt<int> z({1}, 2, {3});
  const Trevolt<std::string> shown = trevolt::extend(
      [](const Trevolt<int>& w) { return std::to_string(trevolt::_current(w)); }, z);
  EXPECT_EQ(shown, Trevolt<std::string>(List<std::string>{"1"}, "2", List<std::string>{"3"}));
  // f returning a reference into the walking value: each result is copied out at once.
  const auto focused =
      trevolt::extend([](const Trevolt<int>& w) -> const int& { return trevolt::_current(w); }, z);
  static_assert(std::same_as<decltype(focused), const Trevolt<int>>);
  EXPECT_EQ(focused, z);
  // What f reads of the value it is shown changes from one position to the next.
  const Trevolt<List<int>> befores =
      trevolt::extend([](const Trevolt<int>& w) { return trevolt::_before(w).to_list(); }, z);
  EXPECT_EQ(befores, Trevolt<List<int>>({List<int>{}}, List<int>{1}, {List<int>{1, 2}}));
}

// Counts its copies, which can be made to fail, and allocates nothing of its own, as these tests
// count allocations.
using trevolt_test::Faults;
using trevolt_test::NothrowMove;

Trevolt<NothrowMove> countingSample() {
  return Trevolt<NothrowMove>({1, 2}, 3, {4, 5});
}

// The value f is shown is on the input's own elements, so neither form copies one; the result is
// the one allocation.
TEST(Extend, CopiesNothingAndAllocatesOnce) {
  const Trevolt<NothrowMove> z = countingSample();
  const auto f = [](const Trevolt<NothrowMove>& w) { return trevolt::_current(w).value; };
  Faults::copies = 0;
  const AllocationCounter fromLvalue;
  const auto copied = trevolt::extend(f, z);
  EXPECT_EQ(fromLvalue.count(), 1U);
  EXPECT_EQ(Faults::copies, 0);
  Trevolt<NothrowMove> owned = countingSample();
  const NothrowMove* first = &*owned.begin();
  Faults::copies = 0;
  const AllocationCounter fromRvalue;
  const auto moved = trevolt::extend(f, std::move(owned));
  EXPECT_EQ(fromRvalue.count(), 1U);
  EXPECT_EQ(Faults::copies, 0);
  EXPECT_EQ(copied, moved);
  EXPECT_EQ(&*owned.begin(), first); // left where it was
  EXPECT_EQ(owned, countingSample());
}

// n values of n elements, one allocation each, and one for the result; an rvalue becomes the last
// of them, whose copy it saves.
TEST(Duplicate, OneAllocationPerPositionAndAnRvalueSavesACopy) {
  const Trevolt<NothrowMove> z = countingSample();
  Faults::copies = 0;
  const AllocationCounter fromLvalue;
  const auto d = trevolt::duplicate(z);
  EXPECT_EQ(fromLvalue.count(), 6U);
  EXPECT_EQ(Faults::copies, 25);
  Trevolt<NothrowMove> owned = countingSample();
  const NothrowMove* first = &*owned.begin();
  Faults::copies = 0;
  const AllocationCounter fromRvalue;
  const auto e = trevolt::duplicate(std::move(owned));
  EXPECT_EQ(fromRvalue.count(), 5U);
  EXPECT_EQ(Faults::copies, 20);
  EXPECT_EQ(d, e);
  EXPECT_EQ(&*trevolt::last(e).begin(), first);
}

TEST(AllPositions, AThrowingCopyLeavesTheInputUnchanged) {
  constexpr auto copies = trevolt_test::faultBit(trevolt_test::Fault::Copy);
  for (const Trevolt<NothrowMove>& z :
       {countingSample(), trevolt::wrap(NothrowMove(1)), Trevolt<NothrowMove>({1}, 2, {})}) {
    EXPECT_GT(trevolt_test::expectStrong(
                  copies, z, [](const auto& v) { return trevolt::duplicate(v); },
                  trevolt_test::fieldValues),
              0);
    EXPECT_GT(trevolt_test::expectStrong(
                  copies, z, [](const auto& v) { return trevolt::extend(trevolt::extract, v); },
                  trevolt_test::fieldValues),
              0);
  }
}

// Each call of f fails in turn, in either form.
TEST(Extend, AThrowingFunctionLeavesTheInputUnchanged) {
  constexpr auto callFaults = trevolt_test::faultBit(trevolt_test::Fault::Call);
  const Trevolt<int> z({1, 2}, 3, {4, 5});
  int calls = 0;
  const auto f = [&](const Trevolt<int>& w) {
    ++calls;
    trevolt_test::calledOnce();
    return trevolt::_current(w);
  };
  const auto faults = [&](bool rvalue) {
    return trevolt_test::sweep(callFaults, [&](int nth) {
      Trevolt<int> owned = z;
      calls = 0;
      return trevolt_test::attemptOnce(
          callFaults, nth,
          [&] { return rvalue ? trevolt::extend(f, std::move(owned)) : trevolt::extend(f, z); },
          [](const Trevolt<int>&) {},
          [&] {
            EXPECT_EQ(calls, nth) << "f is not called past its failure";
            EXPECT_EQ(z, Trevolt<int>({1, 2}, 3, {4, 5}));
            EXPECT_EQ(owned, z);
            EXPECT_EQ(trevolt::getPosition(owned), 2);
          });
    });
  };
  EXPECT_EQ(faults(false), 5);
  EXPECT_EQ(faults(true), 5);
}

TEST(Extend, NeedsNoCopiesInEitherForm) {
  using P = std::unique_ptr<int>;
  List<P> before;
  before.push_back(std::make_unique<int>(1));
  List<P> after;
  after.push_back(std::make_unique<int>(3));
  Trevolt<P> z(std::move(before), std::make_unique<int>(2), std::move(after));
  const auto sum = [](const Trevolt<P>& w) {
    int total = *trevolt::_current(w);
    for (const P& p : trevolt::_before(w))
      total += 10 * *p;
    return total;
  };
  EXPECT_EQ(trevolt::extend(sum, z), Trevolt<int>({1}, 12, {33}));
  EXPECT_EQ(trevolt::extend(sum, std::move(z)), Trevolt<int>({1}, 12, {33}));
}

// Elements that can be copied but not assigned, in both forms of every operation.
using trevolt_test::Fixed;
static_assert(std::copy_constructible<Fixed> && !std::is_copy_assignable_v<Fixed>);

auto adder(int k) {
  return [k](int x) { return x + k; };
}
using Adder = decltype(adder(0));
static_assert(std::copy_constructible<Adder> && !std::is_copy_assignable_v<Adder>);

template <class E, class Of, class Back>
void allPositionsWith(Of of, Back back) {
  const Trevolt<E> z({of(1), of(2)}, of(3), {of(4)});
  // The elements read back, and the focus.
  const auto read = [&](const Trevolt<E>& w) {
    std::vector<int> out;
    for (const E& x : w)
      out.push_back(back(x));
    return std::pair(out, trevolt::getPosition(w));
  };
  const std::vector<int> all{1, 2, 3, 4};
  for (const bool rvalue : {false, true}) {
    SCOPED_TRACE(rvalue ? "rvalue" : "lvalue");
    EXPECT_EQ(back(rvalue ? trevolt::extract(Trevolt<E>(z)) : trevolt::extract(z)), 3);
    const Trevolt<Trevolt<E>> d =
        rvalue ? trevolt::duplicate(Trevolt<E>(z)) : trevolt::duplicate(z);
    ASSERT_EQ(trevolt::length(d), 4);
    EXPECT_EQ(trevolt::getPosition(d), 2);
    Count i = 0;
    for (const Trevolt<E>& w : d)
      EXPECT_EQ(read(w), std::pair(all, i++));
    const auto tagged = [&](const Trevolt<E>& w) {
      return of(back(trevolt::_current(w)) + 10 * static_cast<int>(trevolt::getPosition(w)));
    };
    const Trevolt<E> e =
        rvalue ? trevolt::extend(tagged, Trevolt<E>(z)) : trevolt::extend(tagged, z);
    EXPECT_EQ(read(e), std::pair(std::vector<int>{1, 12, 23, 34}, Count{2}));
  }
  EXPECT_EQ(read(z), std::pair(all, Count{2}));
}

TEST(AllPositions, ElementsThatCannotBeAssigned) {
  allPositionsWith<Fixed>([](int k) { return Fixed{k}; }, [](const Fixed& x) { return x.v; });
  allPositionsWith<Adder>([](int k) { return adder(k); }, [](const Adder& f) { return f(0); });
}

constexpr bool positionsAtCompileTime() {
  const Trevolt<int> z({1, 2}, 3, {4});
  const auto d = trevolt::duplicate(z);
  const auto r = trevolt::duplicate(Trevolt<int>(z));
  const auto e = trevolt::extend(
      [](const Trevolt<int>& w) { return trevolt::getPosition(w) * 10 + trevolt::_current(w); }, z);
  return trevolt::_current(d) == z && trevolt::_before(d).size() == 2 &&
         trevolt::_current(trevolt::_after(d).front()) == 4 && r == d &&
         e == Trevolt<Count>({1, 12}, 23, {34}) && trevolt::extract(z) == 3;
}
static_assert(positionsAtCompileTime());

} // namespace

namespace unqualified {
using namespace std;
using namespace trevolt;

TEST(AllPositions, UnqualifiedCallsOnStandardElements) {
  const Trevolt<string> s(List<string>{"a"}, string("b"), {});
  EXPECT_EQ(extract(s), "b");
  EXPECT_EQ(_current(_before(duplicate(s)).front()), "a");
  EXPECT_EQ(_current(extend([](const Trevolt<string>& w) { return _current(w) + "!"; }, s)), "b!");
  const Trevolt<vector<int>> v(List<vector<int>>{}, vector<int>{1}, {});
  EXPECT_EQ(extend(extract, v), v);
  EXPECT_EQ(extract(duplicate(v)), v);
}

} // namespace unqualified
