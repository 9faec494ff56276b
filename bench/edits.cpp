// Chains of edits at one place, on an rvalue: each chain leaves the value as it found it, so it
// runs any number of times at the same size, and once what it grows has grown it allocates nothing.
// Run at every size of the sweep, so that a cost per edit that grows with n would show.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Edits.hpp>)
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Navigation.hpp>

#include <cstddef>
#include <string>
#include <utility>

#include "support.hpp"

namespace {

// Put in before the focus (and focused), then erased: the focus is back on the element it was on.
template <class E>
void insertBeforeErase(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, n / 2);
  const bench::element_t<E> x = bench::element<E>(7);
  z = *trevolt::eraseCurrent(trevolt::insertBefore(x, std::move(z))); // grows once
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::insertBefore(x, std::move(z));
    z = *trevolt::eraseCurrent(std::move(z));
    benchmark::ClobberMemory();
  }
  meter.finish(2);
}

// Put in after the focus (and focused), then erased, which focuses the element after it; one step
// back is then where the chain started. Two edits and a step.
template <class E>
void insertAfterErase(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, n / 2);
  const bench::element_t<E> x = bench::element<E>(7);
  z = trevolt::previous(*trevolt::eraseCurrent(trevolt::insertAfter(x, std::move(z))));
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::insertAfter(x, std::move(z));
    z = *trevolt::eraseCurrent(std::move(z));
    z = trevolt::previous(std::move(z));
    benchmark::ClobberMemory();
  }
  meter.finish(3);
}

// A run of edits at one place, as typing and deleting a word would make: 16 insertions before the
// focus, each one focused (so each goes in front of the one before), then 16 erasures of the focus.
constexpr std::size_t runLength = 16;

template <class T>
[[gnu::noinline]] void insertEraseRun(trevolt::Trevolt<T>& z, const T& x) {
  for (std::size_t k = 0; k < runLength; ++k)
    z = trevolt::insertBefore(x, std::move(z));
  for (std::size_t k = 0; k < runLength; ++k)
    z = *trevolt::eraseCurrent(std::move(z));
}

template <class E>
void insertRun(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, n / 2);
  const bench::element_t<E> x = bench::element<E>(7);
  insertEraseRun(z, x);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    insertEraseRun(z, x);
    benchmark::ClobberMemory();
  }
  meter.finish(static_cast<std::int64_t>(2 * runLength));
}

const bool registered = bench::forEachElementType([]<class E>() {
  bench::registerSized(bench::name<E>("edits", "insert_before_erase"), insertBeforeErase<E>);
  bench::registerSized(bench::name<E>("edits", "insert_after_erase"), insertAfterErase<E>);
  bench::registerSized(bench::name<E>("edits", "insert_run"), insertRun<E>);
});

} // namespace
#endif
