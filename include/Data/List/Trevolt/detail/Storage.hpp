// SPDX-License-Identifier: BSL-1.0
// The storage under a List and under a value's buffer: the allocation and its sizes, the
// relocation of runs of elements into a new allocation or within one, the growth around an
// insertion point, and the handle in which an allocation that holds one run of elements passes
// from a list to a value or back.
#pragma once

#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <type_traits>

namespace trevolt {
inline namespace v1 {
namespace detail {

// The most elements of T that one allocation may hold: what the allocator allows, and no more
// than a difference of two pointers into it can count. O(1).
template <class T>
[[nodiscard]] constexpr std::size_t maxLength() noexcept {
  return detail::smaller<std::size_t>(
      std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>{}),
      static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()));
}

// `n` uninitialized slots; `n` must not be 0. O(1).
template <class T>
[[nodiscard]] constexpr T* allocate(std::size_t n) {
  return std::allocator<T>{}.allocate(n);
}
// Frees the `n` slots at `p`, whose elements are destroyed already. O(1).
template <class T>
constexpr void deallocate(T* p, std::size_t n) noexcept {
  std::allocator<T>{}.deallocate(p, n);
}

// Whether elements may move as bytes: a trivially copyable T, outside constant evaluation (where
// memcpy is not allowed). O(1).
template <class T>
[[nodiscard]] constexpr bool relocatesByBytes() noexcept {
  if constexpr (std::is_trivially_copyable_v<T>) {
    return !std::is_constant_evaluated();
  } else {
    return false;
  }
}

// Moves (or, where a move could throw and a copy can be had, copies, as std::vector does) the
// `count` elements at `from` into the uninitialized slots at `to`, in another allocation: as
// bytes for a trivially copyable T. The elements at `from` stay, moved from or as they were, for
// their owner to destroy with their allocation. Strong guarantee: if a copy throws, the new
// elements are destroyed again and the old ones are untouched. O(count).
template <class T>
constexpr void relocateInto(T* from, std::size_t count, T* to) {
  if (relocatesByBytes<T>()) {
    if (count != 0)
      std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(T));
    return;
  }
  std::size_t done = 0;
  TREVOLT_TRY {
    for (; done < count; ++done)
      std::construct_at(to + done, std::move_if_noexcept(from[done]));
  }
  TREVOLT_CATCH_ALL {
    std::destroy(to, to + done);
    TREVOLT_RETHROW;
  }
}

// One run for `relocateRuns`: `count` elements from `from` to the slots at `to`.
template <class T>
struct RunMove {
  T* from;
  std::size_t count;
  T* to;
};

// `relocateInto` for each run in turn, all or nothing: if one throws, the runs moved before it
// are destroyed in their new place too. O(total count).
template <class T>
constexpr void relocateRuns(std::initializer_list<RunMove<T>> runs) {
  const RunMove<T>* done = runs.begin();
  TREVOLT_TRY {
    for (; done != runs.end(); ++done)
      detail::relocateInto(done->from, done->count, done->to);
  }
  TREVOLT_CATCH_ALL {
    for (const RunMove<T>* run = runs.begin(); run != done; ++run)
      std::destroy(run->to, run->to + run->count);
    TREVOLT_RETHROW;
  }
}

// Relocates the `count` elements at `from` to `to` within one allocation, as memmove does for
// overlapping runs: each element is built in its new slot and destroyed in its old one. Only for
// a T whose move cannot throw, so that it cannot fail half-way. O(count).
template <class T>
constexpr void slide(T* from, T* to, std::size_t count) noexcept {
  if (from == to || count == 0)
    return; // an element moved onto itself would be built over a live object
  if (relocatesByBytes<T>()) {
    std::memmove(static_cast<void*>(to), static_cast<const void*>(from), count * sizeof(T));
  } else if (to < from) {
    for (std::size_t i = 0; i < count; ++i) {
      std::construct_at(to + i, std::move(from[i]));
      std::destroy_at(from + i);
    }
  } else {
    for (std::size_t i = count; i > 0; --i) {
      std::construct_at(to + i - 1, std::move(from[i - 1]));
      std::destroy_at(from + i - 1);
    }
  }
}

// The room to add when a buffer of `n` elements grows: at least `wanted`, and in proportion to
// the elements (at least n, and at least 4), so that the cost of moving them is spread over as
// many insertions; never so much that n + room passes `most`. O(1).
[[nodiscard]] constexpr std::size_t growthRoom(std::size_t n, std::size_t wanted,
                                               std::size_t most) noexcept {
  return detail::smaller(detail::larger<std::size_t>(detail::larger(wanted, n), 4), most - n);
}

// A new allocation of `capacity` slots for an insertion that found no room where it goes:
// `make(slot)` builds the new element in slot `at` first, as its arguments may name an old
// element (and if it throws, nothing has changed), then `fill(fresh)` relocates the old elements
// around it, destroying what it built if it throws (as `relocateRuns` does). The caller adopts
// the result and frees its old allocation. Strong guarantee. O(what `fill` moves).
template <class T, class Make, class Fill>
[[nodiscard]] constexpr T* allocateAround(std::size_t capacity, std::size_t at, Make&& make,
                                          Fill&& fill) {
  T* const fresh = detail::allocate<T>(capacity);
  TREVOLT_TRY {
    make(fresh + at);
  }
  TREVOLT_CATCH_ALL {
    detail::deallocate(fresh, capacity);
    TREVOLT_RETHROW;
  }
  TREVOLT_TRY {
    fill(fresh);
  }
  TREVOLT_CATCH_ALL {
    std::destroy_at(fresh + at);
    detail::deallocate(fresh, capacity);
    TREVOLT_RETHROW;
  }
  return fresh;
}

// An allocation of `capacity` slots that holds `size` elements from slot `first` on, in one run:
// the form in which a list gives its storage to a value and a value its storage to a list, so
// that neither copies. Whoever holds one owns the elements and the slots; a null `buffer` has
// neither. The fields are in a List's order.
template <class T>
struct Allocation {
  T* buffer = nullptr;
  std::size_t first = 0;
  std::size_t capacity = 0;
  std::size_t size = 0;
};

} // namespace detail
} // namespace v1
} // namespace trevolt
