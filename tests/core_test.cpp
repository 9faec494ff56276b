// The Trevolt value: its fields, its construction, its conversion back to a list.
#include <Data/List/Trevolt/Core.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"

namespace {

using trevolt::Count;
using trevolt::List;
using trevolt::NonEmpty;
using trevolt::Trevolt;
using trevolt_test::Boom;
using trevolt_test::faultAtEachStep;
using trevolt_test::fields;
using trevolt_test::Schedule;
using trevolt_test::ThrowingMove;
using trevolt_test::valueOf;
using trevolt_test::vec;
using V = std::vector<int>;

// ---------------------------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------------------------
static_assert(std::same_as<Count, std::int64_t>);
static_assert(std::same_as<decltype(Trevolt<int>::_before), List<int>>);
static_assert(std::same_as<decltype(Trevolt<int>::_current), int>);
static_assert(std::same_as<decltype(Trevolt<int>::_after), List<int>>);
// Exactly the three fields: no tag, count or cache beside them.
struct ThreeFields {
  List<int> before;
  int current;
  List<int> after;
};
static_assert(sizeof(Trevolt<int>) == sizeof(ThreeFields));
static_assert(std::same_as<decltype(Trevolt(List{1}, 2, List<int>{})), Trevolt<int>>);
static_assert(std::same_as<decltype(Trevolt({}, std::string("x"), {})), Trevolt<std::string>>);
static_assert(std::same_as<decltype(Trevolt(List<int>{}, 1, List<int>{})), Trevolt<int>>);
static_assert(std::same_as<decltype(Trevolt({1, 2}, 3, {4})), Trevolt<int>>);
static_assert(std::same_as<decltype(NonEmpty(1)), NonEmpty<int>>);
static_assert(std::same_as<decltype(NonEmpty(1, List<int>{2})), NonEmpty<int>>);
static_assert(std::same_as<decltype(NonEmpty(std::string("a"), {})), NonEmpty<std::string>>);
static_assert(std::copyable<Trevolt<std::string>>);
static_assert(std::is_nothrow_move_constructible_v<Trevolt<std::string>>);
static_assert(std::movable<Trevolt<std::unique_ptr<int>>>);
static_assert(!std::copyable<Trevolt<std::unique_ptr<int>>>);
static_assert(std::same_as<decltype(trevolt::wrap(1)), Trevolt<int>>);
static_assert(std::same_as<decltype(trevolt::wrap(std::declval<const std::string&>())),
                           Trevolt<std::string>>);
static_assert(std::same_as<decltype(trevolt::toList(std::declval<Trevolt<int>>())), List<int>>);
static_assert(std::same_as<decltype(trevolt::_before(std::declval<const Trevolt<int>&>())),
                           const List<int>&>);
static_assert(std::same_as<decltype(trevolt::_before(std::declval<Trevolt<int>>())), List<int>>);
static_assert(
    std::same_as<decltype(trevolt::_current(std::declval<const Trevolt<int>&>())), const int&>);
static_assert(std::same_as<decltype(trevolt::_current(std::declval<Trevolt<int>>())), int>);
// A const rvalue cannot be moved from, and a reference into it would dangle: it gives a copy, and
// nothing for an element that cannot be copied.
using ConstRvalue = const Trevolt<std::string>&&;
static_assert(
    std::same_as<decltype(trevolt::_before(std::declval<ConstRvalue>())), List<std::string>>);
static_assert(std::same_as<decltype(trevolt::_current(std::declval<ConstRvalue>())), std::string>);
static_assert(
    std::same_as<decltype(trevolt::_after(std::declval<ConstRvalue>())), List<std::string>>);
static_assert(!std::invocable<trevolt::before_field_fn, const Trevolt<std::unique_ptr<int>>&&>);
static_assert(!std::invocable<trevolt::current_field_fn, const Trevolt<std::unique_ptr<int>>&&>);
static_assert(!std::invocable<trevolt::after_field_fn, const Trevolt<std::unique_ptr<int>>&&>);
static_assert(std::invocable<trevolt::current_field_fn, const Trevolt<std::unique_ptr<int>>&>);
// Not default-constructible elements: the value is still built from its fields.
struct NoDefault {
  explicit NoDefault(int) {}
};
static_assert(!std::default_initializable<Trevolt<NoDefault>>);
static_assert(
    std::constructible_from<Trevolt<NoDefault>, List<NoDefault>, NoDefault, List<NoDefault>>);

// The forms that copy elements exist only for a copyable T, so a move-only one is refused by the
// constraint; the rvalue forms move and take it.
using MoveOnly = std::unique_ptr<int>;
static_assert(std::invocable<trevolt::toList_fn, const Trevolt<std::string>&>);
static_assert(!std::invocable<trevolt::toList_fn, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<trevolt::toList_fn, Trevolt<MoveOnly>>);
static_assert(std::invocable<trevolt::fromNonEmpty_fn, const NonEmpty<std::string>&>);
static_assert(!std::invocable<trevolt::fromNonEmpty_fn, const NonEmpty<MoveOnly>&>);
static_assert(std::invocable<trevolt::fromNonEmpty_fn, NonEmpty<MoveOnly>>);
static_assert(std::invocable<trevolt::wrap_fn, const std::string&>);
static_assert(!std::invocable<trevolt::wrap_fn, const MoveOnly&>);
static_assert(std::invocable<trevolt::wrap_fn, MoveOnly>);

TEST(Record, FieldsInOrderAndTakenApart) {
  Trevolt<int> z({1, 2}, 3, {4, 5});
  auto& [before, current, after] = z;
  EXPECT_EQ(&before, &z._before);
  EXPECT_EQ(&current, &z._current);
  EXPECT_EQ(&after, &z._after);
  // Declaration order is layout order.
  EXPECT_LT(static_cast<void*>(&z._before), static_cast<void*>(&z._current));
  EXPECT_LT(static_cast<void*>(&z._current), static_cast<void*>(&z._after));
  const Trevolt<std::string> d;
  EXPECT_EQ(fields(d),
            std::tuple(std::vector<std::string>{}, std::string(), std::vector<std::string>{}));
}

TEST(Record, ConstructorStoresItsArgumentsUnchanged) {
  struct Case {
    V before;
    int current;
    V after;
  };
  const Case cases[] = {
      {{}, 1, {}},        {{1, 2}, 3, {4, 5}}, {{3, 3}, 3, {3}}, {{}, 0, {9, 8, 7}},
      {{5, 4, 3}, 2, {}}, {{2, 1}, 3, {1, 2}}, // nothing is sorted or deduplicated
  };
  for (const Case& c : cases) {
    List<int> before(c.before);
    List<int> after(c.after);
    const int* beforeData = before.data();
    const int* afterData = after.data();
    const Trevolt<int> z(std::move(before), c.current, std::move(after));
    EXPECT_EQ(fields(z), std::tuple(c.before, c.current, c.after));
    // The lists are moved in, not copied.
    EXPECT_EQ(z._before.data(), beforeData);
    EXPECT_EQ(z._after.data(), afterData);
    EXPECT_EQ(&trevolt::_before(z), &z._before);
    EXPECT_EQ(&trevolt::_current(z), &z._current);
    EXPECT_EQ(&trevolt::_after(z), &z._after);
  }
}

TEST(Record, FieldReadersOnAnRvalueMoveOut) {
  Trevolt<std::string> z({"a", "b"}, "c", {"d"});
  const std::string* beforeData = z._before.data();
  const std::string* afterData = z._after.data();
  EXPECT_EQ(trevolt::_before(std::move(z)).data(), beforeData);
  EXPECT_EQ(trevolt::_after(std::move(z)).data(), afterData);
  EXPECT_EQ(trevolt::_current(std::move(z)), "c");
}

// A function that returns a const value: what the readers give must outlive the temporary.
const Trevolt<std::string> constValue() { // NOLINT(readability-const-return-type)
  return Trevolt<std::string>({"a"}, std::string(40, 'x'), {"c", "d"});
}

TEST(Record, FieldReadersOnAConstRvalueCopy) {
  const auto& before = trevolt::_before(constValue());
  const auto& current = trevolt::_current(constValue());
  const auto& after = trevolt::_after(constValue());
  EXPECT_EQ(vec(before), std::vector<std::string>{"a"});
  EXPECT_EQ(current, std::string(40, 'x'));
  EXPECT_EQ(vec(after), (std::vector<std::string>{"c", "d"}));
}

// ---------------------------------------------------------------------------------------------
// wrap, fromNonEmpty, toList
// ---------------------------------------------------------------------------------------------
TEST(Construction, WrapAndFromNonEmpty) {
  EXPECT_EQ(fields(trevolt::wrap(7)), std::tuple(V{}, 7, V{}));
  EXPECT_EQ(vec(trevolt::toList(trevolt::wrap(7))), V{7});

  const NonEmpty<int> three(1, {2, 3});
  EXPECT_EQ(fields(trevolt::fromNonEmpty(three)), std::tuple(V{}, 1, V{2, 3}));
  EXPECT_EQ(vec(trevolt::toList(trevolt::fromNonEmpty(three))), (V{1, 2, 3}));
  EXPECT_EQ(three, NonEmpty<int>(1, {2, 3})); // left as it was
  EXPECT_EQ(fields(trevolt::fromNonEmpty(NonEmpty(5))), fields(trevolt::wrap(5)));

  NonEmpty<std::string> owned(std::string("x"), {"y", "z"});
  const std::string* restData = owned.rest.data();
  const Trevolt<std::string> z = trevolt::fromNonEmpty(std::move(owned));
  EXPECT_EQ(z._after.data(), restData);
  EXPECT_EQ(z._current, "x");

  const auto p = trevolt::wrap(std::make_unique<int>(4));
  EXPECT_EQ(*p._current, 4);
  const std::string s = "kept";
  EXPECT_EQ(trevolt::wrap(s)._current, "kept");
  EXPECT_EQ(s, "kept");
}

TEST(Construction, ToListBothForms) {
  struct Case {
    V before;
    int current;
    V after;
    V expected;
  };
  const Case cases[] = {
      {{}, 7, {}, {7}},
      {{1, 2}, 3, {4, 5}, {1, 2, 3, 4, 5}}, // _before read front to back
      {{3, 3}, 3, {3}, {3, 3, 3, 3}},
      {{}, 1, {2, 3}, {1, 2, 3}},
      {{1, 2}, 3, {}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const Trevolt<int> z(List<int>(c.before), c.current, List<int>(c.after));
    const List<int> copied = trevolt::toList(z);
    EXPECT_EQ(vec(copied), c.expected);
    EXPECT_EQ(copied.capacity(), c.expected.size()); // one allocation of the final size
    EXPECT_EQ(fields(z), std::tuple(c.before, c.current, c.after));
    Trevolt<int> m = z;
    EXPECT_EQ(vec(trevolt::toList(std::move(m))), c.expected);
  }
}

TEST(Construction, ToListOfAnRvalueGrowsBeforeInPlace) {
  List<std::string> before{"a", "b"};
  before.reserve_back(10);
  const std::string* data = before.data();
  Trevolt<std::string> z(std::move(before), "c", {"d", "e"});
  const List<std::string> all = trevolt::toList(std::move(z));
  EXPECT_EQ(all.data(), data);
  EXPECT_EQ(vec(all), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(Construction, MoveOnlyElements) {
  List<std::unique_ptr<int>> after;
  after.push_back(std::make_unique<int>(2));
  Trevolt<std::unique_ptr<int>> z({}, std::make_unique<int>(1), std::move(after));
  const List<std::unique_ptr<int>> all = trevolt::toList(std::move(z));
  ASSERT_EQ(all.size(), 2U);
  EXPECT_EQ(*all[0], 1);
  EXPECT_EQ(*all[1], 2);
}

TEST(Construction, NestedValues) {
  const Trevolt<Trevolt<int>> zz({trevolt::wrap(1)}, trevolt::wrap(2), {});
  const List<Trevolt<int>> all = trevolt::toList(zz);
  ASSERT_EQ(all.size(), 2U);
  EXPECT_EQ(all[1]._current, 2);
}

// ---------------------------------------------------------------------------------------------
// Errors from T pass out unchanged and leave a const& argument as it was
// ---------------------------------------------------------------------------------------------
TEST(Construction, AThrowingCopyPassesOutAndLeavesTheArgument) {
  Schedule::reset();
  const int live = Schedule::live;
  {
    const Trevolt<ThrowingMove> z({1, 2}, 3, {4, 5});
    const NonEmpty<ThrowingMove> xs(1, {2, 3});
    const auto snapshot = fields(z, valueOf);
    const int faults = faultAtEachStep(
        [&] {
          const List<ThrowingMove> all = trevolt::toList(z);
          Schedule::throwAt = -1;
          EXPECT_EQ(trevolt_test::values(all), (V{1, 2, 3, 4, 5}));
        },
        [&] { EXPECT_EQ(fields(z, valueOf), snapshot); });
    EXPECT_EQ(faults, 5);
    for (int k = 0; k < 3; ++k) {
      Schedule::throwAt = k;
      EXPECT_THROW(static_cast<void>(trevolt::fromNonEmpty(xs)), Boom);
      EXPECT_EQ(trevolt_test::values(xs.rest), (V{2, 3}));
    }
    Schedule::throwAt = 0;
    EXPECT_THROW(static_cast<void>(trevolt::wrap(z._current)), Boom);
  }
  Schedule::reset();
  EXPECT_EQ(Schedule::live, live);
}

// ---------------------------------------------------------------------------------------------
// Compile time
// ---------------------------------------------------------------------------------------------
constexpr bool buildsAtCompileTime() {
  const Trevolt<int> z({1, 2}, 3, {4, 5});
  const List<int> all = trevolt::toList(z);
  const Trevolt<int> w = trevolt::fromNonEmpty(NonEmpty<int>(9, {8}));
  auto [b, c, a] = trevolt::wrap(7);
  return all == List<int>{1, 2, 3, 4, 5} && trevolt::toList(Trevolt<int>(z)) == all &&
         trevolt::_current(w) == 9 && trevolt::_after(w) == List<int>{8} && b.empty() && c == 7 &&
         a.empty();
}
static_assert(buildsAtCompileTime());

} // namespace
