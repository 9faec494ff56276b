// Field accessors: reading, replacing and changing a field through a context of the caller's.
#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Navigation.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"

namespace contexts {

// A context found through argument-dependent lookup: it keeps the work for later. A rebuild
// function that held references into the accessed value would dangle here.
template <class A>
struct Later {
  std::function<A()> run;
};

template <class G, class A>
auto fmap(G g, const Later<A>& c) {
  using B = std::remove_cvref_t<std::invoke_result_t<G&, A>>;
  return Later<B>{[g = std::move(g), run = c.run]() mutable { return g(run()); }};
}

// A context supplied through the trait: two answers, both mapped.
template <class A>
struct Twice {
  A first, second;
};

} // namespace contexts

template <class A>
struct trevolt::FunctorTraits<contexts::Twice<A>> {
  template <class G, class C>
  static auto fmap(G&& g, C&& c) {
    using B = std::remove_cvref_t<std::invoke_result_t<G&, const A&>>;
    return contexts::Twice<B>{g(c.first), g(c.second)};
  }
};

namespace {

using trevolt::Const;
using trevolt::Identity;
using trevolt::List;
using trevolt::Trevolt;
using trevolt_test::faultAtEachStep;
using trevolt_test::fields;
using trevolt_test::make;
using trevolt_test::NothrowMove;
using trevolt_test::Schedule;
using trevolt_test::shape;
using trevolt_test::Shape;
using trevolt_test::shapes;
using trevolt_test::ThrowingMove;
using trevolt_test::valueOf;
using trevolt_test::vec;
using V = std::vector<int>;

// The three ways the library's own contexts are used.
template <class Accessor, class Z>
auto view(Accessor accessor, const Z& z) {
  return accessor([](const auto& x) { return Const<std::remove_cvref_t<decltype(x)>>{x}; }, z)
      .value;
}
template <class Accessor, class Z, class X>
Z set(Accessor accessor, const X& x, const Z& z) {
  return accessor([&](const auto&) { return Identity<X>{x}; }, z).value;
}
template <class Accessor, class Z, class G>
std::remove_cvref_t<Z> over(Accessor accessor, G g, Z&& z) {
  return accessor([&](auto&& x) { return Identity{g(std::forward<decltype(x)>(x))}; },
                  std::forward<Z>(z))
      .value;
}

List<int> reversed(List<int> xs) {
  std::ranges::reverse(xs);
  return xs;
}

// A result that is not a context is refused by the constraint, not deep inside.
struct NotAContext {};
static_assert(!std::invocable<const trevolt::before_fn&, NotAContext (*)(const List<int>&),
                              const Trevolt<int>&>);
static_assert(!std::invocable<const trevolt::current_fn&, int (*)(int), Trevolt<int>>);
static_assert(std::invocable<const trevolt::current_fn&, Identity<int> (*)(int), Trevolt<int>>);
static_assert(std::same_as<decltype(trevolt::current(std::declval<Identity<int> (*)(int)>(),
                                                     std::declval<const Trevolt<int>&>())),
                           Identity<Trevolt<int>>>);

// Rebuilding from an lvalue copies the other two fields, so that form needs a copyable T; the
// rvalue form moves them and takes a move-only one.
using MoveOnly = std::unique_ptr<int>;
using SetMoveOnly = Identity<MoveOnly> (*)(const MoveOnly&);
using SetMoveOnlys = Identity<List<MoveOnly>> (*)(const List<MoveOnly>&);
static_assert(!std::invocable<const trevolt::current_fn&, SetMoveOnly, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<const trevolt::current_fn&, SetMoveOnly, Trevolt<MoveOnly>>);
static_assert(!std::invocable<const trevolt::before_fn&, SetMoveOnlys, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<const trevolt::before_fn&, SetMoveOnlys, Trevolt<MoveOnly>>);
static_assert(!std::invocable<const trevolt::after_fn&, SetMoveOnlys, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<const trevolt::after_fn&, SetMoveOnlys, Trevolt<MoveOnly>>);

// The contexts compare at compile time where their contents do, and hold contents that do not.
static_assert(Identity<int>{1} == Identity<int>{1});
static_assert(Const<int>{1} != Const<int>{2});
static_assert(std::equality_comparable<Identity<std::unique_ptr<int>>>);
static_assert(std::equality_comparable<Const<std::string, int>>);
static_assert(sizeof(Identity<std::unique_ptr<int>>) == sizeof(std::unique_ptr<int>));

// A context maps with a function exactly when the function takes its contents, so a mismatch is
// a false `Mappable` and a refused accessor call, not an error inside the mapping.
struct NotCallable {};
using Increment = int (*)(int);
using TakesRvalue = std::size_t (*)(std::string&&);
static_assert(trevolt::Mappable<Identity<int>, Increment>);
static_assert(!trevolt::Mappable<Identity<int>, NotCallable>);
static_assert(trevolt::Mappable<std::vector<int>, Increment>);
static_assert(!trevolt::Mappable<std::vector<int>, NotCallable>);
static_assert(trevolt::Mappable<std::optional<int>, Increment>);
static_assert(!trevolt::Mappable<std::optional<int>, NotCallable>);
static_assert(trevolt::Mappable<Const<int>, NotCallable>); // never called
static_assert(!trevolt::Mappable<Const<int, int>, NotCallable>);
// Only a non-const rvalue gives its contents up; a const one lends them like an lvalue.
static_assert(trevolt::Mappable<std::vector<std::string>, TakesRvalue>);
static_assert(!trevolt::Mappable<const std::vector<std::string>, TakesRvalue>);
static_assert(!trevolt::Mappable<std::vector<std::string>&, TakesRvalue>);
static_assert(trevolt::Mappable<Identity<std::string>, TakesRvalue>);
static_assert(!trevolt::Mappable<const Identity<std::string>, TakesRvalue>);

template <class Answer>
using AnswerOf = Answer (*)(const int&);
static_assert(
    std::invocable<const trevolt::current_fn&, AnswerOf<std::vector<int>>, const Trevolt<int>&>);
static_assert(!std::invocable<const trevolt::current_fn&, AnswerOf<std::vector<std::string>>,
                              const Trevolt<int>&>);
static_assert(
    !std::invocable<const trevolt::current_fn&, AnswerOf<std::vector<std::string>>, Trevolt<int>>);
static_assert(
    !std::invocable<const trevolt::current_fn&, AnswerOf<Identity<std::string>>, Trevolt<int>>);
static_assert(!std::invocable<const trevolt::current_fn&, AnswerOf<std::optional<std::string>>,
                              const Trevolt<int>&>);
// Several answers each rebuild from a copy of the other fields, which a move-only T cannot give.
static_assert(!std::invocable<const trevolt::current_fn&, std::vector<MoveOnly> (*)(MoveOnly&&),
                              Trevolt<MoveOnly>>);

TEST(Contexts, AConstRvalueLendsItsContents) {
  const auto bang = [](const std::string& s) { return s + "!"; };
  const std::vector<std::string> many{"a", "b"};
  EXPECT_EQ(trevolt::fmap(bang, std::move(many)), (std::vector<std::string>{"a!", "b!"}));
  EXPECT_EQ(many, (std::vector<std::string>{"a", "b"}));
  const std::optional<std::string> one("c");
  EXPECT_EQ(trevolt::fmap(bang, std::move(one)), std::optional<std::string>("c!"));
  EXPECT_EQ(one, std::optional<std::string>("c"));
  const Identity<std::string> same{"d"};
  EXPECT_EQ(trevolt::fmap(bang, std::move(same)).value, "d!");
  EXPECT_EQ(same.value, "d");
}

TEST(Accessors, DocumentedCases) {
  const Trevolt<int> z = make({{1}, 2, {3, 4}});
  EXPECT_EQ(shape(set(trevolt::current, 9, z)), (Shape{{1}, 9, {3, 4}}));
  const Trevolt<int> noAfter = set(trevolt::after, List<int>{}, z);
  EXPECT_EQ(shape(noAfter), (Shape{{1}, 2, {}}));
  EXPECT_TRUE(trevolt::inTheEnd(noAfter));
  const Trevolt<int> longBefore = set(trevolt::before, List<int>{7, 8, 9}, trevolt::wrap(1));
  EXPECT_EQ(shape(longBefore), (Shape{{7, 8, 9}, 1, {}}));
  EXPECT_EQ(trevolt::getPosition(longBefore), 3);
  EXPECT_EQ(shape(over(trevolt::after, reversed, z)), (Shape{{1}, 2, {4, 3}}));
  EXPECT_EQ(view(trevolt::before, z), List<int>{1});
  EXPECT_EQ(view(trevolt::current, z), 2);
  EXPECT_EQ(view(trevolt::after, z), (List<int>{3, 4}));

  const auto answers = trevolt::current([](int) { return V{7, 8}; }, make({{1}, 2, {3}}));
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(shape(answers[0]), (Shape{{1}, 7, {3}}));
  EXPECT_EQ(shape(answers[1]), (Shape{{1}, 8, {3}}));
  EXPECT_EQ(shape(z), (Shape{{1}, 2, {3, 4}}));
}

TEST(Accessors, EveryContextBothForms) {
  const Trevolt<std::string> z({"a"}, "b", {"c", "d"});
  const auto check = [&](const Trevolt<std::string>& got, std::vector<std::string> before,
                         std::string current, std::vector<std::string> after) {
    EXPECT_EQ(fields(got), std::tuple(before, current, after));
  };
  const auto twoAnswers = [](const List<std::string>& xs) {
    return std::vector<List<std::string>>{xs, List<std::string>{}};
  };
  // Several answers, in order, from both forms.
  for (const auto& got : {trevolt::after(twoAnswers, z), trevolt::after(twoAnswers, Trevolt(z))}) {
    ASSERT_EQ(got.size(), 2U);
    check(got[0], {"a"}, "b", {"c", "d"});
    check(got[1], {"a"}, "b", {});
  }
  // Several answers of a proxy-handing vector.
  const Trevolt<bool> flags({true}, false, {});
  const auto both = trevolt::current([](bool b) { return std::vector<bool>{b, !b}; }, flags);
  ASSERT_EQ(both.size(), 2U);
  EXPECT_FALSE(both[0]._current);
  EXPECT_TRUE(both[1]._current);
  EXPECT_TRUE(trevolt::current([](bool) { return std::vector<bool>{true}; }, Trevolt(flags))
                  .front()
                  ._current);
  // At most one answer.
  const auto upper = [](const std::string& s) {
    return s == "b" ? std::optional<std::string>("B") : std::nullopt;
  };
  check(*trevolt::current(upper, z), {"a"}, "B", {"c", "d"});
  check(*trevolt::current(upper, Trevolt(z)), {"a"}, "B", {"c", "d"});
  const auto none =
      trevolt::before([](const auto&) { return std::optional<List<std::string>>(); }, z);
  EXPECT_FALSE(none.has_value());
  // Reading from an rvalue hands the field over.
  const std::string* afterData = z._after.data();
  Trevolt<std::string> moved = z;
  afterData = moved._after.data();
  const List<std::string> read =
      trevolt::after([](List<std::string>&& xs) { return Const<List<std::string>>{std::move(xs)}; },
                     std::move(moved))
          .value;
  EXPECT_EQ(read.data(), afterData);
  // Changing through an rvalue.
  check(over(
            trevolt::current, [](std::string s) { return s + s; }, Trevolt(z)),
        {"a"}, "bb", {"c", "d"});
  check(over(
            trevolt::before, [](List<std::string> xs) { return List<std::string>(xs.size(), "x"); },
            Trevolt(z)),
        {"x"}, "b", {"c", "d"});
  check(z, {"a"}, "b", {"c", "d"});
}

TEST(Accessors, ContextsOfTheCaller) {
  // The rebuild function is kept and run after the value it came from is gone.
  contexts::Later<Trevolt<std::string>> later = [] {
    const Trevolt<std::string> z({"first before"}, "focus", {"first after", "second after"});
    return trevolt::current(
        [](const std::string& s) {
          return contexts::Later<std::string>{[s] { return s + " again"; }};
        },
        z);
  }();
  const Trevolt<std::string> ran = later.run();
  EXPECT_EQ(ran._current, "focus again");
  EXPECT_EQ(vec(ran._after), (std::vector<std::string>{"first after", "second after"}));
  EXPECT_EQ(later.run()._before.front(), "first before"); // it can run again

  const auto twice = trevolt::before(
      [](const List<int>& xs) {
        return contexts::Twice<List<int>>{xs, {}};
      },
      make({{1, 2}, 3, {}}));
  EXPECT_EQ(shape(twice.first), (Shape{{1, 2}, 3, {}}));
  EXPECT_EQ(shape(twice.second), (Shape{{}, 3, {}}));
}

TEST(Accessors, TheFunctionIsCalledOnceWithTheField) {
  const Trevolt<int> z = make({{1, 2}, 3, {4}});
  int calls = 0;
  V seen;
  const auto recordList = [&](const List<int>& xs) {
    ++calls;
    seen.assign(xs.begin(), xs.end());
    return std::vector<List<int>>{xs, xs, xs};
  };
  static_cast<void>(trevolt::before(recordList, z));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, (V{1, 2}));
  static_cast<void>(trevolt::after(recordList, Trevolt<int>(z)));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen, V{4});
  int value = 0;
  static_cast<void>(trevolt::current(
      [&](int x) {
        ++calls;
        value = x;
        return Const<int>{x};
      },
      z));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(value, 3);
}

