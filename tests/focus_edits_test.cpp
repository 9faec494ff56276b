// The operations that change the focused element or its place, and the searches over the whole
// sequence: setCurrent, modifyCurrent, swapNext, swapPrevious, eraseCurrentBack, findFirst,
// findLast, findNearest.
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>

#include <gtest/gtest.h>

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
#include "support/faulty.hpp"
#include "support/random.hpp"
#include "support/sweep.hpp"

namespace tv = trevolt;

namespace {

using trevolt_test::Shape;

// The shape of a value of any element that converts to int explicitly.
template <class T>
Shape shape(const tv::Trevolt<T>& z) {
  // Converting each element to int lets values of int, NothrowMove and Fixed all be checked
  // against the same kind of literal.
  const auto [before, current, after] =
      trevolt_test::fields(z, [](const T& x) { return static_cast<int>(x); });
  return {before, current, after};
}

// Focus on 3 at index 2, two elements on each side. Each call builds a fresh value, so a test may
// move from the result.
tv::Trevolt<int> sample() {
  return tv::Trevolt<int>({1, 2}, 3, {4, 5});
}

// Both forms of an operation give the same answer, and the const& form leaves its argument alone.
template <class Op>
auto bothForms(const tv::Trevolt<int>& z, Op op) {
  const Shape before = shape(z);
  auto copied = op(z);
  EXPECT_EQ(shape(z), before);
  // The explicit copy gives op an rvalue to consume while z stays whole for the caller.
  auto moved = op(tv::Trevolt<int>(z));
  // Searches and erasures return an optional, the other operations a plain value. Both must agree
  // on whether there is a result before their contents are compared.
  if constexpr (requires { copied.has_value(); }) {
    EXPECT_EQ(copied.has_value(), moved.has_value());
    // EXPECT_EQ does not stop the test, so a disagreement gets this far, and dereferencing the
    // empty side would be undefined.
    if (copied && moved) {
      EXPECT_EQ(shape(*copied), shape(*moved));
    }
  } else {
    EXPECT_EQ(shape(copied), shape(moved));
  }
  return copied;
}

// Its copies fail as scheduled; its moves never throw.
using trevolt_test::NothrowMove;

tv::Trevolt<NothrowMove> throwingCopySample() {
  return tv::Trevolt<NothrowMove>({1, 2}, 3, {4, 5});
}

} // namespace

TEST(FocusEdits, SetAndModifyReplaceOnlyTheFocusedElement) {
  EXPECT_EQ(
      shape(bothForms(sample(),
                      [](auto&& z) { return tv::setCurrent(9, std::forward<decltype(z)>(z)); })),
      (Shape{{1, 2}, 9, {4, 5}}));
  EXPECT_EQ(shape(bothForms(sample(),
                            [](auto&& z) {
                              return tv::modifyCurrent([](int x) { return x * 10; },
                                                       std::forward<decltype(z)>(z));
                            })),
            (Shape{{1, 2}, 30, {4, 5}}));
  // The new element may be one of the value's own, also when the value is an rvalue.
  auto z = sample();
  // The argument refers to the 5 inside z itself, which is handed over in the same call. That 5
  // must be read before z is changed and must also stay in its place after the focus.
  z = tv::setCurrent(tv::_after(z)[1], std::move(z));
  EXPECT_EQ(shape(z), (Shape{{1, 2}, 5, {4, 5}}));
}

TEST(FocusEdits, SwapsMoveTheFocusedElementPastItsNeighbour) {
  struct Case {
    int focus;
    Shape next;
    Shape previous;
  };
  // With no neighbour on the asked side the value comes back unchanged: swapPrevious at index 0
  // and swapNext at index 2. In the middle, {1 | 2 | 3} becomes {1, 3 | 2 | } or { | 2 | 1, 3}.
  const Case cases[] = {
      {0, {{2}, 1, {3}}, {{}, 1, {2, 3}}},
      {1, {{1, 3}, 2, {}}, {{}, 2, {1, 3}}},
      {2, {{1, 2}, 3, {}}, {{1}, 3, {2}}},
  };
  for (const Case& c : cases) {
    // moveTo gives an optional. The dereference holds because the indices 0 to 2 all lie within
    // the three elements.
    const auto z = *tv::moveTo(c.focus, tv::Trevolt<int>({}, 1, {2, 3}));
    EXPECT_EQ(
        shape(bothForms(z, [](auto&& v) { return tv::swapNext(std::forward<decltype(v)>(v)); })),
        c.next)
        << c.focus;
    EXPECT_EQ(shape(bothForms(
                  z, [](auto&& v) { return tv::swapPrevious(std::forward<decltype(v)>(v)); })),
              c.previous)
        << c.focus;
  }
}

