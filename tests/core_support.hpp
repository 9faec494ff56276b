// Test helpers shared by the core tests: field snapshots, an element type that counts and throws.
#pragma once

#include <Data/List/Core.hpp>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace trevolt_test {

/// The three fields of a value as plain vectors, so tests compare them without `==` on Trevolt.
template <class T, class P = std::identity>
auto fields(const trevolt::Trevolt<T>& z, P project = {}) {
  using V = std::remove_cvref_t<std::invoke_result_t<P&, const T&>>;
  std::vector<V> before;
  for (const T& x : z._before)
    before.push_back(std::invoke(project, x));
  std::vector<V> after;
  for (const T& x : z._after)
    after.push_back(std::invoke(project, x));
  return std::tuple(std::move(before), std::invoke(project, z._current), std::move(after));
}

/// A list as a std::vector, for comparisons with a model.
template <class T>
std::vector<T> vec(const trevolt::List<T>& xs) {
  return std::vector<T>(xs.begin(), xs.end());
}

/// The error an element type throws on a schedule.
struct Boom : std::runtime_error {
  Boom() : std::runtime_error("boom") {}
};

/// A schedule shared by every `Tracked` type: the copy or move numbered `throwAt` (0-based,
/// counted from the moment it is set) throws `Boom`; -1 never throws.
struct Schedule {
  static inline int live = 0;   // objects alive, of all Tracked types
  static inline int copies = 0; // copy constructions and copy assignments
  static inline int moves = 0;  // move constructions and move assignments
  static inline int throwAt = -1;
  static inline int fired = 0;

  static void tick() {
    if (throwAt == 0) {
      throwAt = -1;
      ++fired;
      throw Boom();
    }
    if (throwAt > 0)
      --throwAt;
  }
  static void reset() {
    copies = moves = fired = 0;
    throwAt = -1;
  }
};

/// An int that counts its live objects, copies and moves, and throws on the scheduled copy or move.
/// With `NothrowMove` its moves never throw (and never count towards the schedule), so containers
/// move it; without, they must copy it to keep the strong guarantee.
template <bool NothrowMove>
struct Tracked {
  int value = 0;

  Tracked(int v) : value(v) { ++Schedule::live; } // NOLINT: implicit on purpose, for brevity
  Tracked(const Tracked& other) : value(other.value) {
    Schedule::tick();
    ++Schedule::copies;
    ++Schedule::live;
  }
  Tracked(Tracked&& other) noexcept(NothrowMove) : value(other.value) {
    if constexpr (!NothrowMove)
      Schedule::tick();
    ++Schedule::moves;
    ++Schedule::live;
  }
  Tracked& operator=(const Tracked& other) {
    Schedule::tick();
    ++Schedule::copies;
    value = other.value;
    return *this;
  }
  Tracked& operator=(Tracked&& other) noexcept(NothrowMove) {
    if constexpr (!NothrowMove)
      Schedule::tick();
    ++Schedule::moves;
    value = other.value;
    return *this;
  }
  ~Tracked() { --Schedule::live; }

  friend bool operator==(const Tracked& a, const Tracked& b) { return a.value == b.value; }
};

using ThrowingMove = Tracked<false>;
using NothrowMove = Tracked<true>;

/// The int inside a Tracked, as a projection for `fields`.
inline constexpr auto valueOf = [](const auto& x) { return x.value; };

template <class T>
std::vector<int> values(const trevolt::List<T>& xs) {
  std::vector<int> out;
  for (const T& x : xs)
    out.push_back(x.value);
  return out;
}

} // namespace trevolt_test
