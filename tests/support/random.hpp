// The one source of random choices of the tests: seeded, so that a run is the same each time, and
// reduced by modulo rather than by the standard distributions, whose results differ between
// standard libraries, so that a seed means the same run on every toolchain.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace trevolt_test {

class Random {
public:
  /// While it lives, every failure of the test says the seed, so that the run can be made again.
  explicit Random(std::uint32_t seed)
      : engine_(seed),
        trace_(__FILE__, __LINE__, "random choices from seed " + std::to_string(seed)) {}
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;

  /// An int from lo to hi, both included (lo <= hi).
  int between(int lo, int hi) {
    return lo + static_cast<int>(engine_() % static_cast<std::uint32_t>(hi - lo + 1));
  }
  /// An index below n (n > 0).
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  /// True or false, as often.
  bool coin() { return below(2) == 1; }
  /// 64 random bits, every pattern as likely.
  std::uint64_t bits() {
    const std::uint64_t high = engine_();
    return (high << 32) | engine_();
  }

private:
  std::mt19937 engine_;
  testing::ScopedTrace trace_;
};

} // namespace trevolt_test
