// The element type of the fault tests: an int that counts its live objects, its copies, moves and
// comparisons, and throws on the k-th of them as scheduled; and the one schedule it follows, which
// the caller's functions of a test (a predicate, a mapped function, a rendering) can follow too.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace trevolt_test {

/// The events a schedule can make fail.
enum class Fault : unsigned { Copy, Move, Compare, Render, Call };
inline constexpr std::size_t faultKinds = 5;
inline constexpr std::array<Fault, faultKinds> allFaults = {
    Fault::Copy, Fault::Move, Fault::Compare, Fault::Render, Fault::Call};

inline const char* faultName(Fault k) {
  switch (k) {
  case Fault::Copy:
    return "copy";
  case Fault::Move:
    return "move";
  case Fault::Compare:
    return "comparison";
  case Fault::Render:
    return "rendering";
  case Fault::Call:
    return "call";
  }
  return "?";
}

/// The error a scheduled fault raises: it must reach the caller unchanged, so it says which event
/// raised it and the serial number of the fault.
struct Injected : std::runtime_error {
  Fault kind;
  int serial;
  Injected(Fault k, int n) : std::runtime_error("injected fault"), kind(k), serial(n) {}
};

/// A set of kinds of events, as bits.
using FaultSet = unsigned;
constexpr FaultSet faultBit(Fault k) noexcept {
  return 1u << static_cast<unsigned>(k);
}

/// The kinds of a set, for a message: "copy or move".
inline std::string faultNames(FaultSet kinds) {
  std::string out;
  for (Fault k : allFaults) {
    if ((kinds & faultBit(k)) != 0)
      out += (out.empty() ? "" : " or ") + std::string(faultName(k));
  }
  return out;
}

/// The schedule and the bookkeeping of every `Faulty` object.
///
/// `throwAt` counts the events of the kinds in `armed` from the moment it is set, from 0: the event
/// it reaches throws `Injected`, after which nothing is armed (`throwAt` is -1 again, `armed` back
/// to copies and moves). `arm(kinds, n)` arms the n-th event (from 1) of the kinds given only.
struct Faults {
  static constexpr FaultSet copiesAndMoves = faultBit(Fault::Copy) | faultBit(Fault::Move);

  static inline int live = 0;                          // Faulty objects alive
  static inline int copies = 0;                        // copy constructions and copy assignments
  static inline int moves = 0;                         // move constructions and move assignments
  static inline int comparisons = 0;                   // == and <=>
  static inline int fired = 0;                         // faults raised
  static inline std::array<int, faultKinds> firedOf{}; // faults raised, per kind
  static inline int corruptions = 0; // objects used after their destruction, or destroyed twice
  static inline int throwAt = -1;
  static inline FaultSet armed = copiesAndMoves;

  /// One event of kind k; throws when the schedule has reached it.
  static void hit(Fault k) {
    if ((armed & faultBit(k)) == 0 || throwAt < 0)
      return;
    if (throwAt > 0) {
      --throwAt;
      return;
    }
    disarm();
    ++fired;
    ++firedOf[static_cast<std::size_t>(k)];
    throw Injected(k, fired);
  }
  static void arm(FaultSet kinds, int nth) noexcept {
    armed = kinds;
    throwAt = nth - 1;
  }
  static void arm(Fault k, int nth) noexcept { arm(faultBit(k), nth); }
  static void disarm() noexcept {
    throwAt = -1;
    armed = copiesAndMoves;
  }
  /// Disarms and sets the counters of events to 0; `live` and `corruptions` keep counting.
  static void reset() noexcept {
    disarm();
    copies = moves = comparisons = fired = 0;
    firedOf = {};
  }
};

/// Arms a fault for its lifetime, so that no check outside the operation can trip it.
class Armed {
public:
  Armed(FaultSet kinds, int nth) noexcept { Faults::arm(kinds, nth); }
  Armed(Fault k, int nth) noexcept { Faults::arm(k, nth); }
  Armed(const Armed&) = delete;
  Armed& operator=(const Armed&) = delete;
  ~Armed() { Faults::disarm(); }
};

/// An int that follows the schedule. Its copies are events of `Fault::Copy`; its moves count, and
/// are events of `Fault::Move` unless `NothrowMove` (then containers move it; without, they must
/// copy it to keep the strong guarantee); `==` and `<=>` are events of `Fault::Compare`.
///
/// A canary lets the counters see an object used after its destruction or destroyed twice. With
/// `HeapBlock`, each object also owns a heap block, so that AddressSanitizer sees a leak or a
/// double destruction too; without, it allocates nothing, for the tests that count allocations.
/// A moved-from object owns no block (`movedFrom()`) and keeps its `value`. Implicit from an int,
/// so that `List<Faulty<true>>{1, 2, 3}` reads as it would for ints.
template <bool NothrowMove, bool HeapBlock = true>
class Faulty {
public:
  int value = 0;

