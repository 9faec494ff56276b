// Fault injection over List<T> on its own: every constructor, insertion, reservation and
// comparison, from lists with and without spare room on either side.
#include <Data/List/Trevolt/List.hpp>

#include <gtest/gtest.h>

#include <compare>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fault/harness.hpp"

namespace {

using namespace trevolt_fault;
using trevolt::List;

// Runs a table of List<T> operations against a table of starting states while element copies or
// moves are made to fail one after another. For each pair, runListOps first records the result of
// a run without faults, then sweeps the fault point k, rebuilding the list before every attempt. A
// successful attempt must match the recorded result; a failed one must leave a valid list, and for
// Strong operations the same elements and room as before. Element types that cannot throw on a
// move also have their copies counted through the running total in Faults. Equality and ordering
// get their own sweep over failing comparisons.
enum class Guarantee { Strong, Basic };

template <class E>
struct ListOp {
  const char* name;
  Guarantee guarantee;
  // Copies of an element that a successful run makes when moves cannot throw; anyCopies where
  // copying is the point.
  long nothrowCopies;
  // Set for operations that read front() or back() or pop; runListOps then skips the states whose
  // list is empty.
  bool needsElements;
  std::function<void(List<E>&)> run;
};

// The states a list can be in: empty, full to the brim, with room at the back or at the front
// only, emptied in the middle of a buffer, and long enough that a slide pays off.
template <class E>
std::vector<std::pair<const char*, std::function<List<E>()>>> states() {
  // Each state is a function, not a list, so every attempt can start from a list built anew.
  return {
      {"empty", [] { return List<E>(); }},
      {"exact",
       [] {
         // A copy holds exactly its elements, with no room on either side.
         const List<E> l = listOf<E>({1, 2, 3});
         return List<E>(l);
       }},
      {"room at the back",
       [] {
         List<E> l = listOf<E>({1, 2, 3});
         l.reserve_back(4);
         return l;
       }},
      {"room at the front",
       [] {
         List<E> l = listOf<E>({1, 2, 3});
         l.reserve_front(4);
         return l;
       }},
      {"popped at the front",
       [] {
         // Leaves {3, 4, 5, 6}, the longest of the starting states.
         List<E> l = listOf<E>({1, 2, 3, 4, 5, 6});
         l.pop_front();
         l.pop_front();
         return l;
       }},
      {"emptied",
       [] {
         List<E> l = listOf<E>({1, 2});
         l.clear();
         return l;
       }},
  };
}

template <class E>
std::vector<ListOp<E>> listOps() {
  // Static storage lets the lambdas below use these without capturing them, and keeps them alive
  // after the table is returned. There is one set per element type, built before the first sweep
  // begins.
  static const List<E> other = listOf<E>({7, 8, 9, 10});
  static const E e(5);
  static const std::vector<E> more = [] {
    std::vector<E> v;
    // Reserving first keeps the emplacements from relocating elements.
    v.reserve(3);
    v.emplace_back(20);
    v.emplace_back(21);
    v.emplace_back(22);
    return v;
  }();
  const auto S = Guarantee::Strong;
  const auto B = Guarantee::Basic;
  // Entries that build a whole list finish it before assigning to l, so a fault while building
  // cannot touch l. Entries that pass l.front() or l.back() hand in a reference into the list
  // itself, which growing the buffer could invalidate.
  return {
      {"copy construct", S, anyCopies, false, [](List<E>& l) { l = List<E>(List<E>(l)); }},
      {"copy assign", S, anyCopies, false, [](List<E>& l) { l = other; }},
      {"copy assign from itself", S, 0, false, [](List<E>& l) { l = std::as_const(l); }},
      {"assign a braced list", S, anyCopies, false,
       [](List<E>& l) {
         // Elements of a braced list are const, so they can be copied from but not moved.
         l = {E(1), E(2)};
       }},
      {"construct n copies", S, anyCopies, false, [](List<E>& l) { l = List<E>(3, e); }},
      {"construct from a range", S, anyCopies, false, [](List<E>& l) { l = List<E>(more); }},
      {"construct from iterators", S, anyCopies, false,
       [](List<E>& l) { l = List<E>(more.begin(), more.end()); }},
      {"push_back a copy", S, 1, false, [](List<E>& l) { l.push_back(e); }},
      {"push_back an rvalue", S, 0, false, [](List<E>& l) { l.push_back(E(6)); }},
      {"push_back its own front", S, 1, true, [](List<E>& l) { l.push_back(l.front()); }},
      {"push_front a copy", S, 1, false, [](List<E>& l) { l.push_front(e); }},
      {"push_front its own back", S, 1, true, [](List<E>& l) { l.push_front(l.back()); }},
      {"emplace_back", S, 0, false, [](List<E>& l) { l.emplace_back(11); }},
      {"emplace_front", S, 0, false, [](List<E>& l) { l.emplace_front(12); }},
      {"emplace_back its own back", S, 1, true, [](List<E>& l) { l.emplace_back(l.back()); }},
      {"push_back three times", B, 0, false,
       [](List<E>& l) {
         // A fault in the second or third insertion leaves the earlier ones in place, hence the
         // basic guarantee.
         for (int i = 0; i < 3; ++i)
           l.emplace_back(30 + i);
       }},
      {"push_front three times", B, 0, false,
       [](List<E>& l) {
         // Each element goes in front of the one before, so an empty list ends as {32, 31, 30}.
         for (int i = 0; i < 3; ++i)
           l.emplace_front(30 + i);
       }},
      {"reserve", S, 0, false, [](List<E>& l) { l.reserve(16); }},
      {"reserve_sides", S, 0, false, [](List<E>& l) { l.reserve_sides(5, 5); }},
      {"reserve_front", S, 0, false, [](List<E>& l) { l.reserve_front(9); }},
      {"shrink_to_fit", S, 0, false, [](List<E>& l) { l.shrink_to_fit(); }},
      {"append", B, anyCopies, false, [](List<E>& l) { l.append(more.begin(), more.end()); }},
      {"append_range", B, anyCopies, false, [](List<E>& l) { l.append_range(more); }},
      {"prepend_range", B, anyCopies, false, [](List<E>& l) { l.prepend_range(more); }},
      {"append moved elements", B, 0, false,
       [](List<E>& l) {
         // Built inside the run because append moves the elements out; a shared source would be
         // spent after one attempt.
         std::vector<E> fresh;
         fresh.reserve(2);
         fresh.emplace_back(40);
         fresh.emplace_back(41);
         l.append(std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
       }},
      {"pop both ends", S, 0, true,
       [](List<E>& l) {
         l.pop_back();
         if (!l.empty())
           l.pop_front();
       }},
  };
}

// The state a strong guarantee keeps: the elements and the room on both sides.
template <class E>
std::string state(const List<E>& l) {
  // Including the room exposes a failed operation that kept the elements but changed the buffer
  // around them.
  return describe(l) + " room " + std::to_string(l.front_capacity()) + "/" +
         std::to_string(l.back_capacity());
}

template <class E>
void runListOps() {
  for (const ListOp<E>& op : listOps<E>()) {
    SCOPED_TRACE(op.name);
    long injectedForOp = 0;
    // Named references rather than a structured binding: Clang before 16 cannot capture one.
    for (const auto& entry : states<E>()) {
      const char* const stateName = entry.first;
      const std::function<List<E>()>& setup = entry.second;
      SCOPED_TRACE(stateName);
      if (op.needsElements && setup().empty())
        continue;
      const std::string expected = [&] {
        List<E> l = setup();
        op.run(l);
        return describe(l);
      }();
      for (Kind kind : {Kind::Copy, Kind::Move}) {
        if (kind == Kind::Move && nothrowMove<E>)
          continue;
        injectedForOp += sweep(kind, [&](int k) {
          List<E> l = setup();
          const std::string before = state(l);
          return attemptOnce(
              kind, k,
              [&] {
                op.run(l);
                return describe(l);
              },
              [&](const std::string& result) { EXPECT_EQ(result, expected); },
              [&] {
                if (op.guarantee == Guarantee::Strong) {
                  EXPECT_EQ(state(l), before) << "strong guarantee broken";
                }
                expectValidAndCopyable(l);
              });
        });
      }
      if (nothrowMove<E> && op.nothrowCopies != anyCopies) {
        List<E> l = setup();
        const long copiesBefore = Faults::copies;
        op.run(l);
        EXPECT_EQ(Faults::copies - copiesBefore, op.nothrowCopies);
      }
    }
    const std::string name = op.name;
    // Faults fire wherever an element is copied, or moved with a move that may throw.
    const bool canFail = !nothrowMove<E> || op.nothrowCopies != 0;
    if (canFail && name != "pop both ends" && name != "copy assign from itself") {
      EXPECT_GT(injectedForOp, 0) << "no fault ever fired";
    }
  }
}

TEST(FaultList, ThrowingMoves) {
  runListOps<ThrowingMoveElem>();
}
TEST(FaultList, NothrowMoves) {
  runListOps<NothrowMoveElem>();
}

// Equality and ordering of lists: a failing comparison comes out unchanged and leaves both lists.
template <class E>
void runComparisons() {
  const List<E> a = listOf<E>({1, 2, 3, 4});
  const List<E> b = listOf<E>({1, 2, 3, 5});
  const std::string snapshot = describe(a, b);
  const int eq = sweep(Kind::Compare, [&](int k) {
    return attemptOnce(
        Kind::Compare, k, [&] { return a == b; }, [](bool r) { EXPECT_FALSE(r); },
        [&] { EXPECT_EQ(describe(a, b), snapshot); });
  });
  EXPECT_EQ(eq, 4);
  const int ord = sweep(Kind::Compare, [&](int k) {
    return attemptOnce(
        Kind::Compare, k, [&] { return a <=> b; }, [](auto r) { EXPECT_TRUE(r < 0); },
        [&] { EXPECT_EQ(describe(a, b), snapshot); });
  });
  EXPECT_GE(ord, 4);
}

TEST(FaultList, Comparisons) {
  runComparisons<ThrowingMoveElem>();
}

} // namespace
