// The Trevolt value: its construction, its fields and their readers, its conversion back to a list.
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core_support.hpp"
#include "count_allocations.hpp"
#include "support/elements.hpp"
#include "support/sweep.hpp"

namespace {

using trevolt::Count;
using trevolt::List;
using trevolt::ListView;
using trevolt::NonEmpty;
using trevolt::Trevolt;
using trevolt_test::AllocationCounter;
using trevolt_test::Boom;
using trevolt_test::fields;
using trevolt_test::fieldValues;
using trevolt_test::NothrowMove;
using trevolt_test::Schedule;
using trevolt_test::ThrowingMove;
using trevolt_test::valueOf;
using trevolt_test::vec;
using V = std::vector<int>;

// Copyable but not assignable: the value relocates its elements and never assigns one.
using trevolt_test::Fixed;
static_assert(std::copy_constructible<Fixed> && !std::is_copy_assignable_v<Fixed>);

// A long string: a copy of it allocates, and its move keeps its characters where they are.
std::string longText(char c) {
  return std::string(40, c);
}

// ---------------------------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------------------------
static_assert(std::same_as<Count, std::int64_t>);
// The fields are read through the readers only: no data member of that name is left to reach.
template <class Z>
concept hasFieldMembers = requires(const Z& z) { z._before; } || requires(const Z& z) {
  z._current;
} || requires(const Z& z) { z._after; };
static_assert(!hasFieldMembers<Trevolt<int>>);
static_assert(std::same_as<decltype(Trevolt(List{1}, 2, List<int>{})), Trevolt<int>>);
static_assert(std::same_as<decltype(Trevolt({}, std::string("x"), {})), Trevolt<std::string>>);
static_assert(std::same_as<decltype(Trevolt(List<int>{}, 1, List<int>{})), Trevolt<int>>);
static_assert(std::same_as<decltype(Trevolt({1, 2}, 3, {4})), Trevolt<int>>);
static_assert(std::same_as<decltype(NonEmpty(1)), NonEmpty<int>>);
static_assert(std::same_as<decltype(NonEmpty(1, List<int>{2})), NonEmpty<int>>);
static_assert(std::same_as<decltype(NonEmpty(std::string("a"), {})), NonEmpty<std::string>>);
static_assert(std::copyable<Trevolt<std::string>>);
static_assert(std::is_nothrow_move_constructible_v<Trevolt<std::string>>);
static_assert(std::is_nothrow_move_assignable_v<Trevolt<std::string>>);
static_assert(std::movable<Trevolt<std::unique_ptr<int>>>);
static_assert(!std::copyable<Trevolt<std::unique_ptr<int>>>);
// An element that cannot be assigned still makes a value that can.
inline constexpr auto capturing = [k = 1](int x) { return x + k; };
using Capturing = std::remove_cvref_t<decltype(capturing)>;
static_assert(!std::is_copy_assignable_v<Capturing>);
static_assert(std::copyable<Trevolt<Fixed>> && std::copyable<Trevolt<Capturing>>);
static_assert(std::same_as<decltype(trevolt::wrap(1)), Trevolt<int>>);
static_assert(std::same_as<decltype(trevolt::wrap(std::declval<const std::string&>())),
                           Trevolt<std::string>>);
static_assert(std::same_as<decltype(trevolt::toList(std::declval<Trevolt<int>>())), List<int>>);
// On an lvalue the readers view the value; on an rvalue they give what they read away.
static_assert(
    std::same_as<decltype(trevolt::_before(std::declval<const Trevolt<int>&>())), ListView<int>>);
static_assert(
    std::same_as<decltype(trevolt::_after(std::declval<Trevolt<int>&>())), ListView<int>>);
static_assert(std::same_as<decltype(trevolt::_before(std::declval<Trevolt<int>>())), List<int>>);
static_assert(std::same_as<decltype(trevolt::_after(std::declval<Trevolt<int>>())), List<int>>);
static_assert(
    std::same_as<decltype(trevolt::_current(std::declval<const Trevolt<int>&>())), const int&>);
static_assert(std::same_as<decltype(trevolt::_current(std::declval<Trevolt<int>>())), int>);
static_assert(noexcept(trevolt::_before(std::declval<const Trevolt<std::string>&>())));
static_assert(noexcept(trevolt::_current(std::declval<const Trevolt<std::string>&>())));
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
static_assert(std::invocable<trevolt::before_field_fn, Trevolt<std::unique_ptr<int>>>);
// The tuple protocol: owned fields by value, views through a const reference.
static_assert(std::tuple_size_v<Trevolt<int>> == 3 && std::tuple_size_v<const Trevolt<int>> == 3);
static_assert(std::same_as<std::tuple_element_t<0, Trevolt<int>>, List<int>>);
static_assert(std::same_as<std::tuple_element_t<1, Trevolt<int>>, int>);
static_assert(std::same_as<std::tuple_element_t<2, Trevolt<int>>, List<int>>);
static_assert(std::same_as<std::tuple_element_t<0, const Trevolt<int>>, ListView<int>>);
static_assert(std::same_as<std::tuple_element_t<2, const Trevolt<int>>, ListView<int>>);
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

// Values whose buffer has the gap of an edit in the middle, in several places, beside plain ones:
// whatever the readers do must not depend on where the gap is.
struct Built {
  const char* how;
  Trevolt<int> z;
  V sequence;
  std::size_t position;
};
std::vector<Built> builtValues() {
  std::vector<Built> out;
  out.push_back({"plain", Trevolt<int>({1, 2, 3}, 4, {5, 6}), {1, 2, 3, 4, 5, 6}, 3});
  out.push_back({"one element", trevolt::wrap(7), {7}, 0});
  // An edit in the middle leaves the gap at the focus...
  Trevolt<int> edited = trevolt::insertBefore(9, Trevolt<int>({1, 2, 3}, 4, {5, 6}));
  out.push_back({"gap at the focus", edited, {1, 2, 3, 9, 4, 5, 6}, 3});
  // ...and a move of the focus leaves it where the edit was, on either side of the new focus.
  out.push_back({"gap after the focus", *trevolt::moveTo(1, edited), {1, 2, 3, 9, 4, 5, 6}, 1});
  out.push_back({"gap before the focus", trevolt::toLast(edited), {1, 2, 3, 9, 4, 5, 6}, 6});
  Trevolt<int> erased = *trevolt::eraseCurrent(Trevolt<int>({1, 2, 3}, 4, {5, 6}));
  out.push_back({"erased, then moved", trevolt::toFirst(std::move(erased)), {1, 2, 3, 5, 6}, 0});
  return out;
}

TEST(Record, ReadersGiveTheFieldsInOrder) {
  for (const Built& b : builtValues()) {
    SCOPED_TRACE(b.how);
    const Trevolt<int>& z = b.z;
    const auto split = b.sequence.begin() + static_cast<std::ptrdiff_t>(b.position);
    EXPECT_EQ(vec(trevolt::_before(z).to_list()), V(b.sequence.begin(), split));
    EXPECT_EQ(trevolt::_current(z), *split);
    EXPECT_EQ(vec(trevolt::_after(z).to_list()), V(split + 1, b.sequence.end()));
    EXPECT_EQ(z.size(), b.sequence.size());
    EXPECT_EQ(V(z.begin(), z.end()), b.sequence);
    // The readers refer into the value: the focus is the element at its index in the sequence.
    EXPECT_EQ(&trevolt::_current(z), &z.begin()[static_cast<std::ptrdiff_t>(b.position)]);
    if (b.position > 0) {
      EXPECT_EQ(&trevolt::_before(z).front(), &*z.begin());
      EXPECT_EQ(&trevolt::_before(z).back(),
                &z.begin()[static_cast<std::ptrdiff_t>(b.position) - 1]);
    }
    if (b.position + 1 < b.sequence.size()) {
      EXPECT_EQ(&trevolt::_after(z).back(), &*(z.end() - 1));
    }
  }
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
    const Trevolt<int> z(List<int>(c.before), c.current, List<int>(c.after));
    EXPECT_EQ(fields(z), std::tuple(c.before, c.current, c.after));
    EXPECT_EQ(trevolt::_before(z), List<int>(c.before));
    EXPECT_EQ(trevolt::_after(z), List<int>(c.after));
  }
}

