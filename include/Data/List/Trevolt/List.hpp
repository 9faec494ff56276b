// SPDX-License-Identifier: BSL-1.0
// trevolt::List<T>: the contiguous, double-ended sequence that holds the two sides of a Trevolt.
#pragma once

#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>
#include <Data/List/Trevolt/detail/Storage.hpp>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

template <class I>
inline constexpr bool is_move_iterator = false;
template <class I>
inline constexpr bool is_move_iterator<std::move_iterator<I>> = true;

// I reads T objects that lie in contiguous memory (maybe moving from them), so that a trivially
// copyable T can be copied from it with memmove.
template <class I, class T>
constexpr bool memmovableFrom() {
  if constexpr (is_move_iterator<I>) {
    return memmovableFrom<typename I::iterator_type, T>();
  } else if constexpr (std::contiguous_iterator<I>) {
    return std::same_as<std::iter_value_t<I>, T>;
  } else {
    return false;
  }
}
template <class I, class T>
inline constexpr bool memmovable = memmovableFrom<I, T>();

template <class I>
[[nodiscard]] constexpr auto sourceAddress(const I& it) noexcept {
  if constexpr (is_move_iterator<I>) {
    return detail::sourceAddress(it.base());
  } else {
    return std::to_address(it);
  }
}

// The number of elements of a forward range: its size when it knows it, else counted by a walk
// (std::ranges::distance would need <ranges>).
template <class R>
[[nodiscard]] constexpr std::size_t countOf(R& range) {
  if constexpr (std::ranges::sized_range<R>) {
    return static_cast<std::size_t>(std::ranges::size(range));
  } else {
    std::size_t n = 0;
    for (auto it = std::ranges::begin(range); it != std::ranges::end(range); ++it)
      ++n;
    return n;
  }
}

} // namespace detail

/// A contiguous sequence with amortized O(1) insertion and removal at both ends.
///
/// The elements live in one buffer with free room on either side, so `push_front` and `pop_front`
/// cost what `push_back` and `pop_back` cost, while `data()` stays a plain pointer: a `List<T>` is
/// a contiguous random-access range and converts to `std::span<const T>`. An empty list owns no
/// buffer and allocates nothing. A copy holds exactly the elements, with no spare room.
///
/// Exception safety follows `std::vector`: single-element insertions give the strong guarantee
/// (when T's move constructor cannot throw, or T is copyable), removals never throw, and range
/// insertions give the basic guarantee.
template <class T>
class List {
  static_assert(std::is_object_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T>,
                "List<T> needs a non-const, non-volatile object type");

public:
  using value_type = T;
  using allocator_type = std::allocator<T>;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  /// An empty list; allocates nothing. O(1).
  constexpr List() noexcept = default;

  // Every filling constructor delegates to the default one first: once that has finished the
  // object counts as constructed, so an element constructor that throws half-way runs ~List,
  // which frees the buffer and the elements built so far.

  /// The elements of `init`, in order, with no spare room. O(n).
  constexpr List(std::initializer_list<T> init) : List(init.begin(), init.end()) {}

  /// `count` copies of `value`. O(count).
  constexpr List(size_type count, const T& value) : List() {
    reserve_exact(count);
    if (!std::is_constant_evaluated()) {
      // Through a local pointer, with the size set once (a fill for a trivially copyable T).
      std::uninitialized_fill_n(data(), count, value);
      size_ = count;
      return;
    }
    for (size_type i = 0; i < count; ++i)
      construct_back(value);
  }

  /// The elements of `[first, last)`, in order; no spare room when the size is known. O(n).
  template <std::input_iterator I, std::sentinel_for<I> S>
  requires std::constructible_from<T, std::iter_reference_t<I>>
  constexpr List(I first, S last) : List() {
    if constexpr (std::sized_sentinel_for<S, I>) {
      // One allocation of exactly the room and one pass: nothing here can need to grow.
      const auto n = static_cast<size_type>(last - first);
      if (n > max_size())
        detail::tooLong("List");
      if (n != 0) {
        buffer_ = detail::allocate<T>(n);
        capacity_ = n;
      }
      append_counted(std::move(first), n);
    } else {
      append(std::move(first), std::move(last));
    }
  }

