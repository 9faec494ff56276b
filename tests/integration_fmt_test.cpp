// fmt::formatter for Trevolt (Data/List/Trevolt/ext/Fmt.hpp): the text of show, with a string's
// format options, and never formatted as a range although a Trevolt is one.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#if defined(TREVOLT_TEST_WITH_FMT)

#include <Data/List/Trevolt/ext/Fmt.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstddef>
#include <map>
#include <ranges>
#include <string>
#include <vector>

#include "std_views.hpp"

namespace {

using trevolt::Trevolt;

// Has no show of its own, which makes it the element type for which the formatter must drop out.
struct NoShow {};

static_assert(std::ranges::range<Trevolt<int>>);
// fmt/ranges.h brings a formatter for whatever is_range accepts; if this were true, two formatters
// would match and the type would be ambiguous to format.
static_assert(!fmt::is_range<Trevolt<int>, char>::value);
static_assert(fmt::is_formattable<Trevolt<int>>::value);
static_assert(fmt::is_formattable<Trevolt<Trevolt<std::string>>>::value);
static_assert(!fmt::is_formattable<Trevolt<NoShow>>::value);

TEST(IntegrationFmt, FormatsAsTheTextOfShow) {
  const Trevolt<int> a({1, 2}, 3, {4});
  const Trevolt<std::string> b({}, "q\"", {"r"});
  const Trevolt<Trevolt<int>> nested({a}, a, {});
  // The one literal here pins the exact text; the checks against show would still pass if show
  // itself changed.
  EXPECT_EQ(fmt::format("{}", a), "Trevolt {_before = [1,2], _current = 3, _after = [4]}");
  EXPECT_EQ(fmt::format("{}", b), trevolt::show(b));
  EXPECT_EQ(fmt::format("{}", nested), trevolt::show(nested));
  EXPECT_EQ(fmt::to_string(a), trevolt::show(a));
}

TEST(IntegrationFmt, TheSpecIsAStringSpecOnTheWholeText) {
  const Trevolt<int> z({}, 7, {});
  const std::string text = trevolt::show(z);
  const std::size_t n = text.size();
  EXPECT_EQ(fmt::format("{:>{}}", z, n + 5), std::string(5, ' ') + text);
  EXPECT_EQ(fmt::format("{:*<{}}|", z, n + 3), text + "***|");
  // Three spare columns split as 3 / 2 = 1 on the left and the remaining 2 on the right.
  EXPECT_EQ(fmt::format("{:^{}}", z, n + 3), " " + text + "  ");
  EXPECT_EQ(fmt::format("{:>3}", z), text); // a width below the length cuts nothing
  EXPECT_EQ(fmt::format("{:.7}", z), "Trevolt");
  // A literal "{:d}" can be rejected while compiling; fmt::runtime delays the check so that the
  // throw can be observed.
  EXPECT_THROW(static_cast<void>(fmt::format(fmt::runtime("{:d}"), z)), fmt::format_error);
}

TEST(IntegrationFmt, RangesOfValuesUseTheValueFormatter) {
  const std::vector<Trevolt<int>> values = {Trevolt<int>({}, 1, {}), Trevolt<int>({2}, 3, {})};
  EXPECT_EQ(fmt::format("{}", values),
            "[" + trevolt::show(values[0]) + ", " + trevolt::show(values[1]) + "]");
  // Braces and "key: " come from fmt's map formatting, the rest from the value's formatter.
  const std::map<int, Trevolt<int>> byKey = {{1, values[0]}};
  EXPECT_EQ(fmt::format("{}", byKey), "{1: " + trevolt::show(values[0]) + "}");
}

#if TREVOLT_TEST_STD_VIEWS
TEST(IntegrationFmt, TheSequenceStillFormatsAsARangeThroughAView) {
  // The value's own text is its record form; its elements are one view away.
  const Trevolt<int> z({1}, 2, {3});
  // The view is a type of its own, so the is_range opt-out for Trevolt does not reach it.
  EXPECT_EQ(fmt::format("{}", std::views::all(z)), "[1, 2, 3]");
}
#endif

} // namespace

#else

// Keeps the missing library visible as a skipped test.
TEST(IntegrationFmt, NeedsFmt) {
  GTEST_SKIP() << "{fmt} was not found when this was configured";
}

#endif
