// One step on a value the caller keeps (so the result is a copy), against copying a vector.
#include <Data/List/Trevolt/Navigation.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "support.hpp"

namespace {

template <class T>
void nextLvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<T> z = bench::value<T>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<T> r = trevolt::next(z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(1);
}

template <class T>
void copyVector(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<T> v = bench::flat<T>(n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<T> c(v);
    benchmark::DoNotOptimize(c);
  }
  meter.finish(1);
}

const bool registered = bench::forEachElementType([]<class T>() {
  bench::registerSized(bench::name<T>("copy", "next_lvalue"), nextLvalue<T>);
  bench::registerSized(bench::name<T>("copy", "vector_copy"), copyVector<T>);
});

} // namespace
