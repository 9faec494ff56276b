// The mapping family: fmap over a Trevolt (also as a context of the field accessors) and fill.

#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"
// Counts every allocation of this program, so a test can show what an operation allocates.
#include "count_allocations.hpp"
#include "support/elements.hpp"
#include "support/laws.hpp"
#include "support/sweep.hpp"

namespace {

using trevolt::List;
using trevolt::Trevolt;

using trevolt_test::AllocationCounter;
using trevolt_test::fields;
using trevolt_test::make;

const std::vector<Trevolt<int>> samples = {
    make<int>({}, 1, {}),         make<int>({1, 2}, 3, {}),          make<int>({}, 4, {5, 6, 7}),
    make<int>({1, 2}, 3, {4, 5}), make<int>({-3, 0, 9}, 0, {8, -1}),
};

// {1, 2, 3 | 4 | 5, 6}, its buffer split by the gap an edit in the middle leaves (4 was put
// before 5 and focused), so its elements lie in two runs.
Trevolt<int> withGap() {
  return trevolt::insertBefore(4, trevolt::next(make<int>({1, 2}, 3, {5, 6})));
}

// The address of the first element: where the one buffer of a value holds its elements.
template <class T>
const T* storageOf(const Trevolt<T>& z) {
  return &trevolt::head(z);
}

TEST(Fmap, Laws) {
  const auto plusOne = [](int x) { return x + 1; };
  const auto twice = [](int x) { return 2 * x; };
  const auto show = [](int x) { return std::to_string(x); };
  const auto size = [](const std::string& s) { return static_cast<int>(s.size()); };
  std::vector<Trevolt<int>> all = samples;
  all.push_back(withGap());
  for (const auto& z : all) {
    SCOPED_TRACE(::testing::PrintToString(fields(z)));
    EXPECT_TRUE(trevolt_test::functorLaws(z, plusOne, twice));
    EXPECT_TRUE(trevolt_test::functorLaws(z, twice, plusOne));
    // Through another element type and back.
    EXPECT_TRUE(trevolt_test::functorLaws(z, size, show));
  }
}

// The contexts the library ships keep the same laws, empty ones and those with several answers
// included; Const ignores the function and keeps its value.
TEST(Fmap, TheLibrarysContextsKeepTheLaws) {
  const auto plusOne = [](int x) { return x + 1; };
  const auto twice = [](int x) { return 2 * x; };
  const auto show = [](int x) { return std::to_string(x); };
  const auto size = [](const std::string& s) { return static_cast<int>(s.size()); };
  // Each case is named by what it holds: GoogleTest would print a Const by its bytes, which
  // include a string's unused inline buffer, uninitialised to valgrind.
  const auto check = [&](const auto& c, const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(trevolt_test::functorLaws(c, plusOne, twice));
    EXPECT_TRUE(trevolt_test::functorLaws(c, size, show));
  };
  for (const int x : {-12, 0, 7}) {
    const std::string n = std::to_string(x);
    check(trevolt::Identity<int>{x}, "Identity " + n);
    check(trevolt::Const<std::string, int>{n}, "Const \"" + n + "\"");
    check(std::optional<int>(x), "optional " + n);
  }
  check(std::optional<int>(), "empty optional");
  for (const std::vector<int>& v : {std::vector<int>{}, {5}, {1, -20, 300, 4}})
    check(v, "vector " + ::testing::PrintToString(v));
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

  // The elements of an rvalue are handed over as rvalues, those of an lvalue (or a const rvalue)
  // as const lvalues.
  const auto takesRvalue = [](std::string&& s) { return std::move(s); };
  static_assert(
      std::is_invocable_v<decltype(trevolt::fmap), decltype(takesRvalue), Trevolt<std::string>&&>);
  static_assert(!std::is_invocable_v<decltype(trevolt::fmap), decltype(takesRvalue),
                                     const Trevolt<std::string>&>);
  static_assert(!std::is_invocable_v<decltype(trevolt::fmap), decltype(takesRvalue),
                                     const Trevolt<std::string>&&>);
}

TEST(Fmap, CallsOncePerElementInSequenceOrder) {
  for (const bool moved : {false, true}) {
    for (const bool gap : {false, true}) {
      SCOPED_TRACE(std::string(moved ? "rvalue" : "lvalue") + (gap ? ", with a gap" : ""));
      std::vector<int> seen;
      const auto record = [&](int x) {
        seen.push_back(x);
        return x;
      };
      auto z = gap ? withGap() : make<int>({1, 2}, 3, {4, 5});
      const auto expected = fields(z);
      const auto r = moved ? trevolt::fmap(record, std::move(z)) : trevolt::fmap(record, z);
      EXPECT_EQ(seen, trevolt_test::vec(trevolt::toList(r)));
      EXPECT_EQ(fields(r), expected);
    }
  }
}

// One pass into one buffer of exactly the result's size, also from a value whose elements an
// edit split into two runs, and also to another element type.
TEST(Fmap, LvalueMakesOneAllocationAndLeavesTheArgument) {
  const auto z = make<std::string>({"a", "b", "c"}, "d", {"e", "f"});
  const auto before = z;
  const AllocationCounter counter;
  const auto r = trevolt::fmap([](const std::string& s) { return s.size(); }, z);
  EXPECT_EQ(counter.count(), 1U);
  EXPECT_EQ(fields(z), fields(before));
  EXPECT_EQ(fields(r), fields(make<std::size_t>({1, 1, 1}, 1, {1, 1})));

  for (const std::size_t n : {std::size_t{1}, std::size_t{1000}, std::size_t{5000}}) {
    SCOPED_TRACE(n);
    const Trevolt<int> big(List<int>(n / 2, 7), 8, List<int>(n - n / 2, 9));
    const Trevolt<int> split = trevolt::insertAfter(5, big);
    const AllocationCounter each;
    const auto a = trevolt::fmap([](int x) { return x + 1; }, big);
    const auto b = trevolt::fmap([](int x) { return static_cast<long>(x); }, split);
    EXPECT_EQ(each.count(), 2U);
    EXPECT_EQ(trevolt::length(a), trevolt::length(big));
    EXPECT_EQ(trevolt::_current(b), 5);
    EXPECT_EQ(trevolt::_after(b).front(), 9);
  }
}

TEST(Fmap, RvalueKeepingTheElementTypeMapsInPlace) {
  auto z = make<std::string>({"a", "b"}, "c", {"d"});
  const std::string* storage = storageOf(z);
  const AllocationCounter counter;
  auto r = trevolt::fmap([](std::string s) { return s + "!"; }, std::move(z));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(storageOf(r), storage);
  EXPECT_EQ(fields(r), fields(make<std::string>({"a!", "b!"}, "c!", {"d!"})));

  // A function that hands its argument straight back must not lose the elements.
  auto same =
      trevolt::fmap([](std::string&& s) -> std::string&& { return std::move(s); }, std::move(r));
  EXPECT_EQ(fields(same), fields(make<std::string>({"a!", "b!"}, "c!", {"d!"})));

  // Over the gap of an edit, too.
  auto g = withGap();
  const int* gapStorage = storageOf(g);
  const auto mapped = trevolt::fmap([](int x) { return -x; }, std::move(g));
  EXPECT_EQ(storageOf(mapped), gapStorage);
  EXPECT_EQ(fields(mapped), (std::tuple(std::vector{-1, -2, -3}, -4, std::vector{-5, -6})));
}

// An element whose move may throw is not mapped in place, where a throw between the old
// element's end and the new one's move would lose it: the rvalue maps into a new buffer.
TEST(Fmap, RvalueWhoseMoveMayThrowMapsIntoANewBuffer) {
  using trevolt_test::ThrowingMove;
  Trevolt<ThrowingMove> z({1}, 2, {3});
  const AllocationCounter counter;
  const auto r =
      trevolt::fmap([](ThrowingMove&& x) { return ThrowingMove(x.value * 10); }, std::move(z));
  EXPECT_EQ(counter.count(), 1U);
  EXPECT_EQ(fields(r, trevolt_test::valueOf), (std::tuple(std::vector{10}, 20, std::vector{30})));
}

TEST(Fmap, RvalueChangingTheElementTypeMovesTheElements) {
  List<std::unique_ptr<int>> b;
  b.push_back(std::make_unique<int>(1));
  List<std::unique_ptr<int>> a;
  a.push_back(std::make_unique<int>(3));
  Trevolt<std::unique_ptr<int>> z(std::move(b), std::make_unique<int>(2), std::move(a));
  const auto r = trevolt::fmap(
      [](std::unique_ptr<int> p) { return std::shared_ptr<int>(std::move(p)); }, std::move(z));
  EXPECT_EQ(*trevolt::_before(r)[0], 1);
  EXPECT_EQ(*trevolt::_current(r), 2);
  EXPECT_EQ(*trevolt::_after(r)[0], 3);
  // A move-only element maps from an lvalue too, read through const references.
  const auto doubled = trevolt::fmap([](const std::shared_ptr<int>& p) { return 2 * *p; }, r);
  EXPECT_EQ(fields(doubled), (std::tuple(std::vector{2}, 4, std::vector{6})));
}

// Each call of f fails in turn: the lvalue argument is unchanged, the rvalue forms (mapping in
// place and mapping to another type) leak nothing, and mapping to another type, which only reads
// its rvalue, leaves it whole.
TEST(Fmap, ThrowingFunction) {
  using trevolt_test::attemptOnce;
  using trevolt_test::calledOnce;
  using E = trevolt_test::FaultyNothrowMove;
  using Other = trevolt_test::FaultyThrowingMove;
  constexpr auto calls = trevolt_test::faultBit(trevolt_test::Fault::Call);
  const auto sameType = [](const E& x) {
    calledOnce();
    return E(x.value + 1);
  };
  const auto toOther = [](const E& x) {
    calledOnce();
    return Other(x.value);
  };
  // A moved-from element shows as -1.
  const auto values = [](const Trevolt<E>& v) {
    return fields(v, [](const E& x) { return x.movedFrom() ? -1 : x.value; });
  };
  const Trevolt<E> z({1, 2}, 3, {4, 5});
  const auto lvalueFaults = [&](const auto& f) {
    return trevolt_test::expectStrong(
        calls, z, [&](const Trevolt<E>& v) { return trevolt::fmap(f, v); }, values);
  };
  const auto rvalueFaults = [&](const auto& f, bool staysWhole) {
    return trevolt_test::sweep(calls, [&](int nth) {
      Trevolt<E> given = z;
      return attemptOnce(
          calls, nth, [&] { return trevolt::fmap(f, std::move(given)); }, [](const auto&) {},
          [&] {
            if (staysWhole) {
              EXPECT_EQ(values(given), values(z));
            }
          });
    });
  };
  EXPECT_EQ(lvalueFaults(sameType), 5);
  EXPECT_EQ(lvalueFaults(toOther), 5);
  EXPECT_EQ(rvalueFaults(sameType, false), 5);
  EXPECT_EQ(rvalueFaults(toOther, true), 5);
}

TEST(Fmap, TrevoltIsAContextForTheAccessors) {
  const auto z = make<int>({1}, 2, {3});
  // Several answers for the focused element: one rebuilt value per answer, in the same places.
  const auto answers = [](int x) { return make<int>({7}, 8, {9 + x}); };
  const auto r = trevolt::current(answers, z);
  static_assert(std::is_same_v<decltype(r), const Trevolt<Trevolt<int>>>);
  ASSERT_EQ(trevolt::_before(r).size(), 1U);
  ASSERT_EQ(trevolt::_after(r).size(), 1U);
  EXPECT_EQ(fields(trevolt::_before(r)[0]), fields(make<int>({1}, 7, {3})));
  EXPECT_EQ(fields(trevolt::_current(r)), fields(make<int>({1}, 8, {3})));
  EXPECT_EQ(fields(trevolt::_after(r)[0]), fields(make<int>({1}, 11, {3})));

  const auto lists = [](const auto& side) { return trevolt::pure(List<int>(side)); };
  const auto viaAfter = trevolt::after(lists, make<int>({1}, 2, {3, 4}));
  EXPECT_EQ(fields(trevolt::_current(viaAfter)), fields(make<int>({1}, 2, {3, 4})));
  EXPECT_EQ(trevolt::_before(viaAfter).size(), 1U);
}

TEST(Fill, ReplacesEveryElementAndKeepsTheShape) {
  EXPECT_EQ(fields(trevolt::fill(0, make<int>({1, 2}, 3, {4}))), fields(make<int>({0, 0}, 0, {0})));
  std::vector<Trevolt<int>> all = samples;
  all.push_back(withGap());
  for (const auto& z : all) {
    const AllocationCounter counter;
    const auto r = trevolt::fill(std::string("x"), z);
    EXPECT_EQ(counter.count(), 1U);
    EXPECT_EQ(trevolt::_before(r), List<std::string>(trevolt::_before(z).size(), "x"));
    EXPECT_EQ(trevolt::_current(r), "x");
    EXPECT_EQ(trevolt::_after(r), List<std::string>(trevolt::_after(z).size(), "x"));
    // fill is fmap with a constant function.
    EXPECT_EQ(fields(r), fields(trevolt::fmap([](int) { return std::string("x"); }, z)));
    // From an rvalue of another element type: the same, in a new buffer.
    EXPECT_EQ(fields(trevolt::fill(std::string("x"), Trevolt<int>(z))), fields(r));
  }
}

TEST(Fill, NeverReadsTheElements) {
  const auto z = trevolt_test::valueOfSize(3, 2);
  auto one = trevolt_test::valueOfSize(1, 0);
  const trevolt_test::Untouched untouched;
  EXPECT_EQ(fields(trevolt::fill(7, z)), fields(make<int>({7, 7, 7}, 7, {7, 7})));
  EXPECT_EQ(fields(trevolt::fill(7, std::move(one))), fields(make<int>({7}, 7, {})));
  EXPECT_FALSE(untouched.touched());
}

TEST(Fill, CopiesTheValueOncePerPlaceButOne) {
  // The value made from x moves into one place; the others are copies of it.
  for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{6}}) {
    const Trevolt<int> z(List<int>(n - 1, 0), 0, {});
    trevolt_test::Schedule::reset();
    const trevolt_test::NothrowMove x(5);
    const auto r = trevolt::fill(x, z);
    EXPECT_EQ(trevolt_test::Schedule::copies, static_cast<int>(n));
    EXPECT_EQ(trevolt_test::Schedule::moves, 1);
    EXPECT_EQ(trevolt::length(r), static_cast<trevolt::Count>(n));
  }
}

