// Edits at the focus: insertBefore, insertAfter, eraseCurrent.
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "count_allocations.hpp"
#include "support/elements.hpp"
#include "support/model.hpp"
#include "support/random.hpp"
#include "support/sweep.hpp"

namespace {

using trevolt::List;
using trevolt::Trevolt;
using trevolt_test::fromModel;
using trevolt_test::Model;
using trevolt_test::modelOf;

// Each row runs all three edits twice, on a const lvalue that must stay unchanged and on a fresh
// rvalue, and both forms must give the same answer.
TEST(Edits, Examples) {
  struct Case {
    // The flat sequence and the index of the focus: {{1, 2, 3, 4, 5}, 2} has 3 in focus.
    Model from;
    // Both inserts leave the focus on the new element. With 3 in focus at index 2, insertBefore
    // puts 9 at index 2 and the index stays, while insertAfter puts it at index 3 and the index
    // goes up by one.
    Model before9, after9;
    Model erased; // no elements: absent
  };
  const std::vector<Case> cases = {
      {{{1, 2, 3, 4, 5}, 2}, {{1, 2, 9, 3, 4, 5}, 2}, {{1, 2, 3, 9, 4, 5}, 3}, {{1, 2, 4, 5}, 2}},
      {{{7}, 0}, {{9, 7}, 0}, {{7, 9}, 1}, {{}, 0}},
      {{{1, 2, 3}, 0}, {{9, 1, 2, 3}, 0}, {{1, 9, 2, 3}, 1}, {{2, 3}, 0}},
      // The last element erased: the focus goes back to the new last one.
      {{{1, 2, 3}, 2}, {{1, 2, 9, 3}, 2}, {{1, 2, 3, 9}, 3}, {{1, 2}, 1}},
  };
  for (const auto& c : cases) {
    const Trevolt<int> z = fromModel(c.from);
    EXPECT_EQ(modelOf(trevolt::insertBefore(9, z)), c.before9);
    EXPECT_EQ(modelOf(trevolt::insertAfter(9, z)), c.after9);
    EXPECT_EQ(modelOf(trevolt::insertBefore(9, fromModel(c.from))), c.before9);
    EXPECT_EQ(modelOf(trevolt::insertAfter(9, fromModel(c.from))), c.after9);
    const auto erasedCopy = trevolt::eraseCurrent(z);
    const auto erasedMoved = trevolt::eraseCurrent(fromModel(c.from));
    // These two assertions also guard the dereferences below: the branch tests erasedCopy alone,
    // so erasedMoved must be known to agree with it.
    ASSERT_EQ(erasedCopy.has_value(), !c.erased.xs.empty());
    ASSERT_EQ(erasedMoved.has_value(), !c.erased.xs.empty());
    if (erasedCopy) {
      EXPECT_EQ(modelOf(*erasedCopy), c.erased);
      EXPECT_EQ(modelOf(*erasedMoved), c.erased);
    }
    EXPECT_EQ(modelOf(z), c.from);
  }
}

// Random edits, each in its lvalue or rvalue form, against a vector and an index.
TEST(Edits, AgreeWithTheModel) {
  trevolt_test::Random random(7091);
  const auto pick = [&](int lo, int hi) { return random.between(lo, hi); };
  Model m{{0}, 0};
  Trevolt<int> z = fromModel(m);
  int fresh = 1;
  for (int step = 0; step < 5000; ++step) {
    const bool rvalue = pick(0, 1) == 1;
    // Erasing a little less often than inserting lets the value grow and shrink back to one.
    const int op = pick(0, 4);
    // Signed, for the iterator arithmetic below, and read before the model changes, so that it is
    // the index of the old focus.
    const auto at = static_cast<std::ptrdiff_t>(m.pos);
    const Model old = m;
    std::optional<Trevolt<int>> r;
    if (op <= 1) {
      r = rvalue ? trevolt::insertBefore(fresh, std::move(z)) : trevolt::insertBefore(fresh, z);
      // The old focus shifts one to the right and the new element takes its index, so m.pos needs
      // no change.
      m.xs.insert(m.xs.begin() + at, fresh);
    } else if (op == 2) {
      r = rvalue ? trevolt::insertAfter(fresh, std::move(z)) : trevolt::insertAfter(fresh, z);
      // With {1, 2} and the focus at 0, inserting 3 gives {1, 3, 2}, and the focus moves to index
      // 1 to follow the new element.
      m.xs.insert(m.xs.begin() + at + 1, fresh);
      ++m.pos;
    } else {
      r = rvalue ? trevolt::eraseCurrent(std::move(z)) : trevolt::eraseCurrent(z);
      // Erasing the one element left has an absent answer, so the model keeps it. After the rvalue
      // form z is built again from the model, and the next step starts with the two in agreement.
      if (m.xs.size() == 1) {
        ASSERT_FALSE(r.has_value());
        if (rvalue)
          z = fromModel(m);
        continue;
      }
      m.xs.erase(m.xs.begin() + at);
      // Erasing leaves the index on the element that came next. If the last was erased there is
      // none: {4, 5} at 1 becomes {4}, and the index goes back to 0. At least one element remains
      // here, so the index cannot wrap below zero.
      if (m.pos == m.xs.size())
        --m.pos;
    }
    // Inserted numbers never repeat, so an element in the wrong place cannot pass for another one.
    ++fresh;
    if (!rvalue) {
      ASSERT_EQ(modelOf(z), old) << "the lvalue form changed its input";
    }
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(modelOf(*r), m) << "step " << step << " op " << op;
    // After an rvalue form z has been given up, so it must take the result before the next step
    // reads it.
    z = std::move(*r);
  }
}

TEST(Edits, TheInsertedElementMayBeOneOfTheValues) {
  using S = std::string;
  // Long strings, so that a moved-from one is visibly empty.
  const S a(40, 'a'), b(40, 'b'), c(40, 'c');
  Trevolt<S> z(List<S>{a}, b, List<S>{c});
  // The first argument refers into z, and std::move is just a cast, so the element is still in
  // place when the call begins. The insert has to take its copy before it moves any element, or it
  // would insert an emptied string.
  z = trevolt::insertBefore(trevolt::_current(z), std::move(z));
  EXPECT_EQ(trevolt::toList(z), (List<S>{a, b, b, c}));
  // The value is now {a | b | b, c}. Copying its last element to just after the focus gives {a, b
  // | c | b, c}.
  z = trevolt::insertAfter(trevolt::_after(z).back(), std::move(z));
  EXPECT_EQ(trevolt::toList(z), (List<S>{a, b, c, b, c}));
  z = trevolt::insertBefore(trevolt::_before(z).front(), z);
  EXPECT_EQ(trevolt::toList(z), (List<S>{a, b, a, c, b, c}));
}

using trevolt_test::Fault;
using trevolt_test::faultBit;
using trevolt_test::FaultyNothrowMove;

// Every copy fails in turn, and the input is checked through the model, as the other cases in
// this file are.
template <class Op>
void expectStrongByModel(const Trevolt<FaultyNothrowMove>& z, Op op) {
  // The result must be above zero, because an operation in which no copy failed would say nothing
  // about the guarantee.
  EXPECT_GT(trevolt_test::expectStrong(faultBit(Fault::Copy), z, op, modelOf<FaultyNothrowMove>),
            0);
}

TEST(Edits, AThrowingCopyLeavesTheInputUnchanged) {
  using Z = Trevolt<FaultyNothrowMove>;
  // A const lvalue, so that both inserts have to copy it; an element they could move would leave
  // the rvalue forms no copy to fail.
  const FaultyNothrowMove x(9);
  // Elements on both sides, then just after, then just before the focus. A value of one element
  // would not fit here: its erase is absent and copies nothing, so the check for at least one
  // fault would fail.
  const std::vector<Z> values = {Z({1}, 2, {3}), Z({}, 1, {2}), Z({1}, 2, {})};
  for (const auto& z : values) {
    expectStrongByModel(z, [&](const auto& v) { return trevolt::insertBefore(x, v); });
    expectStrongByModel(z, [&](const auto& v) { return trevolt::insertAfter(x, v); });
    expectStrongByModel(z, [](const auto& v) { return trevolt::eraseCurrent(v); });
  }
  // On an rvalue the new element is the one copy, made before anything moves, so its failure
  // loses nothing.
  const std::function<Z(Z&&)> rvalueForms[] = {
      [&](Z&& v) { return trevolt::insertBefore(x, std::move(v)); },
      [&](Z&& v) { return trevolt::insertAfter(x, std::move(v)); },
  };
  // The expected count is 1: the first attempt fails at its one copy, and the second finds no
  // further copy to fail and succeeds, which ends the sweep.
  for (const auto& op : rvalueForms) {
    EXPECT_EQ(trevolt_test::sweep(faultBit(Fault::Copy),
                                  [&](int nth) {
                                    // Built anew for each attempt, since a successful one gives it
                                    // up, and outside attemptOnce, so that copies made in building
                                    // it are not the ones that fail.
                                    Z z({1}, 2, {3});
                                    return trevolt_test::attemptOnce(
                                        faultBit(Fault::Copy), nth,
                                        [&] { return op(std::move(z)); }, [](const Z&) {},
                                        [&] {
                                          // Reading z after std::move is intended: the insert
                                          // threw before it took anything, so all three elements
                                          // and the focus must still be there.
                                          EXPECT_EQ(modelOf(z), (Model{{1, 2, 3}, 1}));
                                        });
                                  }),
              1);
  }
}

TEST(Edits, RvalueChainsAllocateNothingOnceGrown) {
  Trevolt<int> z({1, 2, 3}, 4, {5, 6, 7});
  // Grows both sides to hold more than the chain below ever needs.
  for (int k = 0; k < 64; ++k)
    z = trevolt::insertBefore(k, std::move(z));
  // Each insertBefore pushed the old focus to the after side; each insertAfter pushes it to the
  // before side. Both sides so go from 3 elements to 67.
  for (int k = 0; k < 64; ++k)
    z = trevolt::insertAfter(k, std::move(z));
  // Erases 128 of the 135 elements, so the optional is never absent. The after side empties first,
  // then the focus steps back through the before side.
  for (int k = 0; k < 128; ++k)
    z = *trevolt::eraseCurrent(std::move(z));
  ASSERT_EQ(trevolt::length(z), 7);

  trevolt_test::Random random(99);
  // Counts from this point, so it must be made after the growing above. It sees each use of the
  // global operator new, so nothing else that allocates may go into the loop below.
  const trevolt_test::AllocationCounter counter;
  int size = 7;
  for (int k = 0; k < 10000; ++k) {
    const auto choice = random.below(3);
    // Keeps the size between 1 and 40: at 40 it always erases, and at 1 a choice of 0 falls
    // through to insertAfter. The erase so always has an answer, and the size stays far below the
    // 135 already held.
    if (size > 1 && (choice == 0 || size >= 40)) {
      z = *trevolt::eraseCurrent(std::move(z));
      --size;
    } else if (choice == 1) {
      z = trevolt::insertBefore(k, std::move(z));
      ++size;
    } else {
      z = trevolt::insertAfter(k, std::move(z));
      ++size;
    }
  }
  EXPECT_EQ(counter.count(), 0U) << "allocations in the chain";
  EXPECT_EQ(trevolt::length(z), size);
}

// A unique_ptr cannot be copied, so a copy anywhere in these rvalue forms would not compile.
TEST(Edits, RvalueFormsNeedNoCopies) {
  using P = std::unique_ptr<int>;
  Trevolt<P> z({}, std::make_unique<int>(2), {});
  z = trevolt::insertBefore(std::make_unique<int>(1), std::move(z));
  z = trevolt::insertAfter(std::make_unique<int>(3), std::move(z));
  // From {1 | 3 | 2} this erases 3, and the focus goes to 2, the next element.
  z = *trevolt::eraseCurrent(std::move(z));
  ASSERT_EQ(trevolt::_before(z).size(), 1U);
  EXPECT_EQ(*trevolt::_before(z).front(), 1);
  EXPECT_EQ(*trevolt::_current(z), 2);
  EXPECT_TRUE(trevolt::_after(z).empty());
}

TEST(Edits, AnAbsentEraseCopiesNothingAndLeavesAnRvalueAsItWas) {
  auto one = trevolt::wrap(std::make_unique<int>(7));
  EXPECT_FALSE(trevolt::eraseCurrent(std::move(one)).has_value());
  // A moved-from unique_ptr is null, so this shows the element was not taken, and it guards the
  // dereference that follows.
  ASSERT_NE(trevolt::_current(one), nullptr);
  EXPECT_EQ(*trevolt::_current(one), 7);
  const Trevolt<FaultyNothrowMove> single = trevolt::wrap(FaultyNothrowMove(1));
  // Armed after single is built, so that no copy made in building it fails. From here the first
  // copy throws, which would fail the test.
  const trevolt_test::Armed anyCopyThrows(faultBit(Fault::Copy), 1);
  EXPECT_FALSE(trevolt::eraseCurrent(single).has_value());
}

// Copyable but not assignable: the value relocates its elements and never assigns one. One kind
// whose copy cannot throw and one whose copy can, so that the buffer relocates both by move and by
// copy.
using trevolt_test::FixedElement;

template <class T>
void checkNonAssignable() {
  const Trevolt<T> z({1, 2}, 3, {4, 5});
  // Gives the rvalue forms a fresh value each time, while z itself serves the lvalue forms and
  // stays as it is.
  const auto copy = [&] { return Trevolt<T>(z); };
  for (const bool rvalue : {false, true}) {
    SCOPED_TRACE(rvalue ? "rvalue" : "lvalue");
    EXPECT_EQ(
        modelOf(rvalue ? trevolt::insertBefore(T(9), copy()) : trevolt::insertBefore(T(9), z)),
        (Model{{1, 2, 9, 3, 4, 5}, 2}));
    EXPECT_EQ(modelOf(rvalue ? trevolt::insertAfter(T(9), copy()) : trevolt::insertAfter(T(9), z)),
              (Model{{1, 2, 3, 9, 4, 5}, 3}));
    EXPECT_EQ(modelOf(rvalue ? *trevolt::eraseCurrent(copy()) : *trevolt::eraseCurrent(z)),
              (Model{{1, 2, 4, 5}, 2}));
  }
  // A chain that moves the gap about, relocating elements in the buffer and growing it.
  Trevolt<T> w = z;
  for (int k = 0; k < 10; ++k)
    w = trevolt::insertBefore(T(10 + k), std::move(w));
  // The ten inserts leave {1, 2 | 19 | 18, ..., 10, 3, 4, 5}. Index 1 is the 2, which is then
  // erased.
  w = *trevolt::moveTo(1, std::move(w));
  w = *trevolt::eraseCurrent(std::move(w));
  w = trevolt::toLast(std::move(w));
  // The argument is the focused 5 inside w itself, so it has to be copied before w changes. The
  // copy becomes the fifteenth element, at index 14.
  w = trevolt::insertAfter(trevolt::_current(w), std::move(w));
  EXPECT_EQ(modelOf(w), (Model{{1, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 3, 4, 5, 5}, 14}));
  w = z; // and the value assigned, where its elements cannot be
  EXPECT_EQ(modelOf(w), (Model{{1, 2, 3, 4, 5}, 2}));
}

TEST(Edits, ElementsThatCannotBeAssigned) {
  static_assert(!std::is_copy_assignable_v<FixedElement<true>>);
  checkNonAssignable<FixedElement<true>>();
  checkNonAssignable<FixedElement<false>>();
  // A lambda with a capture can be copied but not assigned. All results of add come from one
  // lambda expression and share a type, so decltype(add(0)) names it for the whole list.
  const auto add = [](int k) { return [k](int x) { return x + k; }; };
  Trevolt<decltype(add(0))> fs({add(1)}, add(2), {add(3)});
  fs = trevolt::insertBefore(add(5), std::move(fs));
  fs = trevolt::insertAfter(add(6), fs);
  fs = *trevolt::eraseCurrent(std::move(fs));
  std::vector<int> results;
  // Calling with 0 gives back the number each function adds, which tells the functions apart.
  for (const auto& f : fs)
    results.push_back(f(0));
  EXPECT_EQ(results, (std::vector<int>{1, 5, 2, 3}));
  EXPECT_EQ(trevolt::_current(fs)(0), 2);
}

// The lvalue forms copy, so they exist only for a copyable T; the rvalue forms take a move-only
// one.
using MoveOnly = std::unique_ptr<int>;
static_assert(std::invocable<trevolt::insertBefore_fn, std::string, const Trevolt<std::string>&>);
// The concept must answer false here, so the missing form has to be ruled out by a constraint on
// the call, not by an error inside its body.
static_assert(!std::invocable<trevolt::insertBefore_fn, MoveOnly, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<trevolt::insertBefore_fn, MoveOnly, Trevolt<MoveOnly>>);
static_assert(std::invocable<trevolt::insertAfter_fn, std::string, const Trevolt<std::string>&>);
static_assert(!std::invocable<trevolt::insertAfter_fn, MoveOnly, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<trevolt::insertAfter_fn, MoveOnly, Trevolt<MoveOnly>>);
static_assert(std::invocable<trevolt::eraseCurrent_fn, const Trevolt<std::string>&>);
static_assert(!std::invocable<trevolt::eraseCurrent_fn, const Trevolt<MoveOnly>&>);
static_assert(std::invocable<trevolt::eraseCurrent_fn, Trevolt<MoveOnly>>);

// The inserted element converts implicitly or not at all: an explicit constructor of T is not a
// way in, in either form.
template <class Insert, class X, class T>
constexpr bool insertsBoth =
    std::invocable<Insert, X, const Trevolt<T>&> && std::invocable<Insert, X, Trevolt<T>>;
// Not the negation of insertsBoth: it rejects each form separately, so an argument that one form
// accepts satisfies neither constant.
template <class Insert, class X, class T>
constexpr bool insertsNeither =
    !std::invocable<Insert, X, const Trevolt<T>&> && !std::invocable<Insert, X, Trevolt<T>>;
static_assert(insertsBoth<trevolt::insertBefore_fn, const char*, std::string>);
static_assert(insertsBoth<trevolt::insertAfter_fn, const char*, std::string>);
// The constructor of vector that takes a size is explicit, so an int must not turn into a vector
// of that many elements.
static_assert(insertsNeither<trevolt::insertBefore_fn, int, std::vector<int>>);
static_assert(insertsNeither<trevolt::insertAfter_fn, int, std::vector<int>>);
// The constructor of unique_ptr from a raw pointer is explicit. The rvalue form alone is checked,
// as the lvalue form does not exist for a move-only element anyway.
static_assert(!std::invocable<trevolt::insertBefore_fn, int*, Trevolt<MoveOnly>>);
static_assert(!std::invocable<trevolt::insertAfter_fn, int*, Trevolt<MoveOnly>>);

// Constant evaluation rejects undefined behaviour and memory left unfreed, so the static_assert
// below also checks how the edits handle their storage.
constexpr bool editsAtCompileTime() {
  Trevolt<int> z = trevolt::wrap(2);
  z = trevolt::insertBefore(1, std::move(z));
  z = trevolt::insertAfter(3, z);
  // z is {1 | 3 | 2} here, so e is {1 | 2 | }.
  const auto e = trevolt::eraseCurrent(z);
  // A chain in the middle of an rvalue, at one place, then elsewhere.
  Trevolt<int> m({1, 2}, 3, {4, 5});
  m = trevolt::insertBefore(8, std::move(m)); // {1, 2 | 8 | 3, 4, 5}
  m = trevolt::insertAfter(9, std::move(m));  // {1, 2, 8 | 9 | 3, 4, 5}
  m = *trevolt::eraseCurrent(std::move(m));   // {1, 2, 8 | 3 | 4, 5}
  m = trevolt::toFirst(std::move(m));
  m = trevolt::insertAfter(7, std::move(m)); // {1 | 7 | 2, 8, 3, 4, 5}
  // Erases the 5 at the end, and the focus goes back to 4, at index 5.
  m = *trevolt::eraseCurrent(trevolt::toLast(std::move(m)));
  // e is tested first, so the dereferences after it are not reached when it is absent.
  return e && trevolt::_current(*e) == 2 && trevolt::_before(*e).size() == 1 &&
         trevolt::_after(*e).empty() && !trevolt::eraseCurrent(trevolt::wrap(0)) &&
         trevolt::toList(m) == List<int>{1, 7, 2, 8, 3, 4} && trevolt::getPosition(m) == 5;
}
static_assert(editsAtCompileTime());

} // namespace

