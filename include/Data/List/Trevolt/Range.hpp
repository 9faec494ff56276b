// SPDX-License-Identifier: BSL-1.0
// The value as a standard range over its whole sequence: `_before`, then `_current`, then `_after`.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/ListView.hpp>

namespace trevolt {
inline namespace v1 {

/// The read-only random-access iterator over the whole sequence of a `Trevolt<T>`, in the order
/// of `toList` (`z.begin()`, `z.end()`). Every step, jump and difference is O(1). The elements are
/// read only: a value is changed by operations that return a new one, never through its
/// iterators. An iterator stays valid as long as the value it came from is alive and not assigned
/// to.
template <class T>
using TrevoltIterator = typename Trevolt<T>::iterator;

} // namespace v1
} // namespace trevolt