TEST(Record, ConstructorKeepsBeforesBufferWhenItHasRoomForTheRest) {
  Schedule::reset();
  {
    List<NothrowMove> before{1, 2};
    before.reserve_back(4); // room for the focus and the three elements after it
    const NothrowMove* data = before.data();
    List<NothrowMove> after{4, 5, 6};
    Schedule::reset();
    const AllocationCounter counter;
    const Trevolt<NothrowMove> z(std::move(before), 3, std::move(after));
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(Schedule::copies, 0);
    EXPECT_EQ(fields(z, valueOf), std::tuple(V{1, 2}, 3, V{4, 5, 6}));
    // The sequence is in before's buffer, where before's elements were.
    EXPECT_EQ(&*z.begin(), data);
    EXPECT_EQ(&trevolt::_current(z), data + 2);
  }
  {
    // No room behind before: everything moves, once, into one new buffer.
    List<NothrowMove> before{1, 2};
    List<NothrowMove> after{4, 5, 6};
    Schedule::reset();
    const AllocationCounter counter;
    const Trevolt<NothrowMove> z(std::move(before), 3, std::move(after));
    EXPECT_EQ(counter.count(), 1U);
    EXPECT_EQ(Schedule::copies, 0);
    EXPECT_EQ(fields(z, valueOf), std::tuple(V{1, 2}, 3, V{4, 5, 6}));
  }
  {
    // Room in front of after instead: the sequence is right, and it costs at most the one buffer.
    List<NothrowMove> before{1, 2};
    List<NothrowMove> after{4, 5, 6};
    after.reserve_front(3);
    Schedule::reset();
    const AllocationCounter counter;
    const Trevolt<NothrowMove> z(std::move(before), 3, std::move(after));
    EXPECT_LE(counter.count(), 1U);
    EXPECT_EQ(Schedule::copies, 0);
    EXPECT_EQ(fields(z, valueOf), std::tuple(V{1, 2}, 3, V{4, 5, 6}));
  }
  {
    // An empty list with room, on either side.
    List<NothrowMove> empty;
    empty.reserve_front(4);
    const Trevolt<NothrowMove> z({1, 2}, 3, std::move(empty));
    EXPECT_EQ(fields(z, valueOf), std::tuple(V{1, 2}, 3, V{}));
    List<NothrowMove> roomy;
    roomy.reserve_back(4);
    const Trevolt<NothrowMove> w(std::move(roomy), 3, {4, 5});
    EXPECT_EQ(fields(w, valueOf), std::tuple(V{}, 3, V{4, 5}));
  }
  Schedule::reset();
}

