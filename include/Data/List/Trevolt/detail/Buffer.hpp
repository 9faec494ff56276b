// SPDX-License-Identifier: BSL-1.0
// The storage of a Trevolt: the whole sequence in one buffer, with room at both ends and a gap
// where the last edit in the middle happened.
#pragma once

#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>
#include <Data/List/Trevolt/detail/Length.hpp>
#include <Data/List/Trevolt/detail/Runs.hpp>
#include <Data/List/Trevolt/detail/Storage.hpp>

#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {
namespace detail {

// Where an operation will insert, so that a copy made for it can leave room there at once.
struct Room {
  std::size_t at = 0;
  std::size_t count = 0;
};

// The slots of the buffer are, in order: free room, the run A, the gap, the run B, free room.
// The sequence is A followed by B. An edit at index k first moves the gap to k (paying for the
// distance from the previous edit), so a chain of edits at one place costs O(1) each; an edit at
// either end uses the room there and leaves the gap alone. When the run on one side of the gap is
// empty, the room beyond it and the gap are one free stretch; `normalize` keeps them so, which is
// what lets an edit at an end find all of that room.
//
// Elements are only ever constructed and destroyed in place (relocated, never assigned), so T needs
// no assignment. Where a relocation could throw and T can be copied, it copies, as std::vector
// does, so an exception leaves every element where it was.
template <class T>
// One assignment, by value, serves copies and moves alike (copy and swap).
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Buffer {
public:
  using size_type = std::size_t;

  constexpr Buffer() noexcept = default;

  // A copy that holds exactly the elements, with `room.count` free slots at index `room.at`.
  constexpr Buffer(const Buffer& other, Room room)
  requires std::copy_constructible<T>
  {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (!std::is_constant_evaluated()) {
        copyBytes(other, room);
        return;
      }
    }
    build(other.size(), room, [&](size_type i) -> const T& { return other[i]; });
  }

  constexpr Buffer(const Buffer& other)
  requires std::copy_constructible<T>
      : Buffer(other, Room{}) {}

  constexpr Buffer(Buffer&& other) noexcept
      : buf_(std::exchange(other.buf_, nullptr)), cap_(other.cap_), lo_(other.lo_),
        gap_(other.gap_), gapEnd_(other.gapEnd_), hi_(other.hi_) {}

  // A second handle on the elements of `other` that owns nothing, so that a walk over all positions
  // can show a caller a whole value without copying one. Nothing may change it, `other` must stay
  // alive and unchanged while it is used, and `disown` must empty it before it is destroyed.
  [[nodiscard]] static constexpr Buffer borrow(const Buffer& other) noexcept {
    Buffer out;
    out.buf_ = other.buf_;
    out.cap_ = other.cap_;
    out.lo_ = other.lo_;
    out.gap_ = other.gap_;
    out.gapEnd_ = other.gapEnd_;
    out.hi_ = other.hi_;
    return out;
  }
  // Forgets the storage without destroying or freeing anything: a borrowed handle's, or one that
  // has been handed on. O(1).
  constexpr void disown() noexcept {
    buf_ = nullptr;
    cap_ = lo_ = gap_ = gapEnd_ = hi_ = 0;
  }

  // n elements made by `make(i)` for i in order, with `room.count` free slots at index `room.at`.
  template <class Make>
  [[nodiscard]] static constexpr Buffer generate(size_type n, Room room, Make make) {
    Buffer out;
    out.build(n, room, make);
    return out;
  }

  // No element yet, and room for `count` after them, which appends of a known total length fill
  // (fmap's): one allocation, without reserveBack's checks and its move to a new buffer.
  [[nodiscard]] static constexpr Buffer withRoom(size_type count) {
    Buffer out;
    const Layout layout = layoutFor(0, Room{0, count});
    out.settle(layout.cap == 0 ? nullptr : detail::allocate<T>(layout.cap), 0, layout);
    return out;
  }

  // Takes over `storage`, elements and all (a list's buffer): they are the sequence, in one run.
  // O(1), never allocates.
  constexpr explicit Buffer(Allocation<T>&& storage) noexcept {
    settle(std::exchange(storage.buffer, nullptr), storage.size,
           Layout{storage.capacity, storage.first, storage.size, 0});
  }

