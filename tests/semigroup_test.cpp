// Combining: append (the <>), sconcat and stimes, with the count types and the count error.
#include <Data/List/Trevolt/Semigroup.hpp>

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

namespace semigrouptest {

using trevolt::List;
using trevolt::NonEmpty;
using trevolt::Trevolt;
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
  return z._before.size() + 1 + z._after.size();
}

// Counts copies and moves; a copy throws once the budget (when set) runs out.
struct Counted {
  static inline int copies = 0;
  static inline int moves = 0;
  static inline int copyBudget = -1;
  int v;
  explicit Counted(int x) : v(x) {}
  Counted(const Counted& o) : v(o.v) {
    if (copyBudget == 0)
      throw std::runtime_error("copy");
    if (copyBudget > 0)
      --copyBudget;
    ++copies;
  }
  Counted(Counted&& o) noexcept : v(o.v) { ++moves; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) = default;
  static void reset() {
    copies = moves = 0;
    copyBudget = -1;
  }
};

using C = Trevolt<Counted>;

C counted(std::vector<int> before, int current, std::vector<int> after) {
  List<Counted> b, a;
  for (int x : before)
    b.emplace_back(x);
  for (int x : after)
    a.emplace_back(x);
  return C(std::move(b), Counted(current), std::move(a));
}

std::vector<int> values(const C& z) {
  std::vector<int> out;
  for (const Counted& x : z._before)
    out.push_back(x.v);
  out.push_back(z._current.v);
  for (const Counted& x : z._after)
    out.push_back(x.v);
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
  return r._after.size() == 7 && r._after[2] == 2 && s._after.size() == 4 && s._after[3] == 6;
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
  Z a({1}, 2, {3});
  a._after.reserve_back(16);
  const int* buffer = a._after.data();
  const Z b({4, 5}, 6, {7});
  const Z r = trevolt::append(std::move(a), b);
  EXPECT_EQ(r._after.data(), buffer); // grown in place
  EXPECT_EQ(shape(r), (Shape{{1}, 2, {3, 4, 5, 6, 7}}));

  Counted::reset();
  const C left = counted({1}, 2, {});
  C right = counted({3}, 4, {5});
  const C joined = trevolt::append(left, std::move(right));
  EXPECT_EQ(values(joined), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Counted::copies, 2); // left's two elements; right's three were moved
}

TEST(SemigroupAppend, AValueAppendedToItself) {
  Z z({1}, 2, {3});
  EXPECT_EQ(shape(trevolt::append(z, z)), (Shape{{1}, 2, {3, 1, 2, 3}}));
  z._after.reserve_back(1); // a buffer that would move when grown
  EXPECT_EQ(shape(trevolt::append(std::move(z), z)), (Shape{{1}, 2, {3, 1, 2, 3}}));

  // The same object as an lvalue left and an rvalue right: right's elements cannot be moved out
  // while left's fields are still to be read. Strings long enough to own memory show a
  // moved-from element as an empty one.
  using S = trevolt::Trevolt<std::string>;
  const std::string a(40, 'a'), b(40, 'b'), c(40, 'c');
  S s({a}, b, {c});
  const S joined = trevolt::append(s, std::move(s));
  EXPECT_EQ(joined._before, trevolt::List<std::string>{a});
  EXPECT_EQ(joined._current, b);
  EXPECT_EQ(joined._after, (trevolt::List<std::string>{c, a, b, c}));
}

TEST(SemigroupAppend, ElementErrorsLeaveTheOperandsAlone) {
  const C left = counted({1}, 2, {3});
  const C right = counted({4}, 5, {6});
  const NonEmpty<C> both(left, {right});
  for (int budget = 0; budget < 6; ++budget) {
    Counted::copyBudget = budget;
    EXPECT_THROW((void)trevolt::append(left, right), std::runtime_error);
    EXPECT_THROW((void)trevolt::sconcat(both), std::runtime_error);
    Counted::copyBudget = -1;
    EXPECT_EQ(values(left), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(values(right), (std::vector<int>{4, 5, 6}));
  }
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
  Counted::reset();
  const C r = trevolt::sconcat(std::move(parts));
  EXPECT_EQ(values(r), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Counted::copies, 0); // an rvalue list gives its elements up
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
    Counted::reset();
    try {
      (void)trevolt::stimes(n, x);
      ADD_FAILURE() << "no exception for " << n;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "stimes: positive multiplier expected");
      EXPECT_NE(dynamic_cast<const trevolt::MultiplierError*>(&e), nullptr);
    }
    EXPECT_EQ(Counted::copies, 0);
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
  Counted::reset();
  std::size_t before = allocations;
  const C r = trevolt::stimes(5, x);
  EXPECT_EQ(allocations - before, 2U); // the result's `_before` and its `_after`
  EXPECT_EQ(Counted::copies, 5 * 4);
  EXPECT_EQ(Counted::moves, 1); // the result's `_current`, into its field
  EXPECT_EQ(values(r).size(), 20U);

  // From an rvalue with room, x's `_after` buffer becomes the result's.
  C y = counted({1}, 2, {3});
  y._after.reserve_back(64);
  const Counted* buffer = y._after.data();
  Counted::reset();
  before = allocations;
  const C s = trevolt::stimes(7, std::move(y));
  EXPECT_EQ(allocations, before);
  EXPECT_EQ(s._after.data(), buffer);
  EXPECT_EQ(Counted::copies, 6 * 3);
  EXPECT_EQ(values(s), values(trevolt::stimes(7, counted({1}, 2, {3}))));
}

TEST(SemigroupStimes, ElementErrorsLeaveTheArgumentAlone) {
  const C x = counted({1}, 2, {3});
  for (int budget = 0; budget < 9; ++budget) {
    Counted::copyBudget = budget;
    EXPECT_THROW((void)trevolt::stimes(3, x), std::runtime_error) << budget;
    Counted::copyBudget = -1;
    EXPECT_EQ(values(x), (std::vector<int>{1, 2, 3}));
  }
}

} // namespace semigrouptest

// Called unqualified on values of standard types: the operations are objects, so argument-dependent
// lookup brings in nothing of namespace std.
namespace unqualified {
using namespace trevolt;

TEST(SemigroupUnqualified, StandardElementTypesCompile) {
  const Trevolt<std::string> a({"x"}, "y", {});
  const Trevolt<std::string> r = append(a, stimes(2, a));
  EXPECT_EQ(r._after, (List<std::string>{"x", "y", "x", "y"}));
  const Trevolt<std::vector<int>> v({}, {1}, {});
  EXPECT_EQ(sconcat(NonEmpty<Trevolt<std::vector<int>>>(v, {v}))._after.size(), 1U);
}
} // namespace unqualified
