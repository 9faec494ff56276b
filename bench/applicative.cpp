// Application (`apply`, the `<*>`) of a cross product, against a nested loop.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Applicative.hpp>)
#include <Data/List/Trevolt/Applicative.hpp>

#include <cstddef>
#include <vector>

#include "support.hpp"

namespace {

struct AddK {
  int k;
  int operator()(int x) const { return x + k; }
};

// k functions and k elements, each focused in the middle: the two cross products (before with
// before, after with after) hold about k * k / 2 results in all.
std::vector<AddK> functions(std::size_t k) {
  std::vector<AddK> fs;
  fs.reserve(k);
  for (std::size_t i = 0; i < k; ++i)
    fs.push_back(AddK{static_cast<int>(i)});
  return fs;
}

trevolt::Trevolt<AddK> functionValue(std::size_t k) {
  const std::vector<AddK> fs = functions(k);
  const auto focus = fs.begin() + static_cast<std::ptrdiff_t>(k / 2);
  return trevolt::Trevolt<AddK>(trevolt::List<AddK>(fs.begin(), focus), *focus,
                                trevolt::List<AddK>(focus + 1, fs.end()));
}

std::size_t resultCount(std::size_t k) {
  return (k / 2) * (k / 2) + 1 + (k - k / 2 - 1) * (k - k / 2 - 1);
}

void applyCross(benchmark::State& state) {
  const auto k = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<AddK> zf = functionValue(k);
  const trevolt::Trevolt<int> zx = bench::value<bench::Int>(k, k / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<int> r = trevolt::apply(zf, zx);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(resultCount(k)));
}

// The same pairs, in the same order, by two nested loops into two reserved vectors, one per
// product, as `apply` builds one list per side: with one vector of both products the baseline
// would make one allocation of twice the size, and at 1024 x 1024 (two products of 1 MB) the C
// library's allocator treats one 2 MB block and two 1 MB blocks differently (it returns the
// smaller ones to the system and maps them afresh every iteration), which measured the allocator,
// not the products.
void nestedLoopBaseline(benchmark::State& state) {
  const auto k = static_cast<std::size_t>(state.range(0));
  const std::vector<AddK> fs = functions(k);
  const std::vector<int> xs = bench::flat<bench::Int>(k);
  const std::size_t half = k / 2;
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    std::vector<int> before;
    before.reserve(half * half);
    for (std::size_t i = 0; i < half; ++i)
      for (std::size_t j = 0; j < half; ++j)
        before.push_back(fs[i](xs[j]));
    int current = fs[half](xs[half]);
    std::vector<int> after;
    after.reserve((k - half - 1) * (k - half - 1));
    for (std::size_t i = half + 1; i < k; ++i)
      for (std::size_t j = half + 1; j < k; ++j)
        after.push_back(fs[i](xs[j]));
    benchmark::DoNotOptimize(before);
    benchmark::DoNotOptimize(current);
    benchmark::DoNotOptimize(after);
  }
  meter.finish(static_cast<std::int64_t>(resultCount(k)));
}

const bool registered = [] {
  bench::registerSized("apply/int/trevolt", applyCross, {16, 64, 256, 1024});
  bench::registerSized("apply/int/nested_loop", nestedLoopBaseline, {16, 64, 256, 1024});
  return true;
}();

} // namespace
#endif
