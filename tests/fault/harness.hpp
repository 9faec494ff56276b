// Fault injection: an element type and caller's functions that fail on the k-th copy, move,
// comparison, rendering or call, and the sweeps that run an operation with k = 1, 2, ... until it
// succeeds, checking after every failure that nothing leaked, nothing was destroyed twice, and the
// inputs are as the guarantee of the form promises.
#pragma once

#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace trevolt_fault {

/// The events that can be made to fail.
enum class Kind : std::size_t { Copy, Move, Compare, Render, Call };
inline constexpr std::size_t kindCount = 5;
inline constexpr std::array<Kind, kindCount> allKinds = {Kind::Copy, Kind::Move, Kind::Compare,
                                                         Kind::Render, Kind::Call};

inline const char* kindName(Kind k) {
  switch (k) {
  case Kind::Copy:
    return "copy";
  case Kind::Move:
    return "move";
  case Kind::Compare:
    return "comparison";
  case Kind::Render:
    return "rendering";
  case Kind::Call:
    return "call";
  }
  return "?";
}

/// The error an injected fault raises; it must reach the caller unchanged.
struct Injected {
  Kind kind;
  long serial;
};

/// The global bookkeeping of every faulty type: live objects, copies and moves, the armed fault,
/// and the statistics the test programs report.
struct Faults {
  static inline long live = 0;
  static inline long copies = 0;
  static inline long moves = 0;
  static inline long fired = 0;
  // Objects destroyed twice, or used after their destruction; must stay 0.
  static inline long corruptions = 0;
  static inline std::optional<Kind> armedKind;
  static inline long countdown = 0;
  // Faults injected and checked, per kind; operation sweeps run, per form.
  static inline std::array<long, kindCount> injected{};
  static inline long sweeps = 0;

  /// One event of kind k; throws when it is the armed one.
  static void hit(Kind k) {
    if (armedKind == k && --countdown == 0) {
      armedKind.reset();
      ++fired;
      throw Injected{k, fired};
    }
  }
  static void arm(Kind k, long nth) {
    armedKind = k;
    countdown = nth;
  }
  static void disarm() noexcept { armedKind.reset(); }
};

/// Arms a fault for its lifetime, so that no check outside the operation can trip it.
class Armed {
public:
  Armed(Kind k, long nth) { Faults::arm(k, nth); }
  Armed(const Armed&) = delete;
  Armed& operator=(const Armed&) = delete;
  ~Armed() { Faults::disarm(); }
};

/// An element with a heap-held value, so that AddressSanitizer sees a leak or a double
/// destruction, and a canary, so that the harness sees them without it. A moved-from element owns
/// nothing and reads as "~". Copies may fail; moves may fail unless `NothrowMove`.
template <bool NothrowMove>
class Elem {
public:
  explicit Elem(int v) : box_(new int(v)) { ++Faults::live; }
  Elem(const Elem& other) : box_(nullptr) {
    other.check();
    Faults::hit(Kind::Copy);
    box_ = other.box_ ? new int(*other.box_) : nullptr;
    ++Faults::copies;
    ++Faults::live;
  }
  Elem(Elem&& other) noexcept(NothrowMove) : box_(nullptr) {
    other.check();
    if constexpr (!NothrowMove)
      Faults::hit(Kind::Move);
    box_ = std::exchange(other.box_, nullptr);
    ++Faults::moves;
    ++Faults::live;
  }
  Elem& operator=(const Elem& other) {
    check();
    other.check();
    Faults::hit(Kind::Copy);
    int* fresh = other.box_ ? new int(*other.box_) : nullptr;
    delete box_;
    box_ = fresh;
    ++Faults::copies;
    return *this;
  }
  Elem& operator=(Elem&& other) noexcept(NothrowMove) {
    check();
    other.check();
    if constexpr (!NothrowMove)
      Faults::hit(Kind::Move);
    if (this != &other) {
      delete box_;
      box_ = std::exchange(other.box_, nullptr);
    }
    ++Faults::moves;
    return *this;
  }
  ~Elem() {
    if (canary_ != alive) {
      ++Faults::corruptions;
      return;
    }
    canary_ = dead;
    delete box_;
    --Faults::live;
  }

