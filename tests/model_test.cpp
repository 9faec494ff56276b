// Model-based check: long seeded runs of the operation table (tests/support/operations.hpp), each
// step in its const& or rvalue form, against a plain vector and an index; over ints, heap-held
// strings, elements that cannot be assigned and the fault tests' elements, which also count what
// the runs copy, move and leak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "count_allocations.hpp"
#include "fault/harness.hpp"
#include "support/elements.hpp"
#include "support/operations.hpp"
#include "support/random.hpp"

namespace {

using trevolt_test::Faults;
using trevolt_test::FaultyNothrowMove;
using trevolt_test::FaultyThrowingMove;
using trevolt_test::Machine;
using trevolt_test::Model;
using trevolt_test::operations;
using trevolt_test::Step;

// The fuzzer's stored inputs name rows by opcode: a row moved or removed changes what they mean.
// A new row goes at the end of the table, and at the end of this list.
TEST(OperationTable, KeepsEveryOpcode) {
  const std::vector<std::string_view> names = {
      "next",
      "previous",
      "nextMod",
      "previousMod",
      "toFirst",
      "toLast",
      "moveTo",
      "moveBy",
      "findNext",
      "findPrevious",
      "insertBefore",
      "insertAfter",
      "eraseCurrent",
      "cons",
      "init",
      "tail",
      "reverse",
      "append other",
      "append to other",
      "stimes",
      "fill",
      "fmap",
      "current, set",
      "after, set to the other's sequence",
      "extend extract",
      "keepLeft other",
      "keepRight of other",
      "toList, fromNonEmpty",
      "compare, ==, < with other",
      "show",
      "copy",
      "toList",
      "_before",
      "_current",
      "_after",
      "head",
      "last",
      "structured binding",
      "findFirst",
      "findLast",
      "findNearest",
      "eraseCurrentBack",
      "setCurrent",
      "modifyCurrent",
      "swapNext",
      "swapPrevious",
      "insertBefore its own focus",
      "insertAfter its own last",
      "cons its own last",
      "wrap its focus",
      "before, set to one element",
      "sconcat with other twice",
      "duplicate",
      "fmap to numbers",
      "fromNonEmpty of the focus and after",
      "moveBy an extreme",
      "max with other",
      "min with other",
      "apply pure fmap",
      "showsPrec 11",
      "traverse in Identity",
      "traverse in optional",
      "traverse in vector",
      "apply several functions",
      "showList of the value",
  };
  const auto& table = operations<int>();
  ASSERT_EQ(table.size(), names.size()) << "a row was added without its name here, or removed";
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(table[i].name, names[i]) << "opcode " << i;
    EXPECT_EQ(table[i].opcode, i);
  }
}

// The rows whose answer can be absent; a run must have met that answer of each.
const std::vector<std::string_view> absentCapable = {
    "moveTo", "moveBy",    "findNext", "findPrevious", "eraseCurrent",     "init",
    "tail",   "findFirst", "findLast", "findNearest",  "eraseCurrentBack", "moveBy an extreme"};

// `steps` random steps from `seed`, uniformly over the rows, the slots, the arguments and the
// forms. An allocation counter, where given, is asked around every absent answer.
template <class T>
void runMachine(unsigned seed, int steps, bool countAllocations = false) {
  trevolt_test::Random random(seed);
  Machine<T> machine;
  if (countAllocations)
    machine.allocations = [] { return trevolt_test::allocations; };
  const auto pick = [&](std::size_t n) { return random.below(n); };
  const std::size_t rows = operations<T>().size();
  for (int i = 0; i < steps; ++i) {
    const Step step{pick(rows), pick(Machine<T>::slotCount), pick(Machine<T>::slotCount),
                    static_cast<int>(pick(256)), pick(2) == 0};
    const std::string failure = machine.run(step);
    ASSERT_EQ(failure, "") << "seed " << seed << ", step " << i;
  }
  // Every row ran in both forms, and those that can answer nothing did.
  const auto& coverage = machine.coverage();
  for (const auto& op : operations<T>()) {
    EXPECT_GT(coverage.copyForm[op.opcode], 0) << op.name;
    EXPECT_GT(coverage.moveForm[op.opcode], 0) << op.name;
    if (std::find(absentCapable.begin(), absentCapable.end(), std::string_view(op.name)) !=
        absentCapable.end()) {
      EXPECT_GT(coverage.absent[op.opcode], 0) << op.name << " never answered nothing";
    }
  }
}