TEST(Accessors, LensLaws) {
  const List<int> newLists[] = {{}, {0}, {-1, -2, -3}};
  for (const Shape& s : shapes(4)) {
    const Trevolt<int> z = make(s);
    // Setting what was read changes nothing.
    EXPECT_EQ(shape(set(trevolt::before, view(trevolt::before, z), z)), s);
    EXPECT_EQ(shape(set(trevolt::current, view(trevolt::current, z), z)), s);
    EXPECT_EQ(shape(set(trevolt::after, view(trevolt::after, z), z)), s);
    for (const List<int>& n : newLists) {
      // Reading what was set gives it back; setting twice is setting the second value.
      EXPECT_EQ(view(trevolt::before, set(trevolt::before, n, z)), n);
      EXPECT_EQ(view(trevolt::after, set(trevolt::after, n, z)), n);
      EXPECT_EQ(shape(set(trevolt::before, n, set(trevolt::before, List<int>{5}, z))),
                shape(set(trevolt::before, n, z)));
      EXPECT_EQ(shape(set(trevolt::after, n, set(trevolt::after, List<int>{5}, z))),
                shape(set(trevolt::after, n, z)));
    }
    EXPECT_EQ(view(trevolt::current, set(trevolt::current, -7, z)), -7);
    EXPECT_EQ(shape(set(trevolt::current, 1, set(trevolt::current, 2, z))),
              shape(set(trevolt::current, 1, z)));
    // The other fields are copied unchanged.
    const Trevolt<int> c = set(trevolt::current, -7, z);
    EXPECT_EQ(vec(c._before), s.before);
    EXPECT_EQ(vec(c._after), s.after);
  }
}

