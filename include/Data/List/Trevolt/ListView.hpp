// SPDX-License-Identifier: BSL-1.0
// trevolt::ListView<T>: a read-only, random-access, sized view of a list of T.
#pragma once

#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/detail/Compare.hpp>
#include <Data/List/Trevolt/detail/Config.hpp>

#include <compare>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>

namespace trevolt {
inline namespace v1 {

/// A read-only view of a sequence of T that lies in at most two contiguous runs of memory, in
/// order: a side of a `Trevolt` (whose buffer may hold the room of an edit in the middle of it), a
/// `List<T>`, a `std::vector<T>`, a span.
///
/// It is a random-access, sized, borrowed view: iterators, `size()`, `operator[]`, `front()` and
/// `back()` are O(1) and give `const T&` only. It refers to the elements, so it is valid only as
/// long as what it views is alive and unchanged. Equality and order are a `List<T>`'s: element by
/// element through T's `==`, and through T's comparison (`trevolt::compare`'s, which `Trevolt<T>`
/// orders by too); a view compares with a `List<T>` as with another view.
///
/// It does not derive from `std::ranges::view_interface`: Clang before 16 instantiates that base's
/// members while the view is still incomplete and fails inside the range concepts. It has the
/// members the base would give it itself and opts into `enable_view` and `enable_borrowed_range`.
template <class T>
class ListView {
  static_assert(std::is_object_v<T> && !std::is_const_v<T> && !std::is_volatile_v<T>,
                "ListView<T> needs a non-const, non-volatile object type");

public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = const T&;
  using const_reference = const T&;
  using pointer = const T*;
  using const_pointer = const T*;

  /// A random-access iterator over the two runs. It keeps the runs and an index, so a jump costs
  /// what a step costs, and it stays valid when the view it came from is gone (the view is
  /// borrowed: its iterators depend only on the elements). It keeps the view's length too, in
  /// every build, for the assertions mode's range checks.
  class iterator {
  public:
    using iterator_concept = std::random_access_iterator_tag;
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using pointer = const T*;

    constexpr iterator() noexcept = default;

    [[nodiscard]] constexpr const T& operator*() const noexcept {
      TREVOLT_EXPECT(at_element(index_), "*", "iterator dereferenced outside its range");
      return at(index_);
    }
    [[nodiscard]] constexpr const T* operator->() const noexcept {
      TREVOLT_EXPECT(at_element(index_), "->", "iterator dereferenced outside its range");
      return std::addressof(at(index_));
    }
    [[nodiscard]] constexpr const T& operator[](difference_type k) const noexcept {
      TREVOLT_EXPECT(at_element(index_ + k), "[]", "iterator indexed outside its range");
      return at(index_ + k);
    }

    constexpr iterator& operator++() noexcept {
      TREVOLT_EXPECT(within(index_ + 1), "++", "iterator stepped outside its range");
      ++index_;
      return *this;
    }
    constexpr iterator operator++(int) noexcept {
      TREVOLT_EXPECT(within(index_ + 1), "++", "iterator stepped outside its range");
      iterator old = *this;
      ++index_;
      return old;
    }
    constexpr iterator& operator--() noexcept {
      TREVOLT_EXPECT(within(index_ - 1), "--", "iterator stepped outside its range");
      --index_;
      return *this;
    }
    constexpr iterator operator--(int) noexcept {
      TREVOLT_EXPECT(within(index_ - 1), "--", "iterator stepped outside its range");
      iterator old = *this;
      --index_;
      return old;
    }
    constexpr iterator& operator+=(difference_type k) noexcept {
      TREVOLT_EXPECT(within(index_ + k), "+=", "iterator stepped outside its range");
      index_ += k;
      return *this;
    }
    constexpr iterator& operator-=(difference_type k) noexcept {
      TREVOLT_EXPECT(within(index_ - k), "-=", "iterator stepped outside its range");
      index_ -= k;
      return *this;
    }
    [[nodiscard]] friend constexpr iterator operator+(iterator it, difference_type k) noexcept {
      TREVOLT_EXPECT(it.within(it.index_ + k), "+", "iterator stepped outside its range");
      it.index_ += k;
      return it;
    }
    [[nodiscard]] friend constexpr iterator operator+(difference_type k, iterator it) noexcept {
      TREVOLT_EXPECT(it.within(it.index_ + k), "+", "iterator stepped outside its range");
      it.index_ += k;
      return it;
    }
    [[nodiscard]] friend constexpr iterator operator-(iterator it, difference_type k) noexcept {
      TREVOLT_EXPECT(it.within(it.index_ - k), "-", "iterator stepped outside its range");
      it.index_ -= k;
      return it;
    }
    [[nodiscard]] friend constexpr difference_type operator-(const iterator& a,
                                                             const iterator& b) noexcept {
      TREVOLT_EXPECT(sameSequence(a, b), "-", "iterators of different sequences");
      return a.index_ - b.index_;
    }
    [[nodiscard]] friend constexpr bool operator==(const iterator& a, const iterator& b) noexcept {
      TREVOLT_EXPECT(sameSequence(a, b), "==", "iterators of different sequences");
      return a.index_ == b.index_;
    }
    [[nodiscard]] friend constexpr std::strong_ordering operator<=>(const iterator& a,
                                                                    const iterator& b) noexcept {
      TREVOLT_EXPECT(sameSequence(a, b), "<=>", "iterators of different sequences");
      return a.index_ <=> b.index_;
    }

  private:
    friend class ListView;
    constexpr iterator(const ListView& view, difference_type index) noexcept
        : first_(view.first_), second_(view.second_), split_(view.split_), size_(view.size_),
          index_(index) {}

    // For the checks: whether index i is an element's, or a place in [begin, end]; whether two
    // iterators walk the same runs (those of one view, or of views of one sequence).
    [[nodiscard]] constexpr bool at_element(difference_type i) const noexcept {
      return 0 <= i && static_cast<size_type>(i) < size_;
    }
    [[nodiscard]] constexpr bool within(difference_type i) const noexcept {
      return 0 <= i && static_cast<size_type>(i) <= size_;
    }
    [[nodiscard]] static constexpr bool sameSequence(const iterator& a,
                                                     const iterator& b) noexcept {
      return a.first_ == b.first_ && a.second_ == b.second_;
    }

    [[nodiscard]] constexpr const T& at(difference_type i) const noexcept {
      return ListView::element(first_, second_, split_, i);
    }

    const T* first_ = nullptr;
    const T* second_ = nullptr;
    size_type split_ = 0;
    size_type size_ = 0;
    difference_type index_ = 0;
  };
  using const_iterator = iterator;

  /// The empty view. O(1).
  constexpr ListView() noexcept = default;

  /// The elements of `first` followed by those of `second`. O(1).
  constexpr ListView(std::span<const T> first, std::span<const T> second) noexcept
      : first_(first.data()), second_(second.data()), split_(first.size()),
        size_(first.size() + second.size()) {
    if (split_ == 0) {
      first_ = second_;
      split_ = size_;
    }
  }

  /// A view of one contiguous run. O(1).
  constexpr ListView(std::span<const T> xs) noexcept // NOLINT(google-explicit-constructor)
      : first_(xs.data()), split_(xs.size()), size_(xs.size()) {}

  /// A view of a `List<T>`, a `std::vector<T>` or any other contiguous range of T that outlives
  /// it. Implicit, so that a list goes wherever a view is asked for. O(1).
  // A view or a span of const T, which the constructors above take, is turned away first: every
  // copy of a view, and every view made of spans, would otherwise check the range concepts.
  template <class R>
  requires(!std::same_as<std::remove_cvref_t<R>, ListView>) &&
          (!std::same_as<std::remove_cvref_t<R>, std::span<const T>>) &&
          std::ranges::contiguous_range<R> && std::ranges::sized_range<R> &&
          std::same_as<std::remove_cv_t<std::ranges::range_value_t<R>>, T> &&
          (std::is_lvalue_reference_v<R> || std::ranges::borrowed_range<R>)
  // NOLINTNEXTLINE(google-explicit-constructor,bugprone-forwarding-reference-overload)
  constexpr ListView(R&& xs) noexcept
      : ListView(std::span<const T>(std::ranges::data(xs), std::ranges::size(xs))) {}

  /// Not of a temporary container, which would die before the view: without this, a direct
  /// initialization (`ListView<int> v(List<int>{1, 2});`) would take it through a span.
  template <class R>
  requires(!std::same_as<std::remove_cvref_t<R>, ListView>) &&
              (!std::same_as<std::remove_cvref_t<R>, std::span<const T>>) &&
              std::ranges::contiguous_range<R> &&
              std::same_as<std::remove_cv_t<std::ranges::range_value_t<R>>, T> &&
              (!std::is_lvalue_reference_v<R>) && (!std::ranges::borrowed_range<R>)
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): deleted, it hides no constructor
  ListView(R&&) = delete;

  [[nodiscard]] constexpr iterator begin() const noexcept { return iterator(*this, 0); }
  [[nodiscard]] constexpr iterator end() const noexcept {
    return iterator(*this, static_cast<difference_type>(size_));
  }
  [[nodiscard]] constexpr iterator cbegin() const noexcept { return begin(); }
  [[nodiscard]] constexpr iterator cend() const noexcept { return end(); }

  /// O(1).
  [[nodiscard]] constexpr size_type size() const noexcept { return size_; }
  /// O(1).
  [[nodiscard]] constexpr bool empty() const noexcept { return size_ == 0; }
  /// Whether the view has elements, as for a standard view. O(1).
  [[nodiscard]] constexpr explicit operator bool() const noexcept { return size_ != 0; }

  /// Requires `i < size()`. O(1).
  [[nodiscard]] constexpr const T& operator[](size_type i) const noexcept {
    TREVOLT_EXPECT(i < size_, "[]", "index outside the view");
    return at_(static_cast<difference_type>(i));
  }
  /// Requires `!empty()`. O(1).
  [[nodiscard]] constexpr const T& front() const noexcept {
    TREVOLT_EXPECT(size_ != 0, "front", "the view is empty");
    return at_(0);
  }
  /// Requires `!empty()`. O(1).
  [[nodiscard]] constexpr const T& back() const noexcept {
    TREVOLT_EXPECT(size_ != 0, "back", "the view is empty");
    return at_(static_cast<difference_type>(size_ - 1));
  }

  /// The two contiguous runs, in order; the second is empty when the view is one run. O(1).
  [[nodiscard]] constexpr std::pair<std::span<const T>, std::span<const T>>
  segments() const noexcept {
    return {std::span<const T>(first_, split_), std::span<const T>(second_, size_ - split_)};
  }

  /// The elements copied into a list of their own. O(n).
  [[nodiscard]] constexpr List<T> to_list() const
  requires std::copy_constructible<T>
  {
    List<T> out;
    out.reserve(size_);
    // Pointers, not the spans' iterators, whose operators a module's importer cannot reach.
    const auto [a, b] = segments();
    out.append(a.data(), a.data() + a.size());
    out.append(b.data(), b.data() + b.size());
    return out;
  }

  /// Element-wise equality through T's `==` alone, as for `List<T>`: stops at the first
  /// difference, and views of different lengths are unequal without an element call. O(n).
  [[nodiscard]] friend constexpr bool operator==(const ListView& a, const ListView& b)
  requires detail::element_equal<T>
  {
    return detail::equalRuns(a.runs(), b.runs());
  }

  /// Lexicographic order through T's comparison, as for `List<T>` and `Trevolt<T>` (see
  /// `trevolt::compare`); a proper prefix is less. O(n), stops at the first deciding element.
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(const ListView& a,
                                                                const ListView& b)
  requires detail::element_equal<T> && detail::element_compare<T>
  {
    return detail::toWeakOrdering(detail::compareRuns(a.runs(), b.runs()));
  }

  /// A list compares as its view would, a temporary one too (`_after(z) == List<int>{8}`): the
  /// implicit conversion takes only lists that outlive the view, so it cannot serve a temporary.
  [[nodiscard]] friend constexpr bool operator==(const ListView& a, const List<T>& b)
  requires detail::element_equal<T>
  {
    return a == ListView(b);
  }
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(const ListView& a, const List<T>& b)
  requires detail::element_equal<T> && detail::element_compare<T>
  {
    return a <=> ListView(b);
  }
  // Written out, not left to the reversed rewrite of the one above, which would give the NaN of
  // a partial order LT on this side, where the walk gives GT both ways round.
  [[nodiscard]] friend constexpr std::weak_ordering operator<=>(const List<T>& a, const ListView& b)
  requires detail::element_equal<T> && detail::element_compare<T>
  {
    return ListView(a) <=> b;
  }

private:
  // The runs, for the walks that a view shares with lists and values.
  [[nodiscard]] constexpr detail::Runs<T> runs() const noexcept {
    return {first_, split_, second_, size_};
  }

  [[nodiscard]] static constexpr const T& element(const T* first, const T* second, size_type split,
                                                  difference_type i) noexcept {
    const auto k = static_cast<size_type>(i);
    const T* p = k < split ? first + k : second + (k - split);
    // A valid index always lands in a run that is there; an absent run's pointer is null.
    TREVOLT_ASSUME(p != nullptr);
    return *p;
  }
  [[nodiscard]] constexpr const T& at_(difference_type i) const noexcept {
    return element(first_, second_, split_, i);
  }

  const T* first_ = nullptr;
  const T* second_ = nullptr;
  size_type split_ = 0; // the number of elements in the first run
  size_type size_ = 0;
};

namespace detail {

// A view's runs, for the walks that views share with lists and values (Ord, hashing).
template <class T>
[[nodiscard]] constexpr Runs<T> runsOf(const ListView<T>& v) noexcept {
  const auto [a, b] = v.segments();
  return {a.data(), a.size(), b.data(), v.size()};
}

} // namespace detail

template <class T>
ListView(const List<T>&) -> ListView<T>;
template <class T, std::size_t N>
ListView(std::span<T, N>) -> ListView<std::remove_cv_t<T>>;

} // namespace v1
} // namespace trevolt

// A view's iterators point into the elements, not into the view, so they outlive it.
template <class T>
inline constexpr bool std::ranges::enable_borrowed_range<trevolt::ListView<T>> = true;
// Without view_interface as a base, a view says that it is one.
template <class T>
inline constexpr bool std::ranges::enable_view<trevolt::ListView<T>> = true;
