// The O(1) builders and reshapers on an rvalue: `wrap`, and `cons`, `tail` and `init` each paired
// with the O(1) operation that undoes it, so that the value keeps its size over any number of
// iterations. Each pair runs on values of every size of the sweep, so a time that grows with n
// would show.
#include <Data/List/Trevolt/Semigroup.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <cstddef>
#include <string>
#include <utility>

#include "support.hpp"

namespace {

template <class E>
void wrapElement(benchmark::State& state) {
  const bench::element_t<E> x = bench::element<E>(7);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    trevolt::Trevolt<bench::element_t<E>> z = trevolt::wrap(x);
    benchmark::DoNotOptimize(z);
  }
  meter.finish(1);
}

// `cons` puts x first and `tail` takes it off again. The copy of x is the caller's, made on the
// copy's side of the call, the way a caller that keeps x would do it; a short string is copied in
// place, so it allocates nothing either.
template <class E>
void consTail(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, n / 2);
  const bench::element_t<E> x = bench::element<E>(7);
  z = *trevolt::tail(trevolt::cons(x, std::move(z))); // grows the front room once
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::cons(x, std::move(z));
    z = *trevolt::tail(std::move(z));
    benchmark::ClobberMemory();
  }
  meter.finish(2);
}

// `init` takes the last element off and `append` of a one-element value puts x back there. The
// one-element value is made once, before the loop, and copied from: what is timed is the append of
// one element, not the making of a value to append.
template <class E>
void initAppend(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, n / 2);
  const trevolt::Trevolt<bench::element_t<E>> x = trevolt::wrap(bench::element<E>(7));
  z = trevolt::append(*trevolt::init(std::move(z)), x); // grows the back room once
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = *trevolt::init(std::move(z));
    z = trevolt::append(std::move(z), x);
    benchmark::ClobberMemory();
  }
  meter.finish(2);
}

const bool registered = bench::forEachElementType([]<class E>() {
  benchmark::RegisterBenchmark(bench::name<E>("wrap", "trevolt").c_str(), wrapElement<E>);
  bench::registerSized(bench::name<E>("cons_tail", "rvalue"), consTail<E>);
  bench::registerSized(bench::name<E>("init_append", "rvalue"), initAppend<E>);
});

} // namespace
