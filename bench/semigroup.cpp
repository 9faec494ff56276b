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
  const trevolt::Trevolt<int> part = bench::value<int>(m, m / 2);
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
  const std::vector<int> part = bench::flat<int>(m);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<int> acc{0};
    for (std::size_t i = 0; i < appendsPerChain; ++i)
      acc.insert(acc.end(), part.begin(), part.end());
    benchmark::DoNotOptimize(acc);
  }
  meter.finish(static_cast<std::int64_t>(appendsPerChain * m));
}

// One append of two values of m elements each, the left one an rvalue with room to spare (as in
// the middle of a chain): the cost of copying m elements in.
void appendOnce(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> right = bench::value<int>(m, m / 2);
  trevolt::Trevolt<int> left = bench::value<int>(m, m / 2);
  left._after.reserve_back(2 * m);
  const trevolt::List<int> keep = left._after;
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    left = trevolt::append(std::move(left), right);
    benchmark::DoNotOptimize(left);
    // Back to m elements; the buffer stays.
    while (left._after.size() > keep.size())
      left._after.pop_back();
  }
  meter.finish(static_cast<std::int64_t>(m));
}

void insertOnceBaseline(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  const std::vector<int> right = bench::flat<int>(m);
  std::vector<int> left = bench::flat<int>(m);
  left.reserve(3 * m);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    left.insert(left.end(), right.begin(), right.end());
    benchmark::DoNotOptimize(left);
    while (left.size() > m)
      left.pop_back();
  }
  meter.finish(static_cast<std::int64_t>(m));
}

constexpr std::size_t sconcatValues = 16;

void sconcatValuesOf(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  trevolt::List<trevolt::Trevolt<int>> rest;
  for (std::size_t i = 1; i < sconcatValues; ++i)
    rest.push_back(bench::value<int>(m, m / 2));
  const trevolt::NonEmpty<trevolt::Trevolt<int>> xs(bench::value<int>(m, m / 2), std::move(rest));
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::sconcat(xs);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(sconcatValues * m));
}

void concatBaseline(benchmark::State& state) {
  const auto m = static_cast<std::size_t>(state.range(0));
  const std::vector<std::vector<int>> parts(sconcatValues, bench::flat<int>(m));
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
  const trevolt::Trevolt<int> x = bench::value<int>(repeatedLength, repeatedLength / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::stimes(n, x);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(n * static_cast<std::int64_t>(repeatedLength));
}

void repeatBaseline(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> x = bench::flat<int>(repeatedLength);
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
  bench::registerSized("append/int/trevolt", appendOnce, parts);
  bench::registerSized("append/int/vector_insert", insertOnceBaseline, parts);
  bench::registerSized("sconcat/int/trevolt", sconcatValuesOf, parts);
  bench::registerSized("sconcat/int/vector_concat", concatBaseline, parts);
  const std::vector<std::int64_t> counts = {16, 1 << 10, 1 << 16};
  bench::registerSized("stimes/int/trevolt", stimesValue, counts);
  bench::registerSized("stimes/int/vector_repeat", repeatBaseline, counts);
  return true;
}();

} // namespace
#endif
