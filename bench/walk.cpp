// Walking the focus over the whole sequence on an rvalue, `z = nextMod(std::move(z))` round and
// round and `next` / `previous` to the end and back, against an index walking a vector; against a
// port that copies at every step; and the heap bytes a walked value holds, against a vector.
#include <Data/List/Trevolt/Navigation.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "support.hpp"

namespace {

// Every step reads the element it arrives at through `bench::consume`, in the value through the
// reader `trevolt::_current`, in the vector by its index, so no walk can be folded away and each
// pays the same for the read. The walks are functions taking the value by reference, as a caller's
// loop would hold it; a lambda capturing it by reference would make the compiler reload the
// captured address after every store through a pointer.

// One round: n steps, from the first element back to it, the last step wrapping around.
template <class T>
[[gnu::noinline]] void walkRound(trevolt::Trevolt<T>& z, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    z = trevolt::nextMod(std::move(z));
    bench::consume(trevolt::_current(z));
  }
}

template <class E>
void walkNextMod(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, 0);
  // The first rounds grow what the walk needs; the timed ones then run in the room they left.
  walkRound(z, n);
  walkRound(z, n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    walkRound(z, n);
    benchmark::ClobberMemory();
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// The baseline of the round: an index into a vector, back to 0 past the end. The index is a local
// for the loop, so that it stays in a register (the caller's copy is written once, at the end).
template <class T>
[[gnu::noinline]] void vectorRound(const std::vector<T>& v, std::size_t& at, std::size_t n) {
  std::size_t i = at;
  for (std::size_t k = 0; k < n; ++k) {
    if (++i == n)
      i = 0;
    bench::consume(v[i]);
  }
  at = i;
}

template <class E>
void walkVectorMod(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<bench::element_t<E>> v = bench::flat<E>(n);
  std::size_t i = 0;
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    vectorRound(v, i, n);
    benchmark::ClobberMemory();
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// From the first element to the last and back: 2 (n - 1) steps.
template <class T>
[[gnu::noinline]] void walkForwardAndBack(trevolt::Trevolt<T>& z, std::size_t n) {
  for (std::size_t k = 1; k < n; ++k) {
    z = trevolt::next(std::move(z));
    bench::consume(trevolt::_current(z));
  }
  for (std::size_t k = 1; k < n; ++k) {
    z = trevolt::previous(std::move(z));
    bench::consume(trevolt::_current(z));
  }
}

template <class E>
void walkNextPrevious(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, 0);
  walkForwardAndBack(z, n);
  walkForwardAndBack(z, n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    walkForwardAndBack(z, n);
    benchmark::ClobberMemory();
  }
  meter.finish(static_cast<std::int64_t>(2 * (n - 1)));
}

// Its baseline: an index that stops at the ends, as `next` and `previous` do.
template <class T>
[[gnu::noinline]] void vectorForwardAndBack(const std::vector<T>& v, std::size_t& at,
                                            std::size_t n) {
  std::size_t i = at;
  for (std::size_t k = 1; k < n; ++k) {
    if (i + 1 < n)
      ++i;
    bench::consume(v[i]);
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (i > 0)
      --i;
    bench::consume(v[i]);
  }
  at = i;
}

template <class E>
void walkVectorIndex(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<bench::element_t<E>> v = bench::flat<E>(n);
  std::size_t i = 0;
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    vectorForwardAndBack(v, i, n);
    benchmark::ClobberMemory();
  }
  meter.finish(static_cast<std::int64_t>(2 * (n - 1)));
}

// The port written the plain way: both sides are vectors and every move copies them.
template <class T>
struct PlainPort {
  std::vector<T> before;
  T current;
  std::vector<T> after;
};

template <class T>
PlainPort<T> plainNext(const PlainPort<T>& z) {
  if (z.after.empty())
    return z;
  std::vector<T> before = z.before;
  before.push_back(z.current);
  return {std::move(before), z.after.front(), std::vector<T>(z.after.begin() + 1, z.after.end())};
}

template <class T>
PlainPort<T> plainPrevious(const PlainPort<T>& z) {
  if (z.before.empty())
    return z;
  std::vector<T> after;
  after.push_back(z.current);
  after.insert(after.end(), z.after.begin(), z.after.end());
  return {std::vector<T>(z.before.begin(), z.before.end() - 1), z.before.back(), std::move(after)};
}

// Each step costs O(n) here, so one iteration is one step forward and one back, from the middle.
template <class E>
void walkPlainPort(benchmark::State& state) {
  using T = bench::element_t<E>;
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<T> v = bench::flat<E>(n);
  const auto middle = v.begin() + static_cast<std::ptrdiff_t>(n / 2);
  PlainPort<T> z{std::vector<T>(v.begin(), middle), *middle, std::vector<T>(middle + 1, v.end())};
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = plainNext(z);
    bench::consume(z.current);
    z = plainPrevious(z);
    bench::consume(z.current);
  }
  meter.finish(2);
}

// The heap bytes a value of n elements holds once the focus has been everywhere: built, walked one
// round with `nextMod` (so that whatever the walk grows has grown), and then counted as the bytes
// allocated and not freed since before it was built. The elements' own blocks (a long string's)
// count, as they do for the vector. One iteration: the count does not depend on the timing.
template <class E>
void heldAfterWalk(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  double held = 0;
  for (auto _ : state) {
    const std::uint64_t start = bench::allocationTotals().live;
    trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, 0);
    walkRound(z, n);
    held = static_cast<double>(bench::allocationTotals().live - start);
    benchmark::DoNotOptimize(z);
  }
  state.counters["held_bytes"] = held;
  state.counters["held_bytes_per_element"] = held / static_cast<double>(n);
}

// The baseline: a vector of exactly n elements.
template <class E>
void heldVector(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  double held = 0;
  for (auto _ : state) {
    const std::uint64_t start = bench::allocationTotals().live;
    std::vector<bench::element_t<E>> v = bench::flat<E>(n);
    held = static_cast<double>(bench::allocationTotals().live - start);
    benchmark::DoNotOptimize(v);
  }
  state.counters["held_bytes"] = held;
  state.counters["held_bytes_per_element"] = held / static_cast<double>(n);
}

const bool registered = bench::forEachWideElementType([]<class E>() {
  bench::registerSized(bench::name<E>("walk", "next_mod"), walkNextMod<E>);
  bench::registerSized(bench::name<E>("walk", "vector_mod"), walkVectorMod<E>);
  bench::registerSized(bench::name<E>("walk", "next_previous"), walkNextPrevious<E>);
  bench::registerSized(bench::name<E>("walk", "vector_index"), walkVectorIndex<E>);
  // Up to 64K: a step of the port copies the whole sequence, so 1M would take seconds a round.
  bench::registerSized(bench::name<E>("walk", "plain_port"), walkPlainPort<E>,
                       {16, 1 << 10, 1 << 16});
  const std::vector<std::int64_t> large = {1 << 10, 1 << 16, 1 << 20};
  bench::registerSized(bench::name<E>("memory", "walked"), heldAfterWalk<E>, large)->Iterations(1);
  bench::registerSized(bench::name<E>("memory", "vector"), heldVector<E>, large)->Iterations(1);
});

} // namespace
