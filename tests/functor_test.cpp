// The mapping family: fmap over a Trevolt (also as a context of the field accessors) and fill.

#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"
#include "support/trap.hpp"

namespace {

using trevolt::List;
using trevolt::Trevolt;

using trevolt_test::fields;
using trevolt_test::make;
using trevolt_test::Trap;
using trevolt_test::trapValue;

// Counts the live objects of every instantiation, to show that a throwing map leaks nothing.
inline int liveObjects = 0;
template <int Tag>
struct Counted {
  int v;
  explicit Counted(int x) : v(x) { ++liveObjects; }
  Counted(const Counted& o) : v(o.v) { ++liveObjects; }
  Counted(Counted&& o) noexcept : v(o.v) { ++liveObjects; }
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() { --liveObjects; }
  friend bool operator==(const Counted&, const Counted&) = default;
};

const std::vector<Trevolt<int>> samples = {
    make<int>({}, 1, {}),         make<int>({1, 2}, 3, {}),          make<int>({}, 4, {5, 6, 7}),
    make<int>({1, 2}, 3, {4, 5}), make<int>({-3, 0, 9}, 0, {8, -1}),
};

// fmap(id, z) == z and fmap(g . h, z) == fmap(g, fmap(h, z)), with the shape kept.
template <class G, class H>
void checkFunctorLaws(const Trevolt<int>& z, G g, H h) {
  SCOPED_TRACE(::testing::PrintToString(fields(z)));
  EXPECT_EQ(fields(trevolt::fmap(std::identity{}, z)), fields(z));
  const auto composed = trevolt::fmap([&](int x) { return g(h(x)); }, z);
  const auto stepwise = trevolt::fmap(g, trevolt::fmap(h, z));
  EXPECT_EQ(fields(composed), fields(stepwise));
  EXPECT_EQ(composed._before.size(), z._before.size());
  EXPECT_EQ(composed._after.size(), z._after.size());
}

TEST(Fmap, Laws) {
  const auto plusOne = [](int x) { return x + 1; };
  const auto twice = [](int x) { return 2 * x; };
  const auto show = [](int x) { return std::to_string(x); };
  const auto size = [](const std::string& s) { return s.size(); };
  for (const auto& z : samples) {
    checkFunctorLaws(z, plusOne, twice);
    checkFunctorLaws(z, twice, plusOne);
    // Through another element type and back.
    checkFunctorLaws(
        z, [&](const std::string& s) { return static_cast<int>(size(s)); }, show);
  }
}

TEST(Fmap, WorkedExamples) {
  const auto plusOne = [](int x) { return x + 1; };
  EXPECT_EQ(fields(trevolt::fmap(plusOne, make<int>({1, 2}, 3, {4, 5}))),
            fields(make<int>({2, 3}, 4, {5, 6})));
  EXPECT_EQ(fields(trevolt::fmap(plusOne, make<int>({}, 0, {}))), fields(make<int>({}, 1, {})));

  const auto shown = trevolt::fmap([](int x) { return std::to_string(x); }, samples[3]);
  static_assert(std::is_same_v<decltype(shown), const Trevolt<std::string>>);
  EXPECT_EQ(fields(shown), fields(make<std::string>({"1", "2"}, "3", {"4", "5"})));
}

TEST(Fmap, ResultTypeIsTheFunctionsResultDecayed) {
  static const std::string word = "w";
  const auto ref = [](int) -> const std::string& { return word; };
  using FromRef = decltype(trevolt::fmap(ref, samples[0]));
  static_assert(std::is_same_v<FromRef, Trevolt<std::string>>);
  const auto arrayRef = [](int) -> const char(&)[2] { return "a"; };
  static_assert(
      std::is_same_v<decltype(trevolt::fmap(arrayRef, samples[0])), Trevolt<const char*>>);

  // Neither a function that gives nothing nor one that cannot take the element maps.
  const auto nothing = [](int) {};
  const auto onStrings = [](const std::string& s) { return s; };
  static_assert(std::is_invocable_v<decltype(trevolt::fmap), decltype(ref), Trevolt<int>&>);
  static_assert(!std::is_invocable_v<decltype(trevolt::fmap), decltype(nothing), Trevolt<int>&>);
  static_assert(!std::is_invocable_v<decltype(trevolt::fmap), decltype(onStrings), Trevolt<int>&>);
  static_assert(trevolt::Mappable<Trevolt<int>, decltype(ref)>);
  static_assert(!trevolt::Mappable<Trevolt<int>, decltype(nothing)>);

  // The elements of an rvalue are handed over as rvalues, those of an lvalue as const lvalues.
  const auto takesRvalue = [](std::string&& s) { return std::move(s); };
  static_assert(
      std::is_invocable_v<decltype(trevolt::fmap), decltype(takesRvalue), Trevolt<std::string>&&>);
  static_assert(!std::is_invocable_v<decltype(trevolt::fmap), decltype(takesRvalue),
                                     const Trevolt<std::string>&>);
}

TEST(Fmap, CallsOncePerElementInSequenceOrder) {
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "rvalue" : "lvalue");
    std::vector<int> seen;
    const auto record = [&](int x) {
      seen.push_back(x);
      return x;
    };
    auto z = make<int>({1, 2}, 3, {4, 5});
    const auto r = moved ? trevolt::fmap(record, std::move(z)) : trevolt::fmap(record, z);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(fields(r), fields(make<int>({1, 2}, 3, {4, 5})));
  }
}

