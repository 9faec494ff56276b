// The application family: pure, apply (<*>), keepRight (*>) and keepLeft (<*).

#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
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
using trevolt::ListView;
using trevolt::Trevolt;

using trevolt_test::AllocationCounter;
using trevolt_test::fields;
using trevolt_test::make;

using trevolt_test::Affine;

constexpr Affine plusOne{1, 1};
constexpr Affine timesTen{10, 0};
constexpr Affine negate{-1, 0};
constexpr Affine plusHundred{1, 100};

const std::vector<Trevolt<int>> values = {
    make<int>({}, 1, {}),
    make<int>({1, 2}, 3, {}),
    make<int>({}, 4, {5, 6, 7}),
    make<int>({1, 2, 3}, 5, {7, 8}),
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

const std::vector<Trevolt<Affine>> functions = {
    make<Affine>({}, negate, {}),
    make<Affine>({plusOne, timesTen}, negate, {plusHundred}),
    make<Affine>({timesTen}, plusOne, {}),
    make<Affine>({}, Affine{2, -1}, {plusOne, negate, Affine{3, 3}}),
};

TEST(Pure, GivesThreeCopiesWithTheFocusInTheMiddle) {
  const AllocationCounter counter;
  const auto five = trevolt::pure(5);
  EXPECT_EQ(counter.count(), 1U);
  EXPECT_EQ(fields(five), fields(make<int>({5}, 5, {5})));
  const auto p = trevolt::pure(std::string("s"));
  EXPECT_EQ(trevolt::length(p), 3);
  EXPECT_EQ(trevolt::getPosition(p), 1);
  static_assert(std::is_same_v<decltype(trevolt::pure("c")), Trevolt<const char*>>);
  static_assert(!std::is_invocable_v<decltype(trevolt::pure), std::unique_ptr<int>>);
}

TEST(Apply, WorkedExample) {
  const auto zf = make<Affine>({plusOne, timesTen}, negate, {plusHundred});
  const auto zx = make<int>({1, 2, 3}, 5, {7, 8});
  EXPECT_EQ(fields(trevolt::apply(zf, zx)),
            fields(make<int>({2, 3, 4, 10, 20, 30}, -5, {107, 108})));

  // Any callable will do, here one type-erased function of each kind.
  using Fn = std::function<std::string(int)>;
  const auto zs = make<Fn>({[](int x) { return std::to_string(x); }}, [](int) { return "c"; },
                           {[](int x) { return std::string(static_cast<std::size_t>(x), '*'); }});
  EXPECT_EQ(fields(trevolt::apply(zs, make<int>({1, 2}, 0, {3}))),
            fields(make<std::string>({"1", "2"}, "c", {"***"})));
}

// Every pair of sample values against the index formula: the product shape, element k of a
// product being l[k / |m|](m[k % |m|]), and fc(xc). The samples have empty lists on either side.
TEST(Apply, CrossProductsInTheDocumentedOrder) {
  const auto expectProduct = [](ListView<int> got, ListView<Affine> fs, ListView<int> xs) {
    ASSERT_EQ(got.size(), fs.size() * xs.size());
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(got[k], fs[k / xs.size()](xs[k % xs.size()])) << "at " << k;
  };
  std::vector<Trevolt<int>> arguments = values;
  arguments.push_back(withGap());
  for (const auto& zf : functions) {
    for (const auto& zx : arguments) {
      SCOPED_TRACE(::testing::PrintToString(fields(zf)) + " <*> " +
                   ::testing::PrintToString(fields(zx)));
      const AllocationCounter counter;
      const auto r = trevolt::apply(zf, zx);
      EXPECT_EQ(counter.count(), 1U);
      expectProduct(trevolt::_before(r), trevolt::_before(zf), trevolt::_before(zx));
      EXPECT_EQ(trevolt::_current(r), trevolt::_current(zf)(trevolt::_current(zx)));
      expectProduct(trevolt::_after(r), trevolt::_after(zf), trevolt::_after(zx));
      // An rvalue zx gives the same result, in place or not.
      EXPECT_EQ(fields(trevolt::apply(zf, Trevolt<int>(zx))), fields(r));
    }
  }
}

// Logs each call as (function id, argument).
struct RecordingFunction {
  int id;
  std::vector<std::pair<int, int>>* log;
  int operator()(int x) const {
    log->emplace_back(id, x);
    return 100 * id + x;
  }
};

TEST(Apply, CallsEachFunctionOncePerArgumentInOrder) {
  std::vector<std::pair<int, int>> log;
  const auto r = [&](int id) { return RecordingFunction{id, &log}; };
  const auto zf = make<RecordingFunction>({r(1), r(2)}, r(3), {r(4), r(5)});
  const auto result = trevolt::apply(zf, make<int>({1, 2}, 3, {4, 5}));
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3},
                                                     {4, 4}, {4, 5}, {5, 4}, {5, 5}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(fields(result), fields(make<int>({101, 102, 201, 202}, 303, {404, 405, 504, 505})));

  // ([g, h]; k; []) <*> ([1]; 2; [3]) is ([g(1), h(1)]; k(2); []), with no call for `_after`.
  log.clear();
  const auto edge =
      trevolt::apply(make<RecordingFunction>({r(1), r(2)}, r(3), {}), make<int>({1}, 2, {3}));
  EXPECT_EQ(fields(edge), fields(make<int>({101, 201}, 302, {})));
  EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}}));
}

