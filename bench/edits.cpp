// Chains of edits at the focus on an rvalue: once the buffers have grown they allocate nothing.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Edits.hpp>)
#include <Data/List/Trevolt/Edits.hpp>

#include <cstddef>
#include <string>
#include <utility>

#include "support.hpp"

namespace {

// One insertion before the focus and one erasure of the focus: the value keeps its size.
template <class T>
void insertEraseChain(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<T> z = bench::value<T>(n, n / 2);
  const T x = bench::element<T>(7);
  z = *trevolt::eraseCurrent(trevolt::insertBefore(x, std::move(z))); // grows `_after` once
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::insertBefore(x, std::move(z));
    z = *trevolt::eraseCurrent(std::move(z));
    benchmark::ClobberMemory();
  }
  meter.finish(2);
}

template <class T>
void insertAfterEraseChain(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<T> z = bench::value<T>(n, n / 2);
  const T x = bench::element<T>(7);
  // Each insertion pushes the old focus onto `_before`; dropping it there keeps the size.
  z = trevolt::insertAfter(x, std::move(z));
  z._before.pop_back();
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::insertAfter(x, std::move(z));
    z._before.pop_back();
    benchmark::ClobberMemory();
  }
  meter.finish(1);
}

const bool registered = bench::forEachElementType([]<class T>() {
  bench::registerSized(bench::name<T>("edits", "insert_before_erase"), insertEraseChain<T>);
  bench::registerSized(bench::name<T>("edits", "insert_after"), insertAfterEraseChain<T>);
});

} // namespace
#endif