TEST(Fmap, LvalueBuildsEachListOnceAndLeavesTheArgument) {
  const auto z = make<std::string>({"a", "b", "c"}, "d", {"e", "f"});
  const auto before = z;
  const auto r = trevolt::fmap([](const std::string& s) { return s + s; }, z);
  EXPECT_EQ(fields(z), fields(before));
  EXPECT_EQ(fields(r), fields(make<std::string>({"aa", "bb", "cc"}, "dd", {"ee", "ff"})));
  EXPECT_EQ(r._before.capacity(), r._before.size());
  EXPECT_EQ(r._after.capacity(), r._after.size());
}

TEST(Fmap, RvalueKeepingTheElementTypeReusesTheBuffers) {
  auto z = make<std::string>({"a", "b"}, "c", {"d"});
  const std::string* b = z._before.data();
  const std::string* a = z._after.data();
  auto r = trevolt::fmap([](std::string s) { return s + "!"; }, std::move(z));
  EXPECT_EQ(r._before.data(), b);
  EXPECT_EQ(r._after.data(), a);
  EXPECT_EQ(fields(r), fields(make<std::string>({"a!", "b!"}, "c!", {"d!"})));

  // A function that hands its argument straight back must not self-move the elements.
  auto same =
      trevolt::fmap([](std::string&& s) -> std::string&& { return std::move(s); }, std::move(r));
  EXPECT_EQ(fields(same), fields(make<std::string>({"a!", "b!"}, "c!", {"d!"})));
}

TEST(Fmap, RvalueChangingTheElementTypeMovesTheElements) {
  Trevolt<std::unique_ptr<int>> z({}, nullptr, {});
  z._before.push_back(std::make_unique<int>(1));
  z._current = std::make_unique<int>(2);
  z._after.push_back(std::make_unique<int>(3));
  const auto r = trevolt::fmap(
      [](std::unique_ptr<int> p) { return std::shared_ptr<int>(std::move(p)); }, std::move(z));
  EXPECT_EQ(*r._before[0], 1);
  EXPECT_EQ(*r._current, 2);
  EXPECT_EQ(*r._after[0], 3);
}

// f throws on its k-th call, for every k: the lvalue argument is unchanged, and the rvalue
// forms (mapping in place and mapping to another type) leak nothing.
TEST(Fmap, ThrowingFunction) {
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    int calls = 0;
    const auto throwsOnK = [&](const auto& x) {
      if (++calls == k)
        throw std::runtime_error("boom");
      return x;
    };
    {
      const auto z = trevolt::fmap([](int x) { return Counted<0>(x); }, samples[3]);
      const auto copy = z;
      calls = 0;
      EXPECT_THROW((void)trevolt::fmap(throwsOnK, z), std::runtime_error);
      EXPECT_EQ(fields(z), fields(copy));

      calls = 0;
      auto doomed = z;
      EXPECT_THROW((void)trevolt::fmap(throwsOnK, std::move(doomed)), std::runtime_error);

      calls = 0;
      auto other = z;
      const auto toOther = [&](const Counted<0>& x) { return Counted<1>(throwsOnK(x).v); };
      EXPECT_THROW((void)trevolt::fmap(toOther, std::move(other)), std::runtime_error);
    }
    EXPECT_EQ(liveObjects, 0);
  }
}

