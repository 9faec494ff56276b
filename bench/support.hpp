// Shared pieces of the benchmark program: the allocation meter, a sink that keeps a value alive
// without a memory barrier, the sizes, builders of the inputs, and the registration over a sweep.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

/// Allocations made through the global `operator new` since the program started (counted by the
/// replacement in counting_new.cpp).
struct AllocationTotals {
  std::uint64_t count;
  std::uint64_t bytes;
};
[[nodiscard]] AllocationTotals allocationTotals() noexcept;

/// Started right before the timed loop; `finish` then records, as counters, the allocations and
/// bytes per operation and how many operations one iteration does (the report divides the time per
/// iteration by it to get the time per step).
class AllocationMeter {
public:
  explicit AllocationMeter(benchmark::State& state) : state_(state), start_(allocationTotals()) {}

  void finish(std::int64_t opsPerIteration) {
    const AllocationTotals end = allocationTotals();
    const double ops =
        static_cast<double>(state_.iterations()) * static_cast<double>(opsPerIteration);
    state_.counters["allocs_per_op"] = static_cast<double>(end.count - start_.count) / ops;
    state_.counters["bytes_per_op"] = static_cast<double>(end.bytes - start_.bytes) / ops;
    state_.counters["ops_per_iter"] = static_cast<double>(opsPerIteration);
  }

private:
  benchmark::State& state_;
  AllocationTotals start_;
};

/// Makes the compiler produce `x` (in a register or in memory) without the memory clobber of
/// `benchmark::DoNotOptimize`: a clobber in a per-step loop would force every value the loop keeps
/// in registers out to memory and back, which would measure the barrier, not the step.
template <class T>
inline void touch(const T& x) noexcept {
  asm volatile("" : : "r,m"(x));
}

/// The sizes of the size sweeps: 16, 1K, 64K, 1M.
inline const std::vector<std::int64_t> sweep = {16, 1 << 10, 1 << 16, 1 << 20};

template <class T>
[[nodiscard]] T element(std::size_t i);

template <>
[[nodiscard]] inline int element<int>(std::size_t i) {
  return static_cast<int>(i * 37 % 1000003);
}

/// Short strings: at most 8 characters, so they live in the string's own small buffer.
template <>
[[nodiscard]] inline std::string element<std::string>(std::size_t i) {
  return "s" + std::to_string(i % 10000000);
}

template <class T>
[[nodiscard]] std::vector<T> flat(std::size_t n) {
  std::vector<T> v;
  v.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    v.push_back(element<T>(i));
  return v;
}

/// The value holding `flat<T>(n)` with the focus at index `at`.
template <class T>
[[nodiscard]] trevolt::Trevolt<T> value(std::size_t n, std::size_t at) {
  const std::vector<T> v = flat<T>(n);
  const auto first = v.begin();
  const auto focus = first + static_cast<std::ptrdiff_t>(at);
  return trevolt::Trevolt<T>(trevolt::List<T>(first, focus), *focus,
                             trevolt::List<T>(focus + 1, v.end()));
}

template <class T>
inline constexpr const char* typeName = nullptr;
template <>
inline constexpr const char* typeName<int> = "int";
template <>
inline constexpr const char* typeName<std::string> = "string";

/// The name of a benchmark: `area/type/subject`; the framework adds `/n`.
template <class T>
[[nodiscard]] std::string name(const char* area, const char* subject) {
  return std::string(area) + "/" + typeName<T> + "/" + subject;
}

/// Registers `fn` as the benchmark `name`, run once for each of `sizes` (as `state.range(0)`).
inline benchmark::internal::Benchmark*
registerSized(const std::string& name, void (*fn)(benchmark::State&),
              const std::vector<std::int64_t>& sizes = sweep) {
  benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), fn);
  for (const std::int64_t n : sizes)
    b->Arg(n);
  return b;
}

/// Calls `registerFor.template operator()<T>()` for each element type the benchmarks compare,
/// the short `int` and the `std::string`; returns true, so that it can initialise a static.
template <class F>
bool forEachElementType(F registerFor) {
  registerFor.template operator()<int>();
  registerFor.template operator()<std::string>();
  return true;
}

} // namespace bench
