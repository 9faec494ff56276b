// Equality and three-way comparison of two equal values, against `==` on the flat vectors.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Ord.hpp>)
#include <Data/List/Trevolt/Ord.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "support.hpp"

namespace {

// Two values built apart, so that no comparison can short-cut on shared storage; the focus is in
// the middle, so both lists take part.
template <class T>
void equalValues(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<T> a = bench::value<T>(n, n / 2);
  const trevolt::Trevolt<T> b = bench::value<T>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    bool same = a == b;
    benchmark::DoNotOptimize(same);
  }
  meter.finish(1);
}

template <class T>
void compareValues(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<T> a = bench::value<T>(n, n / 2);
  const trevolt::Trevolt<T> b = bench::value<T>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Ordering order = trevolt::compare(a, b);
    benchmark::DoNotOptimize(order);
  }
  meter.finish(1);
}

template <class T>
void equalVectors(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<T> a = bench::flat<T>(n);
  const std::vector<T> b = bench::flat<T>(n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    bool same = a == b;
    benchmark::DoNotOptimize(same);
  }
  meter.finish(1);
}

const bool registered = bench::forEachElementType([]<class T>() {
  bench::registerSized(bench::name<T>("eq", "trevolt"), equalValues<T>);
  bench::registerSized(bench::name<T>("compare", "trevolt"), compareValues<T>);
  bench::registerSized(bench::name<T>("eq", "vector"), equalVectors<T>);
});

} // namespace
#endif
