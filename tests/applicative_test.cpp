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
#include "support/trap.hpp"

namespace {

using trevolt::List;
using trevolt::Trevolt;

using trevolt_test::fields;
using trevolt_test::make;
using trevolt_test::Trap;
using trevolt_test::trapValue;

// x -> a * x + b: comparable, printable, usable at compile time, and closed under composition,
// so the laws can compare values of functions directly.
struct Affine {
  int a = 1;
  int b = 0;
  constexpr int operator()(int x) const { return a * x + b; }
  friend constexpr bool operator==(const Affine&, const Affine&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Affine& f) {
    return os << f.a << "x+" << f.b;
  }
};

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

const std::vector<Trevolt<Affine>> functions = {
    make<Affine>({}, negate, {}),
    make<Affine>({plusOne, timesTen}, negate, {plusHundred}),
    make<Affine>({timesTen}, plusOne, {}),
    make<Affine>({}, Affine{2, -1}, {plusOne, negate, Affine{3, 3}}),
};

TEST(Pure, GivesThreeCopiesWithTheFocusInTheMiddle) {
  EXPECT_EQ(fields(trevolt::pure(5)), fields(make<int>({5}, 5, {5})));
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
  const auto expectProduct = [](const List<int>& got, const List<Affine>& fs, const List<int>& xs) {
    ASSERT_EQ(got.size(), fs.size() * xs.size());
    for (std::size_t k = 0; k < got.size(); ++k)
      EXPECT_EQ(got[k], fs[k / xs.size()](xs[k % xs.size()])) << "at " << k;
  };
  for (const auto& zf : functions) {
    for (const auto& zx : values) {
      SCOPED_TRACE(::testing::PrintToString(fields(zf)) + " <*> " +
                   ::testing::PrintToString(fields(zx)));
      const auto r = trevolt::apply(zf, zx);
      expectProduct(r._before, zf._before, zx._before);
      EXPECT_EQ(r._current, zf._current(zx._current));
      expectProduct(r._after, zf._after, zx._after);
      EXPECT_EQ(r._before.capacity(), r._before.size());
      EXPECT_EQ(r._after.capacity(), r._after.size());
    }
  }
}

// Logs each call as (function id, argument).
struct Recorder {
  int id;
  std::vector<std::pair<int, int>>* log;
  int operator()(int x) const {
    log->emplace_back(id, x);
    return 100 * id + x;
  }
};

TEST(Apply, CallsEachFunctionOncePerArgumentInOrder) {
  std::vector<std::pair<int, int>> log;
  const auto r = [&](int id) { return Recorder{id, &log}; };
  const auto zf = make<Recorder>({r(1), r(2)}, r(3), {r(4), r(5)});
  const auto result = trevolt::apply(zf, make<int>({1, 2}, 3, {4, 5}));
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3},
                                                     {4, 4}, {4, 5}, {5, 4}, {5, 5}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(fields(result), fields(make<int>({101, 102, 201, 202}, 303, {404, 405, 504, 505})));

  // ([g, h]; k; []) <*> ([1]; 2; [3]) is ([g(1), h(1)]; k(2); []), with no call for `_after`.
  log.clear();
  const auto edge = trevolt::apply(make<Recorder>({r(1), r(2)}, r(3), {}), make<int>({1}, 2, {3}));
  EXPECT_EQ(fields(edge), fields(make<int>({101, 201}, 302, {})));
  EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}}));
}

// identity, homomorphism, interchange, composition, and the link with fmap, over the samples.
TEST(Apply, ApplicativeLaws) {
  const auto compose = [](const Affine& f) {
    return [f](const Affine& g) { return Affine{f.a * g.a, f.a * g.b + f.b}; };
  };
  for (const auto& v : values) {
    EXPECT_EQ(fields(trevolt::apply(trevolt::pure(std::identity{}), v)), fields(v));
    EXPECT_EQ(fields(trevolt::apply(trevolt::pure(timesTen), v)),
              fields(trevolt::fmap(timesTen, v)));
  }
  for (const int x : {-2, 0, 7}) {
    for (const Affine& f : {plusOne, negate, Affine{3, -4}}) {
      EXPECT_EQ(fields(trevolt::apply(trevolt::pure(f), trevolt::pure(x))),
                fields(trevolt::pure(f(x))));
    }
    for (const auto& u : functions) {
      const auto at = [x](const Affine& f) { return f(x); };
      EXPECT_EQ(fields(trevolt::apply(u, trevolt::pure(x))),
                fields(trevolt::apply(trevolt::pure(at), u)));
    }
  }
  for (const auto& u : functions) {
    for (const auto& v : functions) {
      for (const auto& w : values) {
        const auto left =
            trevolt::apply(trevolt::apply(trevolt::apply(trevolt::pure(compose), u), v), w);
        EXPECT_EQ(fields(left), fields(trevolt::apply(u, trevolt::apply(v, w))));
      }
    }
  }
}