// identity, homomorphism, interchange, composition, and the link with fmap, over the samples.
TEST(Apply, ApplicativeLaws) {
  for (const auto& w : values) {
    EXPECT_EQ(fields(trevolt::apply(trevolt::pure(timesTen), w)),
              fields(trevolt::fmap(timesTen, w)));
    for (const auto& u : functions) {
      for (const auto& v : functions) {
        for (const int x : {-2, 0, 7}) {
          for (const Affine& f : {plusOne, negate, Affine{3, -4}}) {
            EXPECT_TRUE(
                trevolt_test::applicativeLaws(trevolt_test::trevoltApplicative, w, u, v, f, x));
          }
        }
      }
    }
  }
}

// Each of the seven calls of the functions fails in turn.
TEST(Apply, ThrowingFunctionLeavesTheOperands) {
  constexpr auto callFaults = trevolt_test::faultBit(trevolt_test::Fault::Call);
  const auto f = [](const std::string& s) {
    trevolt_test::calledOnce();
    return s + s;
  };
  using Fn = std::function<std::string(const std::string&)>;
  const auto zf = make<Fn>({f, f}, f, {f});
  const auto zx = make<std::string>({"a", "b"}, "c", {"d", "e"});
  const auto fieldsOf = [](const Trevolt<std::string>& z) { return fields(z); };
  EXPECT_EQ(trevolt_test::expectStrong(
                callFaults, zx, [&](const auto& x) { return trevolt::apply(zf, x); }, fieldsOf),
            7);
  // The functions take their arguments by reference: nothing of the rvalue is consumed.
  EXPECT_EQ(trevolt_test::sweep(callFaults,
                                [&](int nth) {
                                  auto doomed = zx;
                                  return trevolt_test::attemptOnce(
                                      callFaults, nth,
                                      [&] { return trevolt::apply(zf, std::move(doomed)); },
                                      [](const auto&) {},
                                      [&] { EXPECT_EQ(fields(doomed), fields(zx)); });
                                }),
            7);
}

