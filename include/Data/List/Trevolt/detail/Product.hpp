// SPDX-License-Identifier: BSL-1.0
// The product shape of two values and the one builder of a value in it: the application family
// (`apply`, `keepLeft`, `keepRight`) and the applicative instance of `Trevolt` (through which
// traversal gathers into values) check their results' shape here, and `apply` and the instance
// build them here as the cross products of their sides.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>

#include <cstddef>
#include <memory>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The sides of two values, left and right, and those of the value of their product shape, whose
// `_before` is the cross product of the two `_before`s and whose `_after` that of the `_after`s.
struct ProductShape {
  std::size_t leftBefore;
  std::size_t leftAfter;
  std::size_t rightBefore;
  std::size_t rightAfter;
  std::size_t before;
  std::size_t after;
  std::size_t length;
};

// The product shape of left and right, for elements of type U, checked before anything is
// allocated or called, so that a result that cannot exist fails at once and cheaply.
template <class U, class A, class B>
[[nodiscard]] constexpr ProductShape productShape(const Trevolt<A>& left, const Trevolt<B>& right,
                                                  const char* operation) {
  constexpr std::size_t most = List<U>::max_size();
  const std::size_t lb = focusOf(left);
  const std::size_t rb = focusOf(right);
  const std::size_t la = sizeOf(left) - lb - 1;
  const std::size_t ra = sizeOf(right) - rb - 1;
  const std::size_t before = detail::checkedProduct(lb, rb, most, operation);
  const std::size_t after = detail::checkedProduct(la, ra, most, operation);
  const std::size_t length =
      detail::checkedSum(detail::checkedSum(before, 1, most, operation), after, most, operation);
  return {lb, la, rb, ra, before, after, length};
}

// An empty buffer with room for exactly n elements: the result, built front to back.
template <class U>
[[nodiscard]] constexpr Buffer<U> roomFor(std::size_t n) {
  Buffer<U> out;
  out.reserveBack(n);
  return out;
}

// The cross product of the elements [i0, i0 + ni) of a and [j0, j0 + nj) of b, row by row (a's
// the outer loop), appended to `out`: `cell(x, y, rowEnd, lastRow)` for each x of a and y of b,
// where rowEnd says that y is the last of its row (the last call that meets x) and lastRow that x
// is the last row (the last call that meets y). The elements are lent as a and b hold them
// (mutable where they are). Each row walks b's runs by pointer, as a read by index would choose a
// run at every step.
template <class U, class A, class B, class Cell>
constexpr void appendCross(Buffer<U>& out, A& a, std::size_t i0, std::size_t ni, B& b,
                           std::size_t j0, std::size_t nj, Cell& cell) {
  if (ni == 0 || nj == 0)
    return;
  using P = decltype(std::addressof(Access::items(b)[0]));
  P run0 = nullptr;
  P run1 = nullptr;
  std::size_t n0 = 0;
  detail::forEachRun(b, j0, j0 + nj, [&](P at, std::size_t count) {
    if (run0 == nullptr) {
      run0 = at;
      n0 = count;
    } else {
      run1 = at;
    }
  });
  auto& xs = Access::items(a);
  for (std::size_t i = 0; i < ni; ++i) {
    auto& x = xs[i0 + i];
    const bool lastRow = i + 1 == ni;
    out.appendGenerated(n0, [&](std::size_t k) -> decltype(auto) {
      return cell(x, run0[k], k + 1 == nj, lastRow);
    });
    if (run1 != nullptr)
      out.appendGenerated(nj - n0, [&](std::size_t k) -> decltype(auto) {
        return cell(x, run1[k], n0 + k + 1 == nj, lastRow);
      });
  }
}

// The value of shape s over a (the left value) and b, in one allocation of exactly its length:
// `_before` holds the cells of the two `_before`s (see `appendCross`), `_current` is `focused()`,
// `_after` the cells of the two `_after`s. The calls are made in that order, one per element; a
// throw destroys what was made, and passes on.
template <class U, class A, class B, class Cell, class Focused>
[[nodiscard]] constexpr Trevolt<U> productValue(const ProductShape& s, A& a, B& b, Cell&& cell,
                                                Focused&& focused) {
  auto items = detail::roomFor<U>(s.length);
  detail::appendCross(items, a, 0, s.leftBefore, b, 0, s.rightBefore, cell);
  items.appendGenerated(1, [&focused](std::size_t) -> decltype(auto) { return focused(); });
  detail::appendCross(items, a, s.leftBefore + 1, s.leftAfter, b, s.rightBefore + 1, s.rightAfter,
                      cell);
  return Access::make(std::move(items), s.before);
}

} // namespace detail
} // namespace v1
} // namespace trevolt
