// Field accessors: reading, replacing and changing a field through a context of the caller's.
#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"
#include "count_allocations.hpp"
#include "support/elements.hpp"
#include "support/sweep.hpp"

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
using trevolt::ListView;
using trevolt::Trevolt;
using trevolt_test::AllocationCounter;
using trevolt_test::fields;
using trevolt_test::fieldValues;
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

template <class T>
std::vector<T> vec(ListView<T> xs) {
  return std::vector<T>(xs.begin(), xs.end());
}

// A list of counted elements made in place, so that making it copies none.
List<NothrowMove> counted(std::initializer_list<int> values) {
  List<NothrowMove> out;
  out.reserve(values.size());
  for (const int v : values)
    out.emplace_back(v);
  return out;
}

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
// A side of an lvalue comes as a view, which a function of a list takes only as a copy.
template <class X>
auto owned(X&& x) {
  if constexpr (requires { x.to_list(); }) {
    return x.to_list();
  } else {
    return std::remove_cvref_t<X>(std::forward<X>(x));
  }
}
template <class Accessor, class Z, class G>
std::remove_cvref_t<Z> over(Accessor accessor, G g, Z&& z) {
  return accessor([&](auto&& x) { return Identity{g(owned(std::forward<decltype(x)>(x)))}; },
                  std::forward<Z>(z))
      .value;
}