  constexpr Buffer& operator=(Buffer other) noexcept {
    swap(other);
    return *this;
  }

  constexpr ~Buffer() { release(); }

  constexpr void swap(Buffer& other) noexcept {
    std::swap(buf_, other.buf_);
    std::swap(cap_, other.cap_);
    std::swap(lo_, other.lo_);
    std::swap(gap_, other.gap_);
    std::swap(gapEnd_, other.gapEnd_);
    std::swap(hi_, other.hi_);
  }

  [[nodiscard]] constexpr size_type size() const noexcept { return (gap_ - lo_) + (hi_ - gapEnd_); }
  [[nodiscard]] constexpr size_type capacity() const noexcept { return cap_; }
  // Whether it owns (or borrows) storage: a value's buffer always does until it is moved from.
  [[nodiscard]] constexpr bool hasStorage() const noexcept { return buf_ != nullptr; }
  // The number of elements before the gap: indices below it are one run, the others another. A loop
  // bounded by it lets the compiler see which run each index reads.
  [[nodiscard]] constexpr size_type firstRun() const noexcept { return gap_ - lo_; }

  // The element of index i is at base(i) + i: one comparison picks the run, and in a loop that
  // does not change the buffer both bases stay in registers, so a read costs a select and a load,
  // and a loop over indices can be vectorized.
  [[nodiscard]] constexpr const T& operator[](size_type i) const noexcept { return base(i)[i]; }
  [[nodiscard]] constexpr T& operator[](size_type i) noexcept { return base(i)[i]; }

  // The element of index i read on its own, as the focus is: a branch picks the run, where
  // operator[] selects. A walk reads one run after the other, so the processor predicts the
  // branch, and each step is spared the select's instructions.
  [[nodiscard]] constexpr const T& at(size_type i) const noexcept {
    // The base chosen first and then indexed, as operator[] does, so that a loop keeps both bases
    // in registers and a step is one load.
    const T* const from = [&]() -> const T* {
      TREVOLT_ASSUME(buf_ != nullptr);
      const size_type na = gap_ - lo_;
      if (i < na) [[likely]]
        return buf_ + lo_;
      return buf_ + (gapEnd_ - na);
    }();
    return from[i];
  }

  // The elements at indices [first, last) (first <= last <= size()), for every walk that reads
  // them in order: one run where they lie on one side of the gap, whichever side that is (the
  // empty first run reads as the second, as Runs asks), else the part before the gap and the part
  // after it. O(1). Branches, not selects: fmap in place over 16 ints ran a tenth slower with
  // selects here.
  [[nodiscard]] constexpr Runs<T> runs(size_type first, size_type last) const noexcept {
    const size_type na = gap_ - lo_;
    const T* const a = buf_ + lo_;
    const T* const b = buf_ + gapEnd_;
    if (last <= na)
      return {a + first, last - first, b, last - first};
    if (first >= na)
      return {b + (first - na), last - first, b + (first - na), last - first};
    return {a + first, na - first, b, last - first};
  }
  // All the elements: runs(0, size()), without the arithmetic that a stretch needs. O(1).
  [[nodiscard]] constexpr Runs<T> runs() const noexcept {
    const size_type na = gap_ - lo_;
    const size_type n = size();
    const T* const second = buf_ + gapEnd_;
    return {na != 0 ? buf_ + lo_ : second, na != 0 ? na : n, second, n};
  }

