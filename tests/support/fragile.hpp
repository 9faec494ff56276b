// An element whose copies fail on a budget, and the check that an operation on a const& value
// keeps the strong guarantee under every such failure. Kept for the tests written with it; a new
// test uses the one element type that counts and throws as scheduled, trevolt_test::Faulty
// (support/faulty.hpp), and the sweeps of tests/fault/harness.hpp.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace trevolt_test {

/// Counts its copies and throws from the copy once a shared budget runs out; moves never throw.
struct Fragile {
  static inline int copiesLeft = -1; // negative: unlimited
  static inline int copies = 0;
  int v;
  explicit Fragile(int x) : v(x) {}
  Fragile(const Fragile& o) : v(o.v) {
    if (copiesLeft == 0)
      throw std::runtime_error("copy");
    if (copiesLeft > 0)
      --copiesLeft;
    ++copies;
  }
  Fragile(Fragile&&) noexcept = default;
  Fragile& operator=(const Fragile& o) {
    Fragile copy(o);
    v = copy.v;
    return *this;
  }
  Fragile& operator=(Fragile&&) noexcept = default;
  ~Fragile() = default;
  explicit operator int() const { return v; }
  friend bool operator==(const Fragile&, const Fragile&) = default;
};

/// {1, 2 | 3 | 4, 5}
inline trevolt::Trevolt<Fragile> fragileSample() {
  return trevolt::Trevolt<Fragile>({Fragile(1), Fragile(2)}, Fragile(3), {Fragile(4), Fragile(5)});
}

/// Runs `op` on `z` with a budget of 0, 1, 2, ... copies until it succeeds: after every failure
/// `snapshot(z)` must be what it was before, and at least one failure must have happened.
template <class Op, class Snapshot = std::identity>
void expectStrong(const trevolt::Trevolt<Fragile>& z, Op op, Snapshot snapshot = {}) {
  const auto before = snapshot(z);
  int failures = 0;
  for (int budget = 0;; ++budget) {
    Fragile::copiesLeft = budget;
    try {
      [[maybe_unused]] auto r = op(z);
      Fragile::copiesLeft = -1;
      break;
    } catch (const std::runtime_error&) {
      Fragile::copiesLeft = -1;
      ++failures;
      ASSERT_EQ(snapshot(z), before) << "after a copy failed with budget " << budget;
    }
  }
  EXPECT_GT(failures, 0);
}

} // namespace trevolt_test