TEST(Apply, RvalueMetByOneFunctionIsMappedInPlace) {
  auto zx = make<std::string>({"a", "b"}, "c", {"d"});
  const std::string* storage = storageOf(zx);
  const auto bang = [](std::string s) { return s + "!"; };
  const auto once = trevolt::pure(bang);
  AllocationCounter counter;
  const auto r = trevolt::apply(once, std::move(zx));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(storageOf(r), storage);
  EXPECT_EQ(fields(r), fields(make<std::string>({"a!", "b!"}, "c!", {"d!"})));

  // Over the gap of an edit, too: ({1} | 9 | {2, 3}), 9 put before the focus.
  const auto zf = make<Affine>({plusOne}, negate, {timesTen});
  auto ints = trevolt::insertBefore(9, make<int>({1}, 2, {3}));
  const int* intStorage = storageOf(ints);
  counter = AllocationCounter();
  const auto mapped = trevolt::apply(zf, std::move(ints));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(storageOf(mapped), intStorage);
  EXPECT_EQ(fields(mapped), (std::tuple(std::vector{2}, -9, std::vector{20, 30})));

  // Empty sides meet any number of functions and keep the shape.
  const auto many = make<Affine>({}, negate, {timesTen, plusOne});
  auto single = make<int>({}, 1, {});
  counter = AllocationCounter();
  const auto alone = trevolt::apply(many, std::move(single));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(trevolt::_current(alone), -1);
  EXPECT_EQ(trevolt::length(alone), 1);

  // Two functions need the arguments twice: the rvalue's lists are then only read.
  using StrFn = std::string (*)(std::string);
  const StrFn one = [](std::string s) { return s + "1"; };
  const StrFn two = [](std::string s) { return s + "2"; };
  auto twice = make<std::string>({"x"}, "y", {});
  EXPECT_EQ(fields(trevolt::apply(make<StrFn>({one, two}, two, {}), std::move(twice))),
            fields(make<std::string>({"x1", "x2"}, "y2", {})));
}

// A result element of 256 KiB: List::max_size() is then about 2^45, which two lists of 2^23
// one-byte elements exceed as a product while being cheap to build.
struct Empty {};
struct Big {
  std::array<unsigned char, std::size_t{1} << 18> bytes;
};
int bigCalls = 0;
struct MakesBig {
  Big operator()(Empty) const {
    ++bigCalls;
    return Big{};
  }
};

TEST(Apply, ProductTooLongThrowsBeforeAnyCall) {
  constexpr std::size_t side = std::size_t{1} << 23;
  static_assert(side * side > List<Big>::max_size());
  {
    const Trevolt<MakesBig> zf(List<MakesBig>(side, MakesBig{}), {}, {});
    const Trevolt<Empty> zx(List<Empty>(side, Empty{}), {}, {});
    EXPECT_THROW((void)trevolt::apply(zf, zx), std::length_error);
  }
  {
    // The `_after` product is checked before the `_before` one is built.
    const Trevolt<MakesBig> zf(List<MakesBig>(1, MakesBig{}), {}, List<MakesBig>(side, MakesBig{}));
    const Trevolt<Empty> zx(List<Empty>(1, Empty{}), {}, List<Empty>(side, Empty{}));
    EXPECT_THROW((void)trevolt::apply(zf, zx), std::length_error);
  }
  EXPECT_EQ(bigCalls, 0);
}

TEST(Apply, NeedsFunctionsOfTheRightElements) {
  using Apply = decltype(trevolt::apply);
  static_assert(std::is_invocable_v<Apply, Trevolt<Affine>, Trevolt<int>>);
  static_assert(std::is_invocable_v<Apply, const Trevolt<int (*)(int)>&, Trevolt<int>&>);
  static_assert(!std::is_invocable_v<Apply, Trevolt<int>, Trevolt<int>>);
  static_assert(!std::is_invocable_v<Apply, Trevolt<void (*)(int)>, Trevolt<int>>);
  static_assert(!std::is_invocable_v<Apply, Trevolt<Affine>, Trevolt<std::string>>);
  static_assert(!std::is_invocable_v<Apply, Trevolt<Affine>, List<int>>);
  static_assert(
      std::is_same_v<std::invoke_result_t<Apply, Trevolt<std::string (*)(int)>, Trevolt<int>>,
                     Trevolt<std::string>>);
}

// za = ([p, q]; r; [s]) and zb = ([1, 2]; 5; [7, 8]).
TEST(KeepRightLeft, WorkedExample) {
  const auto za = make<char>({'p', 'q'}, 'r', {'s'});
  const auto zb = make<int>({1, 2}, 5, {7, 8});
  EXPECT_EQ(fields(trevolt::keepRight(za, zb)), fields(make<int>({1, 2, 1, 2}, 5, {7, 8})));
  EXPECT_EQ(fields(trevolt::keepLeft(za, zb)),
            fields(make<char>({'p', 'p', 'q', 'q'}, 'r', {'s', 's'})));
}