  [[nodiscard]] bool movedFrom() const noexcept { return box_ == nullptr; }
  [[nodiscard]] int value() const {
    check();
    return box_ ? *box_ : -1;
  }
  [[nodiscard]] bool intact() const noexcept { return canary_ == alive; }

  friend bool operator==(const Elem& a, const Elem& b) {
    Faults::hit(Kind::Compare);
    return a.value() == b.value();
  }
  friend std::strong_ordering operator<=>(const Elem& a, const Elem& b) {
    Faults::hit(Kind::Compare);
    return a.value() <=> b.value();
  }
  friend void showsPrec(int d, const Elem& x, std::string& out) {
    Faults::hit(Kind::Render);
    const int v = x.value();
    if (v < 0 && d > 6) {
      out += "(" + std::to_string(v) + ")";
    } else {
      out += std::to_string(v);
    }
  }

private:
  void check() const {
    if (canary_ != alive)
      ++Faults::corruptions;
  }

  static constexpr unsigned alive = 0xA11CEu;
  static constexpr unsigned dead = 0xDEADu;
  int* box_;
  unsigned canary_ = alive;
};

using ThrowingMoveElem = Elem<false>;
using NothrowMoveElem = Elem<true>;

/// A caller's function for elements: adds `add`; each call is a `Call` event.
template <class E>
struct AddFn {
  int add = 1;
  E operator()(const E& x) const {
    Faults::hit(Kind::Call);
    return E(x.value() + add);
  }
};

// ---------------------------------------------------------------------------------------------
// Describing a result: a text that two equal results share, read without copying anything.
// ---------------------------------------------------------------------------------------------

template <class X>
inline constexpr bool isElem = false;
template <bool B>
inline constexpr bool isElem<Elem<B>> = true;

template <class X, template <class...> class Tmpl>
inline constexpr bool isInstance = false;
template <template <class...> class Tmpl, class... A>
inline constexpr bool isInstance<Tmpl<A...>, Tmpl> = true;

template <class X>
void describeTo(std::string& out, const X& x);

template <class R>
void describeSeq(std::string& out, const R& xs) {
  out += '[';
  bool first = true;
  for (const auto& x : xs) {
    if (!first)
      out += ',';
    first = false;
    describeTo(out, x);
  }
  out += ']';
}

template <class X>
void describeTo(std::string& out, const X& x) {
  if constexpr (isElem<X>) {
    out += x.movedFrom() ? std::string("~") : std::to_string(x.value());
  } else if constexpr (isInstance<X, AddFn>) {
    out += "f" + std::to_string(x.add);
  } else if constexpr (std::same_as<X, bool>) {
    out += x ? "true" : "false";
  } else if constexpr (std::integral<X>) {
    out += std::to_string(x);
  } else if constexpr (std::same_as<X, trevolt::Ordering>) {
    out += std::to_string(static_cast<int>(x));
  } else if constexpr (std::same_as<X, std::weak_ordering>) {
    out += x < 0 ? "LT" : x == 0 ? "EQ" : "GT";
  } else if constexpr (std::same_as<X, std::string>) {
    out += '"' + x + '"';
  } else if constexpr (isInstance<X, trevolt::List> || isInstance<X, std::vector> ||
                       isInstance<X, trevolt::ListView>) {
    describeSeq(out, x);
  } else if constexpr (isInstance<X, trevolt::Trevolt>) {
    out += '{';
    describeSeq(out, trevolt::_before(x));
    out += '|';
    describeTo(out, trevolt::_current(x));
    out += '|';
    describeSeq(out, trevolt::_after(x));
    out += '}';
  } else if constexpr (isInstance<X, std::optional>) {
    if (x) {
      out += "just ";
      describeTo(out, *x);
    } else {
      out += "nothing";
    }
  } else if constexpr (isInstance<X, trevolt::NonEmpty>) {
    out += "ne(";
    describeTo(out, x.first);
    out += ',';
    describeSeq(out, x.rest);
    out += ')';
  } else if constexpr (requires { x.parts(); }) { // a fixture of several inputs
    std::apply([&](const auto&... part) { ((describeTo(out, part), out += ','), ...); }, x.parts());
  } else if constexpr (requires { x.value; }) { // Identity, Const
    describeTo(out, x.value);
  } else {
    static_assert(sizeof(X) == 0, "describeTo: no description for this type");
  }
}

