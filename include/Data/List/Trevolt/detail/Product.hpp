// SPDX-License-Identifier: BSL-1.0
// The product shape of two values and the one builder of a value in it: the application family
// (`apply`, `keepLeft`, `keepRight`) and the applicative instances of `Trevolt` and `std::vector`
// all make their results as the cross product of two sides, checked and walked here.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>

#include <cstddef>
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

// The cross product of the indices [i0, i0 + ni) and [j0, j0 + nj), row by row (i the outer
// loop): `row(nj, make)` appends a row, whose k-th cell `make(k)` is `cell(i, j, rowEnd,
// lastRow)`, where rowEnd says that j is the last of its row (the last call that meets i) and
// lastRow that i is the last row (the last call that meets j).
template <class Row, class Cell>
constexpr void crossRows(std::size_t i0, std::size_t ni, std::size_t j0, std::size_t nj, Row&& row,
                         Cell&& cell) {
  for (std::size_t i = 0; i < ni; ++i)
    row(nj, [&cell, i0, i, ni, j0, nj](std::size_t k) -> decltype(auto) {
      return cell(i0 + i, j0 + k, k + 1 == nj, i + 1 == ni);
    });
}

// The value of shape s, in one allocation of exactly its length: `_before` holds
// `cell(i, j, rowEnd, lastRow)` for the two values' `_before` indices (see `crossRows`),
// `_current` is `focused()`, `_after` the cells of their `_after` indices, each index into the
// whole sequence of its value. The calls are made in that order, one per element; a throw
// destroys what was made, and passes on.
template <class U, class Cell, class Focused>
[[nodiscard]] constexpr Trevolt<U> productValue(const ProductShape& s, Cell&& cell,
                                                Focused&& focused) {
  auto items = detail::roomFor<U>(s.length);
  const auto row = [&items](std::size_t n, auto&& make) { items.appendGenerated(n, make); };
  detail::crossRows(0, s.leftBefore, 0, s.rightBefore, row, cell);
  items.appendGenerated(1, [&focused](std::size_t) -> decltype(auto) { return focused(); });
  detail::crossRows(s.leftBefore + 1, s.leftAfter, s.rightBefore + 1, s.rightAfter, row, cell);
  return Access::make(std::move(items), s.before);
}

} // namespace detail
} // namespace v1
} // namespace trevolt