  // Inserts an element made from `args` at index k, 0 <= k <= size(). Amortized O(1) at either
  // end and where the previous edit was; otherwise O(distance from there). Strong guarantee.
  //
  // Where the new element may go either side of the gap, `AfterGap` puts it at the front of the
  // run after it rather than at the back of the run before: the side where the next edit of a
  // chain will be (insertBefore inserts again before the element it just put in; insertAfter after
  // it), so that a chain moves no element. An empty run's side is never used, so an edit at that
  // end keeps all the free room beyond it.
  template <bool AfterGap = false, class... Args>
  constexpr T& insertAt(size_type k, Args&&... args) {
    // The edit of a chain, at the gap, which has room: inline, the rest out of line, so that a
    // chain of edits compiles to the few instructions this takes.
    if (k == gap_ - lo_ && gap_ != gapEnd_)
      return intoGap<AfterGap>(std::forward<Args>(args)...);
    return insertElsewhere<AfterGap>(k, std::forward<Args>(args)...);
  }

private:
  // An insertion anywhere but into the room of the gap (see insertAt).
  template <bool AfterGap, class... Args>
  TREVOLT_NOINLINE constexpr T& insertElsewhere(size_type k, Args&&... args) {
    const size_type na = gap_ - lo_;
    const size_type n = size();
    if (k == 0 && na != 0 && lo_ != 0) {
      std::construct_at(buf_ + lo_ - 1, std::forward<Args>(args)...);
      --lo_;
      return buf_[lo_];
    }
    if (k == n && hi_ != gapEnd_ && hi_ != cap_) {
      std::construct_at(buf_ + hi_, std::forward<Args>(args)...);
      ++hi_;
      return buf_[hi_ - 1];
    }
    if (k != 0 && k != n && gap_ != gapEnd_) {
      // The arguments may name an element that the gap's move relocates: build the new one first.
      // If a relocation throws, the sequence is unchanged (only the gap has moved part of the way).
      T item(std::forward<Args>(args)...);
      moveGapTo(k);
      return intoGap<AfterGap>(std::move_if_noexcept(item));
    }
    // No room where the edit is. At an end, moving a gap from the middle would cost the distance
    // from an edit that may come back there. When the buffer has room to spare elsewhere, the
    // elements move within it so that each place gets its share; otherwise a new buffer with room
    // in proportion to the size. Either way the amortized cost of both kinds of edit stays O(1),
    // and a value that has grown to the size its edits need allocates no more.
    if (canShareOut()) {
      T item(std::forward<Args>(args)...);
      const Layout layout = sharedOut(k, n, cap_ - n);
      relayout(layout);
      return insertAt<AfterGap>(k, std::move(item));
    }
    return growAround<AfterGap>(k, std::forward<Args>(args)...);
  }

public:
  // Removes the element at index k. O(1) at either end and next to the gap; otherwise
  // O(distance from the gap). Never throws where T's relocation cannot.
  constexpr void eraseAt(size_type k) {
    // The edit of a chain, the element right after the gap, inline; the rest out of line.
    if (k == gap_ - lo_) {
      std::destroy_at(buf_ + gapEnd_);
      ++gapEnd_;
      // Only the run after the gap has changed: when it is now empty, the room beyond joins the
      // gap (`normalize`, of which this is the one half that can apply).
      if (hi_ == gapEnd_)
        gapEnd_ = hi_ = cap_;
      return;
    }
    eraseElsewhere(k);
  }

private:
  // The removal of any element but the one right after the gap (see eraseAt).
  TREVOLT_NOINLINE constexpr void eraseElsewhere(size_type k) {
    const size_type na = gap_ - lo_;
    const size_type n = size();
    if (k == 0 && na != 0) {
      std::destroy_at(buf_ + lo_);
      ++lo_;
    } else if (k == n - 1 && hi_ != gapEnd_) {
      --hi_;
      std::destroy_at(buf_ + hi_);
    } else if (k + 1 == na) {
      --gap_;
      std::destroy_at(buf_ + gap_);
    } else {
      moveGapTo(k);
      std::destroy_at(buf_ + gapEnd_);
      ++gapEnd_;
    }
    normalize();
  }

public:
  // The element at index k replaced by `item`, in place. Only for a T whose move cannot throw: the
  // old element is gone before the new one is built.
  constexpr void replaceAt(size_type k, T&& item) noexcept
  requires std::is_nothrow_move_constructible_v<T>
  {
    T* p = buf_ + slot(k);
    std::destroy_at(p);
    std::construct_at(p, std::move(item));
  }