TEST(Record, ACopyHoldsExactlyItsElements) {
  for (const Built& b : builtValues()) {
    SCOPED_TRACE(b.how);
    const AllocationCounter counter;
    trevolt_test::largestAllocation = 0;
    const Trevolt<int> copy = b.z;
    EXPECT_EQ(counter.count(), 1U);
    EXPECT_EQ(trevolt_test::largestAllocation, b.sequence.size() * sizeof(int));
    EXPECT_EQ(V(copy.begin(), copy.end()), b.sequence);
    EXPECT_EQ(trevolt::_current(copy), trevolt::_current(b.z));
  }
}

TEST(Record, ReadersOnAnRvalueTakeTheBufferOver) {
  // Every side of every kind of buffer, taken from an rvalue, against the lvalue's view.
  for (const Built& b : builtValues()) {
    SCOPED_TRACE(b.how);
    Trevolt<int> forBefore = b.z;
    Trevolt<int> forAfter = b.z;
    Trevolt<int> forCurrent = b.z;
    const AllocationCounter counter;
    const List<int> before = trevolt::_before(std::move(forBefore));
    const List<int> after = trevolt::_after(std::move(forAfter));
    const int current = trevolt::_current(std::move(forCurrent));
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(trevolt::_before(b.z), before);
    EXPECT_EQ(trevolt::_after(b.z), after);
    EXPECT_EQ(trevolt::_current(b.z), current);
  }
  // Heap strings: the elements taken are moved, never copied.
  const auto make = [] {
    return Trevolt<std::string>({longText('a'), longText('b')}, longText('c'), {longText('d')});
  };
  Trevolt<std::string> z = make();
  const char* text = trevolt::_before(z).front().data();
  AllocationCounter counter;
  const List<std::string> before = trevolt::_before(std::move(z));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(vec(before), (std::vector<std::string>{longText('a'), longText('b')}));
  EXPECT_EQ(before.front().data(), text);

  z = make();
  text = trevolt::_after(z).front().data();
  counter = AllocationCounter();
  const List<std::string> after = trevolt::_after(std::move(z));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(vec(after), std::vector<std::string>{longText('d')});
  EXPECT_EQ(after.front().data(), text);

  z = make();
  text = trevolt::_current(z).data();
  counter = AllocationCounter();
  const std::string current = trevolt::_current(std::move(z));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(current.data(), text);
}