template <class... X>
std::string describe(const X&... xs) {
  std::string out;
  ((describeTo(out, xs), out += ';'), ...);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Validity: every element alive, every list's bookkeeping consistent, and the value copyable into
// an equal one. This is the basic guarantee: whatever the value holds, it is still a value.
// ---------------------------------------------------------------------------------------------

template <class X>
void expectValid(const X& x) {
  if constexpr (isElem<X>) {
    EXPECT_TRUE(x.intact());
  } else if constexpr (isInstance<X, trevolt::List>) {
    EXPECT_LE(x.size(), x.capacity());
    EXPECT_EQ(x.front_capacity() + x.size() + x.back_capacity(), x.capacity());
    EXPECT_EQ(x.empty(), x.size() == 0);
    for (const auto& e : x)
      expectValid(e);
  } else if constexpr (isInstance<X, trevolt::ListView>) {
    for (const auto& e : x)
      expectValid(e);
  } else if constexpr (isInstance<X, trevolt::Trevolt>) {
    expectValid(trevolt::_before(x));
    expectValid(trevolt::_current(x));
    expectValid(trevolt::_after(x));
  } else if constexpr (isInstance<X, trevolt::NonEmpty>) {
    expectValid(x.first);
    expectValid(x.rest);
  } else if constexpr (isInstance<X, std::vector>) {
    for (const auto& e : x)
      expectValid(e);
  }
}

/// Checks the value is valid and that a copy of it describes the same (no fault is armed here).
template <class X>
void expectValidAndCopyable(const X& x) {
  expectValid(x);
  const X copy(x);
  EXPECT_EQ(describe(copy), describe(x));
}

// ---------------------------------------------------------------------------------------------
// The sweep.
// ---------------------------------------------------------------------------------------------

/// What one sweep saw: the faults that fired and were checked.
struct SweepResult {
  long injected = 0;
};

inline constexpr long maxFaultsPerSweep = 100000;

/// Runs `attempt(k)` for k = 1, 2, ... until it returns false (the run succeeded); `attempt`
/// prepares its inputs, arms the k-th event of `kind`, runs the operation and checks what it must.
/// Around every attempt the number of live objects must come back to where it was, and no object
/// may have been destroyed twice.
template <class Attempt>
SweepResult sweep(Kind kind, Attempt attempt) {
  SweepResult result;
  ++Faults::sweeps;
  for (long k = 1; k <= maxFaultsPerSweep; ++k) {
    SCOPED_TRACE(testing::Message() << kindName(kind) << " number " << k << " fails");
    const long liveBefore = Faults::live;
    const long corruptionsBefore = Faults::corruptions;
    const long firedBefore = Faults::fired;
    const bool threw = attempt(k);
    EXPECT_EQ(Faults::live, liveBefore) << "objects leaked or destroyed twice";
    EXPECT_EQ(Faults::corruptions, corruptionsBefore) << "an object was used after destruction";
    if (!threw) {
      EXPECT_EQ(Faults::fired, firedBefore) << "a fault fired but the operation succeeded";
      return result;
    }
    EXPECT_EQ(Faults::fired, firedBefore + 1);
    ++result.injected;
    ++Faults::injected[static_cast<std::size_t>(kind)];
    if (testing::Test::HasFatalFailure())
      return result;
  }
  ADD_FAILURE() << "no success after " << maxFaultsPerSweep << " faults";
  return result;
}

/// Runs `run()` with fault k of `kind` armed. Returns true if the injected fault came out of it
/// (and then `onThrow()` ran), false if it returned (and then `onResult(result)` ran). Any other
/// exception fails the test.
template <class Run, class OnResult, class OnThrow>
bool attemptOnce(Kind kind, long k, Run&& run, OnResult&& onResult, OnThrow&& onThrow) {
  try {
    // decltype(auto) all the way, so that an operation returning a reference is not charged with
    // a copy the harness made.
    decltype(auto) result = [&]() -> decltype(auto) {
      Armed armed(kind, k);
      return run();
    }();
    onResult(std::as_const(result));
    return false;
  } catch (const Injected& e) {
    Faults::disarm();
    EXPECT_EQ(e.kind, kind) << "a different fault came out";
    EXPECT_EQ(e.serial, Faults::fired) << "the fault that came out is not the one that fired";
    onThrow();
    return true;
  } catch (const std::exception& e) {
    Faults::disarm();
    ADD_FAILURE() << "unexpected exception: " << e.what();
    return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Tables of operations over Trevolt values, and the two forms' checks.
// ---------------------------------------------------------------------------------------------

/// A set of kinds, as bits.
using Kinds = unsigned;
constexpr Kinds bit(Kind k) {
  return 1u << static_cast<unsigned>(k);
}
inline constexpr Kinds copy = bit(Kind::Copy);
inline constexpr Kinds compare = bit(Kind::Compare);
inline constexpr Kinds render = bit(Kind::Render);
inline constexpr Kinds call = bit(Kind::Call);
// The capabilities: an operation uses exactly the ones it declares, and never the others.
inline constexpr Kinds capabilities = compare | render | call;
inline constexpr long anyCopies = -1;

/// One row of a table: `fn(z, fixture)` runs the operation on z, forwarding it, so the same row
/// checks the `const&` form (z an lvalue) and the rvalue form (z an rvalue). `uses`: the kinds that
/// must fire on the `const&` form, summed over the shapes; the capabilities not in it must never
/// fire. `rvalueCopies`: the copies of an element that the rvalue form makes when moves cannot
/// throw (`anyCopies` where copies are the point).
template <class F>
struct Op {
  const char* name;
  Kinds uses;
  long rvalueCopies;
  F fn;
};
template <class F>
Op(const char*, Kinds, long, F) -> Op<F>;

/// A value written as its three fields of ints.
struct Shape {
  std::vector<int> before;
  int current;
  std::vector<int> after;
};

template <class E>
trevolt::List<E> listOf(const std::vector<int>& xs) {
  trevolt::List<E> out;
  for (int x : xs)
    out.emplace_back(x);
  return out;
}

template <class E>
trevolt::Trevolt<E> make(const Shape& s) {
  return trevolt::Trevolt<E>(listOf<E>(s.before), E(s.current), listOf<E>(s.after));
}

inline std::string shapeName(const Shape& s) {
  std::string out = "{";
  for (int x : s.before)
    out += std::to_string(x) + " ";
  out += "| " + std::to_string(s.current) + " |";
  for (int x : s.after)
    out += " " + std::to_string(x);
  return out + "}";
}

template <class E>
inline constexpr bool nothrowMove = std::is_nothrow_move_constructible_v<E>;

/// A row with its two forms compiled once each: every check below is then instantiated once per
/// element type, not once per row, which keeps the test programs quick to build.
template <class E, class Fx>
struct ErasedOp {
  const char* name;
  Kinds uses;
  long rvalueCopies;
  std::function<std::string(const trevolt::Trevolt<E>&, const Fx&)> constForm;
  std::function<std::string(trevolt::Trevolt<E>&&, const Fx&)> rvalueForm;
};

template <class E, class Fx, class O>
ErasedOp<E, Fx> erase(const O& op) {
  return {op.name, op.uses, op.rvalueCopies,
          [fn = op.fn](const trevolt::Trevolt<E>& z, const Fx& fx) { return describe(fn(z, fx)); },
          [fn = op.fn](trevolt::Trevolt<E>&& z, const Fx& fx) {
            return describe(fn(std::move(z), fx));
          }};
}

/// The `const&` form of one row on one value: with each kind of fault at every point where it can
/// happen, the fault comes out unchanged, the inputs equal their snapshot and nothing leaks; the
/// run that succeeds gives the fault-free result. Adds the faults per kind to `perKind`.
template <class E, class Fx>
void checkConstForm(const ErasedOp<E, Fx>& op, const trevolt::Trevolt<E>& input, const Fx& fx,
                    std::array<long, kindCount>& perKind) {
  const std::string snapshot = describe(input, fx);
  const std::string expected = op.constForm(input, fx);
  for (Kind kind : allKinds) {
    if (kind == Kind::Move && nothrowMove<E>)
      continue;
    const SweepResult r = sweep(kind, [&](long k) {
      return attemptOnce(
          kind, k, [&] { return op.constForm(input, fx); },
          [&](const std::string& result) {
            EXPECT_EQ(result, expected);
            EXPECT_EQ(describe(input, fx), snapshot) << "a const& input changed";
          },
          [&] {
            EXPECT_EQ(describe(input, fx), snapshot) << "strong guarantee broken";
            expectValid(input);
          });
    });
    perKind[static_cast<std::size_t>(kind)] += r.injected;
  }
}

/// The rvalue form of one row on one value: after a fault the value given up is still valid and
/// copyable and nothing leaks; the run that succeeds gives the same result as the `const&` form.
/// With moves that cannot throw, the successful run makes exactly `rvalueCopies` copies.
template <class E, class Fx>
void checkRvalueForm(const ErasedOp<E, Fx>& op, const Shape& shape, const Fx& fx) {
  const std::string fxSnapshot = describe(fx);
  const std::string expected = op.constForm(make<E>(shape), fx);
  for (Kind kind : allKinds) {
    if (kind == Kind::Move && nothrowMove<E>)
      continue;
    sweep(kind, [&](long k) {
      trevolt::Trevolt<E> arg = make<E>(shape);
      return attemptOnce(
          kind, k, [&] { return op.rvalueForm(std::move(arg), fx); },
          [&](const std::string& result) {
            EXPECT_EQ(result, expected) << "the rvalue form differs from the const& one";
            EXPECT_EQ(describe(fx), fxSnapshot);
          },
          [&] {
            expectValidAndCopyable(arg);
            EXPECT_EQ(describe(fx), fxSnapshot);
          });
    });
  }
  if constexpr (nothrowMove<E>) {
    if (op.rvalueCopies != anyCopies) {
      trevolt::Trevolt<E> arg = make<E>(shape);
      const long copiesBefore = Faults::copies;
      const std::string result = op.rvalueForm(std::move(arg), fx);
      EXPECT_EQ(Faults::copies - copiesBefore, op.rvalueCopies)
          << "the rvalue form copies elements it could move";
      EXPECT_EQ(result, expected);
    }
  }
}

/// Every row of `table` on every shape, in both forms; then, per row, the kinds it must use fired
/// and the capabilities it must not use never did.
template <class E, class Table, class Fx>
void runTable(const Table& table, const std::vector<Shape>& shapes, const Fx& fx) {
  const std::vector<ErasedOp<E, Fx>> ops =
      std::apply([](const auto&... op) { return std::vector{erase<E, Fx>(op)...}; }, table);
  for (const ErasedOp<E, Fx>& op : ops) {
    SCOPED_TRACE(op.name);
    std::array<long, kindCount> perKind{};
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(shapeName(shape));
      const trevolt::Trevolt<E> input = make<E>(shape);
      checkConstForm(op, input, fx, perKind);
      checkRvalueForm(op, shape, fx);
    }
    for (Kind kind : allKinds) {
      const Kinds b = bit(kind);
      const long n = perKind[static_cast<std::size_t>(kind)];
      if ((op.uses & b) != 0) {
        EXPECT_GT(n, 0) << op.name << ": no " << kindName(kind) << " fault ever fired";
      } else if ((capabilities & b) != 0) {
        EXPECT_EQ(n, 0) << op.name << " used a " << kindName(kind) << " it has no reason to";
      }
    }
  }
}

/// Prints the faults injected and checked, per kind, when the program ends.
class ReportFaults : public testing::Environment {
public:
  void TearDown() override {
    if (Faults::sweeps == 0)
      return;
    std::printf("[ faults   ] %ld sweeps;", Faults::sweeps);
    for (Kind kind : allKinds)
      std::printf(" %s %ld,", kindName(kind), Faults::injected[static_cast<std::size_t>(kind)]);
    std::printf(" each checked\n");
  }
};

inline const bool reportRegistered = [] {
  testing::AddGlobalTestEnvironment(new ReportFaults);
  return true;
}();

} // namespace trevolt_fault

/// Forwards an operation's argument as it was passed, so one row serves both forms.
#define FWD(x) std::forward<decltype(x)>(x)