List<int> reversed(List<int> xs) {
  std::reverse(xs.begin(), xs.end());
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

// On an lvalue a side is lent as a view where f takes one, else as a copy in a list; on an rvalue
// it is handed over as a list of its own, so a function that only takes a view (which would
// outlive the list it viewed) is refused there.
using ReadView = Const<int> (*)(ListView<int>);
using ReadList = Const<int> (*)(const List<int>&);
using TakeList = Const<int> (*)(List<int>&&);
static_assert(std::invocable<const trevolt::before_fn&, ReadView, const Trevolt<int>&>);
static_assert(std::invocable<const trevolt::before_fn&, ReadList, const Trevolt<int>&>);
static_assert(std::invocable<const trevolt::after_fn&, TakeList, const Trevolt<int>&>);
static_assert(!std::invocable<const trevolt::after_fn&, ReadView, Trevolt<int>>);
static_assert(std::invocable<const trevolt::after_fn&, ReadList, Trevolt<int>>);
static_assert(std::invocable<const trevolt::before_fn&, TakeList, Trevolt<int>>);

// Rebuilding from an lvalue copies the other two fields, so that form needs a copyable T; the
// rvalue form moves them and takes a move-only one. A read through Const rebuilds nothing, so it
// needs nothing of T either way.
using MoveOnly = std::unique_ptr<int>;
using SetMoveOnly = Identity<MoveOnly> (*)(const MoveOnly&);
using SetMoveOnlys = Identity<List<MoveOnly>> (*)(const List<MoveOnly>&);
static_assert(!std::invocable<const trevolt::current_fn&, SetMoveOnly, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<const trevolt::current_fn&, SetMoveOnly, Trevolt<MoveOnly>>);
static_assert(!std::invocable<const trevolt::before_fn&, SetMoveOnlys, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<const trevolt::before_fn&, SetMoveOnlys, Trevolt<MoveOnly>>);
static_assert(!std::invocable<const trevolt::after_fn&, SetMoveOnlys, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<const trevolt::after_fn&, SetMoveOnlys, Trevolt<MoveOnly>>);
static_assert(std::invocable<const trevolt::current_fn&, Const<int> (*)(const MoveOnly&),
                             const Trevolt<MoveOnly>&>);
static_assert(std::invocable<const trevolt::before_fn&, Const<std::size_t> (*)(ListView<MoveOnly>),
                             const Trevolt<MoveOnly>&>);
// ... but a copy of a side, for a function that does not take a view, needs a copyable T.
static_assert(
    !std::invocable<const trevolt::before_fn&, Const<std::size_t> (*)(const List<MoveOnly>&),
                    const Trevolt<MoveOnly>&>);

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

  // The README's forms: a function written for a list gets one on an lvalue.
  EXPECT_EQ(trevolt::before([](const List<int>& b) { return Const{b}; }, z).value, List<int>{1});
  EXPECT_EQ(
      shape(trevolt::after([](List<int> a) { return Identity{List<int>(a.rbegin(), a.rend())}; }, z)
                .value),
      (Shape{{1}, 2, {4, 3}}));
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
  EXPECT_FALSE(trevolt::_current(both[0]));
  EXPECT_TRUE(trevolt::_current(both[1]));
  EXPECT_TRUE(trevolt::_current(
      trevolt::current([](bool) { return std::vector<bool>{true}; }, Trevolt(flags)).front()));
  // At most one answer.
  const auto upper = [](const std::string& s) {
    return s == "b" ? std::optional<std::string>("B") : std::nullopt;
  };
  check(*trevolt::current(upper, z), {"a"}, "B", {"c", "d"});
  check(*trevolt::current(upper, Trevolt(z)), {"a"}, "B", {"c", "d"});
  const auto none =
      trevolt::before([](const auto&) { return std::optional<List<std::string>>(); }, z);
  EXPECT_FALSE(none.has_value());
  // Reading from an rvalue hands the field over: the strings move, their characters stay put.
  Trevolt<std::string> moved({"a"}, "b", {std::string(40, 'c'), std::string(40, 'd')});
  const char* firstChars = trevolt::_after(moved)[0].data();
  const List<std::string> read =
      trevolt::after([](List<std::string>&& xs) { return Const<List<std::string>>{std::move(xs)}; },
                     std::move(moved))
          .value;
  ASSERT_EQ(read.size(), 2U);
  EXPECT_EQ(read[0].data(), firstChars);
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
  // The rebuild function is kept and run after the value it came from is gone, for each field,
  // from either form.
  const auto again = [](const auto& x) {
    using X = std::remove_cvref_t<decltype(x)>;
    if constexpr (std::same_as<X, std::string>) {
      return contexts::Later<std::string>{[s = x] { return s + " again"; }};
    } else {
      List<std::string> copy(x.begin(), x.end());
      return contexts::Later<List<std::string>>{[copy] {
        List<std::string> more = copy;
        more.push_back("again");
        return more;
      }};
    }
  };
  using Made = contexts::Later<Trevolt<std::string>>;
  const auto madeFrom = [&](bool rvalue, const auto& accessor) -> Made {
    Trevolt<std::string> z({"first before"}, "focus", {"first after", "second after"});
    return rvalue ? accessor(again, std::move(z)) : accessor(again, std::as_const(z));
  };
  for (const bool rvalue : {false, true}) {
    Made current = madeFrom(rvalue, trevolt::current);
    EXPECT_EQ(fields(current.run()),
              std::tuple(std::vector<std::string>{"first before"}, std::string("focus again"),
                         std::vector<std::string>{"first after", "second after"}));
    EXPECT_EQ(trevolt::_before(current.run()).front(), "first before"); // it can run again
    Made before = madeFrom(rvalue, trevolt::before);
    EXPECT_EQ(vec(trevolt::_before(before.run())),
              (std::vector<std::string>{"first before", "again"}));
    EXPECT_EQ(trevolt::_current(before.run()), "focus");
    Made after = madeFrom(rvalue, trevolt::after);
    EXPECT_EQ(vec(trevolt::_after(after.run())),
              (std::vector<std::string>{"first after", "second after", "again"}));
    EXPECT_EQ(vec(trevolt::_before(after.run())), (std::vector<std::string>{"first before"}));
  }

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
  // A view on an lvalue is a view of z's own field.
  static_cast<void>(trevolt::after(
      [&](ListView<int> xs) {
        ++calls;
        EXPECT_EQ(&xs.front(), &trevolt::_after(z).front());
        return Const<int>{0};
      },
      z));
  EXPECT_EQ(calls, 4);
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
      // The same through an rvalue, whose rebuild fills the room the old field leaves.
      EXPECT_EQ(
          shape(trevolt::before([&](List<int>&&) { return Identity<List<int>>{n}; }, Trevolt(z))
                    .value),
          shape(set(trevolt::before, n, z)));
      EXPECT_EQ(
          shape(trevolt::after([&](List<int>&&) { return Identity<List<int>>{n}; }, Trevolt(z))
                    .value),
          shape(set(trevolt::after, n, z)));
    }
    EXPECT_EQ(view(trevolt::current, set(trevolt::current, -7, z)), -7);
    EXPECT_EQ(shape(set(trevolt::current, 1, set(trevolt::current, 2, z))),
              shape(set(trevolt::current, 1, z)));
    // The other fields are copied unchanged.
    const Trevolt<int> c = set(trevolt::current, -7, z);
    EXPECT_EQ(vec(trevolt::_before(c)), s.before);
    EXPECT_EQ(vec(trevolt::_after(c)), s.after);
  }
}

