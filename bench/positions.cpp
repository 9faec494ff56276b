// `extend` with an O(1) function at every position, against `fmap` over the same elements.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Positions.hpp>) && __has_include(<Data/List/Trevolt/Functor.hpp>)
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/Positions.hpp>

#include <cstddef>

#include "support.hpp"

namespace {

void extendValue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> z = bench::value<int>(n, n / 2);
  // O(1): reads the focus and the position only.
  const auto here = [](const trevolt::Trevolt<int>& w) {
    return w._current + static_cast<int>(w._before.size());
  };
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::extend(here, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

void fmapSameSize(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> z = bench::value<int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::fmap([](int x) { return x + 1; }, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

const bool registered = [] {
  bench::registerSized("extend/int/trevolt", extendValue);
  bench::registerSized("extend/int/fmap", fmapSameSize);
  return true;
}();

} // namespace
#endif
