// Text rendering: the record form, precedence, the list form, the customization channels, the
// standard types' notation, escapes, deep nesting and errors from hooks.
#include <Data/List/Trevolt/Show.hpp>
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using trevolt::List;
using trevolt::Trevolt;

// ---- Element types with and without a rendering ----------------------------------------------

// Character traits of the caller's own: another string type over the same bytes.
struct OwnTraits : std::char_traits<char> {};

struct NoShow {};

// Rendered through a ShowTraits specialization, with its own list form.
struct Color {
  int code;
};

// Rendered through argument-dependent lookup; negative values behave like a prefix application
// ("Temp (-3)") so that the precedence passed in is visible.
namespace user {
struct Temp {
  int degrees;
};
void showsPrec(int d, const Temp& t, std::string& out) {
  if (d >= 11)
    out += '(';
  out += "Temp ";
  trevolt::appendShowsPrec(11, t.degrees, out);
  if (d >= 11)
    out += ')';
}

// Both channels, with a list hook via ADL only.
struct Tag {
  char c;
};
// Never called: the ShowTraits specialization below takes precedence.
[[maybe_unused]] void showsPrec(int, const Tag&, std::string& out) {
  out += "adl";
}
void showList(std::span<const Tag> tags, std::string& out) {
  out += '<';
  for (const Tag& t : tags)
    out += t.c;
  out += '>';
}

// A hook that throws when asked to render a negative value, after writing part of its text.
struct Fragile {
  int n;
};
void showsPrec(int, const Fragile& f, std::string& out) {
  out += "Fragile";
  if (f.n < 0)
    throw std::runtime_error("cannot render " + std::to_string(f.n));
}

// Nests to any depth at run time: a box is empty or holds one value, rendered as the argument of
// a prefix application. (Shared ownership keeps Box default-constructible while Trevolt<Box> is
// still incomplete.)
struct Box {
  std::shared_ptr<const Trevolt<Box>> inside;
};
void showsPrec(int, const Box& b, std::string& out) {
  if (b.inside) {
    trevolt::appendShowsPrec(11, *b.inside, out);
  } else {
    out += "Box";
  }
}
} // namespace user

// A type whose hook counts the precedences it is called with.
struct Probe {
  int id;
};
std::vector<int>* probeLog = nullptr;

} // namespace

template <>
struct trevolt::ShowTraits<Color> {
  static void showsPrec(int, const Color& c, std::string& out) {
    out += "#";
    trevolt::appendShowsPrec(0, c.code, out);
  }
  static void showList(std::span<const Color> cs, std::string& out) {
    out += "colors(";
    out += std::to_string(cs.size());
    out += ')';
  }
};

template <>
struct trevolt::ShowTraits<user::Tag> {
  static void showsPrec(int, const user::Tag& t, std::string& out) {
    out += "traits:";
    out += t.c;
  }
};

template <>
struct trevolt::ShowTraits<Probe> {
  static void showsPrec(int d, const Probe& p, std::string& out) {
    if (probeLog != nullptr)
      probeLog->push_back(d);
    out += std::to_string(p.id);
  }
};