// A value whose last edit left a gap in its buffer away from the focus: the rebuild of an rvalue
// works on that buffer as it is.
TEST(Accessors, AnRvalueWithAGapInItsBuffer) {
  for (const Shape& s : shapes(5)) {
    // Made afresh each time: a copy would be compact.
    const auto gapped = [&] { return trevolt::toFirst(trevolt::insertAfter(99, make(s))); };
    Shape expected = shape(gapped());
    expected.current = -1;
    EXPECT_EQ(shape(trevolt::current([](int&&) { return Identity{-1}; }, gapped()).value),
              expected);
    expected = shape(gapped());
    expected.after = {7, 8};
    EXPECT_EQ(shape(trevolt::after(
                        [](List<int>&&) {
                          return Identity{List<int>{7, 8}};
                        },
                        gapped())
                        .value),
              expected);
    const auto gappedAtLast = [&] { return trevolt::toLast(gapped()); };
    expected = shape(gappedAtLast());
    expected.before.pop_back();
    EXPECT_EQ(shape(trevolt::before(
                        [](List<int>&& xs) {
                          xs.pop_back();
                          return Identity{std::move(xs)};
                        },
                        gappedAtLast())
                        .value),
              expected);
  }
}

// ---------------------------------------------------------------------------------------------
// What a read, a replacement and a change cost
// ---------------------------------------------------------------------------------------------

// A read through Const builds no rebuild: it copies and allocates nothing, however long the value.
TEST(Accessors, AReadThroughConstAllocatesNothing) {
  const std::size_t n = 1'000'000;
  List<int> before(n / 2, 1);
  List<int> after(n - n / 2 - 1, 3);
  const Trevolt<int> z(std::move(before), 2, std::move(after));
  long long total = 0;
  const AllocationCounter counter;
  for (int round = 0; round < 100; ++round) {
    total += trevolt::current([](const int& x) { return Const<int>{x}; }, z).value;
    total += static_cast<long long>(
        trevolt::before([](ListView<int> xs) { return Const<std::size_t>{xs.size()}; }, z).value);
    total += trevolt::after([](ListView<int> xs) { return Const{xs}; }, z).value.back();
  }
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(total, 100 * (2 + static_cast<long long>(n / 2) + 3));
  // The focused element of an rvalue goes to the reader without a copy.
  Trevolt<std::unique_ptr<int>> p({}, std::make_unique<int>(5), {});
  const AllocationCounter rvalueCounter;
  const auto taken =
      trevolt::current([](std::unique_ptr<int>&& x) { return Const{std::move(x)}; }, std::move(p))
          .value;
  EXPECT_EQ(rvalueCounter.count(), 0U);
  EXPECT_EQ(*taken, 5);
}

// A replacement on an lvalue copies the rest of the value once, into the one buffer of the result;
// the old field is not copied.
TEST(Accessors, AReplacementCopiesTheRestOnce) {
  Schedule::reset();
  {
    const Trevolt<NothrowMove> z({1, 2, 3}, 4, {5, 6});
    struct Case {
      const char* name;
      std::function<Trevolt<NothrowMove>()> replace;
      std::size_t allocations; // the new field's own list, and the one buffer of the kept rest
      int copies;              // the elements kept
      std::vector<int> expected;
      trevolt::Count position;
    };
    const Case cases[] = {
        {"current",
         [&] {
           return trevolt::current([](const auto&) { return Identity<NothrowMove>{9}; }, z).value;
         },
         1,
         5,
         {1, 2, 3, 9, 5, 6},
         3},
        {"before, as long",
         [&] {
           return trevolt::before(
                      [](const auto&) {
                        return Identity{counted({7, 8, 9})};
                      },
                      z)
               .value;
         },
         2,
         3,
         {7, 8, 9, 4, 5, 6},
         3},
        {"before, empty",
         [&] {
           return trevolt::before([](const auto&) { return Identity{counted({})}; }, z).value;
         },
         1,
         3,
         {4, 5, 6},
         0},
        {"after, as long",
         [&] {
           return trevolt::after([](const auto&) { return Identity{counted({7, 8})}; }, z).value;
         },
         2,
         4,
         {1, 2, 3, 4, 7, 8},
         3},
        {"after, longer",
         [&] {
           return trevolt::after(
                      [](const auto&) {
                        return Identity{counted({7, 8, 9, 10})};
                      },
                      z)
               .value;
         },
         3,
         4,
         {1, 2, 3, 4, 7, 8, 9, 10},
         3},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Schedule::reset();
      const AllocationCounter counter;
      const Trevolt<NothrowMove> r = c.replace();
      EXPECT_EQ(counter.count(), c.allocations);
      EXPECT_EQ(Schedule::copies, c.copies);
      std::vector<int> got;
      for (const NothrowMove& x : r)
        got.push_back(x.value);
      EXPECT_EQ(got, c.expected);
      EXPECT_EQ(trevolt::getPosition(r), c.position);
    }
  }
  Schedule::reset();
}