  /// The elements of any input range (a `std::vector`, a view, another container), in order. O(n).
  // List itself is turned away before the range concepts are asked, which every copy and move
  // of a list would otherwise check.
  template <class R>
  requires(!std::same_as<std::remove_cvref_t<R>, List>) && std::ranges::input_range<R> &&
          std::constructible_from<T, std::ranges::range_reference_t<R>>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the constraint excludes List itself.
  constexpr explicit List(R&& range) : List() {
    if constexpr (std::ranges::sized_range<R>)
      reserve_exact(static_cast<size_type>(std::ranges::size(range)));
    append_range(std::forward<R>(range));
  }

  /// A copy with exactly `other.size()` elements of room. O(n).
  constexpr List(const List& other)
  requires std::copy_constructible<T>
      : List(other.begin(), other.end()) {}

  /// Takes `other`'s buffer; `other` is left empty. O(1), never allocates.
  constexpr List(List&& other) noexcept
      : buffer_(std::exchange(other.buffer_, nullptr)), first_(std::exchange(other.first_, 0)),
        capacity_(std::exchange(other.capacity_, 0)), size_(std::exchange(other.size_, 0)) {}

  // Takes over `storage`, elements and all: a list taken from a value keeps the value's buffer.
  // O(1), never allocates.
  constexpr explicit List(detail::Allocation<T>&& storage) noexcept
      : buffer_(std::exchange(storage.buffer, nullptr)), first_(storage.first),
        capacity_(storage.capacity), size_(storage.size) {}

  // Gives up the buffer, elements and all, and leaves the list empty: a value built from lists
  // keeps one of their buffers. O(1).
  [[nodiscard]] constexpr detail::Allocation<T> release_storage() && noexcept {
    const detail::Allocation<T> storage{buffer_, first_, capacity_, size_};
    buffer_ = nullptr;
    capacity_ = first_ = size_ = 0;
    return storage;
  }

  /// Strong guarantee: on an exception `*this` is unchanged. O(n).
  constexpr List& operator=(const List& other)
  requires std::copy_constructible<T>
  {
    if (this != &other) {
      if (other.size_ <= capacity_ && std::is_nothrow_copy_constructible_v<T>) {
        // Reuses the buffer: a walk that copies into a value it already holds does not allocate.
        clear();
        first_ = (capacity_ - other.size_) / 2;
        append_counted(other.begin(), other.size_);
      } else {
        List copy(other);
        swap(copy);
      }
    }
    return *this;
  }

  /// Takes `other`'s buffer and frees the old one. O(n) for the old elements, never allocates.
  /// Assigning a list to itself leaves it as it was.
  constexpr List& operator=(List&& other) noexcept {
    // A swap with a temporary rather than four exchanges: in a loop such as
    // `z = next(std::move(z))` GCC then keeps the fields in registers, where the exchanges, which
    // its SLP vectorizer pairs into 16-byte stores that the next step reads back in 8-byte
    // halves, doubled the cost of a step.
    List taken(std::move(other));
    swap(taken);
    return *this;
  }

  constexpr List& operator=(std::initializer_list<T> init) {
    List copy(init);
    swap(copy);
    return *this;
  }

  constexpr ~List() { release(); }

  constexpr void swap(List& other) noexcept {
    std::swap(buffer_, other.buffer_);
    std::swap(capacity_, other.capacity_);
    std::swap(first_, other.first_);
    std::swap(size_, other.size_);
  }
  friend constexpr void swap(List& a, List& b) noexcept { a.swap(b); }

  // Iteration. All O(1).
  [[nodiscard]] constexpr iterator begin() noexcept { return data(); }
  [[nodiscard]] constexpr const_iterator begin() const noexcept { return data(); }
  [[nodiscard]] constexpr iterator end() noexcept { return data() + size_; }
  [[nodiscard]] constexpr const_iterator end() const noexcept { return data() + size_; }
  [[nodiscard]] constexpr const_iterator cbegin() const noexcept { return begin(); }
  [[nodiscard]] constexpr const_iterator cend() const noexcept { return end(); }
  [[nodiscard]] constexpr reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  [[nodiscard]] constexpr const_reverse_iterator rbegin() const noexcept {
    return const_reverse_iterator(end());
  }
  [[nodiscard]] constexpr reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  [[nodiscard]] constexpr const_reverse_iterator rend() const noexcept {
    return const_reverse_iterator(begin());
  }
  [[nodiscard]] constexpr const_reverse_iterator crbegin() const noexcept { return rbegin(); }
  [[nodiscard]] constexpr const_reverse_iterator crend() const noexcept { return rend(); }