// A function that returns a const value: what the readers give must outlive the temporary.
const Trevolt<std::string> constValue() { // NOLINT(readability-const-return-type)
  return Trevolt<std::string>({"a"}, std::string(40, 'x'), {"c", "d"});
}

TEST(Record, ReadersOnAConstRvalueCopy) {
  const auto& before = trevolt::_before(constValue());
  const auto& current = trevolt::_current(constValue());
  const auto& after = trevolt::_after(constValue());
  EXPECT_EQ(vec(before), std::vector<std::string>{"a"});
  EXPECT_EQ(current, std::string(40, 'x'));
  EXPECT_EQ(vec(after), (std::vector<std::string>{"c", "d"}));
}

// ---------------------------------------------------------------------------------------------
// Structured bindings
// ---------------------------------------------------------------------------------------------
TEST(Record, StructuredBindingsByValueOwnTheFields) {
  for (const Built& b : builtValues()) {
    SCOPED_TRACE(b.how);
    const auto split = b.sequence.begin() + static_cast<std::ptrdiff_t>(b.position);
    auto [before, current, after] = b.z; // a copy taken apart
    static_assert(std::same_as<decltype(before), List<int>>);
    static_assert(std::same_as<decltype(current), int>);
    static_assert(std::same_as<decltype(after), List<int>>);
    EXPECT_EQ(vec(before), V(b.sequence.begin(), split));
    EXPECT_EQ(current, *split);
    EXPECT_EQ(vec(after), V(split + 1, b.sequence.end()));
    EXPECT_EQ(V(b.z.begin(), b.z.end()), b.sequence); // the value taken apart was a copy
  }
  // Each field is taken alone from the one value the binding holds, so an element that can only
  // be moved comes out whole.
  List<MoveOnly> tail;
  tail.push_back(std::make_unique<int>(3));
  Trevolt<MoveOnly> m({}, std::make_unique<int>(2), std::move(tail));
  m = trevolt::insertBefore(std::make_unique<int>(1), std::move(m));
  m = trevolt::next(std::move(m));
  auto [before, current, after] = std::move(m);
  ASSERT_EQ(before.size(), 1U);
  EXPECT_EQ(*before[0], 1);
  EXPECT_EQ(*current, 2);
  ASSERT_EQ(after.size(), 1U);
  EXPECT_EQ(*after[0], 3);
}

TEST(Record, StructuredBindingsByConstReferenceView) {
  const Trevolt<std::string> z({"a", "b"}, "c", {"d"});
  const AllocationCounter counter;
  const auto& [before, current, after] = z;
  static_assert(std::same_as<std::remove_cvref_t<decltype(before)>, ListView<std::string>>);
  static_assert(std::same_as<decltype(current), const std::string>);
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(before, (List<std::string>{"a", "b"}));
  EXPECT_EQ(after, (List<std::string>{"d"}));
  EXPECT_EQ(&current, &trevolt::_current(z));
  EXPECT_EQ(&before[1], &*(z.begin() + 1));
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

  const auto p = trevolt::wrap(std::make_unique<int>(4));
  EXPECT_EQ(*trevolt::_current(p), 4);
  const std::string s = "kept";
  EXPECT_EQ(trevolt::_current(trevolt::wrap(s)), "kept");
  EXPECT_EQ(s, "kept");
}

