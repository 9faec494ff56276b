// The one fault sweep of the tests: an operation runs with the 1st, 2nd, ... event of the
// schedule of support/faulty.hpp failing in turn, until a run goes through. Every run is checked
// the same way: the fault that comes out is the one raised, nothing leaks, nothing is destroyed
// twice or used after its destruction, and the sweep ends because no fault fires any more.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <type_traits>
#include <utility>

#include "faulty.hpp"

namespace trevolt_test {

/// What the sweeps of a test program did: the faults injected and checked, per kind, and the
/// sweeps run. Printed when the program ends.
struct Sweeps {
  static inline std::array<long, faultKinds> injected{};
  static inline long sweeps = 0;
};

inline constexpr int maxFaultsPerSweep = 100000;

/// Runs `attempt(nth)` for nth = 1, 2, ... until it returns false; `attempt` prepares its inputs,
/// arms the nth event of `kinds`, runs the operation, checks what it must and returns whether the
/// injected fault came out (`attemptOnce` does the arming and the catching). Around every attempt
/// the number of live objects comes back to where it was and no object is used after its
/// destruction; a run that throws has fired exactly one fault, the run that goes through none.
/// Returns the faults injected, for the caller to check against what the operation must do.
template <class Attempt>
int sweep(FaultSet kinds, Attempt attempt) {
  int injected = 0;
  ++Sweeps::sweeps;
  for (int nth = 1; nth <= maxFaultsPerSweep; ++nth) {
    SCOPED_TRACE(testing::Message() << faultNames(kinds) << " number " << nth << " fails");
    const int liveBefore = Faults::live;
    const int corruptionsBefore = Faults::corruptions;
    const int firedBefore = Faults::fired;
    const auto firedOfBefore = Faults::firedOf;
    const bool threw = attempt(nth);
    EXPECT_EQ(Faults::live, liveBefore) << "objects leaked or destroyed twice";
    EXPECT_EQ(Faults::corruptions, corruptionsBefore) << "an object was used after destruction";
    if (!threw) {
      EXPECT_EQ(Faults::fired, firedBefore) << "a fault fired but the operation succeeded";
      return injected;
    }
    EXPECT_EQ(Faults::fired, firedBefore + 1);
    ++injected;
    for (std::size_t i = 0; i < faultKinds; ++i)
      Sweeps::injected[i] += Faults::firedOf[i] - firedOfBefore[i];
    if (testing::Test::HasFatalFailure())
      return injected;
  }
  ADD_FAILURE() << "no success after " << maxFaultsPerSweep << " faults";
  return injected;
}

template <class Attempt>
int sweep(Fault kind, Attempt attempt) {
  return sweep(faultBit(kind), std::move(attempt));
}

/// Runs `run()` with the nth event of `kinds` armed. Returns true if the injected fault came out
/// of it (and then `onFault()` ran), false if it returned (and then `onResult(result)` ran, with
/// nothing armed; `onResult()` for a `run` that returns nothing). Any other exception fails the
/// test.
template <class Run, class OnResult, class OnFault>
bool attemptOnce(FaultSet kinds, int nth, Run&& run, OnResult&& onResult, OnFault&& onFault) {
  try {
    if constexpr (std::is_void_v<decltype(run())>) {
      {
        const Armed armed(kinds, nth);
        run();
      }
      onResult();
    } else {
      // decltype(auto) all the way, so that an operation returning a reference is not charged
      // with a copy the sweep made.
      decltype(auto) result = [&]() -> decltype(auto) {
        const Armed armed(kinds, nth);
        return run();
      }();
      onResult(std::as_const(result));
    }
    return false;
  } catch (const Injected& e) {
    Faults::disarm();
    EXPECT_NE(kinds & faultBit(e.kind), 0u) << "a fault of another kind came out";
    EXPECT_EQ(e.serial, Faults::fired) << "the fault that came out is not the one that fired";
    onFault();
    return true;
  } catch (const std::exception& e) {
    Faults::disarm();
    ADD_FAILURE() << "unexpected exception: " << e.what();
    return false;
  }
}

template <class Run, class OnResult, class OnFault>
bool attemptOnce(Fault kind, int nth, Run&& run, OnResult&& onResult, OnFault&& onFault) {
  return attemptOnce(faultBit(kind), nth, std::forward<Run>(run), std::forward<OnResult>(onResult),
                     std::forward<OnFault>(onFault));
}

/// The sweep of an operation on inputs that outlive it: `run()` under each fault of `kinds` in
/// turn, `onFault()` after each fault, `onResult` on the run that goes through. Returns the
/// faults injected.
template <class Run, class OnResult, class OnFault>
int sweep(FaultSet kinds, Run run, OnResult onResult, OnFault onFault) {
  return sweep(kinds, [&](int nth) { return attemptOnce(kinds, nth, run, onResult, onFault); });
}

/// The strong guarantee of `op(input)` under each fault of `kinds` in turn: after every fault
/// `snapshot(input)` is what it was before. `op` may take the input apart only where it does not
/// throw (an rvalue form moves from it). Returns the faults injected.
template <class Input, class Op, class Snapshot>
int expectStrong(FaultSet kinds, Input& input, Op op, Snapshot snapshot) {
  const auto before = snapshot(std::as_const(input));
  return sweep(
      kinds, [&] { static_cast<void>(op(input)); }, [] {},
      [&] { EXPECT_EQ(snapshot(std::as_const(input)), before) << "strong guarantee broken"; });
}

/// Prints the faults injected and checked, per kind, when the program ends.
class ReportFaults : public testing::Environment {
public:
  void TearDown() override {
    if (Sweeps::sweeps == 0)
      return;
    std::printf("[ faults   ] %ld sweeps;", Sweeps::sweeps);
    for (Fault kind : allFaults)
      std::printf(" %s %ld,", faultName(kind), Sweeps::injected[static_cast<std::size_t>(kind)]);
    std::printf(" each checked\n");
  }
};

inline const bool reportRegistered = [] {
  testing::AddGlobalTestEnvironment(new ReportFaults);
  return true;
}();

} // namespace trevolt_test