  // Size and room. All O(1).
  [[nodiscard]] constexpr bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] constexpr size_type size() const noexcept { return size_; }
  [[nodiscard]] static constexpr size_type max_size() noexcept { return detail::maxLength<T>(); }
  /// The number of elements the buffer holds in all, on both sides of the elements.
  [[nodiscard]] constexpr size_type capacity() const noexcept { return capacity_; }
  /// How many `push_front` calls fit before the buffer must grow.
  [[nodiscard]] constexpr size_type front_capacity() const noexcept { return first_; }
  /// How many `push_back` calls fit before the buffer must grow.
  [[nodiscard]] constexpr size_type back_capacity() const noexcept {
    return capacity_ - first_ - size_;
  }

  // Element access. All O(1); the unchecked ones require a valid index or a non-empty list.
  [[nodiscard]] constexpr T* data() noexcept { return buffer_ + first_; }
  [[nodiscard]] constexpr const T* data() const noexcept { return buffer_ + first_; }
  [[nodiscard]] constexpr T& operator[](size_type i) noexcept { return data()[i]; }
  [[nodiscard]] constexpr const T& operator[](size_type i) const noexcept { return data()[i]; }
  /// Throws `std::out_of_range` when `i >= size()`.
  [[nodiscard]] constexpr T& at(size_type i) {
    check_index(i);
    return data()[i];
  }
  [[nodiscard]] constexpr const T& at(size_type i) const {
    check_index(i);
    return data()[i];
  }
  [[nodiscard]] constexpr T& front() noexcept { return data()[0]; }
  [[nodiscard]] constexpr const T& front() const noexcept { return data()[0]; }
  [[nodiscard]] constexpr T& back() noexcept { return data()[size_ - 1]; }
  [[nodiscard]] constexpr const T& back() const noexcept { return data()[size_ - 1]; }

  /// Makes room for at least `n` elements in all without moving the front. Amortized O(n).
  constexpr void reserve(size_type n) {
    if (n > size_ + back_capacity())
      grow_to(first_, n - size_);
  }

  /// Makes room for `n` more `push_back` calls. O(size) when it must reallocate.
  constexpr void reserve_back(size_type n) { reserve_sides(0, n); }

  /// Makes room for `n` more `push_front` calls. O(size) when it must reallocate.
  constexpr void reserve_front(size_type n) { reserve_sides(n, 0); }

  /// Makes room for `front` more `push_front` and `back` more `push_back` calls, with at most one
  /// reallocation. O(size) when it must move the elements; strong guarantee.
  constexpr void reserve_sides(size_type front, size_type back) {
    if (front <= first_ && back <= back_capacity())
      return;
    const size_type free = capacity_ - size_;
    if (front <= free && back <= free - front &&
        (size_ == 0 || std::is_nothrow_move_constructible_v<T>)) {
      // The buffer is big enough, only badly placed (an emptied list has its room at one end):
      // move the elements instead of allocating, and share out what is left over.
      slide_to(front + (free - front - back) / 2);
    } else {
      grow_to(detail::larger(front, first_), detail::larger(back, back_capacity()));
    }
  }

  /// Frees the spare room on both sides. O(n); strong guarantee (as for the growth of the list).
  constexpr void shrink_to_fit() {
    if (size_ == 0) {
      release();
    } else if (capacity_ != size_) {
      grow_to(0, 0);
    }
  }

  // Insertion at the ends. Amortized O(1), strong guarantee.
  constexpr void push_back(const T& x) { emplace_back(x); }
  constexpr void push_back(T&& x) { emplace_back(std::move(x)); }
  constexpr void push_front(const T& x) { emplace_front(x); }
  constexpr void push_front(T&& x) { emplace_front(std::move(x)); }

  template <class... Args>
  constexpr T& emplace_back(Args&&... args) {
    if (back_capacity() != 0) [[likely]] {
      construct_back(std::forward<Args>(args)...);
      return back();
    }
    return emplace_back_full(std::forward<Args>(args)...);
  }

  template <class... Args>
  constexpr T& emplace_front(Args&&... args) {
    if (first_ != 0) [[likely]] {
      std::construct_at(buffer_ + first_ - 1, std::forward<Args>(args)...);
      --first_;
      ++size_;
      return front();
    }
    return emplace_front_full(std::forward<Args>(args)...);
  }

  // Removal at the ends. O(1), never throws; requires a non-empty list.
  //
  // A list emptied at one end keeps all its room at that end, where pushes that undo the pops
  // will come (the side of a focus that walks away and back); a push at the other end finds the
  // room there instead, as an empty list moves for free.
  constexpr void pop_back() noexcept {
    --size_;
    std::destroy_at(buffer_ + first_ + size_);
    if (size_ == 0)
      first_ = 0;
  }
  constexpr void pop_front() noexcept {
    std::destroy_at(buffer_ + first_);
    ++first_;
    --size_;
    if (size_ == 0)
      first_ = capacity_;
  }

  /// Destroys every element and keeps the buffer. O(n).
  constexpr void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
    first_ = capacity_ / 2;
  }

  /// Appends the elements of `[first, last)`, which must not point into this list unless
  /// `back_capacity() >= k` already (then nothing moves, and a list can append a copy of its own
  /// elements). Amortized O(k) for k new elements; basic guarantee (a sized range that throws
  /// part-way leaves the list as it was).
  template <std::input_iterator I, std::sentinel_for<I> S>
  requires std::constructible_from<T, std::iter_reference_t<I>>
  constexpr void append(I first, S last) {
    if constexpr (std::sized_sentinel_for<S, I>) {
      const auto n = static_cast<size_type>(last - first);
      make_back_room(n);
      append_counted(std::move(first), n);
    } else {
      for (; first != last; ++first)
        emplace_back(*first);
    }
  }

  /// Appends the elements of a range (not this list's own). Amortized O(k); basic guarantee.
  template <std::ranges::input_range R>
  requires std::constructible_from<T, std::ranges::range_reference_t<R>>
  constexpr void append_range(R&& range) {
    if constexpr (std::ranges::sized_range<R> &&
                  !std::sized_sentinel_for<std::ranges::sentinel_t<R>,
                                           std::ranges::iterator_t<R>>) {
      make_back_room(static_cast<size_type>(std::ranges::size(range)));
    }
    append(std::ranges::begin(range), std::ranges::end(range));
  }

  /// Puts the elements of a forward range (not this list's own) in front, in their order.
  /// Amortized O(k) for k new elements; basic guarantee.
  template <std::ranges::forward_range R>
  requires std::constructible_from<T, std::ranges::range_reference_t<R>>
  constexpr void prepend_range(R&& range) {
    const size_type n = detail::countOf(range);
    if (n > first_) {
      if (size_ == 0 && n <= capacity_) {
        first_ = capacity_;
      } else {
        grow_to(detail::larger(n, growth_for(n)), kept_room(back_capacity()));
      }
    }
    // Built back to front so that each new element is adjacent to the ones already in place.
    auto it = std::ranges::begin(range);
    T* slot = buffer_ + first_ - n;
    size_type built = 0;
    TREVOLT_TRY {
      for (; built < n; ++built, ++it)
        std::construct_at(slot + built, *it);
    }
    TREVOLT_CATCH_ALL {
      std::destroy(slot, slot + built);
      TREVOLT_RETHROW;
    }
    first_ -= n;
    size_ += n;
  }

  /// Element-wise equality through T's `==` alone, stopping at the first difference; lists of
  /// different lengths are unequal without an element call. O(n).
  [[nodiscard]] friend constexpr bool operator==(const List& a, const List& b)
  requires detail::element_equal<T>
  {
    return detail::equalRuns(a.runs(), b.runs());
  }

  /// Lexicographic order through T's comparison, as for `Trevolt<T>` (its `CompareTraits`, its
  /// `compare` hook, else its `<=>`; see `trevolt::compare`); a proper prefix is less. O(n),
  /// stops at the first deciding element. A weak ordering: elements that compare EQ may still
  /// differ by `==`.
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(const List& a, const List& b)
  requires detail::element_equal<T> && detail::element_compare<T>
  {
    return detail::toWeakOrdering(detail::compareRuns(a.runs(), b.runs()));
  }