namespace unqualified {
using namespace std;
using namespace trevolt;

// With both namespaces open, a name that clashed with one in std would make these calls ambiguous,
// and the test would not compile.
TEST(Edits, UnqualifiedCallsOnStandardElements) {
  const Trevolt<string> s(List<string>{"a"}, string("b"), {});
  EXPECT_EQ(toList(insertBefore("x", s)), (List<string>{"a", "x", "b"}));
  EXPECT_EQ(toList(insertAfter(string("y"), s)), (List<string>{"a", "b", "y"}));
  EXPECT_EQ(_current(*eraseCurrent(s)), "a");
  const Trevolt<vector<int>> v(List<vector<int>>{}, vector<int>{1}, {});
  EXPECT_EQ(_current(insertAfter(vector<int>{2}, v)), vector<int>{2});
  // A braced list builds the element.
  EXPECT_EQ(_current(insertBefore({3, 4}, v)), (vector<int>{3, 4}));
  // Braces prefer the initializer-list constructor, so {5} is a vector holding a 5 and not five
  // zeros. The copy of v makes this the rvalue form.
  EXPECT_EQ(_current(insertAfter({5}, Trevolt<vector<int>>(v))), vector<int>{5});
  EXPECT_FALSE(eraseCurrent(v).has_value());
}

} // namespace unqualified