// ---------------------------------------------------------------------------------------------
// Errors pass out unchanged; a const& value stays as it was; an rvalue is not copied
// ---------------------------------------------------------------------------------------------
struct CallerError : std::runtime_error {
  explicit CallerError(int t) : std::runtime_error("caller"), tag(t) {}
  int tag;
};

TEST(Accessors, ErrorsPassOutUnchanged) {
  Schedule::reset();
  const int live = Schedule::live;
  {
    const Trevolt<ThrowingMove> z({1, 2}, 3, {4});
    const auto snapshot = fields(z, valueOf);
    const auto failing = [](const auto&) -> Identity<ThrowingMove> { throw CallerError(42); };
    const auto failingList = [](const auto&) -> Identity<List<ThrowingMove>> {
      throw CallerError(43);
    };
    try {
      static_cast<void>(trevolt::current(failing, z));
      ADD_FAILURE() << "no exception";
    } catch (const CallerError& e) {
      EXPECT_EQ(e.tag, 42);
    }
    EXPECT_THROW(static_cast<void>(trevolt::before(failingList, z)), CallerError);
    EXPECT_THROW(static_cast<void>(trevolt::after(failingList, z)), CallerError);
    EXPECT_EQ(fields(z, valueOf), snapshot);

    // A copy of T that throws while the kept fields are copied into the rebuild function, or
    // while the new value is built.
    const auto replaceBefore = [](const auto&) { return Identity<List<ThrowingMove>>{{9}}; };
    const auto replaceCurrent = [](const auto&) { return Identity<ThrowingMove>{9}; };
    const std::function<void()> ops[] = {
        [&] { static_cast<void>(trevolt::before(replaceBefore, z)); },
        [&] { static_cast<void>(trevolt::current(replaceCurrent, z)); },
        [&] { static_cast<void>(trevolt::after(replaceBefore, z)); },
    };
    for (const auto& op : ops) {
      const int faults = faultAtEachStep(op, [&] { EXPECT_EQ(fields(z, valueOf), snapshot); });
      EXPECT_GT(faults, 0);
    }
  }
  Schedule::reset();
  EXPECT_EQ(Schedule::live, live);
}

