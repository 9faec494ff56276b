// The fuzz target: the input bytes are read as a program of steps over three values, each kept
// beside its model (a plain vector and an index). Every step is a row of the tests' operation
// table (tests/support/operations.hpp) in its const& or rvalue form, checked against the model:
// its answer, the argument of a const& form, the other operand, and an rvalue argument the answer
// left alone; any disagreement aborts. A step may schedule a fault: the n-th copy, move,
// comparison, rendering or call of a caller's function while the row runs throws, and then the
// fault must come out unchanged, the arguments must be as the operation's documentation promises
// (as they were, but where the table says the operation promises less) and no element may leak.
// The program runs on heap-held strings, where a use of a moved-from element shows as a
// disagreement, and on the tests' counted elements, with moves that may throw and with moves that
// cannot, which must all be destroyed again, exactly once, when the program ends. Built with
// libFuzzer for fuzzing, and without it into a driver that replays the corpus and the
// regressions.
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

// Four bytes per step:
//   the opcode of the row, in the low seven bits (the high bit chooses the rvalue form);
//   the slots: the value worked on (the byte modulo 3), and the other operand (the byte divided
//   by 3, modulo 3);
//   the argument, from 0 to 255, which the row reads as it always has;
//   the fault: its kind in the low three bits (0, 6 and 7: none; 1 to 5: a copy, a move, a
//   comparison, a rendering, a call), and in the high five bits b which of those events fails:
//   the (b + 1)-th for b below 16, then ever further apart, up to the 137th, so that a fault can
//   reach the second run of a value of the largest length.
// Rows keep their opcodes forever and new ones are only ever appended (see operations.hpp), and an
// opcode past the end of the table is a step that does nothing: a stored input means the same
// program whatever rows are added after it was written.
//
// fuzz/corpus starts with seed-every-operation (every row in opcode order, twice in its const& form
// and once in its rvalue form), seed-grow-and-walk, and one seed-faults-<kind> per kind of fault
// (a gap opened in two values, then every row on them in both forms with that kind of fault); the
// rest is a run of scripts/fuzz merged down to the inputs that reach new code (trevolt_fuzz
// -merge=1 -use_counters=0 NEW OLD...). The inputs written when a step was three bytes were
// carried over with a fourth byte of no fault, so they mean what they meant.
constexpr std::size_t stepBytes = 4;

Step decode(const std::uint8_t* step) {
  Step out{static_cast<std::size_t>(step[0] & 0x7F), step[1] % 3u, (step[1] / 3u) % 3u, step[2],
           (step[0] & 0x80) != 0};
  const unsigned kind = step[3] & 7u;
  if (kind >= 1 && kind <= trevolt_test::faultKinds) {
    const int b = step[3] >> 3;
    out.fault = trevolt_test::allFaults[kind - 1];
    out.faultAt = b < 16 ? b + 1 : 17 + (b - 16) * 8;
  }
  return out;
}

std::uint64_t stepsChecked = 0;
std::uint64_t faultsChecked = 0;

void reportAtExit() {
  std::fprintf(stderr, "trevolt_fuzz: %llu operations checked, %llu of them under a fault\n",
               static_cast<unsigned long long>(stepsChecked),
               static_cast<unsigned long long>(faultsChecked));
}

template <class T>
void runProgram(const std::uint8_t* data, std::size_t size) {
  Machine<T> machine;
  for (std::size_t at = 0; at + stepBytes <= size; at += stepBytes) {
    const Step step = decode(data + at);
    const std::string failure = machine.run(step);
    if (!failure.empty()) {
      std::fprintf(stderr,
                   "trevolt_fuzz: step %zu (opcode %zu, slot %zu, other %zu, arg %d, fault %s %d): "
                   "%s\n",
                   at / stepBytes, step.op, step.self, step.other, step.arg,
                   step.fault ? trevolt_test::faultName(*step.fault) : "none", step.faultAt,
                   failure.c_str());
      std::abort();
    }
  }
  stepsChecked += static_cast<std::uint64_t>(machine.checked());
  faultsChecked += static_cast<std::uint64_t>(machine.faults());
}

// A program on counted elements: every one of them destroyed again, exactly once, at the end.
template <class T>
void runCounted(const std::uint8_t* data, std::size_t size) {
  const int live = Faults::live;
  const int corruptions = Faults::corruptions;
  runProgram<T>(data, size);
  if (Faults::live != live || Faults::corruptions != corruptions) {
    std::fprintf(stderr, "trevolt_fuzz: %d elements leaked, %d used after their destruction\n",
                 Faults::live - live, Faults::corruptions - corruptions);
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] { return std::atexit(reportAtExit) == 0; }();
  (void)registered;

  runProgram<std::string>(data, size);
  runCounted<trevolt_test::FaultyThrowingMove>(data, size);
  runCounted<trevolt_test::FaultyNothrowMove>(data, size);
  return 0;
}