TEST(Fmap, TrevoltIsAContextForTheAccessors) {
  const auto z = make<int>({1}, 2, {3});
  // Several answers for the focused element: one rebuilt value per answer, in the same places.
  const auto answers = [](int x) { return make<int>({7}, 8, {9 + x}); };
  const auto r = trevolt::current(answers, z);
  static_assert(std::is_same_v<decltype(r), const Trevolt<Trevolt<int>>>);
  ASSERT_EQ(r._before.size(), 1U);
  ASSERT_EQ(r._after.size(), 1U);
  EXPECT_EQ(fields(r._before[0]), fields(make<int>({1}, 7, {3})));
  EXPECT_EQ(fields(r._current), fields(make<int>({1}, 8, {3})));
  EXPECT_EQ(fields(r._after[0]), fields(make<int>({1}, 11, {3})));

  const auto lists = [](const List<int>& l) { return trevolt::pure(l); };
  const auto viaAfter = trevolt::after(lists, make<int>({1}, 2, {3, 4}));
  EXPECT_EQ(fields(viaAfter._current), fields(make<int>({1}, 2, {3, 4})));
  EXPECT_EQ(viaAfter._before.size(), 1U);
}

TEST(Fill, ReplacesEveryElementAndKeepsTheShape) {
  EXPECT_EQ(fields(trevolt::fill(0, make<int>({1, 2}, 3, {4}))), fields(make<int>({0, 0}, 0, {0})));
  for (const auto& z : samples) {
    const auto r = trevolt::fill(std::string("x"), z);
    EXPECT_EQ(r._before, List<std::string>(z._before.size(), "x"));
    EXPECT_EQ(r._current, "x");
    EXPECT_EQ(r._after, List<std::string>(z._after.size(), "x"));
    EXPECT_EQ(r._before.capacity(), r._before.size());
    // fill is fmap with a constant function.
    EXPECT_EQ(fields(r), fields(trevolt::fmap([](int) { return std::string("x"); }, z)));
  }
}

TEST(Fill, NeverReadsTheElements) {
  const auto z = trapValue(3, 2);
  EXPECT_EQ(fields(trevolt::fill(7, z)), fields(make<int>({7, 7, 7}, 7, {7, 7})));
  EXPECT_EQ(fields(trevolt::fill(7, trapValue(1, 0))), fields(make<int>({7}, 7, {})));
}

TEST(Fill, RvalueOfTheSameTypeReusesTheBuffers) {
  auto z = make<std::string>({"a", "b"}, "c", {"d", "e"});
  const std::string* b = z._before.data();
  const std::string* a = z._after.data();
  // The value may be one of the elements that are overwritten.
  const auto r = trevolt::fill(z._after.back(), std::move(z));
  EXPECT_EQ(r._before.data(), b);
  EXPECT_EQ(r._after.data(), a);
  EXPECT_EQ(fields(r), fields(make<std::string>({"e", "e"}, "e", {"e", "e"})));

  static_assert(!std::is_invocable_v<decltype(trevolt::fill), std::unique_ptr<int>, Trevolt<int>>);
}

// Unqualified calls on values of std types: the operations are objects, so argument-dependent
// lookup cannot pull in std::fill or anything else.
namespace unqualified {
using namespace trevolt;

TEST(FunctorNames, WorkUnqualifiedOnStdElementTypes) {
  const Trevolt<std::string> z(List<std::string>{"a"}, "b", {});
  const auto sizes = fmap([](const std::string& s) { return s.size(); }, z);
  EXPECT_EQ(sizes._current, 1U);
  const auto filled = fill(std::string("z"), z);
  EXPECT_EQ(filled._before.front(), "z");
  const Trevolt<std::vector<int>> v({}, std::vector<int>{1, 2}, {});
  EXPECT_EQ(fill(std::vector<int>{3}, v)._current, std::vector<int>{3});
  EXPECT_EQ(fmap([](std::vector<int> x) { return x.size(); }, v)._current, 2U);
}
} // namespace unqualified

consteval bool mapsAtCompileTime() {
  const Trevolt<int> z({1, 2}, 3, {4});
  const auto doubled = trevolt::fmap([](int x) { return 2 * x; }, z);
  auto moved = trevolt::fmap([](int x) { return x - 1; }, Trevolt<int>(z));
  const auto filled = trevolt::fill(9L, z);
  return doubled._before == List<int>{2, 4} && doubled._current == 6 &&
         doubled._after == List<int>{8} && moved._before == List<int>{0, 1} &&
         moved._current == 2 && filled._before == List<long>{9, 9} && filled._current == 9 &&
         filled._after == List<long>{9};
}
static_assert(mapsAtCompileTime());

} // namespace
