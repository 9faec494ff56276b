// Walking the focus over the whole sequence and back, on an rvalue, against a vector and an index,
// against the same moves done in place on two lists, and against a port that copies at every step.
#include <Data/List/Trevolt/Navigation.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "support.hpp"

namespace {

// One walk goes from the first element to the last and back: 2 (n - 1) steps. Every step hands
// the focused element to `touch`, so no walk can be folded away. The walks are functions taking
// the value by reference, as a caller's loop would hold it; a lambda capturing it by reference
// would make the compiler reload the captured address after every store through a pointer.
template <class T>
[[gnu::noinline]] void walkForwardAndBack(trevolt::Trevolt<T>& z, std::size_t n) {
  for (std::size_t k = 1; k < n; ++k) {
    z = trevolt::next(std::move(z));
    bench::touch(z._current);
  }
  for (std::size_t k = 1; k < n; ++k) {
    z = trevolt::previous(std::move(z));
    bench::touch(z._current);
  }
}

template <class T>
void walkValue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<T> z = bench::value<T>(n, 0);
  // The first walks grow both buffers; the timed ones then run in the room they left.
  walkForwardAndBack(z, n);
  walkForwardAndBack(z, n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    walkForwardAndBack(z, n);
    benchmark::ClobberMemory();
  }
  meter.finish(static_cast<std::int64_t>(2 * (n - 1)));
}

template <class T>
[[gnu::noinline]] void walkVectorInPlace(const std::vector<T>& v, std::size_t& i, std::size_t n) {
  for (std::size_t k = 1; k < n; ++k) {
    if (i + 1 < n)
      ++i;
    bench::touch(v[i]);
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (i > 0)
      --i;
    bench::touch(v[i]);
  }
}

template <class T>
void walkVectorIndex(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<T> v = bench::flat<T>(n);
  std::size_t i = 0;
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    walkVectorInPlace(v, i, n);
    benchmark::ClobberMemory();
  }
  meter.finish(static_cast<std::int64_t>(2 * (n - 1)));
}

// The moves of `next` and `previous` written directly on two lists and an element: what a step
// costs without the value being handed in and out.
template <class T>
[[gnu::noinline]] void walkTwoListsInPlace(trevolt::List<T>& before, T& current,
                                           trevolt::List<T>& after, std::size_t n) {
  for (std::size_t k = 1; k < n; ++k) {
    if (!after.empty()) {
      before.push_back(std::move(current));
      current = std::move(after.front());
      after.pop_front();
    }
    bench::touch(current);
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (!before.empty()) {
      after.push_front(std::move(current));
      current = std::move(before.back());
      before.pop_back();
    }
    bench::touch(current);
  }
}

template <class T>
void walkTwoLists(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<T> z = bench::value<T>(n, 0);
  trevolt::List<T> before = std::move(z._before);
  T current = std::move(z._current);
  trevolt::List<T> after = std::move(z._after);
  walkTwoListsInPlace(before, current, after, n);
  walkTwoListsInPlace(before, current, after, n);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    walkTwoListsInPlace(before, current, after, n);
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
template <class T>
void walkPlainPort(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<T> v = bench::flat<T>(n);
  const auto middle = v.begin() + static_cast<std::ptrdiff_t>(n / 2);
  PlainPort<T> z{std::vector<T>(v.begin(), middle), *middle, std::vector<T>(middle + 1, v.end())};
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = plainNext(z);
    bench::touch(z.current);
    z = plainPrevious(z);
    bench::touch(z.current);
  }
  meter.finish(2);
}

const bool registered = bench::forEachElementType([]<class T>() {
  bench::registerSized(bench::name<T>("walk", "trevolt"), walkValue<T>);
  bench::registerSized(bench::name<T>("walk", "vector_index"), walkVectorIndex<T>);
  bench::registerSized(bench::name<T>("walk", "two_lists"), walkTwoLists<T>);
  bench::registerSized(bench::name<T>("walk", "plain_port"), walkPlainPort<T>);
});

} // namespace