TEST(FocusEdits, SwapNextThenSwapPreviousIsTheIdentityAwayFromTheEnd) {
  const std::vector<int> xs = {4, 8, 15, 16, 23, 42};
  // The last index is left out because swapNext does nothing there while swapPrevious still moves
  // the element: {1, 2 | 3 | } would end as {1 | 3 | 2}.
  for (int at = 0; at + 1 < static_cast<int>(xs.size()); ++at) {
    const auto z =
        *tv::moveTo(at, tv::Trevolt<int>({}, xs[0], tv::List<int>(xs.begin() + 1, xs.end())));
    EXPECT_EQ(shape(tv::swapPrevious(tv::swapNext(z))), shape(z)) << at;
  }
}

TEST(FocusEdits, EraseCurrentBackFocusesThePreviousElement) {
  EXPECT_EQ(
      shape(*bothForms(
          sample(), [](auto&& z) { return tv::eraseCurrentBack(std::forward<decltype(z)>(z)); })),
      (Shape{{1}, 2, {4, 5}}));
  // At the first element there is no previous one, so the focus falls to the next: { | 1 | 2, 3,
  // 4, 5} becomes { | 2 | 3, 4, 5}.
  EXPECT_EQ(shape(*bothForms(
                tv::toFirst(sample()),
                [](auto&& z) { return tv::eraseCurrentBack(std::forward<decltype(z)>(z)); })),
            (Shape{{}, 2, {3, 4, 5}}));
  EXPECT_EQ(shape(*tv::eraseCurrentBack(tv::toLast(sample()))), (Shape{{1, 2, 3}, 4, {}}));
  // A one-element value has nothing left; the rvalue it came from is left whole.
  auto one = tv::wrap(7);
  // std::move is only a cast, so one may still be read afterwards, provided the operation takes
  // nothing from it when it returns empty.
  EXPECT_FALSE(tv::eraseCurrentBack(std::move(one)).has_value());
  EXPECT_EQ(shape(one), (Shape{{}, 7, {}}));
}

TEST(FocusEdits, FindsAgreeWithASearchOfTheWholeSequence) {
  trevolt_test::Random random(7);
  for (int round = 0; round < 300; ++round) {
    // At least one element, since a value always has a focus and xs[0] is read below. Drawing the
    // elements from a small range makes duplicates likely, which is where the three searches
    // differ.
    const std::size_t n = 1 + random.below(9);
    std::vector<int> xs(n);
    for (int& x : xs)
      x = random.between(0, 3);
    const std::size_t focus = random.below(n);
    const int wanted = random.between(0, 3);
    const auto z =
        *tv::moveTo(static_cast<tv::Count>(focus),
                    tv::Trevolt<int>({}, xs[0], tv::List<int>(xs.begin() + 1, xs.end())));
    const auto is = [wanted](int x) { return x == wanted; };

    // The expected answers come from plain index loops over xs. The first match is kept once set,
    // while the last is overwritten by each later match.
    std::optional<std::size_t> first, last, nearest;
    for (std::size_t i = 0; i < n; ++i) {
      if (xs[i] == wanted) {
        if (!first)
          first = i;
        last = i;
      }
    }
    // The distance grows from the focus outwards and the later element is tried first, so it wins
    // a tie. In {3, 0, 3} with the focus at index 1 and 3 wanted, the answer is index 2, not 0.
    for (std::size_t d = 0; d < n && !nearest; ++d) {
      if (focus + d < n && xs[focus + d] == wanted)
        nearest = focus + d;
      else if (d <= focus && xs[focus - d] == wanted)
        nearest = focus - d;
    }
    // An empty search maps to nullopt, so one comparison covers both whether something was found
    // and where.
    const auto position = [](const std::optional<tv::Trevolt<int>>& r) {
      return r ? std::optional<std::size_t>(static_cast<std::size_t>(tv::getPosition(*r)))
               : std::nullopt;
    };
    EXPECT_EQ(position(bothForms(
                  z, [&](auto&& v) { return tv::findFirst(is, std::forward<decltype(v)>(v)); })),
              first);
    EXPECT_EQ(position(bothForms(
                  z, [&](auto&& v) { return tv::findLast(is, std::forward<decltype(v)>(v)); })),
              last);
    EXPECT_EQ(position(bothForms(
                  z, [&](auto&& v) { return tv::findNearest(is, std::forward<decltype(v)>(v)); })),
              nearest);
    // The sequence never changes.
    if (const auto r = tv::findNearest(is, z)) {
      EXPECT_EQ(std::vector<int>(r->begin(), r->end()), xs);
    }
  }
}

