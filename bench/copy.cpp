// One step on a value the caller keeps (so the result is a copy), against copying a vector.
#include <Data/List/Trevolt/Navigation.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "support.hpp"

namespace {

template <class E>
void nextLvalue(benchmark::State& state) {
  // z is const, so the step cannot move from it and each iteration starts at the same focus: for n
  // = 16, index 8 with seven elements after it.
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<bench::element_t<E>> r = trevolt::next(z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(1);
}

template <class E>
void copyVector(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<bench::element_t<E>> v = bench::flat<E>(n);
  // Started once v is built, so v's own allocations stay uncounted.
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<bench::element_t<E>> c(v);
    benchmark::DoNotOptimize(c);
  }
  // One operation is a whole copy, so bytes per operation grow with n.
  meter.finish(1);
}

// Both run over the same kinds and sizes, so they compare at equal n.
const bool registered = bench::forEachElementType([]<class E>() {
  bench::registerSized(bench::name<E>("copy", "next_lvalue"), nextLvalue<E>);
  bench::registerSized(bench::name<E>("copy", "vector_copy"), copyVector<E>);
});

} // namespace
