// The element types the tests share, besides the scheduled-throwing one (support/faulty.hpp):
// an element that can be copied but not assigned, and one that counts its objects.
#pragma once

#include <compare>
#include <string>
#include <utility>

namespace trevolt_test {

/// Copyable but not assignable, as a struct with a const member is: the library constructs and
/// destroys elements and never assigns one. With `NothrowCopy` false the copy (and so the move,
/// which is the copy) may throw, so that containers relocate it by copy rather than by move.
/// Implicit from an int, so that tables of values read as they would for ints; ordered and
/// rendered as that int.
template <bool NothrowCopy = true>
struct FixedElement {
  const int v;
  constexpr FixedElement(int x) noexcept : v(x) {} // NOLINT(google-explicit-constructor): tables
  constexpr FixedElement(const FixedElement& o) noexcept(NothrowCopy) : v(o.v) {}
  constexpr explicit operator int() const noexcept { return v; }
  friend constexpr bool operator==(const FixedElement&, const FixedElement&) = default;
  friend constexpr auto operator<=>(const FixedElement&, const FixedElement&) = default;
  // Rendered as the int it holds, so that the operation table's rendering rows take it.
  friend void trevoltShowsPrec(int d, const FixedElement& x, std::string& out) {
    if (x.v < 0 && d > 6) {
      out += "(" + std::to_string(x.v) + ")";
    } else {
      out += std::to_string(x.v);
    }
  }
};

/// The non-assignable element whose copy cannot throw.
using Fixed = FixedElement<true>;

/// The counters every `Counted` shares, whatever its tag.
struct Counts {
  static inline int live = 0;   // objects alive
  static inline int copies = 0; // copy constructions
  static inline int moves = 0;  // move constructions
  /// Sets the counters of events to 0; `live` keeps counting.
  static void reset() noexcept { copies = moves = 0; }
};

/// An int that counts its live objects, its copies and its moves, and is left as -1 when moved
/// from, so that a move made too early shows in a later result and an object never destroyed
/// shows in `Counts::live`. It cannot be assigned, as the library never assigns an element. The
/// tag makes types that differ but count together, for a map from one to another.
template <int Tag = 0>
struct BasicCounted {
  int value;
  explicit BasicCounted(int v) noexcept : value(v) { ++Counts::live; }
  BasicCounted(const BasicCounted& o) noexcept : value(o.value) {
    ++Counts::copies;
    ++Counts::live;
  }
  BasicCounted(BasicCounted&& o) noexcept : value(std::exchange(o.value, -1)) {
    ++Counts::moves;
    ++Counts::live;
  }
  BasicCounted& operator=(const BasicCounted&) = delete;
  BasicCounted& operator=(BasicCounted&&) = delete;
  ~BasicCounted() { --Counts::live; }
  friend bool operator==(const BasicCounted&, const BasicCounted&) = default;
};

using Counted = BasicCounted<0>;

} // namespace trevolt_test
