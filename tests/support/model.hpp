// The reference model of a value: its whole sequence as a plain vector of ints and the index of
// the focus. Every test that checks a value against what it should be says it with a Model; the
// elements of the value under test stand for ints through an Encoding, so one model serves values
// of ints, of heap-held strings and of the fault tests' Faulty elements.
#pragma once

#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <charconv>
#include <climits>
#include <compare>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "faulty.hpp"

namespace trevolt_test {

/// How the elements of a value stand for ints: `element(k)` is the element that stands for k,
/// `number(x)` the int that x stands for, `show(k)` the text the Show family gives for element(k),
/// and `order(j, k)` the order of element(j) and element(k) as T orders them. Any T that is
/// constructible from an int and explicitly convertible to one has the plain encoding.
template <class T>
struct Encoding {
  static T element(int k) { return T(k); }
  static int number(const T& x) { return static_cast<int>(x); }
  static std::string show(int k) { return std::to_string(k); }
  static std::strong_ordering order(int j, int k) { return j <=> k; }
};

/// Strings long enough to live on the heap, where a use after a move or a double destruction shows
/// under the sanitizers; a moved-from string (empty) stands for no int at all.
template <>
struct Encoding<std::string> {
  static std::string element(int k) {
    return std::to_string(k) + ": an element with a tail beyond the small-string buffer";
  }
  static int number(const std::string& x) {
    int k = 0;
    const auto [end, error] = std::from_chars(x.data(), x.data() + x.size(), k);
    if (error != std::errc() || end == x.data() + x.size() || *end != ':')
      return INT_MIN;
    return k;
  }
  static std::string show(int k) { return '"' + element(k) + '"'; }
  static std::strong_ordering order(int j, int k) {
    const int c = element(j).compare(element(k));
    return c < 0    ? std::strong_ordering::less
           : c == 0 ? std::strong_ordering::equal
                    : std::strong_ordering::greater;
  }
};

/// A moved-from Faulty stands for no int at all: a use of one shows as a disagreement.
template <bool NothrowMove, bool HeapBlock>
struct Encoding<Faulty<NothrowMove, HeapBlock>> : Encoding<int> {
  static Faulty<NothrowMove, HeapBlock> element(int k) { return {k}; }
  static int number(const Faulty<NothrowMove, HeapBlock>& x) {
    return x.movedFrom() ? INT_MIN : x.value;
  }
};

template <class T>
T element(int k) {
  return Encoding<T>::element(k);
}
template <class T>
int number(const T& x) {
  return Encoding<T>::number(x);
}

/// A value as its whole sequence and the index of its focus: {xs[0] .. xs[pos - 1] | xs[pos] |
/// xs[pos + 1] ..}. `pos` indexes an element of a non-empty `xs`.
struct Model {
  std::vector<int> xs;
  std::size_t pos = 0;

  friend bool operator==(const Model&, const Model&) = default;

  [[nodiscard]] std::size_t size() const noexcept { return xs.size(); }
  [[nodiscard]] int current() const { return xs[pos]; }
  [[nodiscard]] bool valid() const noexcept { return pos < xs.size(); }
  [[nodiscard]] std::vector<int> before() const {
    return {xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(pos)};
  }
  [[nodiscard]] std::vector<int> after() const {
    return {xs.begin() + static_cast<std::ptrdiff_t>(pos) + 1, xs.end()};
  }
  /// x put at index k, the focus kept on the element it was on.
  void insertAt(std::size_t k, int x) {
    xs.insert(xs.begin() + static_cast<std::ptrdiff_t>(k), x);
    if (k <= pos)
      ++pos;
  }
  /// The element at index k removed, the focus kept on the element it was on, or moved to
  /// `ifRemoved` when it was on the removed one.
  void eraseAt(std::size_t k, std::size_t ifRemoved) {
    xs.erase(xs.begin() + static_cast<std::ptrdiff_t>(k));
    if (pos == k) {
      pos = ifRemoved;
    } else if (pos > k) {
      --pos;
    }
  }
};

/// "[1,2,3]": a list of ints, as a test describes a list result.
inline std::string listText(const std::vector<int>& xs) {
  std::string out = "[";
  for (std::size_t i = 0; i < xs.size(); ++i)
    out += (i == 0 ? "" : ",") + std::to_string(xs[i]);
  return out + "]";
}

/// "{1, 2 | 3 | 4}"
inline std::string describe(const Model& m) {
  const auto join = [](const std::vector<int>& xs) {
    std::string out;
    for (std::size_t i = 0; i < xs.size(); ++i)
      out += (i == 0 ? "" : ", ") + std::to_string(xs[i]);
    return out;
  };
  if (!m.valid())
    return "{" + join(m.xs) + " @ " + std::to_string(m.pos) + "}";
  const std::string before = join(m.before());
  const std::string after = join(m.after());
  return "{" + before + (before.empty() ? "| " : " | ") + std::to_string(m.current()) +
         (after.empty() ? " |" : " | " + after) + "}";
}

inline void PrintTo(const Model& m, std::ostream* os) {
  *os << describe(m);
}

/// The model of a value, read through its field readers.
template <class T>
Model modelOf(const trevolt::Trevolt<T>& z) {
  Model m;
  for (const T& x : trevolt::_before(z))
    m.xs.push_back(number(x));
  m.pos = m.xs.size();
  m.xs.push_back(number(trevolt::_current(z)));
  for (const T& x : trevolt::_after(z))
    m.xs.push_back(number(x));
  return m;
}

/// The value a model stands for, built from its three fields.
template <class T = int>
trevolt::Trevolt<T> fromModel(const Model& m) {
  trevolt::List<T> before;
  trevolt::List<T> after;
  for (std::size_t i = 0; i < m.xs.size(); ++i) {
    if (i < m.pos) {
      before.push_back(element<T>(m.xs[i]));
    } else if (i > m.pos) {
      after.push_back(element<T>(m.xs[i]));
    }
  }
  return trevolt::Trevolt<T>(std::move(before), element<T>(m.xs[m.pos]), std::move(after));
}

/// Where z and m disagree, said in a sentence; empty when they agree. Every reader is asked: the
/// three fields, the whole range, the queries of position and length, and both ends.
template <class T>
std::string disagreement(const trevolt::Trevolt<T>& z, const Model& m) {
  const Model read = modelOf(z);
  if (read != m)
    return "the value reads as " + describe(read) + " where the model is " + describe(m);
  std::vector<int> whole;
  for (const T& x : z)
    whole.push_back(number(x));
  if (whole != m.xs || z.size() != m.xs.size() ||
      static_cast<std::size_t>(std::distance(z.begin(), z.end())) != m.xs.size())
    return "the value's range is " + listText(whole) + " where the model is " + describe(m);
  if (trevolt::length(z) != static_cast<trevolt::Count>(m.xs.size()) ||
      trevolt::getPosition(z) != static_cast<trevolt::Count>(m.pos) ||
      trevolt::inTheBeginning(z) != (m.pos == 0) ||
      trevolt::inTheEnd(z) != (m.pos + 1 == m.xs.size()))
    return "length, position or an end test disagrees with " + describe(m);
  if (number(trevolt::head(z)) != m.xs.front() || number(trevolt::last(z)) != m.xs.back())
    return "head or last disagrees with " + describe(m);
  const auto& [before, current, after] = z;
  if (before.size() != m.pos || number(current) != m.current() ||
      before.size() + 1 + after.size() != m.xs.size())
    return "the structured binding disagrees with " + describe(m);
  return {};
}

} // namespace trevolt_test