TEST(FocusEdits, FindsAskThePredicateOnlyAsFarAsTheAnswer) {
  const auto z = tv::Trevolt<int>({1, 2}, 3, {4, 5, 6}); // focus at index 2
  std::vector<int> asked;
  const auto log = [&](int wanted) {
    // wanted is captured by value because the returned predicate outlives this call's parameter.
    // asked is shared by reference, so it has to be cleared between searches.
    return [&asked, wanted](int x) {
      asked.push_back(x);
      return x == wanted;
    };
  };
  (void)tv::findFirst(log(2), z);
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));
  asked.clear();
  (void)tv::findLast(log(4), z);
  EXPECT_EQ(asked, (std::vector<int>{6, 5, 4}));
  asked.clear();
  // Nearest: the focus, then one after, one before, two after, two before...
  (void)tv::findNearest(log(1), z);
  EXPECT_EQ(asked, (std::vector<int>{3, 4, 2, 5, 1}));
  asked.clear();
  (void)tv::findNearest(log(0), z);
  // With no match every element is asked exactly once. The two elements before the focus run out
  // first, and the search goes on to 6 on the other side.
  EXPECT_EQ(asked, (std::vector<int>{3, 4, 2, 5, 1, 6}));
}

TEST(FocusEdits, AThrowingPredicateOrFunctionLeavesTheValueAlone) {
  // The return type is spelled out because a body that only throws would deduce void, which cannot
  // serve as a predicate's answer.
  const auto boom = [](int) -> bool { throw std::logic_error("p"); };
  auto z = sample();
  // The same z goes into all three calls as an rvalue, so each must throw before taking anything
  // from it. The shape check at the end covers them together.
  EXPECT_THROW((void)tv::findFirst(boom, std::move(z)), std::logic_error);
  EXPECT_THROW((void)tv::findNearest(boom, std::move(z)), std::logic_error);
  EXPECT_THROW(
      (void)tv::modifyCurrent([](int) -> int { throw std::logic_error("f"); }, std::move(z)),
      std::logic_error);
  EXPECT_EQ(shape(z), (Shape{{1, 2}, 3, {4, 5}}));
}

TEST(FocusEdits, CopyingFormsKeepTheStrongGuaranteeUnderThrowingCopies) {
  using Z = tv::Trevolt<NothrowMove>;
  constexpr auto copies = trevolt_test::faultBit(trevolt_test::Fault::Copy);
  const auto shapeOf = [](const Z& v) { return shape(v); };
  const Z z = throwingCopySample();
  // The dereferences hold because the sample has five elements, so erasing one leaves a value, and
  // 5 is among them.
  const std::function<void(const Z&)> ops[] = {
      [](const Z& v) { (void)tv::setCurrent(NothrowMove(9), v); },
      [](const Z& v) {
        (void)tv::modifyCurrent([](const NothrowMove& b) { return NothrowMove(b.value + 1); }, v);
      },
      [](const Z& v) { (void)tv::swapNext(v); },
      [](const Z& v) { (void)tv::swapPrevious(v); },
      [](const Z& v) { (void)*tv::eraseCurrentBack(v); },
      [](const Z& v) {
        (void)*tv::findFirst([](const NothrowMove& b) { return b.value == 5; }, v);
      },
  };
  // A count of zero would mean that no copy ever failed, and the guarantee would pass without
  // being tried.
  for (const auto& op : ops)
    EXPECT_GT(trevolt_test::expectStrong(copies, z, op, shapeOf), 0);
  // On an rvalue, the replacement's copy is the only one, and it fails before anything of the
  // value is touched.
  const NothrowMove nine(9);
  EXPECT_EQ(trevolt_test::sweep(copies,
                                [&](int nth) {
                                  // Each attempt needs its own value, since a successful
                                  // setCurrent consumes r. After a failure r must still have the
                                  // shape of the untouched z.
                                  Z r = throwingCopySample();
                                  return trevolt_test::attemptOnce(
                                      copies, nth,
                                      [&] { return tv::setCurrent(nine, std::move(r)); },
                                      [](const Z&) {}, [&] { EXPECT_EQ(shape(r), shape(z)); });
                                }),
            1);
}