TEST(Model, IntsAgree) {
  for (unsigned seed : {1U, 2U, 3U, 20240611U}) {
    runMachine<int>(seed, 20000, true);
  }
}

// No row assigns an element: copyable elements that cannot be assigned take every row.
TEST(Model, NonAssignableElementsAgree) {
  for (unsigned seed : {5U, 6U}) {
    runMachine<trevolt_test::Fixed>(seed, 8000, true);
    runMachine<trevolt_test::FixedElement<false>>(seed, 8000, true);
  }
}

TEST(Model, HeapHeldStringsAgree) {
  for (unsigned seed : {7U, 8U}) {
    runMachine<std::string>(seed, 8000, true);
  }
}

// With elements that count themselves: an absent answer copies and moves none of them, and a run
// leaks none, destroys none twice, and uses none after its destruction.
TEST(Model, CountedElementsAgreeAndLeakNothing) {
  const int live = Faults::live;
  const int corruptions = Faults::corruptions;
  runMachine<FaultyThrowingMove>(11, 8000);
  runMachine<FaultyNothrowMove>(12, 8000);
  EXPECT_EQ(Faults::live, live);
  EXPECT_EQ(Faults::corruptions, corruptions);
}

// Every row of the table, under a fault at every copy and move in turn: the const& form leaves its
// argument as the model has it, nothing leaks and nothing is destroyed twice, and the fault-free
// run agrees with the model, in both forms.
template <class E>
void everyRowUnderFaults() {
  using trevolt_fault::attemptOnce;
  using trevolt_fault::Kind;
  using trevolt_fault::sweep;
  using Z = trevolt::Trevolt<E>;
  const std::vector<Model> models = {{{5}, 0}, {{1, 2, 3, 2}, 1}, {{4, 0, 4, 1, 7}, 4}};
  const Model otherModel{{2, 6}, 0};
  const Z other = trevolt_test::fromModel<E>(otherModel);
  for (const auto& op : operations<E>()) {
    SCOPED_TRACE(op.name);
    for (const Model& m : models) {
      SCOPED_TRACE(trevolt_test::describe(m));
      for (int arg : {0, 3, 13}) {
        const trevolt_test::Args<E> args{arg, other, otherModel};
        const auto want = op.model(m, args);
        const Z input = trevolt_test::fromModel<E>(m);
        for (Kind kind : {Kind::Copy, Kind::Move}) {
          if (kind == Kind::Move && std::is_nothrow_move_constructible_v<E>)
            continue;
          sweep(kind, [&](int k) {
            return attemptOnce(
                kind, k, [&] { return op.copyForm(input, args); },
                [&](const auto& got) {
                  ASSERT_EQ(got.kind, want.kind);
                  if (want.value) {
                    EXPECT_EQ(trevolt_test::disagreement(*got.value, *want.value), "");
                  }
                  EXPECT_EQ(got.data, want.data);
                },
                [&] { EXPECT_EQ(trevolt_test::disagreement(input, m), "") << "strong guarantee"; });
          });
          sweep(kind, [&](int k) {
            Z given = trevolt_test::fromModel<E>(m);
            return attemptOnce(
                kind, k, [&] { return op.moveForm(std::move(given), args); },
                [&](const auto& got) {
                  ASSERT_EQ(got.kind, want.kind);
                  if (want.value) {
                    EXPECT_EQ(trevolt_test::disagreement(*got.value, *want.value), "");
                  }
                  EXPECT_EQ(got.data, want.data);
                },
                [] {});
          });
        }
      }
    }
  }
}

TEST(Model, EveryRowUnderFaults) {
  everyRowUnderFaults<FaultyThrowingMove>();
  everyRowUnderFaults<FaultyNothrowMove>();
}

} // namespace