// Several answers rebuild from what the rebuild keeps, one new value each.
TEST(Accessors, SeveralAnswersCostOneValueEach) {
  const Trevolt<int> z = make({{1, 2}, 3, {4, 5}});
  const AllocationCounter counter;
  const auto answers = trevolt::current([](int x) { return std::vector<int>{x, x + 1, x + 2}; }, z);
  // The answers' vector twice (f's and the mapped one), the kept rest, and one per answer.
  EXPECT_EQ(counter.count(), 2U + 1U + 3U);
  ASSERT_EQ(answers.size(), 3U);
  EXPECT_EQ(shape(answers[2]), (Shape{{1, 2}, 5, {4, 5}}));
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
        [&] {
          static_cast<void>(trevolt::after(
              [](const auto&) {
                return std::vector<List<ThrowingMove>>{{9}, {}};
              },
              z));
        },
    };
    for (const auto& op : ops) {
      EXPECT_GT(trevolt_test::expectStrong(
                    Schedule::copiesAndMoves, z, [&](const auto&) { op(); }, fieldValues),
                0);
    }
  }
  Schedule::reset();
  EXPECT_EQ(Schedule::live, live);
}

// The function runs before anything but its field is taken, and when it throws without taking
// that, an rvalue is as it was: elements moved into the function's list go back (a long string
// that moved would be empty), and elements whose move may throw were copied, not moved.
template <class T, class P = std::identity>
void expectWholeWhenTheFunctionThrows(Trevolt<T> z, P project = {}) {
  const auto snapshot = fields(z, project);
  const auto failing = [](auto&& x) -> Identity<std::remove_cvref_t<decltype(x)>> {
    throw CallerError(7);
  };
  EXPECT_THROW(static_cast<void>(trevolt::before(failing, std::move(z))), CallerError);
  EXPECT_EQ(fields(z, project), snapshot);
  EXPECT_THROW(static_cast<void>(trevolt::current(failing, std::move(z))), CallerError);
  EXPECT_EQ(fields(z, project), snapshot);
  EXPECT_THROW(static_cast<void>(trevolt::after(failing, std::move(z))), CallerError);
  EXPECT_EQ(fields(z, project), snapshot);
}

TEST(Accessors, AnRvalueIsWholeWhenTheFunctionThrows) {
  const auto longString = [](char c) { return std::string(40, c); };
  expectWholeWhenTheFunctionThrows(Trevolt<std::string>(
      {longString('a'), longString('b')}, longString('c'), {longString('d'), longString('e')}));
  expectWholeWhenTheFunctionThrows(Trevolt<std::string>({}, longString('c'), {longString('d')}));
  Trevolt<ThrowingMove> z({1, 2}, 3, {4, 5});
  Schedule::reset();
  expectWholeWhenTheFunctionThrows(std::move(z), valueOf);
  EXPECT_EQ(Schedule::copies, 4); // each side copied out, the value itself moved in
  Schedule::reset();
}

TEST(Accessors, AnRvalueIsReusedNotCopied) {
  Schedule::reset();
  {
    Trevolt<NothrowMove> z({1, 2, 3}, 4, {5, 6});
    std::vector<const NothrowMove*> places;
    for (const NothrowMove& x : z)
      places.push_back(&x);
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
    // Every element is back in the place it had in the buffer it started in.
    std::vector<const NothrowMove*> now;
    for (const NothrowMove& x : *answer)
      now.push_back(&x);
    EXPECT_EQ(now, places);
    EXPECT_EQ(fields(*answer, valueOf), std::tuple(V{1, 2, 3}, 4, V{5, 6}));
  }
  // Replacing the focused element of an rvalue allocates nothing.
  Trevolt<int> ints = make({{1, 2}, 3, {4}});
  const AllocationCounter counter;
  for (int k = 0; k < 10; ++k)
    ints = trevolt::current([k](int&&) { return Identity{k}; }, std::move(ints)).value;
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(shape(ints), (Shape{{1, 2}, 9, {4}}));
  // Move-only elements work through the rvalue form.
  Trevolt<std::unique_ptr<int>> p({}, std::make_unique<int>(1), {});
  p = trevolt::current(
          [](std::unique_ptr<int>&& x) {
            *x += 1;
            return Identity{std::move(x)};
          },
          std::move(p))
          .value;
  EXPECT_EQ(*trevolt::_current(p), 2);
}