TEST(FocusEdits, RvalueFormsAllocateNothing) {
  auto z = tv::Trevolt<std::string>({"a", "b"}, "c", {"d", "e"});
  const std::string longer(40, 'x');
  // Counting starts once the strings and the value exist, so their own allocations stay out of it.
  const trevolt_test::AllocationCounter counter;
  // Each round puts the focus back where it was, so the sides never outgrow the room they had. The
  // one-character strings fit inside the string object in the common standard libraries, so
  // copying one in modifyCurrent needs no heap memory.
  for (int i = 0; i < 8; ++i) {
    z = tv::swapNext(std::move(z));
    z = tv::swapPrevious(std::move(z));
    z = tv::setCurrent(std::string("y"), std::move(z));
    z = tv::modifyCurrent([](const std::string& s) { return s; }, std::move(z));
  }
  z = *tv::eraseCurrentBack(std::move(z));
  // Read before the comparison below, whose vectors allocate.
  EXPECT_EQ(counter.count(), 0U);
  EXPECT_EQ(std::vector<std::string>(z.begin(), z.end()),
            (std::vector<std::string>{"a", "b", "d", "e"}));
}

TEST(FocusEdits, ElementsThatCannotBeAssignedWorkInBothForms) {
  using trevolt_test::Fixed;
  // Without this the test would lose its point: the operations have to construct elements in their
  // new places, never assign over old ones.
  static_assert(!std::is_copy_assignable_v<Fixed>);
  const tv::Trevolt<Fixed> z({Fixed{1}}, Fixed{2}, {Fixed{3}});
  EXPECT_EQ(shape(tv::swapNext(z)), (Shape{{1, 3}, 2, {}}));
  EXPECT_EQ(shape(tv::swapNext(tv::Trevolt<Fixed>(z))), (Shape{{1, 3}, 2, {}}));
  EXPECT_EQ(shape(tv::setCurrent(Fixed{7}, z)), (Shape{{1}, 7, {3}}));
  EXPECT_EQ(shape(tv::setCurrent(Fixed{7}, tv::Trevolt<Fixed>(z))), (Shape{{1}, 7, {3}}));
  EXPECT_EQ(shape(*tv::eraseCurrentBack(tv::Trevolt<Fixed>(z))), (Shape{{}, 1, {3}}));
  EXPECT_EQ(shape(*tv::findLast([](const Fixed& f) { return f.v < 3; }, z)), (Shape{{1}, 2, {3}}));
}

TEST(FocusEdits, WorkAtCompileTime) {
  // Constant evaluation also rejects undefined behaviour, such as reading outside an object's
  // lifetime. The final value has 2 in focus at index 1, giving 2 * 10 + 1 = 21.
  constexpr int answer = [] {
    auto z = tv::Trevolt<int>({1, 2}, 3, {4, 5});
    z = tv::swapNext(std::move(z));                                 // {1, 2, 4 | 3 | 5}
    z = tv::setCurrent(7, std::move(z));                            // {1, 2, 4 | 7 | 5}
    z = *tv::findFirst([](int x) { return x == 4; }, std::move(z)); // focus on 4
    z = *tv::eraseCurrentBack(std::move(z));                        // {1 | 2 | 7, 5}
    return tv::_current(z) * 10 + static_cast<int>(tv::getPosition(z));
  }();
  static_assert(answer == 21);
  EXPECT_EQ(answer, 21);
}

TEST(FocusEdits, RefuseWhatTheyCannotDo) {
  using Z = tv::Trevolt<int>;
  // These ask whether a call is valid, so a mismatch has to be turned down by the operation's
  // constraints and not by an error inside its body.
  static_assert(!std::invocable<tv::setCurrent_fn, std::string, const Z&>);
  static_assert(!std::invocable<tv::modifyCurrent_fn, int (*)(std::string), const Z&>);
  static_assert(!std::invocable<tv::findFirst_fn, int (*)(std::string), const Z&>);
  using Only = tv::Trevolt<std::unique_ptr<int>>;
  // A unique_ptr cannot be copied, so the const& form, which must leave its argument intact, is
  // refused, while the rvalue form can move the elements.
  static_assert(!std::invocable<tv::swapNext_fn, const Only&>);
  static_assert(std::invocable<tv::swapNext_fn, Only&&>);
}