TEST(Construction, WhatWrapAndFromNonEmptyAllocate) {
  {
    const AllocationCounter counter;
    const Trevolt<int> z = trevolt::wrap(1);
    EXPECT_EQ(counter.count(), 1U);
  }
  {
    const NonEmpty<int> xs(1, {2, 3});
    const AllocationCounter counter;
    const Trevolt<int> z = trevolt::fromNonEmpty(xs);
    EXPECT_EQ(counter.count(), 1U);
  }
  {
    // An rest with room in front keeps its buffer; its elements stay where they are.
    NonEmpty<std::string> owned(longText('x'), {longText('y'), longText('z')});
    owned.rest.reserve_front(1);
    const std::string* restData = owned.rest.data();
    const AllocationCounter counter;
    const Trevolt<std::string> z = trevolt::fromNonEmpty(std::move(owned));
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(&trevolt::_after(z).front(), restData);
    EXPECT_EQ(trevolt::_current(z), longText('x'));
    EXPECT_EQ(trevolt::_after(z), (List<std::string>{longText('y'), longText('z')}));
  }
  {
    // Without the room: one buffer, and the elements move into it.
    NonEmpty<NothrowMove> owned(1, {2, 3});
    Schedule::reset();
    const AllocationCounter counter;
    const Trevolt<NothrowMove> z = trevolt::fromNonEmpty(std::move(owned));
    EXPECT_EQ(counter.count(), 1U);
    EXPECT_EQ(Schedule::copies, 0);
    EXPECT_EQ(fields(z, valueOf), std::tuple(V{}, 1, V{2, 3}));
    Schedule::reset();
  }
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
  for (const Built& b : builtValues()) {
    SCOPED_TRACE(b.how);
    EXPECT_EQ(vec(trevolt::toList(b.z)), b.sequence);
    Trevolt<int> m = b.z;
    const AllocationCounter counter;
    const List<int> taken = trevolt::toList(std::move(m));
    EXPECT_EQ(counter.count(), 0U);
    EXPECT_EQ(vec(taken), b.sequence);
  }
}

TEST(Construction, ToListOfAnRvalueKeepsTheBufferAndTheElementsInIt) {
  Schedule::reset();
  List<NothrowMove> before{1, 2};
  before.reserve_back(10);
  const NothrowMove* data = before.data();
  Trevolt<NothrowMove> z(std::move(before), 3, {4, 5});
  Schedule::reset();
  const AllocationCounter counter;
  const List<NothrowMove> all = trevolt::toList(std::move(z));
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(all.data(), data);
  EXPECT_EQ(Schedule::moves, 0) << "the elements lie in one run already";
  EXPECT_EQ(trevolt_test::values(all), (V{1, 2, 3, 4, 5}));
  Schedule::reset();
}

TEST(Construction, ToListOfAnRvalueMovesOnlyTheShorterSideOfTheGap) {
  Schedule::reset();
  // Ten elements, an edit after the second one: the gap has two elements on one side, nine on
  // the other.
  Trevolt<NothrowMove> z({0, 1}, 2, {3, 4, 5, 6, 7, 8, 9});
  z = trevolt::insertBefore(NothrowMove(-1), std::move(z));
  z = trevolt::toLast(std::move(z));
  Schedule::reset();
  const List<NothrowMove> all = trevolt::toList(std::move(z));
  EXPECT_LE(Schedule::moves, 3) << "0, 1 and the new element lie before the gap";
  EXPECT_EQ(Schedule::copies, 0);
  EXPECT_EQ(trevolt_test::values(all), (V{0, 1, -1, 2, 3, 4, 5, 6, 7, 8, 9}));
  Schedule::reset();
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
  EXPECT_EQ(trevolt::_current(all[1]), 2);
  EXPECT_EQ(trevolt::_current(trevolt::_before(zz)[0]), 1);
}

// ---------------------------------------------------------------------------------------------
// Elements that can be copied but not assigned
// ---------------------------------------------------------------------------------------------
std::vector<int> valuesOf(const Trevolt<Fixed>& z) {
  std::vector<int> out;
  for (const Fixed& x : z)
    out.push_back(x.v);
  return out;
}

