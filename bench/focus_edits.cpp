// The edits of the focused element and of its place on an rvalue: each step replaces, changes,
// swaps or erases and inserts back, in the value's own buffer, with no allocation.
#include <Data/List/Trevolt/Edits.hpp>

#include <cstddef>
#include <string>
#include <utility>

#include "support.hpp"

namespace {

template <class E>
void setAndModify(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  auto z = bench::value<E>(n, n / 2);
  const auto replacement = bench::element_t<E>(trevolt::_current(z));
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::setCurrent(replacement, std::move(z));
    z = trevolt::modifyCurrent([](const bench::element_t<E>& x) { return x; }, std::move(z));
    bench::consume(trevolt::_current(z));
  }
  // The replacement's copy is the element's own allocation for a long string, not the value's.
  meter.finish(2);
}

template <class E>
void swapAround(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  auto z = bench::value<E>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::swapNext(std::move(z));
    z = trevolt::swapPrevious(std::move(z));
    bench::consume(trevolt::_current(z));
  }
  meter.finish(2);
}

template <class E>
void eraseBackAndInsert(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  auto z = bench::value<E>(n, n / 2);
  // Grows what the loop needs first.
  for (int k = 0; k < 4; ++k)
    z = trevolt::insertAfter(trevolt::_current(z), std::move(z));
  for (int k = 0; k < 4; ++k)
    z = *trevolt::eraseCurrentBack(std::move(z));
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    auto x = bench::element_t<E>(trevolt::_current(z));
    z = *trevolt::eraseCurrentBack(std::move(z));
    z = trevolt::insertAfter(std::move(x), std::move(z));
    bench::consume(trevolt::_current(z));
  }
  meter.finish(2);
}

const bool registered = bench::forEachElementType([]<class E>() {
  bench::registerSized(bench::name<E>("focus_edits", "set_modify"), setAndModify<E>);
  bench::registerSized(bench::name<E>("focus_edits", "swap"), swapAround<E>);
  bench::registerSized(bench::name<E>("focus_edits", "erase_back_insert"), eraseBackAndInsert<E>);
});

} // namespace