TEST(Apply, ThrowingFunctionLeavesTheOperands) {
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    int calls = 0;
    const auto f = [&](const std::string& s) {
      if (++calls == k)
        throw std::runtime_error("boom");
      return s + s;
    };
    using Fn = std::function<std::string(const std::string&)>;
    const auto zf = make<Fn>({f, f}, f, {f});
    const auto zx = make<std::string>({"a", "b"}, "c", {"d", "e"});
    EXPECT_THROW((void)trevolt::apply(zf, zx), std::runtime_error);
    EXPECT_EQ(fields(zx), fields(make<std::string>({"a", "b"}, "c", {"d", "e"})));
    auto doomed = zx;
    calls = 0;
    EXPECT_THROW((void)trevolt::apply(zf, std::move(doomed)), std::runtime_error);
  }
}

TEST(Apply, RvalueMetByOneFunctionIsMappedInPlace) {
  auto zx = make<std::string>({"a", "b"}, "c", {"d"});
  const std::string* b = zx._before.data();
  const std::string* a = zx._after.data();
  const auto bang = [](std::string s) { return s + "!"; };
  const auto r = trevolt::apply(trevolt::pure(bang), std::move(zx));
  EXPECT_EQ(r._before.data(), b);
  EXPECT_EQ(r._after.data(), a);
  EXPECT_EQ(fields(r), fields(make<std::string>({"a!", "b!"}, "c!", {"d!"})));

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
  const auto zb = make<int>({1, 2}, 5, {7});
  EXPECT_EQ(fields(trevolt::keepRight(trapValue(2, 0), zb)),
            fields(make<int>({1, 2, 1, 2}, 5, {})));
  EXPECT_EQ(fields(trevolt::keepLeft(zb, trapValue(0, 3))), fields(make<int>({}, 5, {7, 7, 7})));
  const auto traps = trapValue(1, 2);
  EXPECT_EQ(fields(trevolt::keepRight(traps, zb)), fields(make<int>({1, 2}, 5, {7, 7})));
  EXPECT_EQ(fields(trevolt::keepLeft(zb, traps)), fields(make<int>({1, 2}, 5, {7, 7})));
}

TEST(KeepRightLeft, RvalueKeptOperandLendsItsBuffers) {
  auto zb = make<std::string>({"a", "b"}, "c", {"d"});
  const std::string* bb = zb._before.data();
  const auto r = trevolt::keepRight(make<int>({0}, 0, {0, 0, 0}), std::move(zb));
  EXPECT_EQ(r._before.data(), bb);
  EXPECT_EQ(fields(r), fields(make<std::string>({"a", "b"}, "c", {"d", "d", "d"})));

  auto za = make<std::string>({"a", "b"}, "c", {"d"});
  const std::string* ab = za._before.data();
  const auto l = trevolt::keepLeft(std::move(za), make<int>({0}, 0, {0, 0}));
  EXPECT_EQ(l._before.data(), ab);
  EXPECT_EQ(fields(l), fields(make<std::string>({"a", "b"}, "c", {"d", "d"})));
  EXPECT_EQ(l._after.capacity(), 2U);
}

// Unqualified calls on values of std types: with objects in place of functions, neither
// std::apply nor anything else found by argument-dependent lookup takes part.
namespace unqualified {
using namespace trevolt;

TEST(ApplicativeNames, WorkUnqualifiedOnStdElementTypes) {
  using Fn = std::function<std::string(const std::string&)>;
  const Trevolt<Fn> zf({}, Fn([](const std::string& s) { return s + s; }), {});
  const Trevolt<std::string> zx(List<std::string>{"a"}, "b", {});
  EXPECT_EQ(apply(zf, zx)._current, "bb");
  EXPECT_EQ(apply(pure(zf._current), zx)._before.front(), "aa");
  EXPECT_EQ(keepLeft(zx, zx)._before.front(), "a");
  EXPECT_EQ(keepRight(zx, pure(std::vector<int>{1}))._before.front(), std::vector<int>{1});
}
} // namespace unqualified

consteval bool appliesAtCompileTime() {
  const Trevolt<Affine> zf({plusOne, timesTen}, negate, {plusHundred});
  const Trevolt<int> zx({1, 2, 3}, 5, {7, 8});
  const auto r = trevolt::apply(zf, zx);
  const auto p = trevolt::pure(4);
  const auto right = trevolt::keepRight(zf, zx);
  const auto left = trevolt::keepLeft(zf, zx);
  return r._before == List<int>{2, 3, 4, 10, 20, 30} && r._current == -5 &&
         r._after == List<int>{107, 108} && p._before == List<int>{4} && p._current == 4 &&
         p._after == List<int>{4} && right._before == List<int>{1, 2, 3, 1, 2, 3} &&
         right._after == List<int>{7, 8} && left._before.size() == 6 &&
         left._before[2] == plusOne && left._before[3] == timesTen && left._current == negate &&
         left._after == List<Affine>{plusHundred, plusHundred};
}
static_assert(appliesAtCompileTime());

} // namespace