TEST(NonAssignable, EveryOperationHereTakesThem) {
  const Trevolt<Fixed> z({1, 2}, 3, {4});
  EXPECT_EQ(valuesOf(z), (V{1, 2, 3, 4}));
  EXPECT_EQ(trevolt::_current(z).v, 3);
  EXPECT_EQ(trevolt::_before(z), (List<Fixed>{1, 2}));
  EXPECT_EQ(trevolt::_after(Trevolt<Fixed>(z)), List<Fixed>{4});
  EXPECT_EQ(trevolt::_current(Trevolt<Fixed>(z)).v, 3);
  EXPECT_EQ(trevolt::_before(Trevolt<Fixed>(z)), (List<Fixed>{1, 2}));
  EXPECT_EQ(trevolt::toList(z), (List<Fixed>{1, 2, 3, 4}));
  EXPECT_EQ(trevolt::toList(Trevolt<Fixed>(z)), (List<Fixed>{1, 2, 3, 4}));
  EXPECT_EQ(valuesOf(trevolt::wrap(Fixed(5))), V{5});
  const NonEmpty<Fixed> xs(Fixed(1), {2, 3});
  EXPECT_EQ(valuesOf(trevolt::fromNonEmpty(xs)), (V{1, 2, 3}));
  EXPECT_EQ(valuesOf(trevolt::fromNonEmpty(NonEmpty<Fixed>(xs))), (V{1, 2, 3}));
  auto [before, current, after] = z;
  EXPECT_EQ(before, (List<Fixed>{1, 2}));
  EXPECT_EQ(current.v, 3);
  EXPECT_EQ(after, List<Fixed>{4});

  // Capturing lambdas, the other usual element that has no assignment.
  const auto add = [](int k) { return [k](int x) { return x + k; }; };
  using Add = decltype(add(0));
  static_assert(!std::is_copy_assignable_v<Add>);
  const Trevolt<Add> fs({add(1)}, add(2), {add(3)});
  std::vector<int> results;
  for (const Add& f : trevolt::toList(fs))
    results.push_back(f(10));
  EXPECT_EQ(results, (V{11, 12, 13}));
  EXPECT_EQ(trevolt::_current(Trevolt<Add>(fs))(10), 12);
  EXPECT_EQ(trevolt::_current(trevolt::wrap(add(4)))(10), 14);
}

