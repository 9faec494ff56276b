// `extend` with an O(1) function at every position. Its baseline is `fmap/int/lvalue` (in
// functor.cpp), which maps the same elements with the same function of the element.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Positions.hpp>) && __has_include(<Data/List/Trevolt/Functor.hpp>)
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/Positions.hpp>

#include <cstddef>

#include "support.hpp"

namespace {

constexpr auto affine = [](int x) { return x * 3 + 1; };

// The function `extend` calls at each position reads the focused element through the reader and
// applies what `fmap` applies to each element: the difference is what `extend` pays for handing
// over positions in place of elements.
void extendValue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  const auto here = [](const trevolt::Trevolt<int>& w) { return affine(trevolt::_current(w)); };
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::extend(here, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

const bool registered = [] {
  bench::registerSized("extend/int/trevolt", extendValue);
  return true;
}();

} // namespace
#endif
