// Chains of edits at one place, on an rvalue: each chain leaves the value as it found it, so it
// runs any number of times at the same size, and once what it grows has grown it allocates nothing.
// Run at every size of the sweep, so that a cost per edit that grows with n would show.
#include <Data/List/Trevolt/Core.hpp>
#if __has_include(<Data/List/Trevolt/Edits.hpp>)
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Navigation.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support.hpp"

namespace {

// An insertBefore + eraseCurrent pair in a loop, the erase's answer taken by `take`, on a value
// of n elements focused in the middle that has grown once for the insertion.
template <class E, class Take>
void insertBeforeErasePair(benchmark::State& state, Take take) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<bench::element_t<E>> z = bench::value<E>(n, n / 2);
  const bench::element_t<E> x = bench::element<E>(7);
  z = *trevolt::eraseCurrent(trevolt::insertBefore(x, std::move(z))); // grows once
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    z = trevolt::insertBefore(x, std::move(z));
    take(z);
    benchmark::ClobberMemory();
  }
  meter.finish(2);
}

// Put in before the focus (and focused), then erased: the focus is back on the element it was on.
// The answer is taken unchecked, as code that knows the value has two elements writes it.
template <class E>
void insertBeforeErase(benchmark::State& state) {
  insertBeforeErasePair<E>(state, [](auto& z) { z = *trevolt::eraseCurrent(std::move(z)); });
}

// The baseline of the pair: a gap buffer written by hand, as a user who needs only this would
// write it, with the same rules as the value: the focused element is the one right after the gap;
// an insertion before it is built in the gap's last slot and focused, and grows the buffer when
// the gap is full; erasing the focus focuses the element after it, or the one before it when it
// was the last, and refuses to erase the only element. It knows its element type and has no
// value semantics to keep, so it pays for no move of itself in and out and for no optional.
template <class T>
class GapBuffer {
public:
  GapBuffer(const std::vector<T>& items, std::size_t focus)
      : cap_(items.size()), data_(allocate(cap_)), gapBegin_(focus), gapEnd_(focus) {
    for (std::size_t i = 0; i < items.size(); ++i)
      std::construct_at(data_ + i, items[i]);
  }
  GapBuffer(const GapBuffer&) = delete;
  GapBuffer& operator=(const GapBuffer&) = delete;
  ~GapBuffer() {
    std::destroy(data_, data_ + gapBegin_);
    std::destroy(data_ + gapEnd_, data_ + cap_);
    std::allocator<T>{}.deallocate(data_, cap_);
  }

  void insertBefore(const T& x) {
    if (gapBegin_ == gapEnd_) [[unlikely]]
      grow();
    std::construct_at(data_ + gapEnd_ - 1, x);
    --gapEnd_;
  }

  bool eraseCurrent() noexcept {
    if (gapEnd_ + 1 == cap_) {
      if (gapBegin_ == 0)
        return false;
      // The last element goes; the one before the gap crosses it and is focused.
      std::destroy_at(data_ + gapEnd_);
      --gapBegin_;
      std::construct_at(data_ + cap_ - 1, std::move(data_[gapBegin_]));
      std::destroy_at(data_ + gapBegin_);
      gapEnd_ = cap_ - 1;
      return true;
    }
    std::destroy_at(data_ + gapEnd_);
    ++gapEnd_;
    return true;
  }

private:
  static T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }

  // Twice the room, the gap where it was.
  [[gnu::noinline]] void grow() {
    const std::size_t after = cap_ - gapEnd_;
    const std::size_t cap = 2 * cap_ + 4;
    T* fresh = allocate(cap);
    for (std::size_t i = 0; i < gapBegin_; ++i)
      std::construct_at(fresh + i, std::move(data_[i]));
    for (std::size_t i = 0; i < after; ++i)
      std::construct_at(fresh + cap - after + i, std::move(data_[gapEnd_ + i]));
    std::destroy(data_, data_ + gapBegin_);
    std::destroy(data_ + gapEnd_, data_ + cap_);
    std::allocator<T>{}.deallocate(data_, cap_);
    data_ = fresh;
    cap_ = cap;
    gapEnd_ = cap - after;
  }

  std::size_t cap_;
  T* data_;
  std::size_t gapBegin_;
  std::size_t gapEnd_;
};

template <class E>
void gapBufferInsertErase(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  GapBuffer<bench::element_t<E>> g(bench::flat<E>(n), n / 2);
  const bench::element_t<E> x = bench::element<E>(7);
  g.insertBefore(x); // grows once
  g.eraseCurrent();
  // Its state is in memory, as the value's is: the clobber below makes each pair load and store it.
  benchmark::DoNotOptimize(g);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    g.insertBefore(x);
    g.eraseCurrent();
    benchmark::ClobberMemory();
  }
  meter.finish(2);
}

// The same pair, with the answer of eraseCurrent checked before it is taken, as code that cannot
// know the value has two elements writes it.
template <class E>
void insertBeforeEraseChecked(benchmark::State& state) {
  insertBeforeErasePair<E>(state, [](auto& z) {
    if (auto erased = trevolt::eraseCurrent(std::move(z)))
      z = std::move(*erased);
  });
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
  bench::registerSized(bench::name<E>("edits", "insert_before_erase_checked"),
                       insertBeforeEraseChecked<E>);
  bench::registerSized(bench::name<E>("edits", "gap_buffer"), gapBufferInsertErase<E>);
  bench::registerSized(bench::name<E>("edits", "insert_after_erase"), insertAfterErase<E>);
  bench::registerSized(bench::name<E>("edits", "insert_run"), insertRun<E>);
});

} // namespace
#endif
