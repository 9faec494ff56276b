// Model-based properties (RapidCheck): random starting values and random runs of the operation
// table (tests/support/operations.hpp), each step in its const& or rvalue form, checked step by
// step against the model, a plain vector and an index. A failing run is shrunk to a short one,
// from short values, before it is reported.
#include <gtest/gtest.h>

#ifdef TREVOLT_RAPIDCHECK

#include <rapidcheck/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/operations.hpp"

// How a counterexample shows: the model as the tests write it, a step with the name of its row.
namespace trevolt_test {
inline void showValue(const Model& m, std::ostream& os) {
  os << describe(m);
}
inline void showValue(const Step& s, std::ostream& os) {
  const auto& table = operations<int>();
  os << (s.op < table.size() ? table[s.op].name : "(no row)") << " on " << s.self << " with "
     << s.other << ", argument " << s.arg << (s.byMove ? ", rvalue" : ", const&");
}
} // namespace trevolt_test

namespace {

using trevolt_test::Faults;
using trevolt_test::FaultyThrowingMove;
using trevolt_test::Machine;
using trevolt_test::Model;
using trevolt_test::operations;
using trevolt_test::Step;

// Elements from a few numbers, so that searches find something and equal elements meet.
rc::Gen<Model> anyModel(int maxLength) {
  return rc::gen::mapcat(
      rc::gen::resize(maxLength, rc::gen::nonEmpty(
                                     rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 8)))),
      [](std::vector<int> xs) {
        const std::size_t n = xs.size();
        return rc::gen::map(rc::gen::inRange<std::size_t>(0, n), [xs](std::size_t pos) {
          return Model{xs, pos};
        });
      });
}

template <class T>
rc::Gen<std::vector<Step>> anySteps(int maxSteps) {
  const std::size_t rows = operations<T>().size();
  const std::size_t slots = Machine<T>::slotCount;
  return rc::gen::resize(
      maxSteps, rc::gen::container<std::vector<Step>>(rc::gen::map(
                    rc::gen::tuple(rc::gen::inRange<std::size_t>(0, rows),
                                   rc::gen::inRange<std::size_t>(0, slots),
                                   rc::gen::inRange<std::size_t>(0, slots),
                                   rc::gen::inRange(0, 256), rc::gen::arbitrary<bool>()),
                    [](const std::tuple<std::size_t, std::size_t, std::size_t, int, bool>& t) {
                      const auto& [op, self, other, arg, byMove] = t;
                      return Step{op, self, other, arg, byMove};
                    })));
}

// Runs the steps on three values made from the starting models; the first disagreement fails the
// property, with the step that made it.
template <class T>
void agreesOverARun(int maxLength, int maxSteps) {
  const std::array<Model, 3> starts = {*anyModel(maxLength), *anyModel(maxLength),
                                       *anyModel(maxLength)};
  const std::vector<Step> steps = *anySteps<T>(maxSteps);
  Machine<T> machine(starts);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string failure = machine.run(steps[i]);
    if (!failure.empty())
      RC_FAIL("step " + std::to_string(i) + ": " + failure);
  }
}

RC_GTEST_PROP(PropertyModel, IntsAgreeWithTheModel, ()) {
  agreesOverARun<int>(12, 200);
}

RC_GTEST_PROP(PropertyModel, StringsAgreeWithTheModel, ()) {
  agreesOverARun<std::string>(8, 80);
}

// Elements that count themselves: a run leaks none and destroys none twice.
RC_GTEST_PROP(PropertyModel, CountedElementsAgreeAndLeakNothing, ()) {
  const int live = Faults::live;
  const int corruptions = Faults::corruptions;
  agreesOverARun<FaultyThrowingMove>(8, 40);
  RC_ASSERT(Faults::live == live);
  RC_ASSERT(Faults::corruptions == corruptions);
}

} // namespace

#else

TEST(PropertyModel, NeedsRapidCheck) {
  GTEST_SKIP() << "RapidCheck is not available in this build (absent, or built for another "
                  "standard library or its debug mode)";
}

#endif
