// SPDX-License-Identifier: BSL-1.0
// The checked length arithmetic: every operation that computes the length of its result from the
// lengths of its arguments checks it here, before it allocates or calls anything, and fails with
// the one length error.
#pragma once

#include <Data/List/Trevolt/detail/Config.hpp>

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The one length error. Not marked cold or out of line: GCC 12 then loses track of the buffer
// that a check guards and warns of a null dereference after it.
[[noreturn]] inline void tooLong(const char* operation) {
  TREVOLT_THROW(std::length_error(std::string("trevolt: ") + operation + ": result too long"));
}

// a + b, checked against `most` (a result's max_size()).
[[nodiscard]] constexpr std::size_t checkedSum(std::size_t a, std::size_t b, std::size_t most,
                                               const char* operation) {
  if (a > most || b > most - a)
    detail::tooLong(operation);
  return a + b;
}

// a * b, checked against `most`. Two factors below the square root of the word size cannot
// overflow, which spares the division in practice.
[[nodiscard]] constexpr std::size_t checkedProduct(std::size_t a, std::size_t b, std::size_t most,
                                                   const char* operation) {
  constexpr std::size_t root = std::size_t{1} << (std::numeric_limits<std::size_t>::digits / 2);
  const bool fits = (a < root && b < root) ? a * b <= most : a == 0 || b <= most / a;
  if (!fits)
    detail::tooLong(operation);
  return a * b;
}

} // namespace detail
} // namespace v1
} // namespace trevolt