TEST(Fill, RvalueOfTheSameTypeFillsInPlace) {
  auto z = make<std::string>({"a", "b"}, "c", {"d", "e"});
  const std::string* storage = storageOf(z);
  // The value may be one of the elements that are replaced.
  const AllocationCounter counter;
  const auto r = trevolt::fill(trevolt::last(z), std::move(z));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(storageOf(r), storage);
  EXPECT_EQ(fields(r), fields(make<std::string>({"e", "e"}, "e", {"e", "e"})));

  static_assert(!std::is_invocable_v<decltype(trevolt::fill), std::unique_ptr<int>, Trevolt<int>>);
}

// Copyable but not assignable: a struct with a const member, and a lambda with a capture (what
// fmap makes for apply). The value never assigns an element, in either form.
using trevolt_test::Fixed;
static_assert(!std::is_copy_assignable_v<Fixed> && std::is_nothrow_move_constructible_v<Fixed>);

TEST(FunctorNonAssignable, BothFormsOfEveryOperation) {
  const Trevolt<Fixed> z({Fixed{1}, Fixed{2}}, Fixed{3}, {Fixed{4}});
  const auto plusTen = [](const Fixed& f) { return Fixed{f.v + 10}; };
  const auto value = [](const Fixed& f) { return f.v; };
  const auto expected = std::tuple(std::vector{11, 12}, 13, std::vector{14});
  EXPECT_EQ(fields(trevolt::fmap(plusTen, z), value), expected);
  EXPECT_EQ(fields(trevolt::fmap(plusTen, Trevolt<Fixed>(z)), value), expected); // in place
  EXPECT_EQ(fields(trevolt::fmap(value, Trevolt<Fixed>(z))), fields(z, value));
  const auto sevens = std::tuple(std::vector{7, 7}, 7, std::vector{7});
  EXPECT_EQ(fields(trevolt::fill(Fixed{7}, z), value), sevens);
  EXPECT_EQ(fields(trevolt::fill(Fixed{7}, Trevolt<Fixed>(z)), value), sevens); // in place

  // Capturing lambdas, made by fmap and mapped again.
  const auto adders =
      trevolt::fmap([](const Fixed& f) { return [k = f.v](int x) { return x + k; }; }, z);
  static_assert(!std::is_copy_assignable_v<trevolt::detail::element_t<decltype(adders)>>);
  const auto at = [](const auto& g) { return g(100); };
  const auto sums = std::tuple(std::vector{101, 102}, 103, std::vector{104});
  EXPECT_EQ(fields(trevolt::fmap(at, adders)), sums);
  auto owned = adders;
  const auto same = trevolt::fmap([](auto&& g) { return std::move(g); }, std::move(owned));
  EXPECT_EQ(fields(trevolt::fmap(at, same)), sums);
  EXPECT_EQ(fields(trevolt::fmap(at, trevolt::fill(trevolt::_current(adders), adders))),
            std::tuple(std::vector{103, 103}, 103, std::vector{103}));
  auto filled = trevolt::fill(trevolt::head(adders), Trevolt(adders));
  EXPECT_EQ(fields(trevolt::fmap(at, filled)),
            std::tuple(std::vector{101, 101}, 101, std::vector{101}));
}

