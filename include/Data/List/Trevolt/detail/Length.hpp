// SPDX-License-Identifier: BSL-1.0
// The checked length arithmetic: every operation that computes the length of its result from the
// lengths of its arguments checks it here, before it allocates or calls anything, and fails with
// the one length error.
#pragma once

#include <Data/List/Trevolt/detail/Config.hpp>

#include <cstddef>
#include <limits>
#include <stdexcept>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The one length error. Not marked cold or out of line: GCC 12 then loses track of the buffer
// that a check guards and warns of a null dereference after it. The message is put together in an
// array, not a std::string, whose concatenation every translation unit that can report the error
// would otherwise instantiate.
[[noreturn]] inline void tooLong(const char* operation) {
  constexpr char prefix[] = "trevolt: ";
  constexpr char suffix[] = ": result too long";
  // Room for the library's operation names, the longest of which is a fraction of this.
  constexpr std::size_t name_room = 64;
  char message[sizeof prefix + name_room + sizeof suffix];
  std::size_t at = 0;
  for (const char* p = prefix; *p != '\0'; ++p)
    message[at++] = *p;
  for (const char* p = operation; *p != '\0' && at < sizeof prefix + name_room; ++p)
    message[at++] = *p;
  for (const char* p = suffix; *p != '\0'; ++p)
    message[at++] = *p;
  message[at] = '\0';
  TREVOLT_THROW(std::length_error(message));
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