  // The elements at indices i and j exchanged, by relocation (no assignment). Only for a T whose
  // move cannot throw.
  constexpr void swapAt(size_type i, size_type j) noexcept
  requires std::is_nothrow_move_constructible_v<T>
  {
    T* x = buf_ + slot(i);
    T* y = buf_ + slot(j);
    T held(std::move(*x));
    std::destroy_at(x);
    std::construct_at(x, std::move(*y));
    std::destroy_at(y);
    std::construct_at(y, std::move(held));
  }

  // Puts the gap at index k: afterwards A holds the first k elements. O(distance moved).
  constexpr void moveGapTo(size_type k) {
    if (gap_ == gapEnd_) {
      // No gap: the elements are one run, and the empty gap can stand anywhere in it.
      const size_type na = gap_ - lo_;
      if (k < na) {
        gap_ = gapEnd_ = lo_ + k;
      } else {
        gap_ = gapEnd_ = gapEnd_ + (k - na);
      }
      normalize();
      return;
    }
    const size_type na = gap_ - lo_;
    if (k < na) {
      const size_type count = na - k;
      if (detail::relocatesByBytes<T>()) {
        detail::slide(buf_ + gap_ - count, buf_ + gapEnd_ - count, count);
        gap_ -= count;
        gapEnd_ -= count;
      } else {
        for (size_type i = 0; i < count; ++i) {
          relocate(buf_ + gapEnd_ - 1, buf_ + gap_ - 1);
          --gap_;
          --gapEnd_;
        }
      }
    } else if (k > na) {
      const size_type count = k - na;
      if (detail::relocatesByBytes<T>()) {
        detail::slide(buf_ + gapEnd_, buf_ + gap_, count);
        gap_ += count;
        gapEnd_ += count;
      } else {
        for (size_type i = 0; i < count; ++i) {
          relocate(buf_ + gap_, buf_ + gapEnd_);
          ++gap_;
          ++gapEnd_;
        }
      }
    }
    normalize();
  }

  // Closes the gap by moving the shorter run, so the elements lie in one run. O(min(|A|, |B|)).
  constexpr void closeGap() {
    if (gap_ != gapEnd_ && gap_ != lo_ && hi_ != gapEnd_)
      moveGapTo(gap_ - lo_ <= hi_ - gapEnd_ ? 0 : size());
  }

  // Makes room for `count` more elements after the last one. Where the room there is short but
  // the gap would make up for it, the run after the gap moves down to close it (O(|B|)); else the
  // elements move into a new buffer, in one run, with max(count, atLeast) free slots after them
  // (an atLeast in proportion to the size makes a chain of appends amortized O(1) per element),
  // O(n). Strong guarantee.
  constexpr void reserveBack(size_type count, size_type atLeast = 0) {
    if (backRoom() >= count)
      return;
    if (hi_ != gapEnd_ && (gapEnd_ - gap_) + (cap_ - hi_) >= count) {
      moveGapTo(size());
      return;
    }
    growBack(count, atLeast);
  }

  // Builds `count` elements after the last one from `make(i)`, for i in order, into the room that
  // `reserveBack` made. `make` may read the elements already there: none of them moves. Strong
  // guarantee: if `make` or T throws, the new elements are destroyed again.
  template <class Make>
  constexpr void appendGenerated(size_type count, Make&& make) {
    T* const first = buf_ + backEnd();
    size_type i = 0;
    TREVOLT_TRY {
      for (; i < count; ++i)
        std::construct_at(first + i, make(i));
    }
    TREVOLT_CATCH_ALL {
      std::destroy(first, first + i);
      TREVOLT_RETHROW;
    }
    extendBack(count);
  }