// Unqualified calls on values of std types: the operations are objects, so argument-dependent
// lookup cannot pull in std::fill or anything else.
namespace unqualified {
using namespace trevolt;

TEST(FunctorNames, WorkUnqualifiedOnStdElementTypes) {
  const Trevolt<std::string> z(List<std::string>{"a"}, "b", {});
  const auto sizes = fmap([](const std::string& s) { return s.size(); }, z);
  EXPECT_EQ(_current(sizes), 1U);
  const auto filled = fill(std::string("z"), z);
  EXPECT_EQ(_before(filled).front(), "z");
  const Trevolt<std::vector<int>> v({}, std::vector<int>{1, 2}, {});
  EXPECT_EQ(_current(fill(std::vector<int>{3}, v)), std::vector<int>{3});
  EXPECT_EQ(_current(fmap([](std::vector<int> x) { return x.size(); }, v)), 2U);
}
} // namespace unqualified

consteval bool mapsAtCompileTime() {
  const Trevolt<int> z({1, 2}, 3, {4});
  const auto doubled = trevolt::fmap([](int x) { return 2 * x; }, z);
  auto moved = trevolt::fmap([](int x) { return x - 1; }, Trevolt<int>(z));
  const auto filled = trevolt::fill(9L, z);
  const auto refilled = trevolt::fill(5, trevolt::insertAfter(0, z));
  return trevolt::_before(doubled) == List<int>{2, 4} && trevolt::_current(doubled) == 6 &&
         trevolt::_after(doubled) == List<int>{8} && trevolt::_before(moved) == List<int>{0, 1} &&
         trevolt::_current(moved) == 2 && trevolt::_before(filled) == List<long>{9, 9} &&
         trevolt::_current(filled) == 9 && trevolt::_after(filled) == List<long>{9} &&
         trevolt::toList(refilled) == List<int>{5, 5, 5, 5, 5};
}
static_assert(mapsAtCompileTime());

} // namespace
