// SPDX-License-Identifier: BSL-1.0
// Whether two arguments are one object. An operation that gives up the elements of one argument
// while it still reads those of the other must read them as a copy when the two are the same.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

namespace trevolt {
inline namespace v1 {
namespace detail {

// Objects of different types are never one, so only a pair of one type compares addresses.
template <class A, class B>
[[nodiscard]] constexpr bool sameObject(const A& a, const B& b) noexcept {
  if constexpr (std::same_as<std::remove_cv_t<A>, std::remove_cv_t<B>>)
    return std::addressof(a) == std::addressof(b);
  else
    return false;
}

} // namespace detail
} // namespace v1
} // namespace trevolt