private:
  [[nodiscard]] constexpr detail::Runs<T> runs() const noexcept {
    return {data(), size_, nullptr, size_};
  }

  // The growth paths of emplace_back and emplace_front, out of line so that the common case (room
  // on that side) is a few instructions that inline into every caller's loop.
  // Out of line, so that the inserting fast paths inline.
  template <class... Args>
  TREVOLT_NOINLINE constexpr T& emplace_back_full(Args&&... args) {
    if (size_ == 0 && capacity_ != 0) {
      // An empty list has all its room on the other side, and moves there for nothing.
      std::construct_at(buffer_, std::forward<Args>(args)...);
      first_ = 0;
      size_ = 1;
    } else if (can_slide()) {
      // The arguments may name an element, which the slide moves: build the new one first.
      T item(std::forward<Args>(args)...);
      slide_to(first_ / 2);
      construct_back(std::move(item));
    } else {
      grow_around(size_, [&](T* slot) { std::construct_at(slot, std::forward<Args>(args)...); });
    }
    return back();
  }

  // Out of line, so that the inserting fast paths inline.
  template <class... Args>
  TREVOLT_NOINLINE constexpr T& emplace_front_full(Args&&... args) {
    if (size_ == 0 && capacity_ != 0) {
      std::construct_at(buffer_ + capacity_ - 1, std::forward<Args>(args)...);
      first_ = capacity_ - 1;
      size_ = 1;
    } else if (can_slide()) {
      T item(std::forward<Args>(args)...);
      slide_to(capacity_ - size_ - (capacity_ - size_) / 2);
      std::construct_at(buffer_ + first_ - 1, std::move(item));
      --first_;
      ++size_;
    } else {
      grow_around(0, [&](T* slot) { std::construct_at(slot, std::forward<Args>(args)...); });
    }
    return front();
  }

  // Builds n elements from `first` behind the last one, into room already made, through a local
  // pointer, and commits the size once: from contiguous memory of a trivially copyable T this is
  // one memmove (outside constant evaluation). If a constructor throws, the elements built so far
  // are destroyed again and the list holds what it held before.
  template <class I>
  constexpr void append_counted(I first, size_type n) {
    if constexpr (std::is_trivially_copyable_v<T> && detail::memmovable<I, T>) {
      if (!std::is_constant_evaluated()) {
        if (n != 0)
          std::memmove(static_cast<void*>(end()),
                       static_cast<const void*>(detail::sourceAddress(first)), n * sizeof(T));
        size_ += n;
        return;
      }
    }
    T* const out = end();
    T* cur = out;
    TREVOLT_TRY {
      for (T* const stop = out + n; cur != stop; ++cur, ++first)
        std::construct_at(cur, *first);
    }
    TREVOLT_CATCH_ALL {
      std::destroy(out, cur);
      TREVOLT_RETHROW;
    }
    size_ += n;
  }

  constexpr void make_back_room(size_type n) {
    if (n <= back_capacity())
      return;
    if (size_ == 0 && n <= capacity_) {
      first_ = 0;
    } else {
      grow_to(kept_room(first_), detail::larger(n, growth_for(n)));
    }
  }

  // The free room a reallocation keeps on the side that did not run out.
  [[nodiscard]] constexpr size_type kept_room(size_type free) const noexcept {
    return detail::smaller(free, size_);
  }

  constexpr void check_index(size_type i) const {
    if (i >= size_)
      TREVOLT_THROW(std::out_of_range("trevolt::List::at: index out of range"));
  }

  // Room to add on one side when it runs out, at least `extra`: as much as the list already holds.
  [[nodiscard]] constexpr size_type growth_for(size_type extra) const noexcept {
    return detail::growthRoom(size_, extra, max_size());
  }

  template <class... Args>
  constexpr void construct_back(Args&&... args) {
    std::construct_at(buffer_ + first_ + size_, std::forward<Args>(args)...);
    ++size_;
  }

  constexpr void reserve_exact(size_type n) {
    if (n > capacity_)
      grow_to(first_, n - size_);
  }

  // Moves the elements into a new buffer with `front` free slots before and `back` after them.
  constexpr void grow_to(size_type front, size_type back) {
    if (front > max_size() - size_ || back > max_size() - size_ - front)
      detail::tooLong("List");
    const size_type cap = front + size_ + back;
    T* fresh = detail::allocate<T>(cap);
    TREVOLT_TRY {
      detail::relocateInto(data(), size_, fresh + front);
    }
    TREVOLT_CATCH_ALL {
      detail::deallocate(fresh, cap);
      TREVOLT_RETHROW;
    }
    adopt(fresh, cap, front);
  }

  // One side is full. When the other side holds more free room than there are elements, the
  // elements move over to the middle of the buffer they are in: a list used as a queue (push at
  // one end, pop at the other) then settles into a buffer of fixed size instead of reallocating
  // for ever, and each slide of n moves is paid for by the n/2 or more pushes before the next.
  // Only for a T whose move cannot throw, so the slide cannot fail half-way.
  [[nodiscard]] constexpr bool can_slide() const noexcept {
    if constexpr (std::is_nothrow_move_constructible_v<T>) {
      return capacity_ - size_ > size_;
    } else {
      return false;
    }
  }

  constexpr void slide_to(size_type to) noexcept {
    detail::slide(buffer_ + first_, buffer_ + to, size_);
    first_ = to;
  }

  // Inserts one element at index `at` (0 or size) of a full side. The new element is built in the
  // new buffer before the old ones move, so an argument that aliases an element stays valid and a
  // throwing constructor leaves the list as it was.
  template <class Build>
  constexpr void grow_around(size_type at, Build build) {
    // The full side gets room in proportion to the size; the other side keeps the room it has,
    // up to the size. So a list that only grows at one end wastes no more than std::vector does,
    // pushes that alternate between the ends still find room in proportion to the size at each
    // end, and a queue of a T that cannot slide keeps a bounded buffer.
    const size_type other = kept_room(at == 0 ? back_capacity() : first_);
    const size_type spare = max_size() - size_;
    if (spare <= other)
      detail::tooLong("List");
    const size_type room = detail::smaller(growth_for(1), spare - 1 - other);
    const size_type cap = size_ + 1 + room + other;
    const size_type front = at == 0 ? room : other;
    // The old elements go after the new one at the front, before it at the back.
    T* fresh = detail::allocateAround<T>(cap, front + at, build, [&](T* into) {
      detail::relocateInto(data(), size_, into + front + (at == 0 ? 1 : 0));
    });
    adopt(fresh, cap, front);
    ++size_;
  }

  constexpr void adopt(T* fresh, size_type cap, size_type front) noexcept {
    const size_type n = size_;
    release();
    buffer_ = fresh;
    capacity_ = cap;
    first_ = front;
    size_ = n;
  }

  constexpr void release() noexcept {
    if (buffer_ != nullptr) {
      std::destroy(begin(), end());
      detail::deallocate(buffer_, capacity_);
      buffer_ = nullptr;
    }
    capacity_ = first_ = size_ = 0;
  }

  // first_ and size_ apart: when they are neighbours, GCC merges the two updates of pop_front into
  // one 16-byte store, which the next step reloads as two 8-byte halves (a store-forwarding stall).
  T* buffer_ = nullptr;
  size_type first_ = 0; // index in the buffer of the first element
  size_type capacity_ = 0;
  size_type size_ = 0;
};

template <std::input_iterator I, std::sentinel_for<I> S>
List(I, S) -> List<std::iter_value_t<I>>;

template <std::ranges::input_range R>
List(R&&) -> List<std::ranges::range_value_t<R>>;

} // namespace v1
} // namespace trevolt
