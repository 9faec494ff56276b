// Fault injection over tables of operations: each row runs in both forms under the sweep of
// support/sweep.hpp (the k-th copy, move, comparison, rendering or call fails, for k = 1, 2, ...
// until the row succeeds), checking after every failure that the inputs are as the guarantee of
// the form promises.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Ord.hpp>

#include <gtest/gtest.h>

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "../core_support.hpp"
#include "../support/faulty.hpp"
#include "../support/sweep.hpp"

namespace trevolt_fault {

// The element type and the schedule are the one of tests/support/faulty.hpp; these are the names
// the fault tests know them by.
using Kind = trevolt_test::Fault;
inline constexpr std::size_t kindCount = trevolt_test::faultKinds;
inline constexpr const auto& allKinds = trevolt_test::allFaults;
inline const char* kindName(Kind k) {
  return trevolt_test::faultName(k);
}
using trevolt_test::Armed;
using trevolt_test::attemptOnce;
using trevolt_test::Faults;
using trevolt_test::Injected;
using trevolt_test::sweep;
using trevolt_test::Sweeps;

template <bool NothrowMove>
using Elem = trevolt_test::Faulty<NothrowMove>;
using ThrowingMoveElem = Elem<false>;
using NothrowMoveElem = Elem<true>;

/// A caller's function for elements: adds `add`; each call is a `Call` event.
template <class E>
struct AddFn {
  int add = 1;
  E operator()(const E& x) const {
    Faults::hit(Kind::Call);
    return E(x.value + add);
  }
};

// ---------------------------------------------------------------------------------------------
// Describing a result: a text that two equal results share, read without copying anything.
// ---------------------------------------------------------------------------------------------

template <class X>
inline constexpr bool isElem = false;
template <bool B, bool H>
inline constexpr bool isElem<trevolt_test::Faulty<B, H>> = true;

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
    out += x.movedFrom() ? std::string("~") : std::to_string(x.value);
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
    // The one buffer's bookkeeping: the views of the fields and the whole range are the same
    // elements, in order, and as many as the value's size.
    const auto before = trevolt::_before(x);
    const auto after = trevolt::_after(x);
    EXPECT_EQ(before.size() + 1 + after.size(), x.size());
    EXPECT_EQ(static_cast<std::size_t>(x.end() - x.begin()), x.size());
    std::size_t i = 0;
    for (const auto& e : x) {
      const auto* seen = i < before.size()    ? &before[i]
                         : i == before.size() ? &trevolt::_current(x)
                                              : &after[i - before.size() - 1];
      EXPECT_EQ(&e, seen) << "element " << i << " of the range is not the field's";
      expectValid(e);
      ++i;
    }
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
// Tables of operations over Trevolt values, and the two forms' checks.
// ---------------------------------------------------------------------------------------------

/// A set of kinds, as bits.
using Kinds = trevolt_test::FaultSet;
constexpr Kinds bit(Kind k) {
  return trevolt_test::faultBit(k);
}
inline constexpr Kinds copy = bit(Kind::Copy);
inline constexpr Kinds compare = bit(Kind::Compare);
inline constexpr Kinds render = bit(Kind::Render);
inline constexpr Kinds call = bit(Kind::Call);
inline constexpr Kinds move = bit(Kind::Move);
inline constexpr Kinds everyKind = copy | move | compare | render | call;
// The capabilities: an operation uses exactly the ones it declares, and never the others.
inline constexpr Kinds capabilities = compare | render | call;
inline constexpr int anyCopies = -1;

/// What the rvalue form leaves of its argument when a fault comes out of it: the value as it was
/// (an operation changes its argument only through steps that leave it whole when they throw);
/// a valid value (a row that has given an element of it away before the fault); or nothing to
/// look at (a row that moves the whole value into a variable of its own first, as
/// `auto [b, c, a] = std::move(z)` does: the argument is then moved-from, whatever happens next).
enum class Given { Intact, Valid, Taken };

/// One row of a table: `fn(z, fixture)` runs the operation on z, forwarding it, so the same row
/// checks the `const&` form (z an lvalue) and the rvalue form (z an rvalue). `uses`: the kinds that
/// must fire on the `const&` form, summed over the shapes; the capabilities not in it must never
/// fire. `rvalueCopies`: the copies of an element that the rvalue form makes when moves cannot
/// throw (`anyCopies` where copies are the point). A fault leaves an rvalue argument intact,
/// unless it is of a kind in `loosened`: then it leaves what `afterThrow` says.
template <class F>
struct Op {
  const char* name;
  Kinds uses;
  int rvalueCopies;
  F fn;
  Given afterThrow = Given::Intact;
  Kinds loosened = everyKind;
};
template <class F>
Op(const char*, Kinds, int, F) -> Op<F>;
template <class F>
Op(const char*, Kinds, int, F, Given) -> Op<F>;
template <class F>
Op(const char*, Kinds, int, F, Given, Kinds) -> Op<F>;

/// A value written as its three fields of ints: the table entry of the core tests.
using trevolt_test::Shape;

template <class E>
trevolt::List<E> listOf(const std::vector<int>& xs) {
  trevolt::List<E> out;
  for (int x : xs)
    out.emplace_back(x);
  return out;
}

using trevolt_test::make;

inline std::string shapeName(const Shape& s) {
  std::string out = "{";
  for (int x : s.before)
    out += std::to_string(x) + " ";
  out += "| " + std::to_string(s.current) + " |";
  for (int x : s.after)
    out += " " + std::to_string(x);
  return out + "}";
}

/// How a value's one buffer holds its elements: exactly, as a copy or a fresh value holds them;
/// grown by an edit at the focus, which leaves room at both ends and the gap of the edit at the
/// focus; or with that gap away from the focus, in the middle of the sequence.
enum class Layout { Exact, GapAtFocus, GapInTheMiddle };
inline constexpr std::array<Layout, 3> allLayouts = {Layout::Exact, Layout::GapAtFocus,
                                                     Layout::GapInTheMiddle};

inline const char* layoutName(Layout l) {
  switch (l) {
  case Layout::Exact:
    return "held exactly";
  case Layout::GapAtFocus:
    return "with the gap of an edit at the focus";
  case Layout::GapInTheMiddle:
    return "with the gap of an edit in the middle";
  }
  return "?";
}

/// The value of a shape, its buffer in the layout l: an element put in and taken out again, by
/// the rvalue forms, which keep the buffer.
template <class E>
trevolt::Trevolt<E> make(const Shape& s, Layout l) {
  trevolt::Trevolt<E> z = make<E>(s);
  if (l == Layout::Exact)
    return z;
  const auto focus = static_cast<trevolt::Count>(s.before.size());
  const trevolt::Count at = l == Layout::GapAtFocus ? focus : trevolt::length(z) / 2;
  z = *trevolt::moveTo(at, std::move(z));
  z = *trevolt::eraseCurrent(trevolt::insertBefore(E(0), std::move(z)));
  return *trevolt::moveTo(focus, std::move(z));
}

template <class E>
inline constexpr bool nothrowMove = std::is_nothrow_move_constructible_v<E>;

/// A row with its two forms compiled once each: every check below is then instantiated once per
/// element type, not once per row, which keeps the test programs quick to build.
template <class E, class Fx>
struct ErasedOp {
  const char* name;
  Kinds uses;
  int rvalueCopies;
  Given afterThrow;
  Kinds loosened;
  std::function<std::string(const trevolt::Trevolt<E>&, const Fx&)> constForm;
  std::function<std::string(trevolt::Trevolt<E>&&, const Fx&)> rvalueForm;
};

template <class E, class Fx, class O>
ErasedOp<E, Fx> erase(const O& op) {
  return {op.name,
          op.uses,
          op.rvalueCopies,
          op.afterThrow,
          op.loosened,
          [fn = op.fn](const trevolt::Trevolt<E>& z, const Fx& fx) { return describe(fn(z, fx)); },
          [fn = op.fn](trevolt::Trevolt<E>&& z, const Fx& fx) {
            return describe(fn(std::move(z), fx));
          }};
}

/// The description of an absent answer.
inline const std::string absentAnswer = describe(std::optional<int>());

/// The elements copied and moved while `run()` runs.
template <class Run>
std::pair<int, int> copiesAndMovesOf(Run&& run) {
  const int copies = Faults::copies;
  const int moves = Faults::moves;
  run();
  return {Faults::copies - copies, Faults::moves - moves};
}

/// The `const&` form of one row on one value: with each kind of fault at every point where it can
/// happen, the fault comes out unchanged, the inputs equal their snapshot and nothing leaks; the
/// run that succeeds gives the fault-free result. An absent answer is decided before anything is
/// copied. Adds the faults per kind to `perKind`.
template <class E, class Fx>
void checkConstForm(const ErasedOp<E, Fx>& op, const trevolt::Trevolt<E>& input, const Fx& fx,
                    std::array<long, kindCount>& perKind) {
  const std::string snapshot = describe(input, fx);
  const std::string expected = op.constForm(input, fx);
  if (expected == absentAnswer) {
    const auto [copies, moves] = copiesAndMovesOf([&] { (void)op.constForm(input, fx); });
    EXPECT_EQ(copies, 0) << "an absent answer copied elements";
    EXPECT_EQ(moves, 0) << "an absent answer moved elements";
  }
  for (Kind kind : allKinds) {
    if (kind == Kind::Move && nothrowMove<E>)
      continue;
    const int injected = sweep(kind, [&](int k) {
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
    perKind[static_cast<std::size_t>(kind)] += injected;
  }
}

/// The rvalue form of one row on one value: after a fault the value given up is as it was (or,
/// where the row says so, still valid and copyable) and nothing leaks; the run that succeeds gives
/// the same result as the `const&` form, and where that is an absent answer, it has copied and
/// moved nothing and left its argument as it was. With moves that cannot throw, the successful run
/// makes exactly `rvalueCopies` copies.
template <class E, class Fx>
void checkRvalueForm(const ErasedOp<E, Fx>& op, const Shape& shape, Layout layout, const Fx& fx) {
  const std::string fxSnapshot = describe(fx);
  const std::string argSnapshot = describe(make<E>(shape, layout));
  const std::string expected = op.constForm(make<E>(shape, layout), fx);
  for (Kind kind : allKinds) {
    if (kind == Kind::Move && nothrowMove<E>)
      continue;
    sweep(kind, [&](int k) {
      trevolt::Trevolt<E> arg = make<E>(shape, layout);
      // The objects alive with arg: fewer afterwards, and arg has been taken apart (a moved-from
      // value, which can only be destroyed, not read).
      const int held = Faults::live;
      return attemptOnce(
          kind, k, [&] { return op.rvalueForm(std::move(arg), fx); },
          [&](const std::string& result) {
            EXPECT_EQ(result, expected) << "the rvalue form differs from the const& one";
            EXPECT_EQ(describe(fx), fxSnapshot);
            if (result == absentAnswer) {
              ASSERT_EQ(Faults::live, held) << "an absent answer took its rvalue apart";
              EXPECT_EQ(describe(arg), argSnapshot) << "an absent answer changed its rvalue";
            }
          },
          [&] {
            EXPECT_EQ(describe(fx), fxSnapshot);
            const Given given = (op.loosened & bit(kind)) != 0 ? op.afterThrow : Given::Intact;
            if (given == Given::Taken)
              return;
            ASSERT_EQ(Faults::live, held) << "a fault left an rvalue argument taken apart";
            if (given == Given::Intact) {
              EXPECT_EQ(describe(arg), argSnapshot) << "a fault left an rvalue argument changed";
            }
            expectValidAndCopyable(arg);
          });
    });
  }
  if (expected == absentAnswer) {
    trevolt::Trevolt<E> arg = make<E>(shape, layout);
    const auto [copies, moves] =
        copiesAndMovesOf([&] { EXPECT_EQ(op.rvalueForm(std::move(arg), fx), absentAnswer); });
    EXPECT_EQ(copies, 0) << "an absent answer copied elements";
    EXPECT_EQ(moves, 0) << "an absent answer moved elements";
  }
  if constexpr (nothrowMove<E>) {
    if (op.rvalueCopies != anyCopies) {
      trevolt::Trevolt<E> arg = make<E>(shape, layout);
      const int copiesBefore = Faults::copies;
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
      for (Layout layout : allLayouts) {
        SCOPED_TRACE(testing::Message() << shapeName(shape) << " " << layoutName(layout));
        const trevolt::Trevolt<E> input = make<E>(shape, layout);
        checkConstForm(op, input, fx, perKind);
        checkRvalueForm(op, shape, layout, fx);
      }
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

} // namespace trevolt_fault

#ifndef FWD
/// Forwards an operation's argument as it was passed, so one row serves both forms.
#define FWD(x) std::forward<decltype(x)>(x)
#endif
