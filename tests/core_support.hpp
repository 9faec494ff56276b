// Test helpers shared by the core tests: field snapshots, and the element type that counts and
// throws (tests/support/faulty.hpp) under the names these tests use.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <cstddef>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "support/faulty.hpp"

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

/// The value a shape stands for, of ints or of any T made from an int: `make(s)`, `make<E>(s)`.
template <class T = int>
trevolt::Trevolt<T> make(const Shape& s) {
  const auto list = [](const std::vector<int>& xs) {
    trevolt::List<T> out;
    out.reserve(xs.size());
    for (int x : xs)
      out.emplace_back(x);
    return out;
  };
  return trevolt::Trevolt<T>(list(s.before), T(s.current), list(s.after));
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

/// The int inside a Tracked, as a projection for `fields`.
inline constexpr auto valueOf = [](const auto& x) { return x.value; };

/// The element type of the fault tests under the names these tests know it by: `Tracked<B>` is a
/// Faulty that allocates nothing of its own (these tests count allocations), `Schedule` its
/// schedule (`Schedule::throwAt = k` makes the copy or move numbered k, from 0, throw `Boom`).
using Boom = Injected;
using Schedule = Faults;
template <bool NothrowMove>
using Tracked = Faulty<NothrowMove, false>;

using ThrowingMove = Tracked<false>;
using NothrowMove = Tracked<true>;

/// `before` elements, the focus and `after` elements, for an operation that must not read them
/// (see `Untouched`); built by moves only.
inline trevolt::Trevolt<NothrowMove> valueOfSize(std::size_t before, std::size_t after) {
  trevolt::List<NothrowMove> b;
  trevolt::List<NothrowMove> a;
  for (std::size_t i = 0; i < before; ++i)
    b.emplace_back(static_cast<int>(i));
  for (std::size_t i = 0; i < after; ++i)
    a.emplace_back(static_cast<int>(i));
  return trevolt::Trevolt<NothrowMove>(std::move(b), NothrowMove(-1), std::move(a));
}

/// The three fields of a value of Tracked elements as ints, the snapshot of the fault sweeps.
inline constexpr auto fieldValues = [](const auto& z) { return fields(z, valueOf); };

template <class T>
std::vector<int> values(const trevolt::List<T>& xs) {
  std::vector<int> out;
  for (const T& x : xs)
    out.push_back(x.value);
  return out;
}

} // namespace trevolt_test