  // Copies of the `count` elements from `from` on (which may be elements of this buffer) after the
  // last one, into the room that `reserveBack` made: as bytes for a trivially copyable T. Strong
  // guarantee.
  constexpr void appendCopies(const T* from, size_type count)
  requires std::copy_constructible<T>
  {
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (!std::is_constant_evaluated()) {
        if (count != 0)
          std::memcpy(static_cast<void*>(buf_ + backEnd()), static_cast<const void*>(from),
                      count * sizeof(T));
        extendBack(count);
        return;
      }
    }
    appendGenerated(count, [from](size_type i) -> const T& { return from[i]; });
  }

  // The whole sequence of `from` after the last element, into the room that `reserveBack` made,
  // each element given as `Given` (`const T&`: copied; `T&&`: moved out of a `from` being
  // consumed). `from` may be this buffer when it is only copied: none of its elements moves. A
  // trivially copyable T is copied as bytes. Strong guarantee over the whole sequence: the runs on
  // either side of a gap in `from` are built as one, so a throw in the second run destroys what
  // the first one built too.
  template <class Given, class Source>
  requires std::same_as<std::remove_const_t<Source>, Buffer> &&
           (std::same_as<Given, const T&> || (std::same_as<Given, T&&> && !std::is_const_v<Source>))
  constexpr void appendWhole(Source& from) {
    using Elem = std::conditional_t<std::is_const_v<Source>, const T, T>;
    const size_type na = from.gap_ - from.lo_;
    const size_type nb = from.hi_ - from.gapEnd_;
    if (na + nb == 0)
      return;
    Elem* const a = from.buf_ + from.lo_;
    Elem* const b = from.buf_ + from.gapEnd_;
    T* const out = buf_ + backEnd();
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (!std::is_constant_evaluated()) {
        if (na != 0)
          std::memcpy(static_cast<void*>(out), static_cast<const void*>(a), na * sizeof(T));
        if (nb != 0)
          std::memcpy(static_cast<void*>(out + na), static_cast<const void*>(b), nb * sizeof(T));
        extendBack(na + nb);
        return;
      }
    }
    size_type i = 0;
    TREVOLT_TRY {
      for (; i < na; ++i)
        std::construct_at(out + i, static_cast<Given>(a[i]));
      for (; i < na + nb; ++i)
        std::construct_at(out + i, static_cast<Given>(b[i - na]));
    }
    TREVOLT_CATCH_ALL {
      std::destroy(out, out + i);
      TREVOLT_RETHROW;
    }
    extendBack(na + nb);
  }

  // Reverses the order of the elements in place. O(n). Only for a T whose move cannot throw.
  constexpr void reverse() noexcept
  requires std::is_nothrow_move_constructible_v<T>
  {
    const size_type n = size();
    for (size_type i = 0, j = n - 1; i < n / 2; ++i, --j)
      swapAt(i, j);
  }

  // Gives up the buffer with the elements at [first, last) in it, as one run (for a list to take
  // over); the others are destroyed and this buffer is left empty. O(n) destructions; where
  // [first, last) straddles the gap, the relocation of its shorter part across it; no allocation.
  [[nodiscard]] constexpr Allocation<T> take(size_type first, size_type last) {
    if (first == last) {
      release();
      disown();
      return {};
    }
    // Only elements that straddle the gap move, and only those on its shorter side.
    if (const size_type na = gap_ - lo_; first < na && na < last)
      moveGapTo(na - first <= last - na ? first : last);
    const size_type na = gap_ - lo_;
    const size_type start = first < na ? lo_ + first : gapEnd_ + (first - na);
    const size_type count = last - first;
    // Destroys the elements of the run [from, to) that are not taken.
    const auto destroyOthers = [&](size_type from, size_type to) {
      std::destroy(buf_ + from, buf_ + detail::larger(from, detail::smaller(start, to)));
      std::destroy(buf_ + detail::larger(from, detail::smaller(start + count, to)), buf_ + to);
    };
    destroyOthers(lo_, gap_);
    destroyOthers(gapEnd_, hi_);
    const Allocation<T> taken{buf_, start, cap_, count};
    disown();
    return taken;
  }

