// std::formatter for Trevolt (Data/List/Trevolt/ext/Format.hpp), where the standard library has
// std::format. The consumer.std_format test builds the same checks with a library that has it.
#include <Data/List/Trevolt.hpp>
#include <Data/List/Trevolt/ext/Format.hpp>

#include <gtest/gtest.h>

#if TREVOLT_HAS_STD_FORMAT

#include <concepts>
#include <format>
#include <string>

namespace {

using trevolt::Trevolt;

struct NoShow {};
// C++20 has no std::formattable; a disabled formatter is one that cannot be constructed.
template <class X>
concept Formattable = std::semiregular<std::formatter<X, char>>;

static_assert(Formattable<Trevolt<int>>);
static_assert(Formattable<Trevolt<Trevolt<int>>>);
static_assert(!Formattable<Trevolt<NoShow>>);

TEST(IntegrationFormat, FormatsAsTheTextOfShowWithAStringSpec) {
  const Trevolt<int> z({1, 2}, 3, {4});
  const std::string text = trevolt::show(z);
  EXPECT_EQ(std::format("{}", z), "Trevolt {_before = [1,2], _current = 3, _after = [4]}");
  EXPECT_EQ(std::format("{:>{}}", z, text.size() + 5), std::string(5, ' ') + text);
  EXPECT_EQ(std::format("{:*<{}}|", z, text.size() + 4), text + "****|");
  EXPECT_EQ(std::format("{:^{}}", z, text.size() + 3), " " + text + "  ");
  EXPECT_EQ(std::format("{:.7}", z), "Trevolt");
  const Trevolt<Trevolt<std::string>> nested({}, Trevolt<std::string>({}, "a", {}), {});
  EXPECT_EQ(std::format("{}", nested), trevolt::show(nested));
}

} // namespace

#else

TEST(IntegrationFormat, NeedsStdFormat) {
  GTEST_SKIP() << "this standard library has no std::format; consumer.std_format tests it with "
                  "Clang and libc++";
}

#endif
