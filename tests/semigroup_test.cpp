// Combining: append (the <>), sconcat and stimes, with the count types and the count error.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Semigroup.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"
// Counts every allocation of this program and keeps the largest, so a test can show what an
// operation allocates.
#include "count_allocations.hpp"
#include "support/elements.hpp"
#include "support/sweep.hpp"

namespace semigrouptest {

using trevolt::List;
using trevolt::NonEmpty;
using trevolt::Trevolt;
using trevolt_test::AllocationCounter;
using trevolt_test::allocations;
using trevolt_test::largestAllocation;
// The three fields as plain vectors, for readable comparisons without the equality family.
using trevolt_test::shape;
using trevolt_test::Shape;
using Z = Trevolt<int>;

// n-fold append, left to right: the plain meaning of x(n).
Z nFold(int n, const Z& x) {
  Z out = x;
  for (int i = 1; i < n; ++i)
    out = trevolt::append(out, x);
  return out;
}

std::size_t size(const Z& z) {
  return static_cast<std::size_t>(trevolt::length(z));
}

// The address of the first element: where the one buffer of a value holds its elements.
template <class T>
const T* storageOf(const Trevolt<T>& z) {
  return &trevolt::head(z);
}

// A value of the fields given, whose buffer has room for `room` more elements at its end: a list
// with that room gives its buffer to the value.
template <class T>
Trevolt<T> withRoom(std::vector<T> before, T current, std::vector<T> after, std::size_t room) {
  List<T> b;
  b.reserve_back(before.size() + 1 + after.size() + room);
  for (T& x : before)
    b.push_back(std::move(x));
  return Trevolt<T>(std::move(b), std::move(current), List<T>(after));
}

// {1, 2 | 9 | 3}: its buffer split by the gap an edit in the middle leaves, so its elements lie
// in two runs.
Z withGap() {
  return trevolt::insertBefore(9, Z({1, 2}, 3, {}));
}

// Counts copies and moves, and a copy throws as scheduled; it allocates nothing of its own, as
// these tests count allocations.
using trevolt_test::Faults;
using trevolt_test::NothrowMove;

using trevolt_test::attemptOnce;
using trevolt_test::sweep;
// The faults of the sweeps below: each copy of an element in turn.
constexpr auto copyFaults = trevolt_test::faultBit(trevolt_test::Fault::Copy);

using C = Trevolt<NothrowMove>;

C counted(std::vector<int> before, int current, std::vector<int> after) {
  List<NothrowMove> b, a;
  for (int x : before)
    b.emplace_back(x);
  for (int x : after)
    a.emplace_back(x);
  return C(std::move(b), NothrowMove(current), std::move(a));
}

std::vector<int> values(const C& z) {
  std::vector<int> out;
  for (const NothrowMove& x : z)
    out.push_back(x.value);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Count types
// ---------------------------------------------------------------------------------------------

std::vector<std::string> opLog;
bool logging = true; // off where a test counts allocations

// A number type of the caller's, reached through its operators by the default CountTraits.
struct Tally {
  long v;
  explicit Tally(int x) : v(x) { opLog.push_back("N(" + std::to_string(x) + ")"); }
  static Tally of(long x) {
    Tally t(0);
    opLog.pop_back();
    t.v = x;
    return t;
  }
  friend bool operator<=(const Tally& a, const Tally& b) {
    opLog.emplace_back("<=");
    return a.v <= b.v;
  }
  friend bool operator==(const Tally& a, const Tally& b) {
    opLog.emplace_back("==");
    return a.v == b.v;
  }
  friend Tally operator%(const Tally& a, const Tally& b) {
    opLog.emplace_back("%");
    return of(a.v % b.v);
  }
  friend Tally operator/(const Tally& a, const Tally& b) {
    opLog.emplace_back("/");
    return of(a.v / b.v);
  }
  friend Tally operator-(const Tally& a, const Tally& b) {
    opLog.emplace_back("-");
    return of(a.v - b.v);
  }
};

// A number type served by a CountTraits specialization, which logs the scheme's operations.
struct Steps {
  std::int64_t v;
};

} // namespace semigrouptest

template <>
struct trevolt::CountTraits<semigrouptest::Steps> {
  using S = semigrouptest::Steps;
  static void note(const std::string& s) {
    if (semigrouptest::logging)
      semigrouptest::opLog.push_back(s);
  }
  static S fromInteger(int k) {
    note("from " + std::to_string(k));
    return S{k};
  }
  static bool lessEqual(const S& a, const S& b) {
    note("le " + std::to_string(a.v) + " " + std::to_string(b.v));
    return a.v <= b.v;
  }
  static bool equal(const S& a, const S& b) {
    note("eq " + std::to_string(a.v) + " " + std::to_string(b.v));
    return a.v == b.v;
  }
  static bool even(const S& a) {
    note("even " + std::to_string(a.v));
    return a.v % 2 == 0;
  }
  static S quot(const S& a, const S& b) {
    note("quot " + std::to_string(a.v) + " " + std::to_string(b.v));
    return S{a.v / b.v};
  }
  static S pred(const S& a) {
    note("pred " + std::to_string(a.v));
    return S{a.v - 1};
  }
};

namespace semigrouptest {

static_assert(trevolt::Multiplier<int> && trevolt::Multiplier<unsigned char>);
static_assert(trevolt::Multiplier<char32_t> && trevolt::Multiplier<std::uint64_t>);
static_assert(trevolt::Multiplier<Tally> && trevolt::Multiplier<Steps>);
static_assert(!trevolt::Multiplier<bool> && !trevolt::Multiplier<double>);
static_assert(!trevolt::Multiplier<std::string>);
static_assert(std::is_base_of_v<std::invalid_argument, trevolt::MultiplierError>);

// Combining needs nothing of T: a move-only element still combines from rvalues.
struct MoveOnly {
  std::unique_ptr<int> p;
};
static_assert(std::is_invocable_v<trevolt::append_fn, Trevolt<MoveOnly>, Trevolt<MoveOnly>>);
static_assert(!std::is_invocable_v<trevolt::append_fn, Trevolt<MoveOnly>&, Trevolt<MoveOnly>>);
static_assert(std::is_invocable_v<trevolt::sconcat_fn, NonEmpty<Trevolt<MoveOnly>>>);
static_assert(!std::is_invocable_v<trevolt::stimes_fn, int, Trevolt<MoveOnly>>);
static_assert(!std::is_invocable_v<trevolt::stimes_fn, double, Z>);

constexpr bool compileTimeCombining() {
  const Z x({1}, 2, {3});
  const Z r = trevolt::stimes(3, x);
  const Z s = trevolt::append(x, Z({4, 5}, 6, {}));
  const Z t = trevolt::append(trevolt::insertBefore(0, Z(x)), trevolt::stimes(2, Z(x)));
  return trevolt::_after(r).size() == 7 && trevolt::_after(r)[2] == 2 &&
         trevolt::_after(s).size() == 4 && trevolt::_after(s)[3] == 6 &&
         trevolt::toList(t) == List<int>{1, 0, 2, 3, 1, 2, 3, 1, 2, 3} &&
         trevolt::getPosition(t) == 1;
}
static_assert(compileTimeCombining());

// ---------------------------------------------------------------------------------------------
// append and sconcat
// ---------------------------------------------------------------------------------------------

TEST(SemigroupAppend, Examples) {
  struct Case {
    Z left, right;
    Shape expected;
  };
  const std::vector<Case> cases = {
      {Z({}, 1, {}), Z({}, 2, {}), {{}, 1, {2}}},
      // The right operand's `_before` lands ahead of its focused element.
      {Z({}, 0, {}), Z({1, 2}, 3, {4}), {{}, 0, {1, 2, 3, 4}}},
      {Z({1}, 2, {3}), Z({4, 5}, 6, {}), {{1}, 2, {3, 4, 5, 6}}},
      {Z({4, 5}, 6, {}), Z({1}, 2, {3}), {{4, 5}, 6, {1, 2, 3}}},
      // Operands whose elements an edit split into two runs.
      {withGap(), Z({}, 5, {}), {{1, 2}, 9, {3, 5}}},
      {Z({}, 5, {}), withGap(), {{}, 5, {1, 2, 9, 3}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shape(trevolt::append(c.left, c.right)), c.expected);
    Z l = c.left;
    Z r = c.right;
    EXPECT_EQ(shape(trevolt::append(std::move(l), std::move(r))), c.expected);
    EXPECT_EQ(shape(trevolt::append(c.left, Z(c.right))), c.expected);
    EXPECT_EQ(shape(trevolt::append(Z(c.left), c.right)), c.expected);
  }
}

TEST(SemigroupAppend, IsAssociative) {
  const std::vector<Z> samples = {Z({}, 1, {}), Z({1, 2}, 3, {}), Z({}, 4, {5, 6}),
                                  Z({7}, 8, {9, 10})};
  for (const Z& a : samples) {
    for (const Z& b : samples) {
      for (const Z& c : samples) {
        const Z left = trevolt::append(trevolt::append(a, b), c);
        const Z right = trevolt::append(a, trevolt::append(b, c));
        EXPECT_EQ(shape(left), shape(right));
        EXPECT_EQ(size(left), size(a) + size(b) + size(c));
      }
    }
  }
}

TEST(SemigroupAppend, RvalueOperandsGiveTheirStorage) {
  Z a = withRoom<int>({1}, 2, {3}, 16);
  const int* storage = storageOf(a);
  const Z b({4, 5}, 6, {7});
  AllocationCounter counter;
  const Z r = trevolt::append(std::move(a), b);
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(storageOf(r), storage); // appended in place
  EXPECT_EQ(shape(r), (Shape{{1}, 2, {3, 4, 5, 6, 7}}));

  // An rvalue left with a gap in its buffer: the elements go behind the last one.
  Z g = trevolt::insertBefore(9, withRoom<int>({1}, 2, {3}, 16));
  counter = AllocationCounter();
  const Z split = trevolt::append(std::move(g), b);
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(shape(split), (Shape{{1}, 9, {2, 3, 4, 5, 6, 7}}));

  Faults::reset();
  const C left = counted({1}, 2, {});
  C right = counted({3}, 4, {5});
  const C joined = trevolt::append(left, std::move(right));
  EXPECT_EQ(values(joined), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Faults::copies, 2); // left's two elements; right's three were moved
}

// A chain `acc = append(std::move(acc), part)` grows its one buffer geometrically, as a vector
// does: a few allocations for many links, each element moved O(1) times.
TEST(SemigroupAppend, AChainOntoAnRvalueIsAmortized) {
  const C part = counted({1}, 2, {});
  C acc = counted({}, 0, {});
  Faults::reset();
  const AllocationCounter counter;
  constexpr int links = 1000;
  for (int i = 0; i < links; ++i)
    acc = trevolt::append(std::move(acc), part);
  EXPECT_EQ(trevolt::length(acc), 1 + 2 * links);
  EXPECT_LE(counter.count(), 16U);
  EXPECT_EQ(Faults::copies, 2 * links);
  EXPECT_LE(Faults::moves, 4 * links);
}

TEST(SemigroupAppend, AValueAppendedToItself) {
  const Shape twice{{1}, 2, {3, 1, 2, 3}};
  Z z({1}, 2, {3});
  EXPECT_EQ(shape(trevolt::append(z, z)), twice);
  // The buffer holds exactly the elements, so it moves as it grows, under the elements read.
  EXPECT_EQ(shape(trevolt::append(std::move(z), z)), twice);
  z = Z({1}, 2, {3});
  EXPECT_EQ(shape(trevolt::append(std::move(z), std::move(z))), twice);
  z = withRoom<int>({1}, 2, {3}, 8);
  EXPECT_EQ(shape(trevolt::append(std::move(z), std::move(z))), twice);

  // The same object as an lvalue left and an rvalue right: right's elements cannot be moved out
  // while left's fields are still to be read. Strings long enough to own memory show a
  // moved-from element as an empty one.
  using S = trevolt::Trevolt<std::string>;
  const std::string a(40, 'a'), b(40, 'b'), c(40, 'c');
  S s({a}, b, {c});
  const S joined = trevolt::append(s, std::move(s));
  EXPECT_EQ(trevolt::_before(joined), trevolt::List<std::string>{a});
  EXPECT_EQ(trevolt::_current(joined), b);
  EXPECT_EQ(trevolt::_after(joined), (trevolt::List<std::string>{c, a, b, c}));
  S t({a}, b, {c});
  const S doubled = trevolt::append(std::move(t), std::move(t));
  EXPECT_EQ(trevolt::toList(doubled), (trevolt::List<std::string>{a, b, c, a, b, c}));
}

TEST(SemigroupAppend, ElementErrorsLeaveTheOperandsAlone) {
  const C left = counted({1}, 2, {3});
  const C right = counted({4}, 5, {6});
  const NonEmpty<C> both(left, {right});
  const std::vector<int> joined = {1, 2, 3, 4, 5, 6};
  const auto joins = [&](const C& r) { EXPECT_EQ(values(r), joined); };
  const auto unchanged = [&] {
    EXPECT_EQ(values(left), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(values(right), (std::vector<int>{4, 5, 6}));
  };
  EXPECT_EQ(sweep(
                copyFaults, [&] { return trevolt::append(left, right); }, joins, unchanged),
            6);
  EXPECT_EQ(sweep(
                copyFaults, [&] { return trevolt::sconcat(both); }, joins, unchanged),
            6);
  // An rvalue left takes right's elements into its own buffer: a copy that fails takes them out
  // again, and the left operand is as it was, and can still be appended to.
  EXPECT_EQ(sweep(copyFaults,
                  [&](int nth) {
                    C owned = left;
                    return attemptOnce(
                        copyFaults, nth, [&] { return trevolt::append(std::move(owned), right); },
                        joins,
                        [&] {
                          unchanged();
                          EXPECT_EQ(values(owned), (std::vector<int>{1, 2, 3}));
                          joins(trevolt::append(std::move(owned), right));
                        });
                  }),
            3);
}

TEST(SemigroupSconcat, FoldsInOrder) {
  const Z one({1}, 2, {3});
  EXPECT_EQ(shape(trevolt::sconcat(NonEmpty<Z>(one))), shape(one));
  const NonEmpty<Z> three(one, {Z({4, 5}, 6, {}), Z({}, 7, {8})});
  EXPECT_EQ(shape(trevolt::sconcat(three)), (Shape{{1}, 2, {3, 4, 5, 6, 7, 8}}));
  EXPECT_EQ(shape(trevolt::sconcat(three)),
            shape(trevolt::append(three.first, trevolt::append(three.rest[0], three.rest[1]))));
  NonEmpty<Z> moved = three;
  EXPECT_EQ(shape(trevolt::sconcat(std::move(moved))), (Shape{{1}, 2, {3, 4, 5, 6, 7, 8}}));

  NonEmpty<C> parts(counted({}, 1, {}), {counted({2}, 3, {}), counted({}, 4, {5})});
  Faults::reset();
  const C r = trevolt::sconcat(std::move(parts));
  EXPECT_EQ(values(r), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Faults::copies, 0); // an rvalue list gives its elements up

  // One allocation, of the result's size, for the lvalue form; values split by an edit's gap.
  const NonEmpty<Z> split(withGap(), {Z({}, 4, {}), withGap()});
  const AllocationCounter counter;
  const Z folded = trevolt::sconcat(split);
  EXPECT_EQ(counter.count(), 1U);
  EXPECT_EQ(shape(folded), (Shape{{1, 2}, 9, {3, 4, 1, 2, 9, 3}}));
}

// ---------------------------------------------------------------------------------------------
// stimes
// ---------------------------------------------------------------------------------------------

TEST(SemigroupStimes, EqualsTheNFoldAppend) {
  const std::vector<Z> samples = {Z({}, 7, {}), Z({1}, 2, {3}), Z({1, 2}, 3, {}), Z({}, 4, {5})};
  for (const Z& x : samples) {
    for (int n = 1; n <= 20; ++n) {
      const Shape expected = shape(nFold(n, x));
      const Z r = trevolt::stimes(n, x);
      EXPECT_EQ(shape(r), expected) << "n = " << n;
      EXPECT_EQ(size(r), static_cast<std::size_t>(n) * size(x));
      EXPECT_EQ(shape(trevolt::stimes(n, Z(x))), expected) << "n = " << n;
      EXPECT_EQ(shape(trevolt::stimes(Tally(n), x)), expected) << "n = " << n;
      EXPECT_EQ(shape(trevolt::stimes(Steps{n}, x)), expected) << "n = " << n;
    }
  }
  EXPECT_EQ(shape(trevolt::stimes(2, Z({}, 7, {}))), (Shape{{}, 7, {7}}));
  EXPECT_EQ(shape(trevolt::stimes(3, Z({1}, 2, {3}))), (Shape{{1}, 2, {3, 1, 2, 3, 1, 2, 3}}));
}

template <class N>
void checkCountType() {
  const Z x({1}, 2, {3});
  EXPECT_EQ(shape(trevolt::stimes(static_cast<N>(3), x)), shape(nFold(3, x)));
  EXPECT_EQ(shape(trevolt::stimes(static_cast<N>(1), x)), shape(x));
  EXPECT_THROW((void)trevolt::stimes(static_cast<N>(0), x), trevolt::MultiplierError);
  if constexpr (std::is_signed_v<N>) {
    EXPECT_THROW((void)trevolt::stimes(static_cast<N>(-1), x), trevolt::MultiplierError);
    EXPECT_THROW((void)trevolt::stimes(std::numeric_limits<N>::min(), x), trevolt::MultiplierError);
  } else {
    // Only zero fails for an unsigned count: a count past the signed range is an ordinary count.
    EXPECT_EQ(size(trevolt::stimes(static_cast<N>(200), x)), 600U);
  }
}

TEST(SemigroupStimes, EveryBuiltInIntegerTypeCounts) {
  checkCountType<signed char>();
  checkCountType<unsigned char>();
  checkCountType<char>();
  checkCountType<wchar_t>();
  checkCountType<char8_t>();
  checkCountType<char16_t>();
  checkCountType<char32_t>();
  checkCountType<short>();
  checkCountType<unsigned short>();
  checkCountType<int>();
  checkCountType<unsigned>();
  checkCountType<long>();
  checkCountType<unsigned long>();
  checkCountType<long long>();
  checkCountType<unsigned long long>();
}

TEST(SemigroupStimes, ACountBelowOneFailsFirst) {
  const C x = counted({1}, 2, {3});
  for (int n : {0, -1, std::numeric_limits<int>::min()}) {
    Faults::reset();
    try {
      (void)trevolt::stimes(n, x);
      ADD_FAILURE() << "no exception for " << n;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "stimes: positive multiplier expected");
      EXPECT_NE(dynamic_cast<const trevolt::MultiplierError*>(&e), nullptr);
    }
    EXPECT_EQ(Faults::copies, 0);
  }
  opLog.clear();
  EXPECT_THROW((void)trevolt::stimes(Steps{0}, x), trevolt::MultiplierError);
  EXPECT_EQ(opLog, (std::vector<std::string>{"from 0", "le 0 0"}));
  opLog.clear();
  EXPECT_THROW((void)trevolt::stimes(Tally(-5), x), trevolt::MultiplierError);
  EXPECT_EQ(opLog, (std::vector<std::string>{"N(-5)", "N(0)", "<="}));
  EXPECT_EQ(values(x), (std::vector<int>{1, 2, 3}));
}

TEST(SemigroupStimes, UsesTheCountInTheSchemesOrder) {
  using Log = std::vector<std::string>;
  struct Case {
    std::int64_t n;
    Log steps;
  };
  const std::vector<Case> cases = {
      {1, {"even 1", "eq 1 1"}},
      {2, {"even 2", "quot 2 2", "even 1", "eq 1 1"}},
      {3, {"even 3", "eq 3 1", "pred 3", "quot 2 2", "even 1", "eq 1 1"}},
      {6, {"even 6", "quot 6 2", "even 3", "eq 3 1", "pred 3", "quot 2 2", "even 1", "eq 1 1"}},
      {7,
       {"even 7", "eq 7 1", "pred 7", "quot 6 2", "even 3", "eq 3 1", "pred 3", "quot 2 2",
        "even 1", "eq 1 1"}},
      {8, {"even 8", "quot 8 2", "even 4", "quot 4 2", "even 2", "quot 2 2", "even 1", "eq 1 1"}},
  };
  const Z x({1}, 2, {});
  for (const Case& c : cases) {
    opLog.clear();
    (void)trevolt::stimes(Steps{c.n}, x);
    Log expected = {"from 0", "le " + std::to_string(c.n) + " 0", "from 1", "from 2"};
    expected.insert(expected.end(), c.steps.begin(), c.steps.end());
    EXPECT_EQ(opLog, expected) << "n = " << c.n;
  }
  // Through the operators of a number type, the same order: evenness is `%` then `==`.
  opLog.clear();
  (void)trevolt::stimes(Tally::of(3), x);
  EXPECT_EQ(opLog, (Log{"N(0)", "<=", "N(1)", "N(2)",       // the test against zero, the constants
                        "N(2)", "%", "N(0)", "==", "==",    // even 3, 3 == 1
                        "N(1)", "-", "/",                   // (pred 3) quot 2
                        "N(2)", "%", "N(0)", "==", "=="})); // even 1, 1 == 1
}

TEST(SemigroupStimes, AResultThatCannotFitFailsBeforeAllocating) {
  const Z x({1}, 2, {3});
  Z copy = x;
  const std::size_t fits = List<int>::max_size() / 3;
  logging = false;
  largestAllocation = 0;
  EXPECT_THROW((void)trevolt::stimes(std::numeric_limits<std::uint64_t>::max(), x),
               std::length_error);
  EXPECT_THROW((void)trevolt::stimes(static_cast<std::uint64_t>(fits) + 1, x), std::length_error);
  EXPECT_THROW((void)trevolt::stimes(std::numeric_limits<std::int64_t>::max(), std::move(copy)),
               std::length_error);
  // A count type of the caller's is checked as the doubling goes.
  EXPECT_THROW((void)trevolt::stimes(Steps{std::numeric_limits<std::int64_t>::max()}, x),
               std::length_error);
  EXPECT_THROW((void)trevolt::stimes(Steps{static_cast<std::int64_t>(fits) + 1}, x),
               std::length_error);
  // Nothing was allocated but the exceptions' own messages.
  EXPECT_LT(largestAllocation, 256U);
  logging = true;
}

TEST(SemigroupStimes, BuildsOneBufferAndCopiesEachElementOnce) {
  const C x = counted({1}, 2, {3, 4});
  Faults::reset();
  AllocationCounter counter;
  const C r = trevolt::stimes(5, x);
  EXPECT_EQ(counter.count(), 1U);
  EXPECT_EQ(Faults::copies, 5 * 4);
  EXPECT_EQ(Faults::moves, 0);
  EXPECT_EQ(values(r),
            (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));

  // From an rvalue with room, x's buffer becomes the result's.
  std::vector<NothrowMove> before;
  before.emplace_back(1);
  C y = withRoom<NothrowMove>(std::move(before), NothrowMove(2), {NothrowMove(3)}, 64);
  const NothrowMove* storage = storageOf(y);
  Faults::reset();
  counter = AllocationCounter();
  const C s = trevolt::stimes(7, std::move(y));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(storageOf(s), storage);
  EXPECT_EQ(Faults::copies, 6 * 3);
  EXPECT_EQ(values(s), values(trevolt::stimes(7, counted({1}, 2, {3}))));

  // An rvalue split by an edit's gap: its runs are joined first, then the copies follow.
  Z g = withGap();
  EXPECT_EQ(shape(trevolt::stimes(3, std::move(g))),
            (Shape{{1, 2}, 9, {3, 1, 2, 9, 3, 1, 2, 9, 3}}));
  EXPECT_EQ(shape(trevolt::stimes(2, withGap())), shape(nFold(2, withGap())));
}

TEST(SemigroupStimes, ElementErrorsLeaveTheArgumentAlone) {
  const C x = counted({1}, 2, {3});
  const std::vector<int> thrice = {1, 2, 3, 1, 2, 3, 1, 2, 3};
  const auto repeats = [&](const C& r) { EXPECT_EQ(values(r), thrice); };
  EXPECT_EQ(sweep(
                copyFaults, [&] { return trevolt::stimes(3, x); }, repeats,
                [&] {
                  EXPECT_EQ(values(x), (std::vector<int>{1, 2, 3}));
                }),
            9);
  // An rvalue grows in its own buffer; a copy that fails takes the copies made so far out again.
  EXPECT_EQ(sweep(copyFaults,
                  [&](int nth) {
                    C owned = x;
                    return attemptOnce(
                        copyFaults, nth, [&] { return trevolt::stimes(3, std::move(owned)); },
                        repeats,
                        [&] {
                          EXPECT_EQ(values(owned), (std::vector<int>{1, 2, 3}));
                        });
                  }),
            6);
}

// Copyable but not assignable: a struct with a const member, and a capturing lambda. Combining
// only constructs elements, in every form.
using trevolt_test::Fixed;
static_assert(!std::is_copy_assignable_v<Fixed>);

std::vector<int> fixedValues(const Trevolt<Fixed>& z) {
  std::vector<int> out;
  for (const Fixed& f : z)
    out.push_back(f.v);
  return out;
}

TEST(SemigroupNonAssignable, BothFormsOfEveryOperation) {
  using F = Trevolt<Fixed>;
  const F a({Fixed{1}}, Fixed{2}, {});
  const F b({}, Fixed{3}, {Fixed{4}});
  const std::vector<int> ab = {1, 2, 3, 4};
  EXPECT_EQ(fixedValues(trevolt::append(a, b)), ab);
  EXPECT_EQ(fixedValues(trevolt::append(F(a), b)), ab);
  EXPECT_EQ(fixedValues(trevolt::append(a, F(b))), ab);
  EXPECT_EQ(fixedValues(trevolt::append(F(a), F(b))), ab);
  const NonEmpty<F> both(a, {b, a});
  const std::vector<int> aba = {1, 2, 3, 4, 1, 2};
  EXPECT_EQ(fixedValues(trevolt::sconcat(both)), aba);
  EXPECT_EQ(fixedValues(trevolt::sconcat(NonEmpty<F>(both))), aba);
  const std::vector<int> bbb = {3, 4, 3, 4, 3, 4};
  EXPECT_EQ(fixedValues(trevolt::stimes(3, b)), bbb);
  EXPECT_EQ(fixedValues(trevolt::stimes(3, F(b))), bbb);

  const auto add = [](int k) { return [k](int x) { return x + k; }; };
  using G = Trevolt<decltype(add(0))>;
  static_assert(!std::is_copy_assignable_v<decltype(add(0))>);
  const G g({add(1)}, add(2), {});
  const auto sums = [](const G& z) {
    std::vector<int> out;
    for (const auto& f : z)
      out.push_back(f(100));
    return out;
  };
  EXPECT_EQ(sums(trevolt::append(g, G(g))), (std::vector<int>{101, 102, 101, 102}));
  EXPECT_EQ(sums(trevolt::append(G(g), g)), (std::vector<int>{101, 102, 101, 102}));
  EXPECT_EQ(sums(trevolt::stimes(2, g)), (std::vector<int>{101, 102, 101, 102}));
  EXPECT_EQ(sums(trevolt::stimes(2, G(g))), (std::vector<int>{101, 102, 101, 102}));
  EXPECT_EQ(sums(trevolt::sconcat(NonEmpty<G>(g, {g}))), (std::vector<int>{101, 102, 101, 102}));
}

} // namespace semigrouptest

// Called unqualified on values of standard types: the operations are objects, so argument-dependent
// lookup brings in nothing of namespace std.
namespace unqualified {
using namespace trevolt;

TEST(SemigroupUnqualified, StandardElementTypesCompile) {
  const Trevolt<std::string> a({"x"}, "y", {});
  const Trevolt<std::string> r = append(a, stimes(2, a));
  EXPECT_EQ(_after(r), (List<std::string>{"x", "y", "x", "y"}));
  const Trevolt<std::vector<int>> v({}, {1}, {});
  EXPECT_EQ(_after(sconcat(NonEmpty<Trevolt<std::vector<int>>>(v, {v}))).size(), 1U);
}
} // namespace unqualified
