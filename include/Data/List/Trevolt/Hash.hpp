// SPDX-License-Identifier: BSL-1.0
// std::hash for trevolt::List<T>, trevolt::ListView<T> and trevolt::Trevolt<T>, wherever
// std::hash<T> exists.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/List.hpp>
#include <Data/List/Trevolt/ListView.hpp>
#include <Data/List/Trevolt/detail/Runs.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
// For std::hash, which <optional> declares beside its own specialization: <functional> would cost
// a translation unit several times what the rest of this header does.
#include <optional>

namespace trevolt {
inline namespace v1 {

/// T has an enabled `std::hash<T>` giving a `std::size_t`.
template <class T>
concept Hashable = std::default_initializable<std::hash<T>> && requires(const T& x) {
  { std::hash<T>{}(x) } -> std::convertible_to<std::size_t>;
};

namespace detail {

// A 64-bit finalizer (splitmix64): every input bit reaches every output bit, so hashes of nearby
// sequences do not cluster even when T's own hash is the identity, as it is for integers.
[[nodiscard]] constexpr std::uint64_t mixHash(std::uint64_t x) noexcept {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// Order-sensitive: [1,2] and [2,1] hash apart.
[[nodiscard]] constexpr std::uint64_t combineHash(std::uint64_t seed, std::size_t h) noexcept {
  return mixHash(seed + 0x9e3779b97f4a7c15ULL + static_cast<std::uint64_t>(h));
}

// The elements in order, run by run, as lists, views and values all give them.
template <class T>
[[nodiscard]] constexpr std::uint64_t hashElements(std::uint64_t seed, const Runs<T>& xs) {
  const std::hash<T> h;
  detail::forEachRunOf(xs, [&](const T* at, std::size_t count) {
    for (const T* x = at; x != at + count; ++x)
      seed = combineHash(seed, h(*x));
  });
  return seed;
}

// A list's hash: its length, then its elements in order.
template <class T>
[[nodiscard]] constexpr std::size_t hashList(const ListView<T>& xs) {
  return static_cast<std::size_t>(hashElements(mixHash(xs.size()), detail::runsOf(xs)));
}

} // namespace detail
} // namespace v1
} // namespace trevolt

/// The hash of a list: its length and its elements in order. O(n).
template <trevolt::Hashable T>
struct std::hash<trevolt::List<T>> {
  [[nodiscard]] constexpr std::size_t operator()(const trevolt::List<T>& xs) const {
    return trevolt::detail::hashList(trevolt::ListView<T>(xs));
  }
};

/// The hash of a view: that of the list of its elements, as its `==` is. O(n).
template <trevolt::Hashable T>
struct std::hash<trevolt::ListView<T>> {
  [[nodiscard]] constexpr std::size_t operator()(const trevolt::ListView<T>& xs) const {
    return trevolt::detail::hashList(xs);
  }
};

/// The hash of a value: its sequence in order and the position of its focus, so it agrees with
/// `==` (which compares the three fields), and two values with one sequence and different focus
/// hash apart. O(n).
template <trevolt::Hashable T>
struct std::hash<trevolt::Trevolt<T>> {
  [[nodiscard]] constexpr std::size_t operator()(const trevolt::Trevolt<T>& z) const {
    TREVOLT_EXPECT_VALUE("hash", z);
    namespace d = trevolt::detail;
    // Seeding with the position, rather than hashing the three fields one after the other, keeps
    // the cost at one combine per element, in one walk over the whole sequence.
    return static_cast<std::size_t>(
        d::hashElements(d::mixHash(d::focusOf(z)), d::Access::items(z).runs()));
  }
};