// Both are apply after mapping the left operand to constant functions; over every pair of samples
// (empty lists on either side included), also with rvalue operands.
TEST(KeepRightLeft, AgreeWithApply) {
  for (const auto& za : values) {
    for (const auto& zb : values) {
      SCOPED_TRACE(::testing::PrintToString(fields(za)) + " , " +
                   ::testing::PrintToString(fields(zb)));
      const auto right = trevolt::apply(trevolt::fmap([](int) { return std::identity{}; }, za), zb);
      const auto left =
          trevolt::apply(trevolt::fmap([](int e) { return [e](int) { return e; }; }, za), zb);
      EXPECT_EQ(fields(trevolt::keepRight(za, zb)), fields(right));
      EXPECT_EQ(fields(trevolt::keepLeft(za, zb)), fields(left));
      EXPECT_EQ(fields(trevolt::keepRight(za, Trevolt<int>(zb))), fields(right));
      EXPECT_EQ(fields(trevolt::keepLeft(Trevolt<int>(za), zb)), fields(left));
    }
  }
}

TEST(KeepRightLeft, NeverReadTheIgnoredOperand) {
  using trevolt_test::valueOfSize;
  const auto zb = make<int>({1, 2}, 5, {7});
  auto twoBefore = valueOfSize(2, 0);
  auto threeAfter = valueOfSize(0, 3);
  const auto ignored = valueOfSize(1, 2);
  const trevolt_test::Untouched untouched;
  EXPECT_EQ(fields(trevolt::keepRight(std::move(twoBefore), zb)),
            fields(make<int>({1, 2, 1, 2}, 5, {})));
  EXPECT_EQ(fields(trevolt::keepLeft(zb, std::move(threeAfter))),
            fields(make<int>({}, 5, {7, 7, 7})));
  EXPECT_EQ(fields(trevolt::keepRight(ignored, zb)), fields(make<int>({1, 2}, 5, {7, 7})));
  EXPECT_EQ(fields(trevolt::keepLeft(zb, ignored)), fields(make<int>({1, 2}, 5, {7, 7})));
  EXPECT_FALSE(untouched.touched());
}

// An rvalue kept operand whose shape is the result's is the result: nothing is allocated, copied
// or moved. Otherwise the result is one new buffer, and the operand's elements move into it as
// the last copy of each (for keepRight, its whole sides are the last repetitions).
TEST(KeepRightLeft, RvalueKeptOperandGivesItsElements) {
  using trevolt_test::Schedule;
  using E = trevolt_test::NothrowMove;
  const auto kept = [] { return Trevolt<E>({E(1), E(2)}, E(3), {E(4)}); };
  const auto value = trevolt_test::valueOf;
  struct Case {
    Trevolt<int> other;
    std::tuple<std::vector<int>, int, std::vector<int>> right, left;
    int copies; // for either, of the operand's elements
    std::size_t allocations;
  };
  const std::vector<Case> cases = {
      {make<int>({0}, 0, {0}), {{1, 2}, 3, {4}}, {{1, 2}, 3, {4}}, 0, 0},
      {make<int>({0, 0}, 0, {0, 0, 0}),
       {{1, 2, 1, 2}, 3, {4, 4, 4}},
       {{1, 1, 2, 2}, 3, {4, 4, 4}},
       4,
       1},
      {make<int>({}, 0, {0}), {{}, 3, {4}}, {{}, 3, {4}}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(fields(c.other)));
    auto zb = kept();
    const E* storage = storageOf(zb);
    Schedule::reset();
    AllocationCounter counter;
    const auto r = trevolt::keepRight(c.other, std::move(zb));
    EXPECT_EQ(counter.count(), c.allocations);
    EXPECT_EQ(Schedule::copies, c.copies);
    EXPECT_EQ(fields(r, value), c.right);
    if (c.allocations == 0) {
      EXPECT_EQ(storageOf(r), storage);
    }

    auto za = kept();
    const E* leftStorage = storageOf(za);
    Schedule::reset();
    counter = AllocationCounter();
    const auto l = trevolt::keepLeft(std::move(za), c.other);
    EXPECT_EQ(counter.count(), c.allocations);
    EXPECT_EQ(Schedule::copies, c.copies);
    EXPECT_EQ(fields(l, value), c.left);
    if (c.allocations == 0) {
      EXPECT_EQ(storageOf(l), leftStorage);
    }
  }
}

