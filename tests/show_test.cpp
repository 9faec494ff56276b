// Text rendering: the record form, precedence, the list form over views, the customization
// channels, the standard types' notation, floating-point text, escapes read back as a C++ reader
// reads them, deep nesting and errors from hooks.
#include <Data/List/Trevolt.hpp>
#include <Data/List/Trevolt/Show.hpp>

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
// libc++ 14 and 15 have no <memory_resource>; the strings of another allocator are skipped there.
#if __has_include(<memory_resource>)
#include <memory_resource>
#define TREVOLT_TEST_PMR 1
#else
#define TREVOLT_TEST_PMR 0
#endif
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/random.hpp"

namespace {

using trevolt::List;
using trevolt::ListView;
using trevolt::Trevolt;

// The value holding `items`, focused at index `focus`, whose buffer holds the gap that an edit
// leaves after index `seam`: a side, and the whole, may then lie in two runs of memory.
template <class T>
Trevolt<T> withSeam(const std::vector<T>& items, std::size_t focus, std::size_t seam) {
  const auto at = [&](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
  // An insertAfter into a value with no room leaves its gap right after the new element.
  Trevolt<T> z =
      trevolt::insertAfter(items[seam + 1], Trevolt<T>(List<T>(at(0), at(seam)), items[seam],
                                                       List<T>(at(seam + 2), at(items.size()))));
  return *trevolt::moveTo(static_cast<trevolt::Count>(focus), std::move(z));
}

template <class T>
bool sideInTwoRuns(const Trevolt<T>& z) {
  return !trevolt::_before(z).segments().second.empty() ||
         !trevolt::_after(z).segments().second.empty();
}

[[nodiscard]] bool underValgrind() {
#if __has_include(<valgrind/valgrind.h>)
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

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
void trevoltShowsPrec(int d, const Temp& t, std::string& out) {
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
[[maybe_unused]] void trevoltShowsPrec(int, const Tag&, std::string& out) {
  out += "adl";
}
void trevoltShowList(ListView<Tag> tags, std::string& out) {
  out += '<';
  for (const Tag& t : tags)
    out += t.c;
  out += '>';
}

// A function under the public name, with a hook's signature, is no hook: the hooks have names of
// their own, so the public `showsPrec` is never mistaken for one, nor one for it.
struct OldName {};
[[maybe_unused]] void showsPrec(int, const OldName&, std::string& out) {
  out += "old";
}

// A hook that throws when asked to render a negative value, after writing part of its text.
struct ThrowingRender {
  int n;
};
void trevoltShowsPrec(int, const ThrowingRender& f, std::string& out) {
  out += "ThrowingRender";
  if (f.n < 0)
    throw std::runtime_error("cannot render " + std::to_string(f.n));
}

// Nests to any depth at run time: a box is empty or holds one value, rendered as the argument of
// a prefix application. (Shared ownership keeps Box default-constructible while Trevolt<Box> is
// still incomplete.)
struct Box {
  std::shared_ptr<const Trevolt<Box>> inside;
};
void trevoltShowsPrec(int, const Box& b, std::string& out) {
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
  static void showList(ListView<Color> cs, std::string& out) {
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
#if TREVOLT_TEST_PMR
static_assert(trevolt::Show<std::pmr::string>);
static_assert(trevolt::Show<Trevolt<std::pmr::string>>);
#endif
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
static_assert(trevolt::Show<ListView<int>> && trevolt::Show<ListView<char>>);

static_assert(!trevolt::Show<NoShow>);
static_assert(!trevolt::Show<Trevolt<NoShow>>);
static_assert(!trevolt::Show<Trevolt<Trevolt<NoShow>>>);
static_assert(!trevolt::Show<std::vector<NoShow>>);
static_assert(!trevolt::Show<std::optional<NoShow>>);
static_assert(!trevolt::Show<std::pair<int, NoShow>>);
static_assert(!trevolt::Show<int*>);
static_assert(!trevolt::Show<char32_t>);
static_assert(!trevolt::Show<wchar_t>);
static_assert(!trevolt::Show<ListView<NoShow>>);
static_assert(!trevolt::Show<user::OldName>);

// The operations are constrained by the concept, so a type without a rendering is rejected at
// the call ("constraints not satisfied ... Show<NoShow>") rather than deep inside the library.
static_assert(std::invocable<const trevolt::show_fn&, const Trevolt<int>&>);
static_assert(!std::invocable<const trevolt::show_fn&, const Trevolt<NoShow>&>);
static_assert(!std::invocable<const trevolt::showsPrec_fn&, int, const NoShow&>);
static_assert(!std::invocable<const trevolt::showList_fn&, const std::vector<NoShow>&>);
static_assert(
    !std::invocable<const trevolt::appendShowsPrec_fn&, int, const NoShow&, std::string&>);
// showList takes what a view can be made of, so not std::vector<bool>.
static_assert(std::invocable<const trevolt::showList_fn&, ListView<int>>);
static_assert(!std::invocable<const trevolt::showList_fn&, const std::vector<bool>&>);

// Rendering works in constant evaluation, too, where std::string does: not before libstdc++ 12
// and libc++ 15 (TREVOLT_CONSTEXPR_STRING), and Clang cannot evaluate libstdc++ 12's std::string
// at compile time, so there the check is left to GCC.
#if defined(__cpp_lib_constexpr_string) && __cpp_lib_constexpr_string >= 201907L &&                \
    !(defined(__clang__) && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE < 13)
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
  const std::vector<int> ints = {1, 2, 3};
  const std::vector<Color> colors = {{1}, {2}};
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
      // A view, also one of two runs, renders as the list of its elements.
      {trevolt::showList(ListView<Trevolt<int>>(list)), "[" + oneText + "," + twoText + "]"},
      {trevolt::showList(ListView<int>(std::span(ints).first(1), std::span(ints).subspan(1))),
       "[1,2,3]"},
      {trevolt::showList(ListView<int>(std::span(ints).first(0), std::span(ints))), "[1,2,3]"},
      {trevolt::showList(ListView<int>()), "[]"},
      {trevolt::show(ListView<int>(std::span(ints).first(2), std::span(ints).subspan(2))),
       trevolt::show(List<int>{1, 2, 3})},
      {trevolt::showList(ListView<Color>(std::span(colors).first(1), std::span(colors).subspan(1))),
       "colors(2)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
}

// An edit leaves a gap in the buffer, so a side may lie in two runs: it renders as one list, and
// an element type's list hook gets both runs in one view.
TEST(ShowTrevolt, SidesInTwoRunsRenderWhole) {
  const std::vector<int> ints = {1, 2, 3, 4, 5, 6};
  const std::vector<char> chars = {'\x01', '7', 'a', '\0', '1', 'b'};
  const std::vector<Color> colors = {{1}, {2}, {3}, {4}, {5}};
  for (std::size_t seam = 0; seam + 1 < ints.size(); ++seam) {
    for (std::size_t focus = 0; focus < ints.size(); ++focus) {
      const Trevolt<int> z = withSeam(ints, focus, seam);
      const Trevolt<char> c = withSeam(chars, focus, seam);
      const auto at = [](const auto& v, std::size_t i) {
        return v.begin() + static_cast<std::ptrdiff_t>(i);
      };
      const auto plain = [&](const auto& v) {
        using T = typename std::remove_cvref_t<decltype(v)>::value_type;
        return Trevolt<T>(List<T>(v.begin(), at(v, focus)), v[focus],
                          List<T>(at(v, focus + 1), v.end()));
      };
      EXPECT_EQ(trevolt::show(z), trevolt::show(plain(ints))) << seam << ' ' << focus;
      EXPECT_EQ(trevolt::show(c), trevolt::show(plain(chars))) << seam << ' ' << focus;
      if (focus < colors.size() && seam + 1 < colors.size()) {
        EXPECT_EQ(trevolt::show(withSeam(colors, focus, seam)),
                  "Trevolt {_before = colors(" + std::to_string(focus) + "), _current = #" +
                      std::to_string(focus + 1) + ", _after = colors(" +
                      std::to_string(colors.size() - focus - 1) + ")}");
      }
    }
  }
  // The table holds values whose sides really are split.
  const Trevolt<char> split = withSeam(chars, 0, 1);
  ASSERT_TRUE(sideInTwoRuns(split));
  EXPECT_EQ(trevolt::show(split),
            R"(Trevolt {_before = "", _current = '\001', _after = "7a\0001b"})");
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
  const Trevolt<user::ThrowingRender> z({{1}}, {2}, {{-7}});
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
  EXPECT_THROW(trevolt::appendShowList(std::vector<user::ThrowingRender>{{1}, {-1}}, out),
               std::runtime_error);
  EXPECT_EQ(out, "kept");
}

// A modifiable std::string as the following text does not compile (the build-failure case
// show_hook_calls_showsprec): it is a hook's buffer passed by mistake. Any other text passes.
TEST(ShowHooks, FollowingTextFromAString) {
  const std::string suffix = "!";
  std::string buffer = "?";
  EXPECT_EQ(trevolt::showsPrec(0, 5, suffix), "5!");
  EXPECT_EQ(trevolt::showsPrec(0, 5, std::string_view(buffer)), "5?");
  EXPECT_EQ(trevolt::showList({1}, std::string(";")), "[1];");
  EXPECT_EQ(trevolt::showList(std::vector<int>{}, suffix), "[]!");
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
      // Floating point: see FloatingPointTable; here the precedence.
      {trevolt::showsPrec(6, -1.5), "-1.5"},
      {trevolt::showsPrec(7, -1.5), "(-1.5)"},
      {trevolt::showsPrec(7, -0.0), "(-0.0)"},
      {trevolt::showsPrec(11, 1.5), "1.5"},
      {trevolt::showsPrec(11, -1.0e-2), "(-1.0e-2)"},
      {trevolt::showsPrec(11, -nan), "NaN"},
      {trevolt::showsPrec(11, -inf), "(-Infinity)"},
      {trevolt::showsPrec(6, -inf), "-Infinity"},
      {trevolt::show(Trevolt<double>({1.0}, 2.0, {-0.5})),
       "Trevolt {_before = [1.0], _current = 2.0, _after = [-0.5]}"},
      {trevolt::show(std::optional<double>(-2.0)), "Just (-2.0)"},
      // Characters and strings.
      {trevolt::show('c'), "'c'"},
      {trevolt::show(std::string("ab")), "\"ab\""},
      {trevolt::show(std::string_view("ab")), "\"ab\""},
      {trevolt::show(std::string()), "\"\""},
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
#if TREVOLT_TEST_PMR
  EXPECT_EQ(trevolt::show(std::pmr::string("say \"hi\"")), "\"say \\\"hi\\\"\"");
  EXPECT_EQ(trevolt::show(Trevolt<std::pmr::string>({"a"}, "b", {})),
            "Trevolt {_before = [\"a\"], _current = \"b\", _after = []}");
#endif
}

TEST(ShowStandardTypes, FloatingPointTable) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    std::string got;
    std::string want;
  } cases[] = {
      {trevolt::show(1.0), "1.0"},
      {trevolt::show(-0.0), "-0.0"},
      {trevolt::show(0.0), "0.0"},
      {trevolt::show(0.1), "0.1"},
      {trevolt::show(2.5), "2.5"},
      {trevolt::show(-2.5), "-2.5"},
      {trevolt::show(100.0), "100.0"},
      {trevolt::show(1234567.0), "1234567.0"},
      {trevolt::show(9999999.5), "9999999.5"},
      {trevolt::show(12345678.0), "1.2345678e7"},
      {trevolt::show(1.0e7), "1.0e7"},
      {trevolt::show(1.0e20), "1.0e20"},
      {trevolt::show(0.01), "1.0e-2"},
      {trevolt::show(0.099), "9.9e-2"},
      {trevolt::show(0.125), "0.125"},
      {trevolt::show(5.0e-324), "5.0e-324"},
      {trevolt::show(std::numeric_limits<double>::max()), "1.7976931348623157e308"},
      {trevolt::show(std::numeric_limits<double>::min()), "2.2250738585072014e-308"},
      {trevolt::show(0.1 + 0.2), "0.30000000000000004"},
      {trevolt::show(inf), "Infinity"},
      {trevolt::show(-inf), "-Infinity"},
      {trevolt::show(std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {trevolt::show(-std::numeric_limits<double>::quiet_NaN()), "NaN"},
      // float with its own shortest digits, not those of the double it widens to.
      {trevolt::show(0.1f), "0.1"},
      {trevolt::show(1.0f), "1.0"},
      {trevolt::show(16777216.0f), "1.6777216e7"},
      {trevolt::show(std::numeric_limits<float>::max()), "3.4028235e38"},
      {trevolt::show(std::numeric_limits<float>::denorm_min()), "1.0e-45"},
      {trevolt::show(-std::numeric_limits<float>::infinity()), "-Infinity"},
      {trevolt::show(1.0L), "1.0"},
      {trevolt::show(0.5L), "0.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
  // valgrind runs long double arithmetic at double's precision, so the digits it finds for a
  // long double that is not a double differ there.
  if (!underValgrind()) {
    EXPECT_EQ(trevolt::show(-1.0e-10L), "-1.0e-10");
  }
}

// The significant digits of a rendered number, without its sign, point, exponent, and leading or
// trailing zeros: "0.30000000000000004" and "3.0000000000000004e-1" both give 30000000000000004.
std::string significantDigits(std::string_view text) {
  std::string digits;
  for (const char c : text.substr(0, text.find('e')))
    if (c >= '0' && c <= '9')
      digits += c;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos)
    return "0";
  digits.erase(0, first);
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// The value a number's text reads back as, and how many characters were read. libc++ (16 and
// before) has no std::from_chars for floating point; there std::strtof and std::strtod, which
// round correctly too in the "C" locale the tests run in, read it.
template <class T>
std::pair<T, std::size_t> readBack(std::string_view text) {
  T x = 0;
#if defined(__cpp_lib_to_chars)
  const auto read = std::from_chars(text.data(), text.data() + text.size(), x);
  if (read.ec != std::errc())
    return {x, 0};
  return {x, static_cast<std::size_t>(read.ptr - text.data())};
#else
  const std::string copy(text);
  char* end = nullptr;
  if constexpr (std::is_same_v<T, float>) {
    x = std::strtof(copy.c_str(), &end);
  } else {
    x = std::strtod(copy.c_str(), &end);
  }
  return {x, static_cast<std::size_t>(end - copy.c_str())};
#endif
}

// Every number's text is marked as a fraction, has the notation its magnitude calls for, reads
// back (once the names of the non-finite values are mapped) to the same
// value bit for bit, and has no digit to spare: one digit fewer, correctly rounded, reads back to
// another value.
template <class T>
void expectFloatingTextRoundTrips(T x) {
  const std::string text = trevolt::show(x);
  SCOPED_TRACE(text);
  if (std::isnan(x)) {
    EXPECT_EQ(text, "NaN");
    return;
  }
  if (std::isinf(x)) {
    EXPECT_EQ(text, x < 0 ? "-Infinity" : "Infinity");
    return;
  }
  const std::size_t point = text.find('.');
  const std::size_t e = text.find('e');
  ASSERT_NE(point, std::string::npos);
  EXPECT_EQ(text.find('.', point + 1), std::string::npos);
  const std::size_t fractionEnd = e == std::string::npos ? text.size() : e;
  EXPECT_GT(fractionEnd, point + 1); // at least one digit after the point
  for (std::size_t i = text[0] == '-' ? 1 : 0; i < fractionEnd; ++i) {
    EXPECT_TRUE(i == point || (text[i] >= '0' && text[i] <= '9'));
  }
  const T magnitude = std::abs(x);
  const bool decimal = x == 0 || (magnitude >= T(0.1) && magnitude < T(1.0e7));
  EXPECT_EQ(e == std::string::npos, decimal);
  if (!decimal) {
    EXPECT_EQ(point, text[0] == '-' ? 2U : 1U); // one digit before the point
    EXPECT_NE(text[point - 1], '0');
    EXPECT_NE(text[e + 1], '+');
  }

  const auto [back, read] = readBack<T>(text);
  EXPECT_EQ(read, text.size());
  EXPECT_EQ(back, x);
  EXPECT_EQ(std::signbit(back), std::signbit(x));

  const std::string digits = significantDigits(text);
  if (digits.size() > 1) {
    char shorter[64];
    const auto written =
        std::to_chars(shorter, shorter + sizeof shorter, x, std::chars_format::scientific,
                      static_cast<int>(digits.size()) - 2);
    const T other =
        readBack<T>(std::string_view(shorter, static_cast<std::size_t>(written.ptr - shorter)))
            .first;
    EXPECT_NE(other, x) << std::string_view(shorter,
                                            static_cast<std::size_t>(written.ptr - shorter))
                        << " reads back as well";
  }
}

template <class T, class Bits>
void checkFloatingRoundTrips(trevolt_test::Random& random) {
  std::vector<T> values = {T(0),
                           -T(0),
                           std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max(),
                           std::numeric_limits<T>::lowest(),
                           std::numeric_limits<T>::denorm_min(),
                           std::numeric_limits<T>::epsilon(),
                           std::numeric_limits<T>::infinity(),
                           -std::numeric_limits<T>::infinity(),
                           std::numeric_limits<T>::quiet_NaN()};
  // Both sides of each boundary of the notation, and of every power of ten in range.
  for (const T boundary : {T(0.1), T(1.0e7)}) {
    values.push_back(std::nextafter(boundary, T(0)));
    values.push_back(boundary);
    values.push_back(std::nextafter(boundary, std::numeric_limits<T>::infinity()));
  }
  for (int k = std::numeric_limits<T>::min_exponent10; k <= std::numeric_limits<T>::max_exponent10;
       ++k) {
    const T p = std::pow(T(10), T(k));
    values.insert(values.end(), {p, std::nextafter(p, T(0)), -p});
  }
  // Random bit patterns: every exponent equally likely, every mantissa.
  for (int i = 0; i < 20000; ++i)
    values.push_back(std::bit_cast<T>(static_cast<Bits>(random.bits())));
  // Short decimals, which have short texts.
  for (int i = 0; i < 2000; ++i)
    values.push_back(T(static_cast<double>(random.between(0, 2000000)) / 1000.0 - 1000.0));
  for (const T x : values)
    expectFloatingTextRoundTrips(x);
}

TEST(ShowStandardTypes, FloatingPointTextReadsBack) {
  trevolt_test::Random random(20240611);
  checkFloatingRoundTrips<double, std::uint64_t>(random);
  checkFloatingRoundTrips<float, std::uint32_t>(random);
}

// ---- Escapes, read back as a C++ reader reads them ---------------------------------------------

// What a C++ compiler makes of `text` as a string literal (quote '"') or a character literal
// (quote '\''): the bytes it denotes, or nothing when it is ill-formed. The rules of the
// language: the simple escapes; an octal escape takes one to three octal digits; a hexadecimal
// escape takes every hexadecimal digit that follows and must fit in a char; no other escape, no
// line break and no bare quote inside; a character literal holds exactly one character.
std::optional<std::string> readLiteral(std::string_view text, char quote) {
  if (text.size() < 2 || text.front() != quote || text.back() != quote)
    return std::nullopt;
  const std::string_view body = text.substr(1, text.size() - 2);
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  const auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  };
  std::string out;
  std::size_t i = 0;
  while (i < body.size()) {
    const char c = body[i++];
    if (c == quote || c == '\n' || c == '\r')
      return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i == body.size())
      return std::nullopt; // the backslash would escape the closing quote
    const char e = body[i++];
    switch (e) {
    case '\'':
    case '"':
    case '?':
    case '\\':
      out += e;
      continue;
    case 'a':
      out += '\a';
      continue;
    case 'b':
      out += '\b';
      continue;
    case 'f':
      out += '\f';
      continue;
    case 'n':
      out += '\n';
      continue;
    case 'r':
      out += '\r';
      continue;
    case 't':
      out += '\t';
      continue;
    case 'v':
      out += '\v';
      continue;
    default:
      break;
    }
    if (octal(e)) {
      int value = e - '0';
      for (int digits = 1; digits < 3 && i < body.size() && octal(body[i]); ++digits)
        value = 8 * value + (body[i++] - '0');
      out += static_cast<char>(value);
    } else if (e == 'x') {
      long value = 0;
      std::size_t digits = 0;
      for (; i < body.size() && hexValue(body[i]) >= 0; ++i, ++digits) {
        value = 16 * value + hexValue(body[i]);
        if (value > 0xFF)
          return std::nullopt; // out of the range of char
      }
      if (digits == 0)
        return std::nullopt;
      out += static_cast<char>(value);
    } else {
      return std::nullopt;
    }
  }
  if (quote == '\'' && out.size() != 1)
    return std::nullopt;
  return out;
}

TEST(ShowStandardTypes, TheReaderInTheseTestsReadsAsCppDoes) {
  EXPECT_EQ(readLiteral(R"("a\x01A")", '"'), std::string("a\x1A"));
  EXPECT_EQ(readLiteral(R"("\x7FF")", '"'), std::nullopt);
  EXPECT_EQ(readLiteral(R"("\0001")", '"'), std::string("\0"
                                                        "1",
                                                        2));
  EXPECT_EQ(readLiteral(R"("\01")", '"'), std::string("\1"));
  EXPECT_EQ(readLiteral(R"("\q")", '"'), std::nullopt);
  EXPECT_EQ(readLiteral(R"("a"b")", '"'), std::nullopt);
  EXPECT_EQ(readLiteral(R"("\")", '"'), std::nullopt);
  EXPECT_EQ(readLiteral(R"('ab')", '\''), std::nullopt);
  EXPECT_EQ(readLiteral(R"('\'')", '\''), std::string("'"));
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
      {trevolt::show('\0'), R"('\000')"},
      {trevolt::show('\x1b'), R"('\033')"},
      {trevolt::show('\x7f'), R"('\177')"},
      // A single byte from 0x80 up is no whole UTF-8 character.
      {trevolt::show('\xc3'), R"('\303')"},
      {trevolt::show('\xff'), R"('\377')"},
      {trevolt::show(std::string("a\"b'c\\d")), R"("a\"b'c\\d")"},
      {trevolt::show(std::string("line1\nline2\r\n")), R"("line1\nline2\r\n")"},
      // A digit after an escape stays a character of its own.
      {trevolt::show(std::string("\x01z", 2)), R"("\001z")"},
      {trevolt::show(std::string("\x01"
                                 "A")),
       R"("\001A")"},
      {trevolt::show(std::string("\0"
                                 "1",
                                 2)),
       R"("\0001")"},
      {trevolt::show(std::string("\x7f"
                                 "F")),
       R"("\177F")"},
      {trevolt::show(std::string("nul\0in", 6)), R"("nul\000in")"},
      // UTF-8 passes through.
      {trevolt::show(std::string("caf\xc3\xa9")), "\"caf\xc3\xa9\""},
      {trevolt::show(Trevolt<char>({'\''}, '"', {'\n', '"'})),
       R"(Trevolt {_before = "'", _current = '"', _after = "\n\""})"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);
}

// Every byte, followed by each character that could extend an escape, reads back as the same
// two bytes: in a string, in a list of char, and across the seam of a view in two runs. Every
// byte as a char literal reads back as itself. And no byte makes a line break or a bare control
// character appear in the text.
TEST(ShowStandardTypes, EveryByteReadsBackAsTheSameBytes) {
  const std::string_view followers = "0123456789abcdefABCDEF";
  const auto plainText = [](const std::string& text) {
    for (const char t : text)
      if (static_cast<unsigned char>(t) < 0x20 || t == '\x7f')
        return false;
    return true;
  };
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    SCOPED_TRACE("byte " + std::to_string(b));
    const std::string one = trevolt::show(c);
    EXPECT_EQ(readLiteral(one, '\''), std::string(1, c)) << one;
    EXPECT_TRUE(plainText(one)) << one;
    for (const char f : followers) {
      const std::string bytes = {c, f};
      const std::vector<char> list = {c, f};
      const std::array<char, 1> first = {c};
      const std::array<char, 1> second = {f};
      for (const std::string& text :
           {trevolt::show(bytes), trevolt::showList(list),
            trevolt::showList(ListView<char>(std::span(first), std::span(second))),
            trevolt::show(std::string_view(bytes))}) {
        EXPECT_EQ(readLiteral(text, '"'), bytes) << text;
        EXPECT_TRUE(plainText(text)) << text;
      }
      const std::string reversed = {f, c};
      EXPECT_EQ(readLiteral(trevolt::show(reversed), '"'), reversed);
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
