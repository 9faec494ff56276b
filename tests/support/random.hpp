// The one source of random choices of the tests: seeded, so that a run is the same each time, and
// reduced by modulo rather than by the standard distributions, whose results differ between
// standard libraries, so that a seed means the same run on every toolchain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace trevolt_test {

class Random {
public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  /// An int from lo to hi, both included (lo <= hi).
  int between(int lo, int hi) {
    return lo + static_cast<int>(engine_() % static_cast<std::uint32_t>(hi - lo + 1));
  }
  /// An index below n (n > 0).
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  /// True or false, as often.
  bool coin() { return below(2) == 1; }

private:
  std::mt19937 engine_;
};

} // namespace trevolt_test
