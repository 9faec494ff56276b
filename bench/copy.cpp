// One step on a value the caller keeps (so the result is a copy), against copying a vector.
#include <Data/List/Navigation.hpp>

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

template <class T>
void registerCopies() {
  const auto sized = [](benchmark::internal::Benchmark* b) {
    for (const std::int64_t n : bench::sweep)
      b->Arg(n);
  };
  benchmark::RegisterBenchmark(bench::name<T>("copy", "next_lvalue").c_str(), nextLvalue<T>)
      ->Apply(sized);
  benchmark::RegisterBenchmark(bench::name<T>("copy", "vector_copy").c_str(), copyVector<T>)
      ->Apply(sized);
}

const bool registered = [] {
  registerCopies<int>();
  registerCopies<std::string>();
  return true;
}();

} // namespace