namespace {

// ---- The concept, on both sides --------------------------------------------------------------

static_assert(trevolt::Show<int>);
static_assert(trevolt::Show<unsigned long long>);
static_assert(trevolt::Show<signed char>);
static_assert(trevolt::Show<bool>);
static_assert(trevolt::Show<double>);
static_assert(trevolt::Show<char>);
static_assert(trevolt::Show<std::string>);
static_assert(trevolt::Show<std::string_view>);
// A string with another allocator or traits is a string all the same.
static_assert(trevolt::Show<std::pmr::string>);
static_assert(trevolt::Show<Trevolt<std::pmr::string>>);
static_assert(trevolt::Show<std::basic_string<char, OwnTraits>>);
static_assert(trevolt::Show<std::basic_string_view<char, OwnTraits>>);
static_assert(!trevolt::Show<std::wstring>);
static_assert(!trevolt::Show<std::u8string>);
static_assert(trevolt::Show<std::vector<int>>);
static_assert(trevolt::Show<List<std::string>>);
static_assert(trevolt::Show<std::optional<int>>);
static_assert(trevolt::Show<std::pair<int, char>>);
static_assert(trevolt::Show<Color>);
static_assert(trevolt::Show<user::Temp>);
static_assert(trevolt::Show<Trevolt<int>>);
static_assert(trevolt::Show<Trevolt<Trevolt<Color>>>);
static_assert(trevolt::Show<Trevolt<user::Box>>);

static_assert(!trevolt::Show<NoShow>);
static_assert(!trevolt::Show<Trevolt<NoShow>>);
static_assert(!trevolt::Show<Trevolt<Trevolt<NoShow>>>);
static_assert(!trevolt::Show<std::vector<NoShow>>);
static_assert(!trevolt::Show<std::optional<NoShow>>);
static_assert(!trevolt::Show<std::pair<int, NoShow>>);
static_assert(!trevolt::Show<int*>);
static_assert(!trevolt::Show<char32_t>);
static_assert(!trevolt::Show<wchar_t>);

// The operations are constrained by the concept, so a type without a rendering is rejected at
// the call ("constraints not satisfied ... Show<NoShow>") rather than deep inside the library.
static_assert(std::invocable<const trevolt::show_fn&, const Trevolt<int>&>);
static_assert(!std::invocable<const trevolt::show_fn&, const Trevolt<NoShow>&>);
static_assert(!std::invocable<const trevolt::showsPrec_fn&, int, const NoShow&>);
static_assert(!std::invocable<const trevolt::showList_fn&, const std::vector<NoShow>&>);
static_assert(
    !std::invocable<const trevolt::appendShowsPrec_fn&, int, const NoShow&, std::string&>);
// showList takes contiguous ranges only.
static_assert(!std::invocable<const trevolt::showList_fn&, const std::vector<bool>&>);

// Rendering works in constant evaluation, too. (Clang cannot evaluate libstdc++ 12's
// std::string at compile time, so there the check is left to GCC.)
#if !(defined(__clang__) && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE < 13)
constexpr bool renderedAtCompileTime() {
  const Trevolt<int> z({1, 2}, 3, {4, 5});
  return trevolt::show(z) == "Trevolt {_before = [1,2], _current = 3, _after = [4,5]}" &&
         trevolt::showsPrec(11, z, "!") ==
             "(Trevolt {_before = [1,2], _current = 3, _after = [4,5]})!" &&
         trevolt::show(Trevolt<char>({'a'}, '\n', {})) ==
             "Trevolt {_before = \"a\", _current = '\\n', _after = \"\"}" &&
         trevolt::show(std::numeric_limits<long long>::min()) == "-9223372036854775808";
}
static_assert(renderedAtCompileTime());
#endif

// ---- The record form and precedence ----------------------------------------------------------

const Trevolt<int> worked({1, 2}, 3, {4, 5});
const std::string workedText = "Trevolt {_before = [1,2], _current = 3, _after = [4,5]}";
const Trevolt<int> seven({}, 7, {});
const std::string sevenText = "Trevolt {_before = [], _current = 7, _after = []}";

TEST(ShowTrevolt, TextFormTable) {
  using Chars = Trevolt<char>;
  using Nested = Trevolt<Trevolt<int>>;
  const struct {
    std::string got;
    std::string want;
  } cases[] = {
      {trevolt::show(worked), workedText},
      {trevolt::showsPrec(0, worked), workedText},
      {trevolt::showsPrec(10, worked), workedText},
      {trevolt::showsPrec(-1, worked), workedText},
      {trevolt::showsPrec(std::numeric_limits<int>::min(), worked), workedText},
      {trevolt::showsPrec(11, worked), "(" + workedText + ")"},
      {trevolt::showsPrec(std::numeric_limits<int>::max(), worked), "(" + workedText + ")"},
      {trevolt::showsPrec(11, seven, "!"), "(" + sevenText + ")!"},
      {trevolt::showsPrec(0, seven, " and more"), sevenText + " and more"},
      {trevolt::show(seven), sevenText},
      {trevolt::show(Trevolt<int>({-1}, -2, {-3, 4})),
       "Trevolt {_before = [-1], _current = -2, _after = [-3,4]}"},
      {trevolt::show(Chars({'a', 'b'}, 'c', {'d'})),
       "Trevolt {_before = \"ab\", _current = 'c', _after = \"d\"}"},
      {trevolt::show(Nested({}, seven, {})),
       "Trevolt {_before = [], _current = " + sevenText + ", _after = []}"},
      {trevolt::show(Nested({seven}, Trevolt<int>({}, 1, {}), {seven, seven})),
       "Trevolt {_before = [" + sevenText +
           "], _current = Trevolt {_before = [], _current = 1, _after = []}, _after = [" +
           sevenText + "," + sevenText + "]}"},
      {trevolt::showsPrec(11, Nested({}, seven, {})),
       "(Trevolt {_before = [], _current = " + sevenText + ", _after = []})"},
      {trevolt::show(Trevolt<std::string>({"x"}, "y", {})),
       "Trevolt {_before = [\"x\"], _current = \"y\", _after = []}"},
      {trevolt::show(Trevolt<std::optional<int>>({std::nullopt}, -5, {})),
       "Trevolt {_before = [Nothing], _current = Just (-5), _after = []}"},
      {trevolt::show(Trevolt<Color>({{1}}, {2}, {})),
       "Trevolt {_before = colors(1), _current = #2, _after = colors(0)}"},
      {trevolt::show(Trevolt<user::Temp>({{-3}}, {-4}, {})),
       "Trevolt {_before = [Temp (-3)], _current = Temp (-4), _after = []}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
}

TEST(ShowTrevolt, ElementsOnlyEverSeePrecedenceZero) {
  std::vector<int> log;
  probeLog = &log;
  const std::string text = trevolt::showsPrec(11, Trevolt<Probe>({{1}, {2}}, {3}, {{4}}));
  probeLog = nullptr;
  EXPECT_EQ(text, "(Trevolt {_before = [1,2], _current = 3, _after = [4]})");
  EXPECT_EQ(log, std::vector<int>(4, 0));
}

TEST(ShowTrevolt, ShowListTable) {
  const Trevolt<int> one({}, 1, {});
  const Trevolt<int> two({}, 2, {});
  const std::string oneText = "Trevolt {_before = [], _current = 1, _after = []}";
  const std::string twoText = "Trevolt {_before = [], _current = 2, _after = []}";
  const std::vector<Trevolt<int>> none;
  const std::vector<Trevolt<int>> pair{one, two};
  const List<Trevolt<int>> list{one, two};
  const struct {
    std::string got;
    std::string want;
  } cases[] = {
      {trevolt::showList(none), "[]"},
      {trevolt::showList(none, "s"), "[]s"},
      {trevolt::showList(std::vector<Trevolt<int>>{one}), "[" + oneText + "]"},
      {trevolt::showList(pair), "[" + oneText + "," + twoText + "]"},
      {trevolt::showList(list, "!"), "[" + oneText + "," + twoText + "]!"},
      {trevolt::showList(std::span<const Trevolt<int>>(pair).first(1)), "[" + oneText + "]"},
      {trevolt::showList({one, two}), "[" + oneText + "," + twoText + "]"},
      // Values in a list are never parenthesized, whatever they hold.
      {trevolt::showList({Trevolt<int>({}, -1, {})}),
       "[Trevolt {_before = [], _current = -1, _after = []}]"},
      // Elements: the standard list form, or the element type's own.
      {trevolt::showList({1, -2, 3}), "[1,-2,3]"},
      {trevolt::showList(std::vector<char>{'h', 'i'}), "\"hi\""},
      {trevolt::showList(std::vector<Color>{{1}, {2}}, "."), "colors(2)."},
      {trevolt::showList(std::vector<user::Tag>{{'a'}, {'b'}}), "<ab>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
}

TEST(ShowTrevolt, AppendingKeepsWhatTheBufferHeld) {
  std::string out = "z = ";
  trevolt::appendShowsPrec(11, seven, out);
  out += "; zs = ";
  trevolt::appendShowList(std::vector<Trevolt<int>>{seven}, out);
  EXPECT_EQ(out, "z = (" + sevenText + "); zs = [" + sevenText + "]");
}

// A value nested 200 deep: each level is one Trevolt holding a box that holds the next level.
TEST(ShowTrevolt, DeepNestingRendersWhole) {
  constexpr std::size_t depth = 200;
  Trevolt<user::Box> z({}, user::Box{}, {});
  for (std::size_t i = 1; i < depth; ++i) {
    z = Trevolt<user::Box>({}, user::Box{std::make_shared<const Trevolt<user::Box>>(z)}, {});
  }
  const std::string open = "Trevolt {_before = [], _current = (";
  const std::string close = "), _after = []}";
  const std::string innermost = "Trevolt {_before = [], _current = Box, _after = []}";
  const std::string text = trevolt::showsPrec(0, z, "#");

  ASSERT_EQ(text.size(), (depth - 1) * (open.size() + close.size()) + innermost.size() + 1);
  std::string want;
  for (std::size_t i = 1; i < depth; ++i)
    want += open;
  want += innermost;
  for (std::size_t i = 1; i < depth; ++i)
    want += close;
  want += '#';
  EXPECT_EQ(text, want);
}

// ---- Customization channels ------------------------------------------------------------------

TEST(ShowHooks, TraitsWinOverArgumentDependentLookup) {
  EXPECT_EQ(trevolt::show(user::Tag{'q'}), "traits:q");
  // The list hook is found by lookup beside the type, as the traits have none.
  EXPECT_EQ(trevolt::show(Trevolt<user::Tag>({{'a'}}, {'b'}, {})),
            "Trevolt {_before = <a>, _current = traits:b, _after = <>}");
}

TEST(ShowHooks, ErrorsPassOutUnchanged) {
  const Trevolt<user::Fragile> z({{1}}, {2}, {{-7}});
  try {
    (void)trevolt::show(z);
    ADD_FAILURE() << "expected the hook's error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "cannot render -7");
  }
  EXPECT_THROW((void)trevolt::showList({z}, "x"), std::runtime_error);

  std::string out = "kept";
  EXPECT_THROW(trevolt::appendShowsPrec(0, z, out), std::runtime_error);
  EXPECT_EQ(out, "kept");
  EXPECT_THROW(trevolt::appendShowList(std::vector<user::Fragile>{{1}, {-1}}, out),
               std::runtime_error);
  EXPECT_EQ(out, "kept");
}

// ---- The standard types ----------------------------------------------------------------------

TEST(ShowStandardTypes, NotationTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::string got;
    std::string want;
  } cases[] = {
      // Integers: decimal, negatives in parentheses above precedence 6.
      {trevolt::show(0), "0"},
      {trevolt::show(42), "42"},
      {trevolt::show(-5), "-5"},
      {trevolt::showsPrec(6, -5), "-5"},
      {trevolt::showsPrec(7, -5), "(-5)"},
      {trevolt::showsPrec(11, 5), "5"},
      {trevolt::show(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {trevolt::show(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {trevolt::show(static_cast<signed char>(-128)), "-128"},
      {trevolt::show(static_cast<unsigned char>(255)), "255"},
      {trevolt::show(static_cast<short>(-1)), "-1"},
      {trevolt::show(true), "True"},
      {trevolt::showsPrec(11, false), "False"},
      // Floating point: shortest round-trip text.
      {trevolt::show(0.1), "0.1"},
      {trevolt::show(1.0), "1"},
      {trevolt::show(1e20), "1e+20"},
      {trevolt::show(2.5f), "2.5"},
      {trevolt::show(-1.5), "-1.5"},
      {trevolt::showsPrec(7, -1.5), "(-1.5)"},
      {trevolt::showsPrec(7, -0.0), "(-0)"},
      {trevolt::show(nan), "NaN"},
      {trevolt::showsPrec(11, -nan), "NaN"},
      {trevolt::show(inf), "Infinity"},
      {trevolt::show(-inf), "-Infinity"},
      {trevolt::showsPrec(11, -inf), "(-Infinity)"},
      {trevolt::show(1.0L / 3), trevolt::show(1.0L / 3)}, // long double renders at all
      // Characters and strings.
      {trevolt::show('c'), "'c'"},
      {trevolt::show(std::string("ab")), "\"ab\""},
      {trevolt::show(std::string_view("ab")), "\"ab\""},
      {trevolt::show(std::string()), "\"\""},
      {trevolt::show(std::pmr::string("say \"hi\"")), "\"say \\\"hi\\\"\""},
      {trevolt::show(Trevolt<std::pmr::string>({"a"}, "b", {})),
       "Trevolt {_before = [\"a\"], _current = \"b\", _after = []}"},
      {trevolt::show(std::basic_string<char, OwnTraits>("a\n")), "\"a\\n\""},
      {trevolt::show(std::basic_string_view<char, OwnTraits>("it's")), "\"it's\""},
      // Containers.
      {trevolt::show(std::vector<int>{1, -2}), "[1,-2]"},
      {trevolt::show(std::vector<int>{}), "[]"},
      {trevolt::show(std::vector<char>{'a', 'b'}), "\"ab\""},
      {trevolt::show(std::vector<std::string>{"a", "b"}), "[\"a\",\"b\"]"},
      {trevolt::show(std::vector<bool>{true, false}), "[True,False]"},
      {trevolt::show(List<std::vector<int>>{{1}, {}}), "[[1],[]]"},
      {trevolt::show(std::optional<int>()), "Nothing"},
      {trevolt::showsPrec(11, std::optional<int>()), "Nothing"},
      {trevolt::show(std::optional<int>(5)), "Just 5"},
      {trevolt::showsPrec(10, std::optional<int>(5)), "Just 5"},
      {trevolt::showsPrec(11, std::optional<int>(5)), "(Just 5)"},
      {trevolt::show(std::optional<int>(-5)), "Just (-5)"},
      {trevolt::show(std::optional<std::optional<int>>(5)), "Just (Just 5)"},
      {trevolt::show(std::optional<Trevolt<int>>(seven)), "Just (" + sevenText + ")"},
      {trevolt::show(std::pair<int, int>(1, 2)), "(1,2)"},
      {trevolt::showsPrec(11, std::pair<int, int>(-1, -2)), "(-1,-2)"},
      {trevolt::show(std::pair<std::string, char>("a", 'b')), "(\"a\",'b')"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
}

TEST(ShowStandardTypes, FloatingPointReadsBack) {
  for (const double x :
       {0.1, 1.0 / 3, -2.0e-308, 123456789.125, 5e-324, std::numeric_limits<double>::max()}) {
    const std::string text = trevolt::show(x);
    double back = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    EXPECT_EQ(back, x) << text;
  }
}

TEST(ShowStandardTypes, EscapesTable) {
  const struct {
    std::string got;
    std::string want;
  } cases[] = {
      {trevolt::show('\n'), R"('\n')"},
      {trevolt::show('\r'), R"('\r')"},
      {trevolt::show('\t'), R"('\t')"},
      {trevolt::show('\\'), R"('\\')"},
      {trevolt::show('\''), R"('\'')"},
      {trevolt::show('"'), R"('"')"},
      {trevolt::show('\0'), R"('\x00')"},
      {trevolt::show('\x1b'), R"('\x1B')"},
      {trevolt::show('\x7f'), R"('\x7F')"},
      {trevolt::show(std::string("a\"b'c\\d")), R"("a\"b'c\\d")"},
      {trevolt::show(std::string("line1\nline2\r\n")), R"("line1\nline2\r\n")"},
      {trevolt::show(std::string("\x01z", 2)), R"("\x01z")"},
      {trevolt::show(std::string("nul\0in", 6)), R"("nul\x00in")"},
      // UTF-8 passes through.
      {trevolt::show(std::string("caf\xc3\xa9")), "\"caf\xc3\xa9\""},
      {trevolt::show(Trevolt<char>({'\''}, '"', {'\n', '"'})),
       R"(Trevolt {_before = "'", _current = '"', _after = "\n\""})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);

  // No byte makes a line break or a bare control character appear in the text.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    for (const std::string& text : {trevolt::show(c), trevolt::show(std::string(3, c))}) {
      for (const char t : text) {
        EXPECT_FALSE(static_cast<unsigned char>(t) < 0x20 || t == '\x7f') << "byte " << b;
      }
    }
  }
}

} // namespace

// ---- Unqualified calls next to namespace std ---------------------------------------------------

namespace clash {
using namespace std;
using namespace trevolt;

TEST(ShowLookup, UnqualifiedCallsCompileBesideStd) {
  const Trevolt<string> s({"a"}, "b", {});
  const Trevolt<vector<int>> v({}, {1}, {{2, 3}});
  EXPECT_EQ(show(s), "Trevolt {_before = [\"a\"], _current = \"b\", _after = []}");
  EXPECT_EQ(showsPrec(11, v), "(Trevolt {_before = [], _current = [1], _after = [[2,3]]})");
  EXPECT_EQ(showList(vector<Trevolt<string>>{s}, "."), "[" + show(s) + "].");
  string out;
  appendShowsPrec(0, s, out);
  appendShowList(vector<string>{"c"}, out);
  EXPECT_EQ(out, show(s) + "[\"c\"]");
}
} // namespace clash