// An element whose move may throw is copied out of an rvalue, never moved, so a copy that fails
// at any step leaves the rvalue as it was.
TEST(KeepRightLeft, RvalueWhoseMoveMayThrowStaysWholeOnAFault) {
  using trevolt_test::Schedule;
  using E = trevolt_test::ThrowingMove;
  const auto fresh = [] { return Trevolt<E>({1, 2}, 3, {4}); };
  // A moved-from element shows as -1.
  const auto value = [](const E& e) { return e.movedFrom() ? -1 : e.value; };
  const auto whole = fields(fresh(), value);
  const auto other = make<int>({0, 0}, 0, {0, 0});
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "keepRight" : "keepLeft");
    const int faults = trevolt_test::sweep(Schedule::copiesAndMoves, [&](int nth) {
      Trevolt<E> owned = fresh();
      return trevolt_test::attemptOnce(
          Schedule::copiesAndMoves, nth,
          [&] {
            return right ? trevolt::keepRight(other, std::move(owned))
                         : trevolt::keepLeft(std::move(owned), other);
          },
          [](const Trevolt<E>& r) { EXPECT_EQ(trevolt::length(r), 7); },
          [&] { EXPECT_EQ(fields(owned, value), whole); });
    });
    EXPECT_EQ(faults, 7); // one per element of the result: each is a copy
  }
}

TEST(KeepRightLeft, LvaluesMakeOneAllocation) {
  const auto zb = withGap();
  const auto za = make<char>({'p', 'q'}, 'r', {'s'});
  const AllocationCounter counter;
  const auto right = trevolt::keepRight(za, zb);
  const auto left = trevolt::keepLeft(zb, za);
  EXPECT_EQ(counter.count(), 2U);
  EXPECT_EQ(fields(right), (std::tuple(std::vector{1, 2, 3, 1, 2, 3}, 4, std::vector{5, 6})));
  EXPECT_EQ(fields(left), (std::tuple(std::vector{1, 1, 2, 2, 3, 3}, 4, std::vector{5, 6})));
}

// Copyable but not assignable: a struct with a const member, and capturing lambdas, which is
// what fmap makes of a value for apply. No form of any operation assigns an element.
using trevolt_test::Fixed;
static_assert(!std::is_copy_assignable_v<Fixed>);

