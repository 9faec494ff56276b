// SPDX-License-Identifier: BSL-1.0
// The one shape in which lists, views and the buffers of values hand out their elements to the
// walks that read them all (equality, order, hashing, views): at most two contiguous runs. Below
// every other header, so that the buffer can give it without knowing of views or comparisons.
#pragma once

#include <cstddef>

namespace trevolt {
inline namespace v1 {
namespace detail {

// A sequence of T in at most two contiguous runs: `split` elements from `first`, then the other
// `size - split` from `second`. A list is one run; a view, or a stretch of a value, may be two.
// Whoever makes one keeps the rule that an empty first run reads as the second (`first` is then
// `second` and `split` is `size`), so that `split == size` says "one run" and a walk's one-run
// path is taken wherever the elements lie.
template <class T>
struct Runs {
  const T* first = nullptr;
  std::size_t split = 0;
  const T* second = nullptr;
  std::size_t size = 0;
};

// The first k elements of r (k <= r.size), as runs that keep the rule above. O(1).
template <class T>
[[nodiscard]] constexpr Runs<T> prefixOf(const Runs<T>& r, std::size_t k) noexcept {
  return {r.first, k < r.split ? k : r.split, r.second, k};
}

// Calls `f(at, count)` for each non-empty run of r, in order: a loop over a run steps a pointer,
// where an index into the whole sequence would choose a run at every step. O(1) besides f.
template <class T, class F>
constexpr void forEachRunOf(const Runs<T>& r, F&& f) {
  if (r.split != 0)
    f(r.first, r.split);
  if (r.split != r.size)
    f(r.second, r.size - r.split);
}

} // namespace detail
} // namespace v1
} // namespace trevolt
