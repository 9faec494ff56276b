// The fuzz target: the input bytes are read as a program of steps over three values, each kept
// beside its model (a plain vector and an index). Every step is a row of the tests' operation
// table (tests/support/operations.hpp) in its const& or rvalue form, checked against the model:
// its answer, the argument of a const& form, and an rvalue argument the answer left alone; any
// disagreement aborts. The program runs on heap-held strings, where a use of a moved-from element
// shows as a disagreement, and on the tests' counted elements, which must all be destroyed again,
// exactly once, when the program ends. Built with libFuzzer for fuzzing, and without it into a
// driver that replays the corpus and the regressions.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/support/operations.hpp"

namespace {

using trevolt_test::Faults;
using trevolt_test::Machine;
using trevolt_test::Step;

// Three bytes per step:
//   the opcode of the row, in the low seven bits (the high bit chooses the rvalue form);
//   the slots: the value worked on (the byte modulo 3), and the other operand (the byte divided
//   by 3, modulo 3);
//   the argument, from 0 to 255, which the row reads as it always has.
// Rows keep their opcodes forever and new ones are only ever appended (see operations.hpp), and an
// opcode past the end of the table is a step that does nothing: a stored input means the same
// program whatever rows are added after it was written.
//
// fuzz/corpus starts with seed-every-operation (every row in opcode order, twice in its const& form
// and once in its rvalue form) and seed-grow-and-walk; the rest is a run of scripts/fuzz merged
// down to the inputs that reach new code (trevolt_fuzz -merge=1 -use_counters=0 NEW OLD...).
Step decode(const std::uint8_t* step) {
  return Step{static_cast<std::size_t>(step[0] & 0x7F), step[1] % 3u, (step[1] / 3u) % 3u, step[2],
              (step[0] & 0x80) != 0};
}

std::uint64_t stepsChecked = 0;

void reportAtExit() {
  std::fprintf(stderr, "trevolt_fuzz: %llu operations checked\n",
               static_cast<unsigned long long>(stepsChecked));
}

template <class T>
void runProgram(const std::uint8_t* data, std::size_t size) {
  Machine<T> machine;
  for (std::size_t at = 0; at + 3 <= size; at += 3) {
    const Step step = decode(data + at);
    const std::string failure = machine.run(step);
    if (!failure.empty()) {
      std::fprintf(stderr, "trevolt_fuzz: step %zu (opcode %zu, slot %zu, other %zu, arg %d): %s\n",
                   at / 3, step.op, step.self, step.other, step.arg, failure.c_str());
      std::abort();
    }
  }
  stepsChecked += static_cast<std::uint64_t>(machine.checked());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] { return std::atexit(reportAtExit) == 0; }();
  (void)registered;

  runProgram<std::string>(data, size);

  const int live = Faults::live;
  const int corruptions = Faults::corruptions;
  runProgram<trevolt_test::FaultyThrowingMove>(data, size);
  if (Faults::live != live || Faults::corruptions != corruptions) {
    std::fprintf(stderr, "trevolt_fuzz: %d elements leaked, %d used after their destruction\n",
                 Faults::live - live, Faults::corruptions - corruptions);
    std::abort();
  }
  return 0;
}
