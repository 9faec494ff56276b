// Equality and three-way comparison of two equal values, against `==` and
// `std::lexicographical_compare_three_way` on the flat vectors.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Ord.hpp>)
#include <Data/List/Trevolt/Ord.hpp>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <string>
#include <vector>

#include "support.hpp"

namespace {

// Two values built apart, so that no comparison can short-cut on shared storage; the focus is in
// the middle, so both lists take part.
template <class E>
void equalValues(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<bench::element_t<E>> a = bench::value<E>(n, n / 2);
  const trevolt::Trevolt<bench::element_t<E>> b = bench::value<E>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    bool same = a == b;
    benchmark::DoNotOptimize(same);
  }
  meter.finish(1);
}

template <class E>
void compareValues(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<bench::element_t<E>> a = bench::value<E>(n, n / 2);
  const trevolt::Trevolt<bench::element_t<E>> b = bench::value<E>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Ordering order = trevolt::compare(a, b);
    benchmark::DoNotOptimize(order);
  }
  meter.finish(1);
}

template <class E>
void equalVectors(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<bench::element_t<E>> a = bench::flat<E>(n);
  const std::vector<bench::element_t<E>> b = bench::flat<E>(n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    bool same = a == b;
    benchmark::DoNotOptimize(same);
  }
  meter.finish(1);
}

// The standard's three-way walk over the two vectors, element by element through `<=>`.
template <class E>
void compareVectors(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<bench::element_t<E>> a = bench::flat<E>(n);
  const std::vector<bench::element_t<E>> b = bench::flat<E>(n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    auto order = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
    benchmark::DoNotOptimize(order);
  }
  meter.finish(1);
}

const bool registered = bench::forEachElementType([]<class E>() {
  bench::registerSized(bench::name<E>("eq", "trevolt"), equalValues<E>);
  bench::registerSized(bench::name<E>("compare", "trevolt"), compareValues<E>);
  bench::registerSized(bench::name<E>("eq", "vector"), equalVectors<E>);
  bench::registerSized(bench::name<E>("compare", "vector"), compareVectors<E>);
});

} // namespace
#endif
