// The count of stimes: every count below one, of every built-in integer type, throws exactly
// MultiplierError before anything is copied; a count whose result cannot fit throws
// std::length_error, also before anything is copied or allocated, whatever the width of its type
// (128-bit integers, and a count type of the caller's wider than the size type); both forms leave
// the value as it was.
#include <Data/List/Trevolt/Semigroup.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

// Counts every allocation of this program and keeps the largest, so a test can show that an
// error came before any allocation.
#include "count_allocations.hpp"
#include "fault/harness.hpp"

namespace {

using namespace trevolt_fault;
using E = ThrowingMoveElem;

template <class N>
class StimesCounts : public testing::Test {};

using CountTypes =
    testing::Types<signed char, short, int, long, long long, unsigned char, unsigned short,
                   unsigned, unsigned long, unsigned long long, char, wchar_t, char8_t, char16_t,
                   char32_t, std::int8_t, std::uint64_t, std::ptrdiff_t, std::size_t>;
// The name generator given, empty: Clang 13 warns of a variadic macro with no argument for "...".
TYPED_TEST_SUITE(StimesCounts, CountTypes, );

// Every count below one that the type has, sampled: zero, and for a signed type -1, -2, the
// smallest value and the one above it.
template <class N>
std::vector<N> countsBelowOne() {
  std::vector<N> out{N(0)};
  if constexpr (std::numeric_limits<N>::is_signed) {
    const N lowest = std::numeric_limits<N>::lowest();
    out.push_back(static_cast<N>(-1));
    out.push_back(static_cast<N>(-2));
    out.push_back(lowest);
    out.push_back(static_cast<N>(lowest + 1));
  }
  return out;
}

// Runs `op` expecting exactly the error type Err with the text `what` (empty: any text), with no
// element copied or moved and the value as it was.
template <class Err, class Op>
void expectError(Op op, const std::string& what) {
  const long copies = Faults::copies;
  const long moves = Faults::moves;
  try {
    op();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_EQ(typeid(e), typeid(Err)) << e.what();
    if (!what.empty()) {
      EXPECT_STREQ(e.what(), what.c_str());
    }
  }
  EXPECT_EQ(Faults::copies, copies) << "the count was checked after copying";
  EXPECT_EQ(Faults::moves, moves) << "the count was checked after moving";
}

TYPED_TEST(StimesCounts, BelowOneIsTheMultiplierError) {
  using N = TypeParam;
  static_assert(trevolt::Multiplier<N>);
  const trevolt::Trevolt<E> z = make<E>({{1}, 2, {3}});
  const std::string snapshot = describe(z);
  for (N n : countsBelowOne<N>()) {
    SCOPED_TRACE(testing::Message() << "count " << static_cast<long long>(n));
    expectError<trevolt::MultiplierError>([&] { (void)trevolt::stimes(n, z); },
                                          "stimes: positive multiplier expected");
    trevolt::Trevolt<E> owned = make<E>({{1}, 2, {3}});
    expectError<trevolt::MultiplierError>([&] { (void)trevolt::stimes(n, std::move(owned)); },
                                          "stimes: positive multiplier expected");
    EXPECT_EQ(describe(owned), snapshot);
    EXPECT_EQ(describe(z), snapshot);
  }
  // The error is an invalid argument, as the standard library reports one.
  EXPECT_THROW((void)trevolt::stimes(N(0), z), std::invalid_argument);
}

TYPED_TEST(StimesCounts, OneAndTwoWork) {
  using N = TypeParam;
  const trevolt::Trevolt<E> z = make<E>({{1}, 2, {3}});
  EXPECT_EQ(describe(trevolt::stimes(N(1), z)), describe(z));
  EXPECT_EQ(describe(trevolt::stimes(N(2), z)), "{[1]|2|[3,1,2,3]};");
}

// The largest count of a type, where the result of it cannot be held: std::length_error before a
// single copy.
TYPED_TEST(StimesCounts, TooLongIsALengthError) {
  using N = TypeParam;
  constexpr auto most = static_cast<std::uintmax_t>(std::numeric_limits<N>::max());
  const trevolt::Trevolt<E> z = make<E>({{1}, 2, {3}});
  if constexpr (most > trevolt::List<E>::max_size() / 3) {
    expectError<std::length_error>([&] { (void)trevolt::stimes(std::numeric_limits<N>::max(), z); },
                                   "trevolt: stimes: result too long");
    trevolt::Trevolt<E> owned = make<E>({{1}, 2, {3}});
    expectError<std::length_error>(
        [&] { (void)trevolt::stimes(std::numeric_limits<N>::max(), std::move(owned)); }, "");
    EXPECT_EQ(describe(owned), describe(z));
  } else {
    // Every count of this type fits in a list (it may still not fit in memory).
    SUCCEED();
  }
}

// Counts wider than the size type. A conversion to the size type (or to std::uintmax_t) before
// the comparison keeps only the low 64 bits: 2^64 + 1 would then ask for one copy, 2^64 + 2 for
// two and 2^64 for none. Each must be the length error, before anything is allocated.
#ifdef __SIZEOF_INT128__
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// A count type of the caller's with the range of u128, served through its operators: it goes
// through the scheme of repeated doubling, which never converts the count.
struct WideCount {
  u128 v;
  explicit WideCount(int k) : v(static_cast<u128>(k)) {}
  static WideCount of(u128 x) {
    WideCount w(0);
    w.v = x;
    return w;
  }
  friend bool operator<=(const WideCount& a, const WideCount& b) { return a.v <= b.v; }
  friend bool operator==(const WideCount& a, const WideCount& b) { return a.v == b.v; }
  friend WideCount operator%(const WideCount& a, const WideCount& b) { return of(a.v % b.v); }
  friend WideCount operator/(const WideCount& a, const WideCount& b) { return of(a.v / b.v); }
  friend WideCount operator-(const WideCount& a, const WideCount& b) { return of(a.v - b.v); }
};
static_assert(trevolt::Multiplier<i128> && trevolt::Multiplier<u128>);
static_assert(trevolt::Multiplier<WideCount>);

constexpr u128 twoTo64 = static_cast<u128>(1) << 64;

template <class N>
void expectTooLong(const N& n, const char* what) {
  SCOPED_TRACE(what);
  const trevolt::Trevolt<E> z = make<E>({{1}, 2, {3}});
  const std::string snapshot = describe(z);
  trevolt_test::largestAllocation = 0;
  expectError<std::length_error>([&] { (void)trevolt::stimes(n, z); }, "");
  trevolt::Trevolt<E> owned = make<E>({{1}, 2, {3}});
  expectError<std::length_error>([&] { (void)trevolt::stimes(n, std::move(owned)); }, "");
  // Nothing was allocated but the exceptions' own messages.
  EXPECT_LT(trevolt_test::largestAllocation, 256U);
  EXPECT_EQ(describe(owned), snapshot);
  EXPECT_EQ(describe(z), snapshot);
}

TEST(StimesWideCounts, PastTheSizeTypeIsALengthError) {
  expectTooLong(static_cast<i128>(twoTo64) + 1, "i128 2^64 + 1");
  expectTooLong(static_cast<i128>(twoTo64) + 2, "i128 2^64 + 2");
  expectTooLong(static_cast<i128>(twoTo64), "i128 2^64");
  expectTooLong(static_cast<i128>(twoTo64 - 1), "i128 2^64 - 1");
  expectTooLong(static_cast<i128>(~u128{0} >> 1), "i128 max");
  expectTooLong(twoTo64, "u128 2^64");
  expectTooLong(twoTo64 + 1, "u128 2^64 + 1");
  expectTooLong(~u128{0}, "u128 max");
  expectTooLong(WideCount::of(twoTo64), "WideCount 2^64");
  expectTooLong(WideCount::of(twoTo64 + 1), "WideCount 2^64 + 1");
  expectTooLong(WideCount::of(twoTo64 * 3), "WideCount 3 * 2^64");
  expectTooLong(WideCount::of(~u128{0}), "WideCount max");
}

TEST(StimesWideCounts, SmallCountsWork) {
  const trevolt::Trevolt<E> z = make<E>({{1}, 2, {3}});
  const std::string twice = "{[1]|2|[3,1,2,3]};";
  EXPECT_EQ(describe(trevolt::stimes(i128{1}, z)), describe(z));
  EXPECT_EQ(describe(trevolt::stimes(i128{2}, z)), twice);
  EXPECT_EQ(describe(trevolt::stimes(u128{2}, z)), twice);
  EXPECT_EQ(describe(trevolt::stimes(WideCount(2), z)), twice);
  EXPECT_EQ(trevolt::length(trevolt::stimes(i128{5}, z)), 15);
  EXPECT_EQ(trevolt::length(trevolt::stimes(WideCount(5), z)), 15);
  for (const i128 n : {i128{0}, i128{-1}, -static_cast<i128>(twoTo64) + 1,
                       -static_cast<i128>(~u128{0} >> 1) - 1}) {
    expectError<trevolt::MultiplierError>([&] { (void)trevolt::stimes(n, z); },
                                          "stimes: positive multiplier expected");
  }
  expectError<trevolt::MultiplierError>([&] { (void)trevolt::stimes(u128{0}, z); },
                                        "stimes: positive multiplier expected");
  expectError<trevolt::MultiplierError>([&] { (void)trevolt::stimes(WideCount(0), z); },
                                        "stimes: positive multiplier expected");
}
#endif

} // namespace
