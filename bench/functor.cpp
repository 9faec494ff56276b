// Mapping (`fmap`) against `std::transform` into a vector made for the results.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Functor.hpp>)
#include <Data/List/Trevolt/Functor.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "support.hpp"

namespace {

constexpr auto affine = [](int x) { return x * 3 + 1; };

// On a value the caller keeps: the result is a new value.
void fmapLvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::fmap(affine, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// On an rvalue of the same element type: mapped in place. Kept on one value over all iterations
// (the map is cheap and wraps around harmlessly), so no copy is timed.
void fmapRvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::fmap([](int x) { return x + 1; }, std::move(z));
    benchmark::DoNotOptimize(z);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// The two ways to map a vector into a new one: room reserved and the results appended (no element
// is written twice, but each append checks the room), or the vector made at its size and the
// results written over its zeros (a loop the compiler vectorizes, after a pass that zeroes).
void transformReserved(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> v = bench::flat<bench::Int>(n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<int> out;
    out.reserve(n);
    std::transform(v.begin(), v.end(), std::back_inserter(out), affine);
    benchmark::DoNotOptimize(out);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

void transformSized(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> v = bench::flat<bench::Int>(n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<int> out(n);
    std::transform(v.begin(), v.end(), out.begin(), affine);
    benchmark::DoNotOptimize(out);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

const bool registered = [] {
  bench::registerSized("fmap/int/lvalue", fmapLvalue);
  bench::registerSized("fmap/int/rvalue_in_place", fmapRvalue);
  bench::registerSized("fmap/int/transform", transformReserved);
  bench::registerSized("fmap/int/transform_sized", transformSized);
  return true;
}();

} // namespace
#endif
