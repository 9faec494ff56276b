// The count of stimes: every count below one, of every built-in integer type, throws exactly
// MultiplierError before anything is copied; a count whose result cannot fit throws
// std::length_error, also before anything is copied; both forms leave the value as it was.
#include <Data/List/Trevolt/Semigroup.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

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
TYPED_TEST_SUITE(StimesCounts, CountTypes);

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
                                   "");
    trevolt::Trevolt<E> owned = make<E>({{1}, 2, {3}});
    expectError<std::length_error>(
        [&] { (void)trevolt::stimes(std::numeric_limits<N>::max(), std::move(owned)); }, "");
    EXPECT_EQ(describe(owned), describe(z));
  } else {
    // Every count of this type fits in a list (it may still not fit in memory).
    SUCCEED();
  }
}

} // namespace