TEST(Accessors, AnRvalueIsReusedNotCopied) {
  Schedule::reset();
  {
    Trevolt<NothrowMove> z({1, 2, 3}, 4, {5, 6});
    const NothrowMove* beforeData = z._before.data();
    const NothrowMove* afterData = z._after.data();
    Schedule::reset();
    z = trevolt::current([](NothrowMove&& x) { return Identity<NothrowMove>{std::move(x)}; },
                         std::move(z))
            .value;
    z = trevolt::after([](List<NothrowMove>&& xs) { return Identity{std::move(xs)}; }, std::move(z))
            .value;
    z = trevolt::before([](List<NothrowMove>&& xs) { return Identity{std::move(xs)}; },
                        std::move(z))
            .value;
    const auto answer = trevolt::before(
        [](List<NothrowMove>&& xs) { return std::optional{std::move(xs)}; }, std::move(z));
    EXPECT_EQ(Schedule::copies, 0);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->_before.data(), beforeData);
    EXPECT_EQ(answer->_after.data(), afterData);
    EXPECT_EQ(fields(*answer, valueOf), std::tuple(V{1, 2, 3}, 4, V{5, 6}));
  }
  // Move-only elements work through the rvalue form.
  Trevolt<std::unique_ptr<int>> p({}, std::make_unique<int>(1), {});
  p = trevolt::current(
          [](std::unique_ptr<int>&& x) {
            *x += 1;
            return Identity{std::move(x)};
          },
          std::move(p))
          .value;
  EXPECT_EQ(*p._current, 2);
}