  Faulty(int v) : value(v), box_(HeapBlock ? new int(v) : &unboxed) { // NOLINT: implicit
    ++Faults::live;
  }
  Faulty(const Faulty& other) : value(other.value) {
    other.check();
    Faults::hit(Fault::Copy);
    box_ = fresh(other.box_);
    ++Faults::copies;
    ++Faults::live;
  }
  Faulty(Faulty&& other) noexcept(NothrowMove) : value(other.value) {
    other.check();
    if constexpr (!NothrowMove)
      Faults::hit(Fault::Move);
    box_ = std::exchange(other.box_, nullptr);
    ++Faults::moves;
    ++Faults::live;
  }
  Faulty& operator=(const Faulty& other) {
    check();
    other.check();
    Faults::hit(Fault::Copy);
    int* made = fresh(other.box_);
    release();
    box_ = made;
    value = other.value;
    ++Faults::copies;
    return *this;
  }
  Faulty& operator=(Faulty&& other) noexcept(NothrowMove) {
    check();
    other.check();
    if constexpr (!NothrowMove)
      Faults::hit(Fault::Move);
    if (this != &other) {
      release();
      box_ = std::exchange(other.box_, nullptr);
      value = other.value;
    }
    ++Faults::moves;
    return *this;
  }
  ~Faulty() {
    if (canary_ != alive) {
      ++Faults::corruptions;
      return;
    }
    canary_ = dead;
    release();
    --Faults::live;
  }

  [[nodiscard]] bool movedFrom() const noexcept { return box_ == nullptr; }
  [[nodiscard]] bool intact() const noexcept { return canary_ == alive; }
  explicit operator int() const noexcept { return value; }

  friend bool operator==(const Faulty& a, const Faulty& b) {
    a.check();
    b.check();
    Faults::hit(Fault::Compare);
    ++Faults::comparisons;
    return a.value == b.value;
  }
  friend std::strong_ordering operator<=>(const Faulty& a, const Faulty& b) {
    a.check();
    b.check();
    Faults::hit(Fault::Compare);
    ++Faults::comparisons;
    return a.value <=> b.value;
  }
  // The rendering hook of the Show family: an event of `Fault::Render`.
  friend void trevoltShowsPrec(int d, const Faulty& x, std::string& out) {
    x.check();
    Faults::hit(Fault::Render);
    if (x.value < 0 && d > 6) {
      out += "(" + std::to_string(x.value) + ")";
    } else {
      out += std::to_string(x.value);
    }
  }

private:
  // What a copy of an object owning `box` owns: a block of its own, or nothing after a move.
  static int* fresh(const int* box) {
    if (box == nullptr)
      return nullptr;
    if constexpr (HeapBlock) {
      return new int(*box);
    } else {
      return &unboxed;
    }
  }
  void release() noexcept {
    if constexpr (HeapBlock)
      delete box_;
  }
  void check() const noexcept {
    if (canary_ != alive)
      ++Faults::corruptions;
  }

  static constexpr unsigned alive = 0xA11CEu;
  static constexpr unsigned dead = 0xDEADu;
  static inline int unboxed = 0; // what an object without a heap block points to
  int* box_ = nullptr;
  unsigned canary_ = alive;
};

/// Makes every use of a `Faulty` throw while it lives (a copy, move, comparison, rendering or
/// call), and tells whether one happened, even one whose fault a `catch` hid: for an operation
/// that must not read some of its elements.
class Untouched {
public:
  Untouched() noexcept { Faults::arm(everyFault, 1); }
  Untouched(const Untouched&) = delete;
  Untouched& operator=(const Untouched&) = delete;
  ~Untouched() { Faults::disarm(); }
  [[nodiscard]] bool touched() const noexcept {
    return Faults::copies != copies_ || Faults::moves != moves_ ||
           Faults::comparisons != comparisons_ || Faults::fired != fired_;
  }

private:
  static constexpr FaultSet everyFault = (1u << faultKinds) - 1;
  int copies_ = Faults::copies;
  int moves_ = Faults::moves;
  int comparisons_ = Faults::comparisons;
  int fired_ = Faults::fired;
};

/// A Faulty whose moves may throw, and one whose moves cannot.
using FaultyThrowingMove = Faulty<false>;
using FaultyNothrowMove = Faulty<true>;

/// A caller's function that follows the schedule: each call is an event of `Fault::Call`.
inline void calledOnce() {
  Faults::hit(Fault::Call);
}

} // namespace trevolt_test