private:
  // The free slots after the last element, from the slot after it on. Without a run B the gap and
  // the room at the end are one stretch, after A.
  [[nodiscard]] constexpr size_type backEnd() const noexcept { return hi_ == gapEnd_ ? gap_ : hi_; }
  [[nodiscard]] constexpr size_type backRoom() const noexcept {
    return hi_ == gapEnd_ ? gapEnd_ - gap_ : cap_ - hi_;
  }
  // Takes in the `count` slots after the last element, where elements were just built.
  constexpr void extendBack(size_type count) noexcept {
    if (hi_ == gapEnd_) {
      gap_ += count;
    } else {
      hi_ += count;
    }
  }

  // The address that the index of an element of the run it is in counts from: the start of A,
  // or as far before the start of B as A is long (never before the buffer, as B starts after A).
  [[nodiscard]] constexpr T* base(size_type i) const noexcept {
    TREVOLT_ASSUME(buf_ != nullptr);
    const size_type na = gap_ - lo_;
    return i < na ? buf_ + lo_ : buf_ + (gapEnd_ - na);
  }

  [[nodiscard]] constexpr size_type slot(size_type i) const noexcept {
    return i < gap_ - lo_ ? lo_ + i : gapEnd_ + (i - (gap_ - lo_));
  }

  // An empty run merges the room beyond it into the gap.
  constexpr void normalize() noexcept {
    if (gap_ == lo_)
      lo_ = gap_ = 0;
    if (hi_ == gapEnd_)
      gapEnd_ = hi_ = cap_;
  }

  static constexpr void relocate(T* to, T* from) {
    std::construct_at(to, std::move_if_noexcept(*from));
    std::destroy_at(from);
  }

  // reserveBack's move to a new buffer.
  constexpr void growBack(size_type count, size_type atLeast) {
    const size_type n = size();
    const size_type most = detail::maxLength<T>();
    const Room room{n, detail::larger(count, detail::smaller(atLeast, most - n))};
    if constexpr (std::is_trivially_copyable_v<T> && std::copy_constructible<T>) {
      // Bytes copied are elements relocated: the copy with room, whose two copies of bytes inline
      // whole, where the runs below cost a short append (fmap's, append's) a fifth more.
      if (!std::is_constant_evaluated()) {
        Buffer grown(*this, room);
        swap(grown);
        return;
      }
    }
    const Layout layout = layoutFor(n, room);
    T* const fresh = detail::allocate<T>(layout.cap);
    TREVOLT_TRY {
      detail::relocateRuns<T>(
          {{buf_ + lo_, gap_ - lo_, fresh}, {buf_ + gapEnd_, hi_ - gapEnd_, fresh + (gap_ - lo_)}});
    }
    TREVOLT_CATCH_ALL {
      detail::deallocate(fresh, layout.cap);
      TREVOLT_RETHROW;
    }
    settle(fresh, n, layout);
  }

  // Where a value of n elements built with `room` puts things: the elements start at `start`, and
  // the room opens before the element of index `gapAt` (n when it goes at the end).
  struct Layout {
    size_type cap;
    size_type start;
    size_type gapAt;
    size_type gapLen;
  };

  [[nodiscard]] static constexpr Layout layoutFor(size_type n, Room room) {
    const size_type cap = detail::checkedSum(n, room.count, detail::maxLength<T>(), "Trevolt");
    if (room.count == 0 || room.at >= n)
      return {cap, 0, n, room.count};
    if (room.at == 0)
      return {cap, room.count, n, 0};
    return {cap, 0, room.at, room.count};
  }

  // The n elements are in `buffer` where `layout` puts them: it becomes this buffer's, and the old
  // one, if it is another, is freed with its elements. The one place the fields follow a layout.
  constexpr void settle(T* buffer, size_type n, Layout layout) noexcept {
    if (buffer != buf_)
      release();
    buf_ = buffer;
    cap_ = layout.cap;
    lo_ = layout.start;
    gap_ = layout.start + layout.gapAt;
    gapEnd_ = gap_ + layout.gapLen;
    hi_ = gapEnd_ + (n - layout.gapAt);
    normalize();
  }

  // Builds n elements from `source(i)`, in index order, into a new buffer with exactly `room` to
  // spare: a value so built is as small as a vector of its elements. Strong guarantee.
  template <class Source>
  constexpr void build(size_type n, Room room, Source&& source) {
    const Layout layout = layoutFor(n, room);
    T* fresh = layout.cap == 0 ? nullptr : detail::allocate<T>(layout.cap);
    T* const first = fresh + layout.start;
    size_type i = 0;
    TREVOLT_TRY {
      for (; i < layout.gapAt; ++i)
        std::construct_at(first + i, source(i));
      for (; i < n; ++i)
        std::construct_at(first + layout.gapLen + i, source(i));
    }
    TREVOLT_CATCH_ALL {
      std::destroy(first, first + detail::smaller(i, layout.gapAt));
      if (i > layout.gapAt)
        std::destroy(first + layout.gapLen + layout.gapAt, first + layout.gapLen + i);
      if (fresh != nullptr)
        detail::deallocate(fresh, layout.cap);
      TREVOLT_RETHROW;
    }
    settle(fresh, n, layout);
  }

  // The copy of a trivially copyable T: the runs copied as bytes.
  constexpr void copyBytes(const Buffer& other, Room room) {
    const size_type n = other.size();
    const Layout layout = layoutFor(n, room);
    T* fresh = layout.cap == 0 ? nullptr : detail::allocate<T>(layout.cap);
    T* const first = fresh + layout.start;
    const auto put = [&](size_type from, size_type to) {
      // Copies elements [from, to) of `other`, which lie on one side of the room.
      if (from == to)
        return;
      const Runs<T> r = other.runs(from, to);
      T* out = first + from + (from >= layout.gapAt ? layout.gapLen : 0);
      std::memcpy(static_cast<void*>(out), static_cast<const void*>(r.first), r.split * sizeof(T));
      if (r.split != r.size)
        std::memcpy(static_cast<void*>(out + r.split), static_cast<const void*>(r.second),
                    (r.size - r.split) * sizeof(T));
    };
    put(0, layout.gapAt);
    put(layout.gapAt, n);
    settle(fresh, n, layout);
  }

  // The new element at the gap, which has room: at the front of the run after it (`AfterGap`, or
  // when the run before it is empty) or at the back of the run before it.
  template <bool AfterGap, class... Args>
  constexpr T& intoGap(Args&&... args) {
    if (AfterGap || gap_ == lo_) {
      std::construct_at(buf_ + gapEnd_ - 1, std::forward<Args>(args)...);
      --gapEnd_;
      return buf_[gapEnd_];
    }
    std::construct_at(buf_ + gap_, std::forward<Args>(args)...);
    ++gap_;
    return buf_[gap_ - 1];
  }

  // How `free` spare slots are shared out around n elements for an edit at index k that found no
  // room: an edit in the middle gets half of them as the gap at k and a quarter at each end; an
  // edit at an end gets half at that end and a quarter at the other, and a gap that was open in
  // the middle keeps its place with the last quarter (without one, that quarter goes to the edited
  // end too). The result is a layout of the n elements: `gapAt` is an index of the current
  // sequence.
  [[nodiscard]] constexpr Layout sharedOut(size_type k, size_type n,
                                           size_type free) const noexcept {
    const size_type na = gap_ - lo_;
    const size_type quarter = free / 4;
    if (k != 0 && k != n)
      return {n + free, quarter, k, free / 2};
    const bool middleGap = gap_ != gapEnd_ && na != 0 && na != n;
    const size_type gapLen = middleGap ? quarter : 0;
    const size_type gapAt = middleGap ? na : n;
    const size_type front = k == 0 ? free - quarter - gapLen : quarter;
    return {n + free, front, gapAt, gapLen};
  }

  // Whether the buffer has room enough to share out in place: half as much again as it holds (so
  // that each share is in proportion to the size, and the moves are paid for by the edits that
  // use it), and a T that can be moved without throwing, so that the moves cannot fail half-way.
  [[nodiscard]] constexpr bool canShareOut() const noexcept {
    if constexpr (std::is_nothrow_move_constructible_v<T>) {
      const size_type n = size();
      const size_type free = cap_ - n;
      return free >= 4 && free >= n / 2;
    } else {
      return false;
    }
  }

  // Moves the elements within the buffer to the layout l (of the same capacity): first all of them
  // to the front, in order, then the run after the gap and the run before it to their places, each
  // from its far end, so that no element is built over one not yet moved. O(n), never throws.
  constexpr void relayout(Layout layout) noexcept {
    const size_type n = size();
    const size_type na = gap_ - lo_;
    // To the front: A, then B after it.
    detail::slide(buf_ + lo_, buf_, na);
    detail::slide(buf_ + gapEnd_, buf_ + na, n - na);
    // Then the second run of the new layout, then the first.
    detail::slide(buf_ + layout.gapAt, buf_ + layout.start + layout.gapAt + layout.gapLen,
                  n - layout.gapAt);
    detail::slide(buf_, buf_ + layout.start, layout.gapAt);
    settle(buf_, n, layout);
  }

  // The insertion of one element at index k when there is no room there: a new buffer with room
  // in proportion to the size, shared out as `sharedOut` says, the new element built first (its
  // arguments may name an element, and a constructor that throws then leaves everything as it
  // was).
  template <bool AfterGap, class... Args>
  constexpr T& growAround(size_type k, Args&&... args) {
    const size_type n = size();
    const size_type most = detail::maxLength<T>();
    if (n >= most)
      detail::tooLong("Trevolt");
    const size_type extra = detail::smaller(detail::growthRoom(n, 0, most), most - n - 1);
    const Layout shares = sharedOut(k, n, extra);
    // The layout of the n + 1 elements: the gap opens before index gapAt, and the new element at
    // k goes before it or after it as `AfterGap` says.
    const size_type gapAt =
        shares.gapAt > k || (shares.gapAt == k && !AfterGap && shares.gapLen != 0)
            ? shares.gapAt + 1
            : shares.gapAt;
    const Layout layout{shares.cap + 1, shares.start, gapAt, shares.gapLen};
    const auto slotOf = [&](size_type i) {
      return layout.start + i + (i >= gapAt ? layout.gapLen : 0);
    };
    const size_type made = slotOf(k);
    T* fresh = detail::allocateAround<T>(
        layout.cap, made, [&](T* slot) { std::construct_at(slot, std::forward<Args>(args)...); },
        [&](T* into) {
          // The old elements in at most four runs: A and B, each cut where the new element goes
          // and where the new gap opens (gapAt counts the new element when it is past k).
          const size_type na = gap_ - lo_;
          const size_type cutGap = gapAt <= k ? gapAt : gapAt - 1;
          size_type cuts[3] = {na, k, cutGap};
          sortThree(cuts);
          const auto run = [&](size_type from, size_type to) {
            T* const source = from < na ? buf_ + lo_ + from : buf_ + gapEnd_ + (from - na);
            return RunMove<T>{source, to - from, into + slotOf(from < k ? from : from + 1)};
          };
          detail::relocateRuns<T>(
              {run(0, cuts[0]), run(cuts[0], cuts[1]), run(cuts[1], cuts[2]), run(cuts[2], n)});
        });
    settle(fresh, n + 1, layout);
    return fresh[made];
  }

  // In order, by hand: std::sort would need <algorithm>.
  static constexpr void sortThree(size_type (&x)[3]) noexcept {
    const auto order = [](size_type& a, size_type& b) {
      if (b < a) {
        const size_type t = a;
        a = b;
        b = t;
      }
    };
    order(x[0], x[1]);
    order(x[1], x[2]);
    order(x[0], x[1]);
  }

  constexpr void release() noexcept {
    if (buf_ != nullptr) {
      std::destroy(buf_ + lo_, buf_ + gap_);
      std::destroy(buf_ + gapEnd_, buf_ + hi_);
      detail::deallocate(buf_, cap_);
      buf_ = nullptr;
    }
  }

  T* buf_ = nullptr;
  size_type cap_ = 0;
  size_type lo_ = 0;     // the first slot of A
  size_type gap_ = 0;    // one past the last slot of A: the first slot of the gap
  size_type gapEnd_ = 0; // one past the gap: the first slot of B
  size_type hi_ = 0;     // one past the last slot of B
};

} // namespace detail
} // namespace v1
} // namespace trevolt
