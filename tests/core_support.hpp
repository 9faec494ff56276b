// Test helpers shared by the core tests: field snapshots, an element type that counts and throws.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <cstddef>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace trevolt_test {

/// The three fields of a value as plain vectors, so tests compare them without `==` on Trevolt.
template <class T, class P = std::identity>
auto fields(const trevolt::Trevolt<T>& z, P project = {}) {
  using V = std::remove_cvref_t<std::invoke_result_t<P&, const T&>>;
  std::vector<V> before;
  for (const T& x : trevolt::_before(z))
    before.push_back(std::invoke(project, x));
  std::vector<V> after;
  for (const T& x : trevolt::_after(z))
    after.push_back(std::invoke(project, x));
  return std::tuple(std::move(before), std::invoke(project, trevolt::_current(z)),
                    std::move(after));
}

/// The three fields of a Trevolt<int>, written as a table entry: {{1, 2}, 3, {4, 5}}.
struct Shape {
  std::vector<int> before;
  int current = 0;
  std::vector<int> after;

  friend bool operator==(const Shape&, const Shape&) = default;
  friend void PrintTo(const Shape& s, std::ostream* os) {
    auto list = [os](const std::vector<int>& xs) {
      for (std::size_t i = 0; i < xs.size(); ++i)
        *os << (i == 0 ? "" : ", ") << xs[i];
    };
    *os << "{";
    list(s.before);
    *os << " | " << s.current << " | ";
    list(s.after);
    *os << "}";
  }
};

inline Shape shape(const trevolt::Trevolt<int>& z) {
  return {{trevolt::_before(z).begin(), trevolt::_before(z).end()},
          trevolt::_current(z),
          {trevolt::_after(z).begin(), trevolt::_after(z).end()}};
}

inline trevolt::Trevolt<int> make(const Shape& s) {
  return trevolt::Trevolt<int>(trevolt::List<int>(s.before), s.current,
                               trevolt::List<int>(s.after));
}

/// A value from its three fields, spelled as vectors: `make<int>({1, 2}, 3, {4})`.
template <class T>
trevolt::Trevolt<T> make(std::vector<T> b, T c, std::vector<T> a) {
  return trevolt::Trevolt<T>(trevolt::List<T>(b), std::move(c), trevolt::List<T>(a));
}

/// The whole sequence a shape stands for.
inline std::vector<int> sequenceOf(const Shape& s) {
  std::vector<int> all = s.before;
  all.push_back(s.current);
  all.insert(all.end(), s.after.begin(), s.after.end());
  return all;
}

/// Every shape up to `maxLength` elements, with distinct elements 10, 11, ...
inline std::vector<Shape> shapes(int maxLength = 5) {
  std::vector<Shape> out;
  for (int n = 1; n <= maxLength; ++n) {
    for (int pos = 0; pos < n; ++pos) {
      Shape s;
      for (int i = 0; i < pos; ++i)
        s.before.push_back(10 + i);
      s.current = 10 + pos;
      for (int i = pos + 1; i < n; ++i)
        s.after.push_back(10 + i);
      out.push_back(s);
    }
  }
  return out;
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

/// Runs `op` with the copy or move numbered 0, 1, 2, ... throwing `Boom` in turn, until a run
/// goes through; after each run that threw, `afterFault()` checks what it left behind. Returns
/// the number of runs that threw.
template <class Op, class AfterFault>
int faultAtEachStep(Op op, AfterFault afterFault) {
  int faults = 0;
  for (int k = 0;; ++k) {
    Schedule::throwAt = k;
    try {
      op();
      Schedule::throwAt = -1;
      return faults;
    } catch (const Boom&) {
      ++faults;
    }
    afterFault();
  }
}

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
