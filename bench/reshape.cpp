// The O(1) builders and reshapers on an rvalue: wrap, cons, tail, init. Each runs on values of
// every size of the sweep, so a time that grows with n would show; each is paired with the O(1)
// field operation that undoes it, so the value keeps its size over any number of iterations.
#include <Data/List/Trevolt/Sequence.hpp>

#include <cstddef>
#include <string>
#include <utility>

#include "support.hpp"

namespace {

template <class T>
void wrapElement(benchmark::State& state) {
  const T x = bench::element<T>(7);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<T> z = trevolt::wrap(x);
    benchmark::DoNotOptimize(z);
  }
  meter.finish(1);
}

// The copy of x is the caller's, made on the copy's side of the call, the way a caller that keeps
// x would do it; a short string is copied in place, so it allocates nothing either.
template <class T>
void consRvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<T> z = bench::value<T>(n, n / 2);
  const T x = bench::element<T>(7);
  z = trevolt::cons(x, std::move(z)); // grows the front room once
  z._before.pop_front();
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::cons(x, std::move(z));
    z._before.pop_front();
    benchmark::ClobberMemory();
  }
  meter.finish(1);
}

template <class T>
void tailRvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<T> z = bench::value<T>(n, n / 2);
  const T x = bench::element<T>(7);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = *trevolt::tail(std::move(z));
    z._before.push_front(x);
    benchmark::ClobberMemory();
  }
  meter.finish(1);
}

template <class T>
void initRvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<T> z = bench::value<T>(n, n / 2);
  const T x = bench::element<T>(7);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = *trevolt::init(std::move(z));
    z._after.push_back(x);
    benchmark::ClobberMemory();
  }
  meter.finish(1);
}

// The undoing field operations alone, to tell their share of the pairs above.
template <class T>
void fieldsOnly(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<T> z = bench::value<T>(n, n / 2);
  const T x = bench::element<T>(7);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z._before.push_front(x);
    z._before.pop_front();
    benchmark::ClobberMemory();
  }
  meter.finish(1);
}

const bool registered = bench::forEachElementType([]<class T>() {
  benchmark::RegisterBenchmark(bench::name<T>("wrap", "trevolt").c_str(), wrapElement<T>);
  bench::registerSized(bench::name<T>("cons", "rvalue"), consRvalue<T>);
  bench::registerSized(bench::name<T>("tail", "rvalue"), tailRvalue<T>);
  bench::registerSized(bench::name<T>("init", "rvalue"), initRvalue<T>);
  bench::registerSized(bench::name<T>("reshape", "push_pop_front"), fieldsOnly<T>);
});

} // namespace