// ---------------------------------------------------------------------------------------------
// Compile time
// ---------------------------------------------------------------------------------------------
constexpr bool accessesAtCompileTime() {
  const Trevolt<int> z({1}, 2, {3, 4});
  const Trevolt<int> replaced = trevolt::current([](int) { return Identity<int>{9}; }, z).value;
  const Trevolt<int> changed =
      trevolt::after(
          [](const List<int>& xs) { return Identity{List<int>(xs.rbegin(), xs.rend())}; },
          Trevolt<int>(z))
          .value;
  const List<int> read =
      trevolt::before([](const List<int>& xs) { return Const<List<int>>{xs}; }, z).value;
  return replaced._current == 9 && replaced._after == List<int>{3, 4} &&
         changed._after == List<int>{4, 3} && read == List<int>{1};
}
static_assert(accessesAtCompileTime());

// libstdc++'s debug-mode std::vector cannot be used in constant expressions.
#ifndef _GLIBCXX_DEBUG
constexpr bool severalAnswersAtCompileTime() {
  const Trevolt<int> z({1}, 2, {3, 4});
  const auto several = trevolt::current([](int x) { return std::vector<int>{x, x + 1}; }, z);
  return several.size() == 2 && several[1]._current == 3;
}
static_assert(severalAnswersAtCompileTime());
#endif

} // namespace
