// Fault injection over the operation families (ordering, rendering, mapping, application) and the
// jumps, edits and all-positions operations, in both forms, for an element whose moves may throw
// and one whose moves cannot.
#include <Data/List/Trevolt/Applicative.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Ord.hpp>
#include <Data/List/Trevolt/Positions.hpp>
#include <Data/List/Trevolt/Semigroup.hpp>
#include <Data/List/Trevolt/Show.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fault/harness.hpp"

namespace {

using namespace trevolt_fault;
using trevolt::List;
using trevolt::Trevolt;

const std::vector<Shape> shapes = {
    {{}, 1, {}}, {{2}, 1, {}}, {{}, 3, {2}}, {{1, 2}, 3, {4, 5, 6}}, {{4, 3, 2, 1}, 5, {6}},
};

// The second operand of the binary operations. It differs from the longest shape only in its last
// element, so that equality and ordering walk over every element before they decide.
template <class E>
struct Fixture {
  E e{9};
  Trevolt<E> w = make<E>({{1, 2}, 3, {4, 5, 7}});
  Trevolt<AddFn<E>> fs{List<AddFn<E>>{{1}, {2}}, AddFn<E>{10}, List<AddFn<E>>{{100}}};
  [[nodiscard]] auto parts() const { return std::tie(e, w, fs); }
};

template <class E>
bool even(const E& x) {
  Faults::hit(Kind::Call);
  return x.value % 2 == 0;
}

template <class E>
auto familyTable() {
  return std::tuple{
      // Equality and ordering.
      Op{"==", compare, 0, [](auto&& z, const auto& fx) { return FWD(z) == fx.w; }},
      Op{"!=", compare, 0, [](auto&& z, const auto& fx) { return fx.w != FWD(z); }},
      Op{"compare", compare, 0,
         [](auto&& z, const auto& fx) { return trevolt::compare(FWD(z), fx.w); }},
      Op{"<=>", compare, 0, [](auto&& z, const auto& fx) { return FWD(z) <=> fx.w; }},
      Op{"<", compare, 0, [](auto&& z, const auto& fx) { return FWD(z) < fx.w; }},
      Op{"max", compare, anyCopies,
         [](auto&& z, const auto& fx) -> decltype(auto) { return trevolt::max(FWD(z), fx.w); }},
      Op{"min", compare, anyCopies,
         [](auto&& z, const auto& fx) -> decltype(auto) { return trevolt::min(fx.w, FWD(z)); }},
      // Rendering.
      Op{"show", render, 0, [](auto&& z, const auto&) { return trevolt::show(FWD(z)); }},
      Op{"showsPrec", render, 0,
         [](auto&& z, const auto&) { return trevolt::showsPrec(11, FWD(z), "!"); }},
      Op{"showList", render, 0,
         [](auto&& z, const auto&) {
           return trevolt::showList(std::span<const Trevolt<E>>(&z, 1), "!");
         }},
      // Mapping and application.
      // In place on an rvalue whose element type the function keeps: a throw leaves the elements
      // before it mapped (the basic guarantee).
      Op{"fmap", call, 0, [](auto&& z, const auto&) { return trevolt::fmap(AddFn<E>{5}, FWD(z)); },
         Given::Valid, call},
      Op{"fmap to int", call, 0,
         [](auto&& z, const auto&) {
           return trevolt::fmap(
               [](const E& x) {
                 Faults::hit(Kind::Call);
                 return x.value * 2;
               },
               FWD(z));
         }},
      Op{"fill", copy, anyCopies,
         [](auto&& z, const auto& fx) { return trevolt::fill(fx.e, FWD(z)); }, Given::Valid, copy},
      Op{"fill by an rvalue", copy, anyCopies,
         [](auto&& z, const auto&) { return trevolt::fill(E(8), FWD(z)); }, Given::Valid, copy},
      // The rvalue form hands its focused element on before pure can fail.
      Op{"pure", copy, anyCopies,
         [](auto&& z, const auto&) { return trevolt::pure(trevolt::_current(FWD(z))); },
         Given::Valid, copy | move},
      Op{"apply", call, 0, [](auto&& z, const auto& fx) { return trevolt::apply(fx.fs, FWD(z)); },
         Given::Valid, call},
      Op{"apply pure", call, 0,
         [](auto&& z, const auto&) { return trevolt::apply(trevolt::pure(AddFn<E>{3}), FWD(z)); },
         Given::Valid, call},
      // An rvalue gives each element up as the last of its run.
      Op{"keepLeft", copy, anyCopies,
         [](auto&& z, const auto& fx) { return trevolt::keepLeft(FWD(z), fx.w); }, Given::Valid,
         copy | move},
      Op{"keepRight", copy, anyCopies,
         [](auto&& z, const auto& fx) { return trevolt::keepRight(fx.w, FWD(z)); }, Given::Valid,
         copy | move},
      // Combining.
      // The rvalue form copies the six elements of the lvalue w, and moves z's.
      Op{"append", copy, 6, [](auto&& z, const auto& fx) { return trevolt::append(fx.w, FWD(z)); }},
      Op{"append to the right", copy, anyCopies,
         [](auto&& z, const auto& fx) { return trevolt::append(FWD(z), fx.w); }},
      Op{"append to itself", copy, anyCopies,
         [](auto&& z, const auto&) { return trevolt::append(FWD(z), std::as_const(z)); }},
      // The rvalue moves into the list of values before anything can fail.
      Op{"sconcat", copy, anyCopies,
         [](auto&& z, const auto& fx) {
           List<Trevolt<E>> rest;
           rest.push_back(fx.w);
           rest.push_back(fx.w);
           return trevolt::sconcat(trevolt::NonEmpty<Trevolt<E>>(FWD(z), std::move(rest)));
         },
         Given::Taken, everyKind},
      Op{"stimes 1", copy, 0, [](auto&& z, const auto&) { return trevolt::stimes(1, FWD(z)); }},
      Op{"stimes 3", copy, anyCopies,
         [](auto&& z, const auto&) { return trevolt::stimes(3u, FWD(z)); }},
      // Jumps and search.
      Op{"toFirst", copy, 0, [](auto&& z, const auto&) { return trevolt::toFirst(FWD(z)); }},
      Op{"toLast", copy, 0, [](auto&& z, const auto&) { return trevolt::toLast(FWD(z)); }},
      Op{"moveTo 1", copy, 0, [](auto&& z, const auto&) { return trevolt::moveTo(1, FWD(z)); }},
      Op{"moveBy -2", copy, 0, [](auto&& z, const auto&) { return trevolt::moveBy(-2, FWD(z)); }},
      Op{"moveBy 1", copy, 0, [](auto&& z, const auto&) { return trevolt::moveBy(1, FWD(z)); }},
      Op{"findNext", copy | call, 0,
         [](auto&& z, const auto&) { return trevolt::findNext(even<E>, FWD(z)); }},
      Op{"findPrevious", copy | call, 0,
         [](auto&& z, const auto&) { return trevolt::findPrevious(even<E>, FWD(z)); }},
      Op{"findFirst", copy | call, 0,
         [](auto&& z, const auto&) { return trevolt::findFirst(even<E>, FWD(z)); }},
      Op{"findLast", copy | call, 0,
         [](auto&& z, const auto&) { return trevolt::findLast(even<E>, FWD(z)); }},
      Op{"findNearest", copy | call, 0,
         [](auto&& z, const auto&) { return trevolt::findNearest(even<E>, FWD(z)); }},
      // Absent on every shape: past the end, and past either end from anywhere.
      Op{"moveTo 7", 0, 0, [](auto&& z, const auto&) { return trevolt::moveTo(7, FWD(z)); }},
      Op{"moveBy the least Count", 0, 0,
         [](auto&& z, const auto&) {
           return trevolt::moveBy(std::numeric_limits<trevolt::Count>::min(), FWD(z));
         }},
      // Edits at the focus.
      Op{"insertBefore", copy, 0,
         [](auto&& z, const auto&) { return trevolt::insertBefore(E(8), FWD(z)); }},
      Op{"insertAfter", copy, 0,
         [](auto&& z, const auto&) { return trevolt::insertAfter(E(8), FWD(z)); }},
      Op{"insertBefore its own focus", copy, 1,
         [](auto&& z, const auto&) { return trevolt::insertBefore(trevolt::_current(z), FWD(z)); }},
      Op{"insertAfter its own last", copy, 1,
         [](auto&& z, const auto&) { return trevolt::insertAfter(trevolt::last(z), FWD(z)); }},
      Op{"eraseCurrent", copy, 0,
         [](auto&& z, const auto&) { return trevolt::eraseCurrent(FWD(z)); }},
      Op{"eraseCurrentBack", copy, 0,
         [](auto&& z, const auto&) { return trevolt::eraseCurrentBack(FWD(z)); }},
      Op{"setCurrent", copy, 0,
         [](auto&& z, const auto&) { return trevolt::setCurrent(E(8), FWD(z)); }},
      Op{"setCurrent to its own last", copy, 1,
         [](auto&& z, const auto&) { return trevolt::setCurrent(trevolt::last(z), FWD(z)); }},
      Op{"modifyCurrent", copy | call, 0,
         [](auto&& z, const auto&) { return trevolt::modifyCurrent(AddFn<E>{3}, FWD(z)); }},
      Op{"swapNext", copy, 0, [](auto&& z, const auto&) { return trevolt::swapNext(FWD(z)); }},
      Op{"swapPrevious", copy, 0,
         [](auto&& z, const auto&) { return trevolt::swapPrevious(FWD(z)); }},
      // All positions.
      Op{"extract", 0, 0,
         [](auto&& z, const auto&) -> decltype(auto) { return trevolt::extract(FWD(z)); }},
      Op{"duplicate", copy, anyCopies,
         [](auto&& z, const auto&) { return trevolt::duplicate(FWD(z)); }},
      Op{"extend", call, 0,
         [](auto&& z, const auto&) {
           return trevolt::extend(
               [](const Trevolt<E>& here) {
                 Faults::hit(Kind::Call);
                 return E(trevolt::_current(here).value * 10 +
                          static_cast<int>(trevolt::_before(here).size()));
               },
               FWD(z));
         }},
  };
}

TEST(FaultFamilies, ThrowingMoves) {
  runTable<ThrowingMoveElem>(familyTable<ThrowingMoveElem>(), shapes, Fixture<ThrowingMoveElem>{});
}

TEST(FaultFamilies, NothrowMoves) {
  runTable<NothrowMoveElem>(familyTable<NothrowMoveElem>(), shapes, Fixture<NothrowMoveElem>{});
}

// A search decides where the focus goes before it copies anything: a predicate that throws at any
// call leaves either form's argument as it was, with no element copied or moved; and a search
// that finds nothing copies and moves nothing either.
template <class E, class Search>
void checkSearch(Search search, const Shape& shape, Layout layout) {
  const auto never = [](const E& x) {
    Faults::hit(Kind::Call);
    return x.value > 100;
  };
  const Trevolt<E> z = make<E>(shape, layout);
  const std::string snapshot = describe(z);
  // One sweep per form: a search that succeeds copies its result.
  for (bool byMove : {false, true}) {
    const int r = sweep(Kind::Call, [&](int k) {
      Trevolt<E> given = make<E>(shape, layout);
      const int copies = Faults::copies;
      const int moves = Faults::moves;
      return attemptOnce(
          Kind::Call, k,
          [&] { return byMove ? search(even<E>, std::move(given)) : search(even<E>, z); },
          [](const auto&) {},
          [&] {
            EXPECT_EQ(Faults::copies, copies) << "copied before the search ended";
            EXPECT_EQ(Faults::moves, moves) << "moved before the search ended";
            EXPECT_EQ(describe(z), snapshot);
            EXPECT_EQ(describe(given), snapshot);
          });
    });
    EXPECT_GT(r, 0);
    Trevolt<E> given = make<E>(shape, layout);
    const auto [copies, moves] = copiesAndMovesOf(
        [&] { EXPECT_FALSE(byMove ? search(never, std::move(given)) : search(never, z)); });
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(describe(given), snapshot);
  }
}

TEST(FaultFamilies, SearchesDecideBeforeTheyCopy) {
  using E = ThrowingMoveElem;
  const Shape shape{{1, 3, 2}, 5, {7, 4, 9}};
  for (Layout layout : allLayouts) {
    SCOPED_TRACE(layoutName(layout));
    checkSearch<E>([](auto p, auto&& z) { return trevolt::findNext(p, FWD(z)); }, shape, layout);
    checkSearch<E>([](auto p, auto&& z) { return trevolt::findPrevious(p, FWD(z)); }, shape,
                   layout);
    checkSearch<E>([](auto p, auto&& z) { return trevolt::findFirst(p, FWD(z)); }, shape, layout);
    checkSearch<E>([](auto p, auto&& z) { return trevolt::findLast(p, FWD(z)); }, shape, layout);
    checkSearch<E>([](auto p, auto&& z) { return trevolt::findNearest(p, FWD(z)); }, shape, layout);
  }
}

// Rendering into the caller's text: a failing element leaves the text as it was.
TEST(FaultFamilies, AppendShowsPrecRollsBack) {
  using E = ThrowingMoveElem;
  const Trevolt<E> z = make<E>({{1, -2}, 3, {4}});
  const int r = sweep(Kind::Render, [&](int k) {
    std::string out = "kept: ";
    return attemptOnce(
        Kind::Render, k,
        [&] {
          trevolt::appendShowsPrec(11, z, out);
          return out;
        },
        [&](const std::string& text) {
          EXPECT_EQ(text, "kept: (Trevolt {_before = [1,-2], _current = 3, _after = [4]})");
        },
        [&] { EXPECT_EQ(out, "kept: "); });
  });
  EXPECT_EQ(r, 4);
}

} // namespace
