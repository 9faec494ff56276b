// Shared pieces of the benchmark program: the allocation meter, the sinks that keep a value alive
// without a memory barrier, the element kinds, the sizes, builders of the inputs, and the
// registration over a sweep and over element kinds.
//
// The benchmarks use the library's public surface only: the constructor from two lists and an
// element, the readers (`trevolt::_current(z)` and the others) and the operations. They never
// touch the value's data members, which belong to its representation.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace bench {

/// Allocations made through the global `operator new` since the program started, their bytes, and
/// the bytes allocated and not yet freed (counted by the replacement in counting_new.cpp).
struct AllocationTotals {
  std::uint64_t count;
  std::uint64_t bytes;
  std::uint64_t live;
};
[[nodiscard]] AllocationTotals allocationTotals() noexcept;

/// Started right before the timed loop; `finish` then records, as counters, the allocations and
/// bytes per iteration and per operation, and how many operations one iteration does (the report
/// divides the time per iteration by it to get the time per step).
class AllocationMeter {
public:
  explicit AllocationMeter(benchmark::State& state) : state_(state), start_(allocationTotals()) {}

  void finish(std::int64_t opsPerIteration) {
    const AllocationTotals end = allocationTotals();
    const auto iterations = static_cast<double>(state_.iterations());
    const double ops = iterations * static_cast<double>(opsPerIteration);
    const auto count = static_cast<double>(end.count - start_.count);
    state_.counters["allocs_per_iter"] = count / iterations;
    state_.counters["allocs_per_op"] = count / ops;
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

/// Reads the element a step arrives at, in a register: a number's value, a string's length. Every
/// walk, the library's and its baselines', reads each element it visits through this, so that none
/// can skip the load and all pay the same for it.
template <class T>
inline void consume(const T& x) noexcept {
  if constexpr (std::is_arithmetic_v<T>) {
    asm volatile("" : : "r"(x));
  } else {
    const auto size = x.size();
    asm volatile("" : : "r"(size));
  }
}

/// The sizes of the size sweeps: 16, 1K, 64K, 1M.
inline const std::vector<std::int64_t> sweep = {16, 1 << 10, 1 << 16, 1 << 20};

// The element kinds: an element type, the name the benchmarks give it, and the i-th element of a
// sequence. Two kinds may share a type (the short and the long strings).

/// `int`, the element of the first round of goals.
struct Int {
  using type = int;
  static constexpr const char* name = "int";
  [[nodiscard]] static int make(std::size_t i) { return static_cast<int>(i * 37 % 1000003); }
};

/// `std::int64_t`.
struct Int64 {
  using type = std::int64_t;
  static constexpr const char* name = "int64";
  [[nodiscard]] static std::int64_t make(std::size_t i) {
    return static_cast<std::int64_t>(i * 2654435761U % 4294967311U);
  }
};

/// Short strings: at most 8 characters, so they live in the string's own small buffer.
struct String {
  using type = std::string;
  static constexpr const char* name = "string";
  [[nodiscard]] static std::string make(std::size_t i) {
    return "s" + std::to_string(i % 10000000);
  }
};

/// Strings of 24 characters: too long for the string's own small buffer (15 characters in
/// libstdc++), so each one owns a heap block, and a copy of one allocates.
struct String24 {
  using type = std::string;
  static constexpr const char* name = "string24";
  [[nodiscard]] static std::string make(std::size_t i) {
    std::string s(24, '-');
    for (std::size_t k = s.size(); k-- > 0 && i != 0; i /= 10)
      s[k] = static_cast<char>('0' + i % 10);
    return s;
  }
};

template <class E>
using element_t = typename E::type;

template <class E>
[[nodiscard]] element_t<E> element(std::size_t i) {
  return E::make(i);
}

template <class E>
[[nodiscard]] std::vector<element_t<E>> flat(std::size_t n) {
  std::vector<element_t<E>> v;
  v.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    v.push_back(E::make(i));
  return v;
}

/// The value holding `flat<E>(n)` with the focus at index `at`, built by the constructor from the
/// two lists and the focused element.
template <class E>
[[nodiscard]] trevolt::Trevolt<element_t<E>> value(std::size_t n, std::size_t at) {
  using T = element_t<E>;
  const std::vector<T> v = flat<E>(n);
  const auto first = v.begin();
  const auto focus = first + static_cast<std::ptrdiff_t>(at);
  return trevolt::Trevolt<T>(trevolt::List<T>(first, focus), *focus,
                             trevolt::List<T>(focus + 1, v.end()));
}

/// The name of a benchmark: `area/kind/subject`; the framework adds `/n`.
template <class E>
[[nodiscard]] std::string name(const char* area, const char* subject) {
  return std::string(area) + "/" + E::name + "/" + subject;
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

/// Calls `registerFor.template operator()<E>()` for each element kind E of `Es`; returns true, so
/// that it can initialise a static.
template <class... Es, class F>
bool forEach(F registerFor) {
  (registerFor.template operator()<Es>(), ...);
  return true;
}

/// The kinds of the first round of goals: the `int` and the short `std::string`.
template <class F>
bool forEachElementType(F registerFor) {
  return forEach<Int, String>(registerFor);
}

/// The kinds of the walk and memory goals: `std::int64_t` and the 24-character `std::string`.
template <class F>
bool forEachWideElementType(F registerFor) {
  return forEach<Int64, String24>(registerFor);
}

} // namespace bench