// ---------------------------------------------------------------------------------------------
// Elements that can be copied but not assigned
// ---------------------------------------------------------------------------------------------
using trevolt_test::Fixed;
static_assert(std::copy_constructible<Fixed> && !std::is_copy_assignable_v<Fixed>);

auto adder(int k) {
  return [k](int x) { return x + k; };
}
using Adder = decltype(adder(0));
static_assert(std::copy_constructible<Adder> && !std::is_copy_assignable_v<Adder>);

// Every accessor, both forms, with one answer and with several, on an element type E made from an
// int by `of` and read back by `back`.
template <class E, class Of, class Back>
void everyAccessorWith(Of of, Back back) {
  const Trevolt<E> z({of(1), of(2)}, of(3), {of(4)});
  const auto ints = [&](const Trevolt<E>& w) {
    std::vector<int> out;
    for (const E& x : w)
      out.push_back(back(x));
    return std::pair(out, trevolt::getPosition(w));
  };
  const auto one = [&](int k) { return List<E>{of(k)}; };
  for (const bool rvalue : {false, true}) {
    SCOPED_TRACE(rvalue ? "rvalue" : "lvalue");
    const auto run = [&](const auto& accessor, const auto& f) {
      return rvalue ? accessor(f, Trevolt<E>(z)) : accessor(f, z);
    };
    EXPECT_EQ(ints(run(trevolt::current, [&](const E&) { return Identity<E>{of(9)}; }).value),
              std::pair(V{1, 2, 9, 4}, trevolt::Count{2}));
    EXPECT_EQ(ints(run(trevolt::before, [&](const auto&) { return Identity{one(8)}; }).value),
              std::pair(V{8, 3, 4}, trevolt::Count{1}));
    EXPECT_EQ(ints(run(trevolt::after, [&](const auto&) { return Identity{one(7)}; }).value),
              std::pair(V{1, 2, 3, 7}, trevolt::Count{2}));
    const auto several = run(trevolt::after, [&](const auto&) {
      return std::vector<List<E>>{one(5), List<E>{}};
    });
    ASSERT_EQ(several.size(), 2U);
    EXPECT_EQ(ints(several[0]), std::pair(V{1, 2, 3, 5}, trevolt::Count{2}));
    EXPECT_EQ(ints(several[1]), std::pair(V{1, 2, 3}, trevolt::Count{2}));
    const auto maybe = run(trevolt::before, [&](const auto&) { return std::optional{one(6)}; });
    ASSERT_TRUE(maybe.has_value());
    EXPECT_EQ(ints(*maybe), std::pair(V{6, 3, 4}, trevolt::Count{1}));
    EXPECT_EQ(run(trevolt::current, [&](const E& x) { return Const<int>{back(x)}; }).value, 3);
  }
  EXPECT_EQ(ints(z), std::pair(V{1, 2, 3, 4}, trevolt::Count{2}));
}

TEST(Accessors, ElementsThatCannotBeAssigned) {
  everyAccessorWith<Fixed>([](int k) { return Fixed{k}; }, [](const Fixed& x) { return x.v; });
  everyAccessorWith<Adder>([](int k) { return adder(k); }, [](const Adder& f) { return f(0); });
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
  const Trevolt<int> prefixed =
      trevolt::before([](List<int>&& xs) { return Identity{std::move(xs)}; }, Trevolt<int>(z))
          .value;
  return trevolt::_current(replaced) == 9 && trevolt::_after(replaced) == List<int>{3, 4} &&
         trevolt::_after(changed) == List<int>{4, 3} && read == List<int>{1} &&
         trevolt::_before(prefixed) == List<int>{1} && trevolt::_after(prefixed) == List<int>{3, 4};
}
static_assert(accessesAtCompileTime());

// std::vector cannot be used in constant expressions in libstdc++'s debug mode, nor before
// libstdc++ 12 and libc++ 15.
#if defined(__cpp_lib_constexpr_vector) && !defined(_GLIBCXX_DEBUG)
constexpr bool severalAnswersAtCompileTime() {
  const Trevolt<int> z({1}, 2, {3, 4});
  const auto several = trevolt::current([](int x) { return std::vector<int>{x, x + 1}; }, z);
  return several.size() == 2 && trevolt::_current(several[1]) == 3;
}
static_assert(severalAnswersAtCompileTime());
#endif

} // namespace