TEST(ApplicativeNonAssignable, BothFormsOfEveryOperation) {
  const auto value = [](const Fixed& f) { return f.v; };
  EXPECT_EQ(fields(trevolt::pure(Fixed{5}), value),
            (std::tuple(std::vector{5}, 5, std::vector{5})));
  const Fixed five{5};
  EXPECT_EQ(fields(trevolt::pure(five), value), (std::tuple(std::vector{5}, 5, std::vector{5})));

  const Trevolt<Fixed> zx({Fixed{1}, Fixed{2}}, Fixed{3}, {Fixed{4}});
  const auto adders =
      trevolt::fmap([](int k) { return [k](const Fixed& f) { return Fixed{f.v + k}; }; },
                    make<int>({10, 20}, 30, {40}));
  using Adder = trevolt::detail::element_t<decltype(adders)>;
  static_assert(!std::is_copy_assignable_v<Adder>);
  const auto product = std::tuple(std::vector{11, 12, 21, 22}, 33, std::vector{44});
  EXPECT_EQ(fields(trevolt::apply(adders, zx), value), product);
  EXPECT_EQ(fields(trevolt::apply(Trevolt<Adder>(adders), Trevolt<Fixed>(zx)), value), product);
  // One function per side: mapped in place.
  const auto one = trevolt::fmap(
      [](int k) { return [k](const Fixed& f) { return Fixed{f.v * k}; }; }, trevolt::pure(2));
  const auto doubled = std::tuple(std::vector{2, 4}, 6, std::vector{8});
  EXPECT_EQ(fields(trevolt::apply(one, Trevolt<Fixed>(zx)), value), doubled);
  EXPECT_EQ(fields(trevolt::apply(one, zx), value), doubled);

  const auto other = make<int>({0, 0}, 0, {0, 0});
  const auto right = std::tuple(std::vector{1, 2, 1, 2}, 3, std::vector{4, 4});
  EXPECT_EQ(fields(trevolt::keepRight(other, zx), value), right);
  EXPECT_EQ(fields(trevolt::keepRight(other, Trevolt<Fixed>(zx)), value), right);
  const auto left = std::tuple(std::vector{1, 1, 2, 2}, 3, std::vector{4, 4});
  EXPECT_EQ(fields(trevolt::keepLeft(zx, other), value), left);
  EXPECT_EQ(fields(trevolt::keepLeft(Trevolt<Fixed>(zx), other), value), left);
  // The functions themselves, kept in the product shape.
  const auto at = [](const Adder& g) { return g(Fixed{0}).v; };
  EXPECT_EQ(fields(trevolt::fmap(at, trevolt::keepLeft(adders, other))),
            (std::tuple(std::vector{10, 10, 20, 20}, 30, std::vector{40, 40})));
  EXPECT_EQ(fields(trevolt::fmap(at, trevolt::keepRight(other, Trevolt<Adder>(adders)))),
            (std::tuple(std::vector{10, 20, 10, 20}, 30, std::vector{40, 40})));
}

// Unqualified calls on values of std types: with objects in place of functions, neither
// std::apply nor anything else found by argument-dependent lookup takes part.
namespace unqualified {
using namespace trevolt;

TEST(ApplicativeNames, WorkUnqualifiedOnStdElementTypes) {
  using Fn = std::function<std::string(const std::string&)>;
  const Trevolt<Fn> zf({}, Fn([](const std::string& s) { return s + s; }), {});
  const Trevolt<std::string> zx(List<std::string>{"a"}, "b", {});
  EXPECT_EQ(_current(apply(zf, zx)), "bb");
  EXPECT_EQ(_before(apply(pure(_current(zf)), zx)).front(), "aa");
  EXPECT_EQ(_before(keepLeft(zx, zx)).front(), "a");
  EXPECT_EQ(_before(keepRight(zx, pure(std::vector<int>{1}))).front(), std::vector<int>{1});
}
} // namespace unqualified

consteval bool appliesAtCompileTime() {
  const Trevolt<Affine> zf({plusOne, timesTen}, negate, {plusHundred});
  const Trevolt<int> zx({1, 2, 3}, 5, {7, 8});
  const auto r = trevolt::apply(zf, zx);
  const auto p = trevolt::pure(4);
  const auto right = trevolt::keepRight(zf, zx);
  const auto left = trevolt::keepLeft(zf, zx);
  const auto inPlace = trevolt::apply(trevolt::pure(timesTen), Trevolt<int>(zx));
  using trevolt::_after;
  using trevolt::_before;
  using trevolt::_current;
  return _before(r) == List<int>{2, 3, 4, 10, 20, 30} && _current(r) == -5 &&
         _after(r) == List<int>{107, 108} && _before(p) == List<int>{4} && _current(p) == 4 &&
         _after(p) == List<int>{4} && _before(right) == List<int>{1, 2, 3, 1, 2, 3} &&
         _after(right) == List<int>{7, 8} && _before(left).size() == 6 &&
         _before(left)[2] == plusOne && _before(left)[3] == timesTen && _current(left) == negate &&
         _after(left) == List<Affine>{plusHundred, plusHundred} &&
         trevolt::toList(inPlace) == List<int>{10, 20, 30, 50, 70, 80};
}
static_assert(appliesAtCompileTime());

} // namespace