TEST(NonAssignable, TheValueIsCopyAndMoveAssignable) {
  const Trevolt<Fixed> small = trevolt::wrap(Fixed(9));
  const Trevolt<Fixed> large({1, 2, 3}, 4, {5, 6});
  Trevolt<Fixed> z = small;
  z = large; // to a larger value
  EXPECT_EQ(valuesOf(z), (V{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(trevolt::_current(z).v, 4);
  z = small; // and back to a smaller one
  EXPECT_EQ(valuesOf(z), V{9});
  const Trevolt<Fixed>& self = z;
  z = self;
  EXPECT_EQ(valuesOf(z), V{9});
  z = Trevolt<Fixed>(large);
  EXPECT_EQ(valuesOf(z), (V{1, 2, 3, 4, 5, 6}));
  // A moved-from value may be assigned to, and is then whole again.
  Trevolt<Fixed> taken = std::move(z);
  EXPECT_EQ(valuesOf(taken), (V{1, 2, 3, 4, 5, 6}));
  z = small;
  EXPECT_EQ(valuesOf(z), V{9});
  Trevolt<Fixed> other = large;
  z = std::move(other);
  EXPECT_EQ(trevolt::_before(z), (List<Fixed>{1, 2, 3}));
  other = z; // the moved-from one, assigned by copy
  EXPECT_EQ(valuesOf(other), (V{1, 2, 3, 4, 5, 6}));
  swap(other, taken);
  EXPECT_EQ(valuesOf(other), (V{1, 2, 3, 4, 5, 6}));
}

TEST(NonAssignable, AMoveIntoAMovedFromValueTakesTheWholeValue) {
  // A moved-from value takes the buffer and the focus by an exchange, which leaves the source
  // moved from in turn: each of the three values below is moved from and refilled, and each
  // buffer is freed once (the sanitizer builds check that).
  Trevolt<Fixed> z({1, 2}, 3, {4});
  Trevolt<Fixed> w = std::move(z);
  Trevolt<Fixed> v = trevolt::wrap(Fixed(9));
  z = std::move(w);
  EXPECT_EQ(valuesOf(z), (V{1, 2, 3, 4}));
  EXPECT_EQ(trevolt::_current(z).v, 3);
  w = std::move(v);
  EXPECT_EQ(valuesOf(w), V{9});
  v = std::move(z);
  EXPECT_EQ(valuesOf(v), (V{1, 2, 3, 4}));
  EXPECT_EQ(trevolt::_current(v).v, 3);
  // A value that holds elements, moved onto itself, keeps them.
  Trevolt<Fixed>& same = v;
  v = std::move(same);
  EXPECT_EQ(valuesOf(v), (V{1, 2, 3, 4}));
  EXPECT_EQ(trevolt::_current(v).v, 3);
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
    const auto unchanged = [&] { EXPECT_EQ(fields(z, valueOf), snapshot); };
    EXPECT_EQ(trevolt_test::sweep(
                  Schedule::copiesAndMoves, [&] { return trevolt::toList(z); },
                  [](const List<ThrowingMove>& all) {
                    EXPECT_EQ(trevolt_test::values(all), (V{1, 2, 3, 4, 5}));
                  },
                  unchanged),
              5);
    EXPECT_EQ(trevolt_test::expectStrong(
                  Schedule::copiesAndMoves, z,
                  [](const auto& v) { return Trevolt<ThrowingMove>(v); }, fieldValues),
              5);
    EXPECT_EQ(trevolt_test::sweep(
                  Schedule::copiesAndMoves, [&] { return trevolt::fromNonEmpty(xs); },
                  [](const Trevolt<ThrowingMove>&) {},
                  [&] {
                    EXPECT_EQ(xs.first.value, 1);
                    EXPECT_EQ(trevolt_test::values(xs.rest), (V{2, 3}));
                  }),
              3);
    // The rvalue form copies a T whose move may throw, so a throw leaves the argument whole,
    // whether the rest's buffer is to be kept (it has room in front) or a new one laid out. By
    // hand, not by a sweep: the run that goes through takes the rest's elements with it.
    for (const std::size_t front : {0U, 1U}) {
      const int copies = front == 0 ? 3 : 1;
      for (int k = 0; k <= copies; ++k) {
        NonEmpty<ThrowingMove> owned(1, {2, 3});
        owned.rest.reserve_front(front);
        const ThrowingMove* const restData = owned.rest.data();
        const int alive = Schedule::live;
        Schedule::throwAt = k;
        if (k == copies) {
          const Trevolt<ThrowingMove> made = trevolt::fromNonEmpty(std::move(owned));
          Schedule::disarm();
          EXPECT_EQ(fields(made, valueOf), std::tuple(V{}, 1, V{2, 3})) << front;
          continue;
        }
        EXPECT_THROW(static_cast<void>(trevolt::fromNonEmpty(std::move(owned))), Boom);
        EXPECT_EQ(Schedule::live, alive) << front << ", copy " << k;
        EXPECT_EQ(owned.first.value, 1);
        EXPECT_EQ(trevolt_test::values(owned.rest), (V{2, 3}));
        EXPECT_EQ(owned.rest.data(), restData);
      }
    }
    Schedule::throwAt = 0;
    EXPECT_THROW(static_cast<void>(trevolt::wrap(trevolt::_current(z))), Boom);
    Schedule::throwAt = 0;
    EXPECT_THROW(static_cast<void>(trevolt::_before(std::move(std::as_const(z)))), Boom);
    EXPECT_EQ(fields(z, valueOf), snapshot);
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
  const auto& [vb, vc, va] = z;
  const Trevolt<Fixed> f({1}, 2, {});
  Trevolt<Fixed> g = trevolt::wrap(Fixed(0));
  g = f;
  return all == List<int>{1, 2, 3, 4, 5} && trevolt::toList(Trevolt<int>(z)) == all &&
         trevolt::_current(w) == 9 && trevolt::_after(w) == List<int>{8} && b.empty() && c == 7 &&
         a.empty() && vb == List<int>{1, 2} && vc == 3 && va.size() == 2 &&
         trevolt::_before(Trevolt<int>(z)) == List<int>{1, 2} &&
         trevolt::_current(Trevolt<int>(z)) == 3 && trevolt::_current(g).v == 2 &&
         trevolt::_before(g).size() == 1;
}
static_assert(buildsAtCompileTime());

} // namespace
