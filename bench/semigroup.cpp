// Combining: `append` with an rvalue left operand against `std::vector::insert` at the end,
// `sconcat` of k values against concatenating k vectors, and `stimes` against building the n-fold
// sequence directly.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Semigroup.hpp>)
#include <Data/List/Trevolt/Semigroup.hpp>

#include <cstddef>
#include <utility>
#include <vector>

#include "support.hpp"

namespace {

// How many values one iteration appends, one after the other, to a growing left operand.
constexpr std::size_t appendsPerChain = 16;

// The usual way to build a long value from parts: `acc = append(std::move(acc), part)`. The
// chain starts from a one-element value, so its growth is part of the cost, as for the vector.
void appendChain(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> part = bench::value<bench::Int>(m, m / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> acc = trevolt::wrap(0);
    for (std::size_t i = 0; i < appendsPerChain; ++i)
      acc = trevolt::append(std::move(acc), part);
    benchmark::DoNotOptimize(acc);
  }
  meter.finish(static_cast<std::int64_t>(appendsPerChain * m));
}

void insertChainBaseline(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  const std::vector<int> part = bench::flat<bench::Int>(m);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<int> acc{0};
    for (std::size_t i = 0; i < appendsPerChain; ++i)
      acc.insert(acc.end(), part.begin(), part.end());
    benchmark::DoNotOptimize(acc);
  }
  meter.finish(static_cast<std::int64_t>(appendsPerChain * m));
}

constexpr std::size_t sconcatValues = 16;

void sconcatValuesOf(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  trevolt::List<trevolt::Trevolt<int>> rest;
  for (std::size_t i = 1; i < sconcatValues; ++i)
    rest.push_back(bench::value<bench::Int>(m, m / 2));
  const trevolt::NonEmpty<trevolt::Trevolt<int>> xs(bench::value<bench::Int>(m, m / 2),
                                                    std::move(rest));
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::sconcat(xs);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(sconcatValues * m));
}

void concatBaseline(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  const std::vector<std::vector<int>> parts(sconcatValues, bench::flat<bench::Int>(m));
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<int> out;
    out.reserve(sconcatValues * m);
    for (const std::vector<int>& p : parts)
      out.insert(out.end(), p.begin(), p.end());
    benchmark::DoNotOptimize(out);
  }
  meter.finish(static_cast<std::int64_t>(sconcatValues * m));
}

// n copies of a value of 16 elements.
constexpr std::size_t repeatedLength = 16;

void stimesValue(benchmark::State& state) {
  const auto n = state.range(0);
  const trevolt::Trevolt<int> x = bench::value<bench::Int>(repeatedLength, repeatedLength / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::stimes(n, x);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(n * static_cast<std::int64_t>(repeatedLength));
}

void repeatBaseline(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> x = bench::flat<bench::Int>(repeatedLength);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<int> out;
    out.reserve(n * repeatedLength);
    for (std::size_t i = 0; i < n; ++i)
      out.insert(out.end(), x.begin(), x.end());
    benchmark::DoNotOptimize(out);
  }
  meter.finish(static_cast<std::int64_t>(n * repeatedLength));
}

const bool registered = [] {
  const std::vector<std::int64_t> parts = {16, 1 << 10, 1 << 16};
  bench::registerSized("append_chain/int/trevolt", appendChain, parts);
  bench::registerSized("append_chain/int/vector_insert", insertChainBaseline, parts);
  bench::registerSized("sconcat/int/trevolt", sconcatValuesOf, parts);
  bench::registerSized("sconcat/int/vector_concat", concatBaseline, parts);
  const std::vector<std::int64_t> counts = {16, 1 << 10, 1 << 16};
  bench::registerSized("stimes/int/trevolt", stimesValue, counts);
  bench::registerSized("stimes/int/vector_repeat", repeatBaseline, counts);
  return true;
}();

} // namespace
#endif
