// Fault injection over the core operations: construction, navigation, whole-sequence operations and
// the field accessors, in both forms, for an element whose moves may throw and one whose moves
// cannot.
#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "fault/harness.hpp"

namespace {

using namespace trevolt_fault;
using trevolt::List;
using trevolt::Trevolt;

// Small on purpose: every fault point of every shape is visited, in both forms.
const std::vector<Shape> shapes = {
    {{}, 1, {}}, {{1}, 2, {}}, {{}, 1, {2}}, {{1, 2}, 3, {4, 5, 6}}, {{1, 2, 3, 4}, 5, {6}},
};

template <class E>
struct Fixture {
  E e{9};
  [[nodiscard]] auto parts() const { return std::tie(e); }
};

template <class E>
auto coreTable() {
  using trevolt::Const;
  using trevolt::Identity;
  return std::tuple{
      Op{"copy", copy, 0,
         [](auto&& z, const auto&) { return std::remove_cvref_t<decltype(z)>(FWD(z)); }},
      // The rvalue form moves the focused element out, then into the new value.
      Op{"wrap", copy, 0,
         [](auto&& z, const auto&) { return trevolt::wrap(trevolt::_current(FWD(z))); },
         Given::Valid, move},
      // The fields taken apart at once: views of a copy in the const& form, the buffer given up in
      // the rvalue form.
      Op{"fromNonEmpty", copy, 0,
         [](auto&& z, const auto&) {
           auto [before, current, after] = FWD(z);
           return trevolt::fromNonEmpty(trevolt::NonEmpty<E>(std::move(current), std::move(after)));
         },
         Given::Taken},
      Op{"toList", copy, 0, [](auto&& z, const auto&) { return trevolt::toList(FWD(z)); }},
      // Views of a const& value, the buffer given to a list of an rvalue.
      Op{"_before", 0, 0, [](auto&& z, const auto&) { return trevolt::_before(FWD(z)); }},
      Op{"_current", 0, 0,
         [](auto&& z, const auto&) -> decltype(auto) { return trevolt::_current(FWD(z)); }},
      Op{"_after", 0, 0, [](auto&& z, const auto&) { return trevolt::_after(FWD(z)); }},
      Op{"next", copy, 0, [](auto&& z, const auto&) { return trevolt::next(FWD(z)); }},
      Op{"previous", copy, 0, [](auto&& z, const auto&) { return trevolt::previous(FWD(z)); }},
      Op{"nextMod", copy, 0, [](auto&& z, const auto&) { return trevolt::nextMod(FWD(z)); }},
      Op{"previousMod", copy, 0,
         [](auto&& z, const auto&) { return trevolt::previousMod(FWD(z)); }},
      Op{"nextMod twice", copy, 0,
         [](auto&& z, const auto&) { return trevolt::nextMod(trevolt::nextMod(FWD(z))); }},
      Op{"head", 0, 0,
         [](auto&& z, const auto&) -> decltype(auto) { return trevolt::head(FWD(z)); }},
      Op{"last", 0, 0,
         [](auto&& z, const auto&) -> decltype(auto) { return trevolt::last(FWD(z)); }},
      Op{"init", copy, 0, [](auto&& z, const auto&) { return trevolt::init(FWD(z)); }},
      Op{"tail", copy, 0, [](auto&& z, const auto&) { return trevolt::tail(FWD(z)); }},
      Op{"reverse", copy, 0, [](auto&& z, const auto&) { return trevolt::reverse(FWD(z)); }},
      Op{"cons", copy, 0, [](auto&& z, const auto&) { return trevolt::cons(E(7), FWD(z)); }},
      Op{"cons of a caller's element", copy, 1,
         [](auto&& z, const auto& fx) { return trevolt::cons(fx.e, FWD(z)); }},
      // The element put in is one of the value's own, which the rvalue form is taking apart.
      Op{"cons of its own focus", copy, 1,
         [](auto&& z, const auto&) { return trevolt::cons(trevolt::_current(z), FWD(z)); }},
      // The accessors call the caller's function before they take anything: when it throws, an
      // rvalue is as it was. A fault in the rebuild, after the function returned, finds the
      // rvalue taken apart already.
      Op{"current, set", copy | call, 0,
         [](auto&& z, const auto&) {
           return trevolt::current(
               [](auto&& x) {
                 Faults::hit(Kind::Call);
                 return Identity<E>{E(x.value + 10)};
               },
               FWD(z));
         },
         Given::Taken, copy | move},
      Op{"current, read", copy | call, 0,
         [](auto&& z, const auto&) {
           return trevolt::current(
               [](auto&& x) {
                 Faults::hit(Kind::Call);
                 return Const<E, E>{E(FWD(x))};
               },
               FWD(z));
         },
         Given::Taken, copy | move},
      Op{"current, several answers", copy | call, anyCopies,
         [](auto&& z, const auto&) {
           return trevolt::current(
               [](auto&& x) {
                 Faults::hit(Kind::Call);
                 std::vector<E> answers;
                 answers.emplace_back(x.value + 1);
                 answers.emplace_back(x.value + 2);
                 return answers;
               },
               FWD(z));
         },
         Given::Taken, copy | move},
      Op{"before, set", copy | call, 0,
         [](auto&& z, const auto&) {
           return trevolt::before(
               [](auto&& xs) {
                 Faults::hit(Kind::Call);
                 List<E> out(FWD(xs));
                 out.emplace_back(42);
                 return Identity<List<E>>{std::move(out)};
               },
               FWD(z));
         },
         Given::Taken, copy | move},
      Op{"after, set", copy | call, 0,
         [](auto&& z, const auto&) {
           return trevolt::after(
               [](auto&& xs) {
                 Faults::hit(Kind::Call);
                 List<E> out(FWD(xs));
                 out.emplace_front(42);
                 return Identity<List<E>>{std::move(out)};
               },
               FWD(z));
         },
         Given::Taken, copy | move},
      Op{"after, read", copy | call, 0,
         [](auto&& z, const auto&) {
           return trevolt::after(
               [](auto&& xs) {
                 Faults::hit(Kind::Call);
                 return Const<List<E>, List<E>>{List<E>(FWD(xs))};
               },
               FWD(z));
         },
         Given::Taken, copy | move},
  };
}

TEST(FaultCore, ThrowingMoves) {
  runTable<ThrowingMoveElem>(coreTable<ThrowingMoveElem>(), shapes, Fixture<ThrowingMoveElem>{});
}

TEST(FaultCore, NothrowMoves) {
  runTable<NothrowMoveElem>(coreTable<NothrowMoveElem>(), shapes, Fixture<NothrowMoveElem>{});
}

// The layouts the sweeps run over are the ones they are named after: the elements next to the
// focus lie next to it in memory, unless the gap of an edit is between them.
TEST(FaultLayouts, PutTheGapWhereTheyAreNamed) {
  using E = NothrowMoveElem;
  const Shape s{{1, 2}, 3, {4, 5, 6}};
  const auto adjacent = [](const E& a, const E& b) { return &a + 1 == &b; };
  for (Layout layout : allLayouts) {
    SCOPED_TRACE(layoutName(layout));
    const Trevolt<E> z = make<E>(s, layout);
    EXPECT_EQ(describe(z), describe(make<E>(s)));
    const E& before = trevolt::_before(z).back();
    const E& current = trevolt::_current(z);
    const E& after = trevolt::_after(z).front();
    EXPECT_EQ(adjacent(before, current), layout != Layout::GapAtFocus);
    EXPECT_EQ(adjacent(current, after), layout != Layout::GapInTheMiddle);
  }
}

// The harness must fail on the faults it exists to find; each of these operations has one.
using E = ThrowingMoveElem;
const std::vector<Shape> oneShape = {{{1, 2}, 3, {4}}};

// Where the leaking operation loses its objects: still reachable, so that the leak checker of a
// sanitizer build lets the program end cleanly, but alive, which the harness must notice.
std::vector<std::unique_ptr<E>> lost;

void runLeaky() {
  runTable<E>(std::tuple{Op{"leaks", copy, anyCopies,
                            [](auto&& z, const auto&) {
                              lost.push_back(std::make_unique<E>(0));
                              Trevolt<E> r(trevolt::_before(z).to_list(), trevolt::_current(z),
                                           trevolt::_after(z).to_list());
                              lost.pop_back();
                              return r;
                            }}},
              oneShape, Fixture<E>{});
}

void runNotStrong() {
  runTable<E>(std::tuple{Op{"changes its input", copy, anyCopies,
                            [](auto&& z, const auto&) {
                              // Its focused element, changed and changed back in place.
                              auto& focus = const_cast<E&>(trevolt::_current(std::as_const(z)));
                              focus = E(focus.value + 1);
                              focus = E(focus.value - 1);
                              return Trevolt<E>(std::as_const(z));
                            }}},
              oneShape, Fixture<E>{});
}

void runSwallowing() {
  runTable<E>(std::tuple{Op{"swallows a fault", copy, anyCopies,
                            [](auto&& z, const auto&) {
                              try {
                                return Trevolt<E>(z);
                              } catch (const Injected&) {
                                return trevolt::wrap(E(0));
                              }
                            }}},
              oneShape, Fixture<E>{});
}

void runUndeclaredComparison() {
  runTable<E>(std::tuple{Op{"compares without saying so", copy, anyCopies,
                            [](auto&& z, const auto&) {
                              return trevolt::_current(z) == trevolt::_current(z) ? Trevolt<E>(z)
                                                                                  : Trevolt<E>(z);
                            }}},
              oneShape, Fixture<E>{});
}

void runCopyingForNothing() {
  runTable<E>(std::tuple{Op{"copies, then finds nothing", copy, anyCopies,
                            [](auto&& z, const auto&) {
                              const Trevolt<E> kept(std::as_const(z));
                              return std::optional<Trevolt<E>>();
                            }}},
              oneShape, Fixture<E>{});
}

void runChangingItsRvalue() {
  runTable<E>(std::tuple{Op{"changes its rvalue, then fails", copy, anyCopies,
                            [](auto&& z, const auto&) {
                              if constexpr (!std::is_const_v<std::remove_reference_t<decltype(z)>>)
                                z = trevolt::reverse(std::move(z));
                              return Trevolt<E>(std::as_const(z));
                            }}},
              oneShape, Fixture<E>{});
}

void runCopying() {
  runTable<NothrowMoveElem>(
      std::tuple{Op{"copies on an rvalue", copy, 0,
                    [](auto&& z, const auto&) { return Trevolt<NothrowMoveElem>(z); }}},
      oneShape, Fixture<NothrowMoveElem>{});
}

// The failures that `run` reports, one message after the other, kept from the test's own result.
std::string failuresOf(void (*run)()) {
  testing::TestPartResultArray results;
  // The program's figures count the library's faults, not these.
  const auto injected = Sweeps::injected;
  const long sweeps = Sweeps::sweeps;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    run();
  }
  Sweeps::injected = injected;
  Sweeps::sweeps = sweeps;
  std::string out;
  for (int i = 0; i < results.size(); ++i)
    out += std::string(results.GetTestPartResult(i).message()) + "\n";
  return out;
}

TEST(FaultHarness, FindsTheFaultsItLooksFor) {
  using testing::HasSubstr;
  EXPECT_THAT(failuresOf(runLeaky), HasSubstr("objects leaked"));
  EXPECT_THAT(failuresOf(runNotStrong), HasSubstr("strong guarantee broken"));
  EXPECT_THAT(failuresOf(runSwallowing), HasSubstr("a fault fired but the operation succeeded"));
  EXPECT_THAT(failuresOf(runUndeclaredComparison), HasSubstr("used a comparison"));
  EXPECT_THAT(failuresOf(runCopying), HasSubstr("copies elements it could move"));
  EXPECT_THAT(failuresOf(runCopyingForNothing), HasSubstr("an absent answer copied elements"));
  EXPECT_THAT(failuresOf(runChangingItsRvalue),
              HasSubstr("a fault left an rvalue argument changed"));
}

} // namespace
