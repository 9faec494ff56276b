// The value as a standard range over its whole sequence: `_before`, then `_current`, then `_after`.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

namespace trevolt {

/// A random-access iterator over the whole sequence of a `Trevolt<T>`, in the order of `toList`.
///
/// It holds the value's address and an index into the sequence, so every step, jump and
/// difference is O(1), and dereferencing picks the field the index falls in. The elements are read
/// only: a value is changed by operations that return a new one, never through its iterators.
/// An iterator is invalidated by anything that invalidates the iterators of the value's lists.
template <class T>
class TrevoltIterator {
public:
  using iterator_concept = std::random_access_iterator_tag;
  using iterator_category = std::random_access_iterator_tag;
  using value_type = T;
  using difference_type = std::ptrdiff_t;
  using reference = const T&;
  using pointer = const T*;

  /// A singular iterator: it may only be assigned to or compared with another singular one.
  constexpr TrevoltIterator() noexcept = default;

  /// The iterator at 0-based position `index` of `z`'s sequence. O(1).
  constexpr TrevoltIterator(const Trevolt<T>& z, difference_type index) noexcept
      : z_(std::addressof(z)), index_(index) {}

  /// The element at this position. O(1).
  [[nodiscard]] constexpr reference operator*() const noexcept { return at(index_); }
  [[nodiscard]] constexpr pointer operator->() const noexcept { return std::addressof(at(index_)); }
  [[nodiscard]] constexpr reference operator[](difference_type n) const noexcept {
    return at(index_ + n);
  }

  constexpr TrevoltIterator& operator++() noexcept {
    ++index_;
    return *this;
  }
  constexpr TrevoltIterator operator++(int) noexcept {
    TrevoltIterator old = *this;
    ++index_;
    return old;
  }
  constexpr TrevoltIterator& operator--() noexcept {
    --index_;
    return *this;
  }
  constexpr TrevoltIterator operator--(int) noexcept {
    TrevoltIterator old = *this;
    --index_;
    return old;
  }
  constexpr TrevoltIterator& operator+=(difference_type n) noexcept {
    index_ += n;
    return *this;
  }
  constexpr TrevoltIterator& operator-=(difference_type n) noexcept {
    index_ -= n;
    return *this;
  }

  [[nodiscard]] friend constexpr TrevoltIterator operator+(TrevoltIterator it,
                                                           difference_type n) noexcept {
    return it += n;
  }
  [[nodiscard]] friend constexpr TrevoltIterator operator+(difference_type n,
                                                           TrevoltIterator it) noexcept {
    return it += n;
  }
  [[nodiscard]] friend constexpr TrevoltIterator operator-(TrevoltIterator it,
                                                           difference_type n) noexcept {
    return it -= n;
  }
  [[nodiscard]] friend constexpr difference_type operator-(const TrevoltIterator& a,
                                                           const TrevoltIterator& b) noexcept {
    return a.index_ - b.index_;
  }

  // Iterators into different values are not comparable, as with any container; only the index
  // takes part, so the comparisons cost one integer comparison.
  [[nodiscard]] friend constexpr bool operator==(const TrevoltIterator& a,
                                                 const TrevoltIterator& b) noexcept {
    return a.index_ == b.index_;
  }
  [[nodiscard]] friend constexpr std::strong_ordering
  operator<=>(const TrevoltIterator& a, const TrevoltIterator& b) noexcept {
    return a.index_ <=> b.index_;
  }

private:
  [[nodiscard]] constexpr reference at(difference_type i) const noexcept {
    const auto k = static_cast<std::size_t>(i);
    const std::size_t nb = z_->_before.size();
    const T* p = k < nb    ? z_->_before.data() + k
                 : k == nb ? std::addressof(z_->_current)
                           : z_->_after.data() + (k - nb - 1);
#if defined(__GNUC__)
    // An empty list's data() is null, and GCC's -Wnull-dereference cannot see that a valid index
    // never leads into an empty list; a dereferenceable position always has an element.
    if (p == nullptr)
      __builtin_unreachable();
#endif
    return *p;
  }

  const Trevolt<T>* z_ = nullptr;
  difference_type index_ = 0;
};

// Free functions found by argument-dependent lookup, so `Trevolt` stays a plain record of three
// fields: range-for, `std::ranges::begin` and every algorithm and view find them. Not `begin_fn`
// objects: those would switch off the very lookup that finds them. Both overloads give the
// read-only iterator; the one for a non-const value exists because `std::ranges::begin` declares a
// deleted `begin(auto&)` that would otherwise be the better match for it.

/// An iterator to the first element of the whole sequence. O(1).
template <class T>
[[nodiscard]] constexpr TrevoltIterator<T> begin(const Trevolt<T>& z) noexcept {
  return TrevoltIterator<T>(z, 0);
}
template <class T>
[[nodiscard]] constexpr TrevoltIterator<T> begin(Trevolt<T>& z) noexcept {
  return TrevoltIterator<T>(z, 0);
}

/// An iterator past the last element of the whole sequence. O(1).
template <class T>
[[nodiscard]] constexpr TrevoltIterator<T> end(const Trevolt<T>& z) noexcept {
  return TrevoltIterator<T>(z, static_cast<std::ptrdiff_t>(z._before.size() + 1 + z._after.size()));
}
template <class T>
[[nodiscard]] constexpr TrevoltIterator<T> end(Trevolt<T>& z) noexcept {
  return trevolt::end(std::as_const(z));
}

} // namespace trevolt
