// Rendering n ints, against writing the same ints with `std::to_chars` into a reserved string.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Show.hpp>)
#include <Data/List/Trevolt/Show.hpp>

#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

#include "support.hpp"

namespace {

// Steps of ten, so that the cost of ten times more elements can be read off directly.
const std::vector<std::int64_t> showSizes = {16, 100, 1000, 10000, 100000, 1000000};

void showValue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::string text = trevolt::show(z);
    benchmark::DoNotOptimize(text);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// The digits and one separator per element: the part of the rendering that any renderer pays.
void toCharsBaseline(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<int> v = bench::flat<bench::Int>(n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::string text;
    text.reserve(n * 12 + 64);
    for (const int x : v) {
      char digits[16];
      const auto result = std::to_chars(digits, digits + sizeof digits, x);
      text.append(digits, result.ptr);
      text.push_back(',');
    }
    benchmark::DoNotOptimize(text);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

const bool registered = [] {
  bench::registerSized("show/int/trevolt", showValue, showSizes);
  bench::registerSized("show/int/to_chars", toCharsBaseline, showSizes);
  return true;
}();

} // namespace
#endif
