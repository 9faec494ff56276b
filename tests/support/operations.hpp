// The table of operations that the model test, the property test and the fuzzer all draw from.
// Each row names an operation, says what it gives on the model, and runs it on a Trevolt in both
// forms: on a const lvalue (the argument must stay as it was) and on an rvalue (the argument is
// given up, except where the answer is absent: then it must be left intact). A Machine runs steps
// of rows over three values, each kept beside its model, and says where the two disagree.
//
// The row's opcode is its index, and the fuzzer's stored inputs name rows by opcode: NEVER reorder
// or remove a row, and never change what a row does with its argument. A new operation is a new
// row at the end, with the next opcode.
#pragma once

#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Applicative.hpp>
#include <Data/List/Trevolt/Context.hpp>
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Ord.hpp>
#include <Data/List/Trevolt/Positions.hpp>
#include <Data/List/Trevolt/Semigroup.hpp>
#include <Data/List/Trevolt/Sequence.hpp>
#include <Data/List/Trevolt/Show.hpp>
#include <Data/List/Trevolt/Traverse.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "faulty.hpp"
#include "model.hpp"

#ifndef FWD
/// Forwards an operation's argument as it was passed, so one row serves both forms.
#define FWD(x) std::forward<decltype(x)>(x)
#endif

namespace trevolt_test {

/// What an operation gives: an absent answer, a value, or a result of another kind (a list, an
/// element, a count, a text), described as text.
enum class AnswerKind : unsigned char { Absent, Value, Data };

inline const char* answerName(AnswerKind k) {
  switch (k) {
  case AnswerKind::Absent:
    return "an absent answer";
  case AnswerKind::Value:
    return "a value";
  case AnswerKind::Data:
    return "a result that is not a value";
  }
  return "?";
}

template <class V>
struct Answer {
  AnswerKind kind = AnswerKind::Absent;
  std::optional<V> value;
  std::string data;
};

/// The model's answers.
inline Answer<Model> absent() {
  return {};
}
inline Answer<Model> valued(Model m) {
  return {AnswerKind::Value, std::move(m), {}};
}
inline Answer<Model> data(std::string text) {
  return {AnswerKind::Data, std::nullopt, std::move(text)};
}

/// A result described by the row itself (a rendering, or several results at once).
struct Text {
  std::string text;
};

inline std::string boolText(bool b) {
  return b ? "true" : "false";
}
inline std::string orderText(std::strong_ordering o) {
  return o < 0 ? "LT" : o == 0 ? "EQ" : "GT";
}
inline std::string orderText(trevolt::Ordering o) {
  return o == trevolt::Ordering::LT ? "LT" : o == trevolt::Ordering::EQ ? "EQ" : "GT";
}

template <class X>
inline constexpr bool isTrevolt = false;
template <class U>
inline constexpr bool isTrevolt<trevolt::Trevolt<U>> = true;

/// A library result that is not a value, in the words a model row uses: an element as the int it
/// stands for, a list as listText, a value as describe of its model.
template <class T, class X>
std::string textOf(const X& x) {
  if constexpr (std::same_as<X, T>) {
    return std::to_string(number(x));
  } else if constexpr (std::same_as<X, Text>) {
    return x.text;
  } else if constexpr (std::same_as<X, bool>) {
    return boolText(x);
  } else if constexpr (std::integral<X>) {
    return std::to_string(x);
  } else if constexpr (isTrevolt<X>) {
    using U = typename X::value_type;
    if constexpr (isTrevolt<U>) {
      // A value of values (the value of all positions): each one, and the position.
      std::string out = "[";
      for (const U& u : x)
        out += (out.size() == 1 ? "" : ",") + describe(modelOf(u));
      return out + "] @ " + std::to_string(trevolt::getPosition(x));
    } else {
      return describe(modelOf(x));
    }
  } else if constexpr (std::ranges::input_range<X>) {
    std::vector<int> numbers;
    for (const auto& e : x)
      numbers.push_back(number(e));
    return listText(numbers);
  } else {
    static_assert(sizeof(X) == 0, "textOf: no description for this result");
  }
}

/// The answer of a library result.
template <class T, class R>
Answer<trevolt::Trevolt<T>> answerOf(R&& r) {
  using X = std::remove_cvref_t<R>;
  if constexpr (std::same_as<X, trevolt::Trevolt<T>>) {
    return {AnswerKind::Value, std::forward<R>(r), {}};
  } else if constexpr (std::same_as<X, std::optional<trevolt::Trevolt<T>>>) {
    if (!r)
      return {};
    return {AnswerKind::Value, *std::forward<R>(r), {}};
  } else {
    return {AnswerKind::Data, std::nullopt, textOf<T>(r)};
  }
}

/// What a row is given besides the value it works on: an argument (from 0 to 255; each row reads
/// from it what it needs, always in the same way), and the other operand of a binary operation.
template <class T>
struct Args {
  int arg;
  const trevolt::Trevolt<T>& other;
  const Model& otherModel;

  /// An element number from 0 to 7: few enough that searches find some, and equal elements meet.
  [[nodiscard]] int k() const noexcept { return arg % 8; }
};

/// What the rvalue form of a row leaves of its argument when a fault comes out of it. A const&
/// argument is always as it was, and so is an rvalue one, unless the fault is of a kind in
/// `loosened`, where the operation's documentation promises less: then it is `left`.
enum class Left : unsigned char {
  Intact, // the value as it was
  Valid,  // a valid value of the same shape, whose elements may have been changed or given away
  Taken,  // nothing to read: the row moved the whole value into a variable of its own first
};
inline constexpr unsigned everyFault = (1u << faultKinds) - 1;
struct AfterFault {
  Left left = Left::Intact;
  unsigned loosened = 0;
};

template <class T>
struct Operation {
  const char* name;
  std::size_t opcode;
  Answer<Model> (*model)(const Model&, const Args<T>&);
  Answer<trevolt::Trevolt<T>> (*copyForm)(const trevolt::Trevolt<T>&, const Args<T>&);
  Answer<trevolt::Trevolt<T>> (*moveForm)(trevolt::Trevolt<T>&&, const Args<T>&);
  AfterFault afterFault;
};

/// A row from its model (a function of the model and the Args) and its library call (a function
/// of the value, forwarded, and the Args). Both are captureless lambdas.
template <class T, class M, class L>
Operation<T> row(const char* name, std::size_t opcode, M, L, AfterFault afterFault = {}) {
  static_assert(std::is_empty_v<M> && std::is_empty_v<L>, "a row's functions capture nothing");
  return {
      name,
      opcode,
      [](const Model& m, const Args<T>& a) { return M{}(m, a); },
      [](const trevolt::Trevolt<T>& z, const Args<T>& a) { return answerOf<T>(L{}(z, a)); },
      [](trevolt::Trevolt<T>&& z, const Args<T>& a) { return answerOf<T>(L{}(std::move(z), a)); },
      afterFault};
}

/// The predicate of the searches: the element stands for k. Each call is an event of
/// `Fault::Call`, as are those of every caller's function of the table.
template <class T>
struct StandsFor {
  int k;
  bool operator()(const T& x) const {
    calledOnce();
    return number(x) == k;
  }
};

/// The function of the mappings: the element that stands for one more.
template <class T>
struct AddOne {
  T operator()(const T& x) const {
    calledOnce();
    return element<T>(number(x) + 1);
  }
};

/// The functions of an application: the element that stands for n more.
template <class T>
struct AddN {
  int n;
  T operator()(const T& x) const {
    calledOnce();
    return element<T>(number(x) + n);
  }
};

/// The model of traversing in std::vector with one answer per element, or two (one more and two
/// more) for the elements that stand for k when there are at most two of them: every combination,
/// the first element's choices outermost.
inline std::vector<Model> combinations(const Model& m, int k) {
  const bool doubling = std::count(m.xs.begin(), m.xs.end(), k) <= 2;
  std::vector<Model> out = {Model{{}, m.pos}};
  for (int x : m.xs) {
    std::vector<Model> next;
    for (const Model& r : out) {
      next.push_back(r);
      next.back().xs.push_back(x + 1);
      if (doubling && x == k) {
        next.push_back(r);
        next.back().xs.push_back(x + 2);
      }
    }
    out = std::move(next);
  }
  return out;
}

// The models of the searches, each the index it finds.
inline std::optional<std::size_t> indexAfter(const Model& m, int k) {
  for (std::size_t i = m.pos + 1; i < m.size(); ++i)
    if (m.xs[i] == k)
      return i;
  return std::nullopt;
}
inline std::optional<std::size_t> indexBefore(const Model& m, int k) {
  for (std::size_t i = m.pos; i > 0; --i)
    if (m.xs[i - 1] == k)
      return i - 1;
  return std::nullopt;
}
inline std::optional<std::size_t> indexNearest(const Model& m, int k) {
  for (std::size_t d = 0; d < m.size(); ++d) {
    if (m.pos + d < m.size() && m.xs[m.pos + d] == k)
      return m.pos + d;
    if (d <= m.pos && m.xs[m.pos - d] == k)
      return m.pos - d;
  }
  return std::nullopt;
}
inline Answer<Model> focusedAt(Model m, std::optional<std::size_t> i) {
  if (!i)
    return absent();
  m.pos = *i;
  return valued(std::move(m));
}

/// The model of `<>`: the whole sequence of b after that of a, a's focus.
inline Model appended(Model a, const Model& b) {
  a.xs.insert(a.xs.end(), b.xs.begin(), b.xs.end());
  return a;
}

/// The Ord family's order of two values: the fields in turn, each list lexicographic, the
/// elements as T orders them.
template <class T>
std::strong_ordering modelOrder(const Model& a, const Model& b) {
  const auto lists = [](const std::vector<int>& x, const std::vector<int>& y) {
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
      if (const auto c = Encoding<T>::order(x[i], y[i]); c != 0)
        return c;
    return x.size() <=> y.size();
  };
  if (const auto c = lists(a.before(), b.before()); c != 0)
    return c;
  if (const auto c = Encoding<T>::order(a.current(), b.current()); c != 0)
    return c;
  return lists(a.after(), b.after());
}

/// The Show family's record form of a value of T.
template <class T>
std::string modelShow(const Model& m) {
  const auto list = [](const std::vector<int>& xs) {
    std::string out = "[";
    for (std::size_t i = 0; i < xs.size(); ++i)
      out += (i == 0 ? "" : ",") + Encoding<T>::show(xs[i]);
    return out + "]";
  };
  return "Trevolt {_before = " + list(m.before()) +
         ", _current = " + Encoding<T>::show(m.current()) + ", _after = " + list(m.after()) + "}";
}

/// Every operation of the table, in opcode order; see the top of this file before changing it.
template <class T>
std::vector<Operation<T>> makeOperations() {
  using trevolt::List;
  using trevolt::Trevolt;
  std::vector<Operation<T>> ops = {
      // 0 - 9: the moves.
      row<T>(
          "next", 0,
          [](Model m, const auto&) {
            m.pos = std::min(m.pos + 1, m.size() - 1);
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::next(FWD(z)); }),
      row<T>(
          "previous", 1,
          [](Model m, const auto&) {
            m.pos = m.pos == 0 ? 0 : m.pos - 1;
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::previous(FWD(z)); }),
      row<T>(
          "nextMod", 2,
          [](Model m, const auto&) {
            m.pos = (m.pos + 1) % m.size();
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::nextMod(FWD(z)); }),
      row<T>(
          "previousMod", 3,
          [](Model m, const auto&) {
            m.pos = (m.pos + m.size() - 1) % m.size();
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::previousMod(FWD(z)); }),
      row<T>(
          "toFirst", 4,
          [](Model m, const auto&) {
            m.pos = 0;
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::toFirst(FWD(z)); }),
      row<T>(
          "toLast", 5,
          [](Model m, const auto&) {
            m.pos = m.size() - 1;
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::toLast(FWD(z)); }),
      // An index from -4 to 15.
      row<T>(
          "moveTo", 6,
          [](const Model& m, const auto& a) {
            const int i = a.arg % 20 - 4;
            return focusedAt(m, i >= 0 && static_cast<std::size_t>(i) < m.size()
                                    ? std::optional<std::size_t>(static_cast<std::size_t>(i))
                                    : std::nullopt);
          },
          [](auto&& z, const auto& a) { return trevolt::moveTo(a.arg % 20 - 4, FWD(z)); }),
      // An offset from -12 to 11.
      row<T>(
          "moveBy", 7,
          [](const Model& m, const auto& a) {
            const long target = static_cast<long>(m.pos) + (a.arg % 24 - 12);
            return focusedAt(m, target >= 0 && static_cast<std::size_t>(target) < m.size()
                                    ? std::optional<std::size_t>(static_cast<std::size_t>(target))
                                    : std::nullopt);
          },
          [](auto&& z, const auto& a) { return trevolt::moveBy(a.arg % 24 - 12, FWD(z)); }),
      row<T>(
          "findNext", 8,
          [](const Model& m, const auto& a) { return focusedAt(m, indexAfter(m, a.k())); },
          [](auto&& z, const auto& a) { return trevolt::findNext(StandsFor<T>{a.k()}, FWD(z)); }),
      row<T>(
          "findPrevious", 9,
          [](const Model& m, const auto& a) { return focusedAt(m, indexBefore(m, a.k())); },
          [](auto&& z, const auto& a) {
            return trevolt::findPrevious(StandsFor<T>{a.k()}, FWD(z));
          }),
      // 10 - 16: the edits and the whole-sequence operations.
      row<T>(
          "insertBefore", 10,
          [](Model m, const auto& a) {
            m.insertAt(m.pos, a.k());
            --m.pos;
            return valued(m);
          },
          [](auto&& z, const auto& a) { return trevolt::insertBefore(element<T>(a.k()), FWD(z)); }),
      row<T>(
          "insertAfter", 11,
          [](Model m, const auto& a) {
            m.insertAt(m.pos + 1, a.k());
            ++m.pos;
            return valued(m);
          },
          [](auto&& z, const auto& a) { return trevolt::insertAfter(element<T>(a.k()), FWD(z)); }),
      row<T>(
          "eraseCurrent", 12,
          [](Model m, const auto&) {
            if (m.size() == 1)
              return absent();
            m.eraseAt(m.pos, m.pos + 1 == m.size() ? m.pos - 1 : m.pos);
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::eraseCurrent(FWD(z)); }),
      row<T>(
          "cons", 13,
          [](Model m, const auto& a) {
            m.insertAt(0, a.k());
            return valued(m);
          },
          [](auto&& z, const auto& a) { return trevolt::cons(element<T>(a.k()), FWD(z)); }),
      row<T>(
          "init", 14,
          [](Model m, const auto&) {
            if (m.size() == 1)
              return absent();
            m.eraseAt(m.size() - 1, m.size() - 2);
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::init(FWD(z)); }),
      row<T>(
          "tail", 15,
          [](Model m, const auto&) {
            if (m.size() == 1)
              return absent();
            m.eraseAt(0, 0);
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::tail(FWD(z)); }),
      row<T>(
          "reverse", 16,
          [](Model m, const auto&) {
            std::reverse(m.xs.begin(), m.xs.end());
            m.pos = m.size() - 1 - m.pos;
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::reverse(FWD(z)); }),
      // 17 - 28: the families.
      row<T>(
          "append other", 17,
          [](const Model& m, const auto& a) { return valued(appended(m, a.otherModel)); },
          [](auto&& z, const auto& a) { return trevolt::append(FWD(z), a.other); }),
      row<T>(
          "append to other", 18,
          [](const Model& m, const auto& a) { return valued(appended(a.otherModel, m)); },
          [](auto&& z, const auto& a) { return trevolt::append(a.other, FWD(z)); }),
      // A count from 1 to 3.
      row<T>(
          "stimes", 19,
          [](const Model& m, const auto& a) {
            Model r = m;
            for (int t = 1; t < a.arg % 3 + 1; ++t)
              r = appended(r, m);
            return valued(r);
          },
          [](auto&& z, const auto& a) { return trevolt::stimes(a.arg % 3 + 1, FWD(z)); }),
      // After a fault: in place on an rvalue whose move cannot throw: the basic guarantee.
      row<T>(
          "fill", 20,
          [](Model m, const auto& a) {
            std::fill(m.xs.begin(), m.xs.end(), a.k());
            return valued(m);
          },
          [](auto&& z, const auto& a) { return trevolt::fill(element<T>(a.k()), FWD(z)); },
          AfterFault{Left::Valid, faultBit(Fault::Copy)}),
      // After a fault: in place on an rvalue whose move cannot throw: the basic guarantee.
      row<T>(
          "fmap", 21,
          [](Model m, const auto&) {
            for (int& x : m.xs)
              ++x;
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::fmap(AddOne<T>{}, FWD(z)); },
          AfterFault{Left::Valid, faultBit(Fault::Call)}),
      // After a fault: the rebuild owns what it took of z once the caller's function returned.
      row<T>(
          "current, set", 22,
          [](Model m, const auto& a) {
            m.xs[m.pos] = a.k();
            return valued(m);
          },
          [](auto&& z, const auto& a) {
            return trevolt::current(
                       [&](auto&&) {
                         calledOnce();
                         return trevolt::Identity<T>{element<T>(a.k())};
                       },
                       FWD(z))
                .value;
          },
          AfterFault{Left::Taken, faultBit(Fault::Copy) | faultBit(Fault::Move)}),
      // After a fault: the rebuild owns what it took of z once the caller's function returned.
      row<T>(
          "after, set to the other's sequence", 23,
          [](Model m, const auto& a) {
            m.xs.resize(m.pos + 1);
            m.xs.insert(m.xs.end(), a.otherModel.xs.begin(), a.otherModel.xs.end());
            return valued(m);
          },
          [](auto&& z, const auto& a) {
            return trevolt::after(
                       [&](auto&&) {
                         calledOnce();
                         return trevolt::Identity<List<T>>{trevolt::toList(a.other)};
                       },
                       FWD(z))
                .value;
          },
          AfterFault{Left::Taken, faultBit(Fault::Copy) | faultBit(Fault::Move)}),
      row<T>(
          "extend extract", 24, [](const Model& m, const auto&) { return valued(m); },
          [](auto&& z, const auto&) { return trevolt::extend(trevolt::extract, FWD(z)); }),
      // Each element of a side once per element of the other's side.
      // After a fault: an rvalue gives each element up as the last of its run.
      row<T>(
          "keepLeft other", 25,
          [](const Model& m, const auto& a) {
            const Model& o = a.otherModel;
            Model r;
            for (std::size_t i = 0; i < m.pos; ++i)
              r.xs.insert(r.xs.end(), o.pos, m.xs[i]);
            r.pos = r.xs.size();
            r.xs.push_back(m.current());
            for (std::size_t i = m.pos + 1; i < m.size(); ++i)
              r.xs.insert(r.xs.end(), o.size() - o.pos - 1, m.xs[i]);
            return valued(r);
          },
          [](auto&& z, const auto& a) { return trevolt::keepLeft(FWD(z), a.other); },
          AfterFault{Left::Valid, faultBit(Fault::Copy) | faultBit(Fault::Move)}),
      // Each side whole, once per element of the other's side.
      // After a fault: an rvalue gives each element up as the last of its run.
      row<T>(
          "keepRight of other", 26,
          [](const Model& m, const auto& a) {
            const Model& o = a.otherModel;
            const std::vector<int> before = m.before();
            const std::vector<int> after = m.after();
            Model r;
            for (std::size_t t = 0; t < o.pos; ++t)
              r.xs.insert(r.xs.end(), before.begin(), before.end());
            r.pos = r.xs.size();
            r.xs.push_back(m.current());
            for (std::size_t t = o.pos + 1; t < o.size(); ++t)
              r.xs.insert(r.xs.end(), after.begin(), after.end());
            return valued(r);
          },
          [](auto&& z, const auto& a) { return trevolt::keepRight(a.other, FWD(z)); },
          AfterFault{Left::Valid, faultBit(Fault::Copy) | faultBit(Fault::Move)}),
      // Through a plain list and back: the focus on the first element.
      // After a fault: the row gives the whole value to toList first.
      row<T>(
          "toList, fromNonEmpty", 27,
          [](Model m, const auto&) {
            m.pos = 0;
            return valued(m);
          },
          [](auto&& z, const auto&) {
            List<T> all = trevolt::toList(FWD(z));
            T first = std::move(all.front());
            all.pop_front();
            return trevolt::fromNonEmpty(trevolt::NonEmpty<T>(std::move(first), std::move(all)));
          },
          AfterFault{Left::Taken, everyFault}),
      row<T>(
          "compare, ==, < with other", 28,
          [](const Model& m, const auto& a) {
            const auto order = modelOrder<T>(m, a.otherModel);
            return data(orderText(order) + " " + boolText(m == a.otherModel) + " " +
                        boolText(order < 0));
          },
          [](auto&& z, const auto& a) {
            return Text{orderText(trevolt::compare(z, a.other)) + " " + boolText(z == a.other) +
                        " " + boolText(z < a.other)};
          }),
      row<T>(
          "show", 29, [](const Model& m, const auto&) { return data(modelShow<T>(m)); },
          [](auto&& z, const auto&) { return Text{trevolt::show(z)}; }),
      row<T>(
          "copy", 30, [](const Model& m, const auto&) { return valued(m); },
          [](auto&& z, const auto&) { return Trevolt<T>(FWD(z)); }),
      // 31 - 37: the readers and the conversion to a list.
      row<T>(
          "toList", 31, [](const Model& m, const auto&) { return data(listText(m.xs)); },
          [](auto&& z, const auto&) { return trevolt::toList(FWD(z)); }),
      row<T>(
          "_before", 32, [](const Model& m, const auto&) { return data(listText(m.before())); },
          [](auto&& z, const auto&) { return trevolt::_before(FWD(z)); }),
      row<T>(
          "_current", 33,
          [](const Model& m, const auto&) { return data(std::to_string(m.current())); },
          [](auto&& z, const auto&) -> decltype(auto) { return trevolt::_current(FWD(z)); }),
      row<T>(
          "_after", 34, [](const Model& m, const auto&) { return data(listText(m.after())); },
          [](auto&& z, const auto&) { return trevolt::_after(FWD(z)); }),
      row<T>(
          "head", 35,
          [](const Model& m, const auto&) { return data(std::to_string(m.xs.front())); },
          [](auto&& z, const auto&) -> decltype(auto) { return trevolt::head(FWD(z)); }),
      row<T>(
          "last", 36, [](const Model& m, const auto&) { return data(std::to_string(m.xs.back())); },
          [](auto&& z, const auto&) -> decltype(auto) { return trevolt::last(FWD(z)); }),
      // After a fault: the row moves the whole value into the binding first.
      row<T>(
          "structured binding", 37,
          [](const Model& m, const auto&) {
            return data(listText(m.before()) + " " + std::to_string(m.current()) + " " +
                        listText(m.after()));
          },
          [](auto&& z, const auto&) {
            auto [b, c, a] = FWD(z);
            return Text{textOf<T>(b) + " " + textOf<T>(c) + " " + textOf<T>(a)};
          },
          AfterFault{Left::Taken, everyFault}),
      // 38 - 45: the searches of the whole sequence and the focus edits.
      row<T>(
          "findFirst", 38,
          [](const Model& m, const auto& a) {
            const auto it = std::find(m.xs.begin(), m.xs.end(), a.k());
            return focusedAt(
                m, it == m.xs.end()
                       ? std::nullopt
                       : std::optional<std::size_t>(static_cast<std::size_t>(it - m.xs.begin())));
          },
          [](auto&& z, const auto& a) { return trevolt::findFirst(StandsFor<T>{a.k()}, FWD(z)); }),
      row<T>(
          "findLast", 39,
          [](const Model& m, const auto& a) {
            for (std::size_t i = m.size(); i > 0; --i)
              if (m.xs[i - 1] == a.k())
                return focusedAt(m, i - 1);
            return absent();
          },
          [](auto&& z, const auto& a) { return trevolt::findLast(StandsFor<T>{a.k()}, FWD(z)); }),
      row<T>(
          "findNearest", 40,
          [](const Model& m, const auto& a) { return focusedAt(m, indexNearest(m, a.k())); },
          [](auto&& z, const auto& a) {
            return trevolt::findNearest(StandsFor<T>{a.k()}, FWD(z));
          }),
      row<T>(
          "eraseCurrentBack", 41,
          [](Model m, const auto&) {
            if (m.size() == 1)
              return absent();
            m.eraseAt(m.pos, m.pos == 0 ? 0 : m.pos - 1);
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::eraseCurrentBack(FWD(z)); }),
      row<T>(
          "setCurrent", 42,
          [](Model m, const auto& a) {
            m.xs[m.pos] = a.k();
            return valued(m);
          },
          [](auto&& z, const auto& a) { return trevolt::setCurrent(element<T>(a.k()), FWD(z)); }),
      row<T>(
          "modifyCurrent", 43,
          [](Model m, const auto&) {
            ++m.xs[m.pos];
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::modifyCurrent(AddOne<T>{}, FWD(z)); }),
      row<T>(
          "swapNext", 44,
          [](Model m, const auto&) {
            if (m.pos + 1 < m.size()) {
              std::swap(m.xs[m.pos], m.xs[m.pos + 1]);
              ++m.pos;
            }
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::swapNext(FWD(z)); }),
      row<T>(
          "swapPrevious", 45,
          [](Model m, const auto&) {
            if (m.pos > 0) {
              std::swap(m.xs[m.pos], m.xs[m.pos - 1]);
              --m.pos;
            }
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::swapPrevious(FWD(z)); }),
      // 46 - 49: an element of the value itself put into it, which the rvalue form is reshaping.
      row<T>(
          "insertBefore its own focus", 46,
          [](Model m, const auto&) {
            m.insertAt(m.pos, m.current());
            --m.pos;
            return valued(m);
          },
          [](auto&& z, const auto&) {
            return trevolt::insertBefore(trevolt::_current(z), FWD(z));
          }),
      row<T>(
          "insertAfter its own last", 47,
          [](Model m, const auto&) {
            m.insertAt(m.pos + 1, m.xs.back());
            ++m.pos;
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::insertAfter(trevolt::last(z), FWD(z)); }),
      row<T>(
          "cons its own last", 48,
          [](Model m, const auto&) {
            m.insertAt(0, m.xs.back());
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::cons(trevolt::last(z), FWD(z)); }),
      // After a fault: the focused element is moved out before wrap can fail.
      row<T>(
          "wrap its focus", 49,
          [](const Model& m, const auto&) {
            return valued(Model{{m.current()}, 0});
          },
          [](auto&& z, const auto&) { return trevolt::wrap(trevolt::_current(FWD(z))); },
          AfterFault{Left::Valid, faultBit(Fault::Move)}),
      // 50 - 55: more of the families.
      // After a fault: the rebuild owns what it took of z once the caller's function returned.
      row<T>(
          "before, set to one element", 50,
          [](const Model& m, const auto& a) {
            Model r{{a.k()}, 1};
            r.xs.push_back(m.current());
            const std::vector<int> after = m.after();
            r.xs.insert(r.xs.end(), after.begin(), after.end());
            return valued(r);
          },
          [](auto&& z, const auto& a) {
            return trevolt::before(
                       [&](auto&&) {
                         calledOnce();
                         return trevolt::Identity<List<T>>{List<T>{element<T>(a.k())}};
                       },
                       FWD(z))
                .value;
          },
          AfterFault{Left::Taken, faultBit(Fault::Copy) | faultBit(Fault::Move)}),
      // After a fault: the row moves the value into the list of values first.
      row<T>(
          "sconcat with other twice", 51,
          [](const Model& m, const auto& a) {
            return valued(appended(appended(m, a.otherModel), a.otherModel));
          },
          [](auto&& z, const auto& a) {
            List<Trevolt<T>> rest;
            rest.push_back(a.other);
            rest.push_back(a.other);
            return trevolt::sconcat(trevolt::NonEmpty<Trevolt<T>>(FWD(z), std::move(rest)));
          },
          AfterFault{Left::Taken, everyFault}),
      row<T>(
          "duplicate", 52,
          [](const Model& m, const auto&) {
            std::string out = "[";
            for (std::size_t i = 0; i < m.size(); ++i)
              out += (i == 0 ? "" : ",") + describe(Model{m.xs, i});
            return data(out + "] @ " + std::to_string(m.pos));
          },
          [](auto&& z, const auto&) { return trevolt::duplicate(FWD(z)); }),
      row<T>(
          "fmap to numbers", 53, [](const Model& m, const auto&) { return data(describe(m)); },
          [](auto&& z, const auto&) {
            // Described here: for T = int the result is a value of the row's own type.
            return Text{describe(modelOf(trevolt::fmap(
                [](const T& x) {
                  calledOnce();
                  return number(x);
                },
                FWD(z))))};
          }),
      // After a fault: the row moves the whole value into the binding first.
      row<T>(
          "fromNonEmpty of the focus and after", 54,
          [](const Model& m, const auto&) {
            Model r{{m.current()}, 0};
            const std::vector<int> after = m.after();
            r.xs.insert(r.xs.end(), after.begin(), after.end());
            return valued(r);
          },
          [](auto&& z, const auto&) {
            auto [b, c, a] = FWD(z);
            return trevolt::fromNonEmpty(trevolt::NonEmpty<T>(std::move(c), std::move(a)));
          },
          AfterFault{Left::Taken, everyFault}),
      // The extremes of a Count: past either end, from anywhere.
      row<T>(
          "moveBy an extreme", 55, [](const Model&, const auto&) { return absent(); },
          [](auto&& z, const auto& a) {
            return trevolt::moveBy(a.arg % 2 == 0 ? std::numeric_limits<trevolt::Count>::min()
                                                  : std::numeric_limits<trevolt::Count>::max(),
                                   FWD(z));
          }),
      // 56 - 59: choosing between two values, application, and rendering inside a text.
      row<T>(
          "max with other", 56,
          [](const Model& m, const auto& a) {
            return valued(modelOrder<T>(m, a.otherModel) > 0 ? m : a.otherModel);
          },
          [](auto&& z, const auto& a) { return trevolt::max(FWD(z), a.other); }),
      row<T>(
          "min with other", 57,
          [](const Model& m, const auto& a) {
            return valued(modelOrder<T>(m, a.otherModel) > 0 ? a.otherModel : m);
          },
          [](auto&& z, const auto& a) { return trevolt::min(FWD(z), a.other); }),
      // After a fault: in place on an rvalue whose move cannot throw: the basic guarantee.
      row<T>(
          "apply pure fmap", 58,
          [](Model m, const auto&) {
            for (int& x : m.xs)
              ++x;
            return valued(m);
          },
          [](auto&& z, const auto&) { return trevolt::apply(trevolt::pure(AddOne<T>{}), FWD(z)); },
          AfterFault{Left::Valid, faultBit(Fault::Call)}),
      row<T>(
          "showsPrec 11", 59,
          [](const Model& m, const auto&) { return data("(" + modelShow<T>(m) + ")!"); },
          [](auto&& z, const auto&) { return Text{trevolt::showsPrec(11, z, "!")}; }),
      // 60 - 64: traversal in three contexts, application of several functions, a list of values
      // rendered.
      row<T>(
          "traverse in Identity", 60,
          [](Model m, const auto&) {
            for (int& x : m.xs)
              ++x;
            return valued(m);
          },
          [](auto&& z, const auto&) {
            return trevolt::traverse(
                       [](const T& x) {
                         calledOnce();
                         return trevolt::Identity<T>{element<T>(number(x) + 1)};
                       },
                       FWD(z))
                .value;
          }),
      // Nothing where an element stands for k.
      row<T>(
          "traverse in optional", 61,
          [](Model m, const auto& a) {
            if (std::count(m.xs.begin(), m.xs.end(), a.k()) != 0)
              return data("nothing");
            for (int& x : m.xs)
              ++x;
            return data(describe(m));
          },
          [](auto&& z, const auto& a) {
            const int k = a.k();
            const auto r = trevolt::traverse(
                [k](const T& x) -> std::optional<T> {
                  calledOnce();
                  if (number(x) == k)
                    return std::nullopt;
                  return element<T>(number(x) + 1);
                },
                FWD(z));
            return Text{r ? describe(modelOf(*r)) : "nothing"};
          }),
      row<T>(
          "traverse in vector", 62,
          [](const Model& m, const auto& a) {
            std::string out = "[";
            for (const Model& r : combinations(m, a.k()))
              out += (out.size() == 1 ? "" : ",") + describe(r);
            return data(out + "]");
          },
          [](auto&& z, const auto& a) {
            const int k = a.k();
            const bool doubling =
                std::count_if(z.begin(), z.end(), [k](const T& x) { return number(x) == k; }) <= 2;
            const auto r = trevolt::traverse(
                [k, doubling](const T& x) {
                  calledOnce();
                  std::vector<T> answers;
                  answers.push_back(element<T>(number(x) + 1));
                  if (doubling && number(x) == k)
                    answers.push_back(element<T>(number(x) + 2));
                  return answers;
                },
                FWD(z));
            std::string out = "[";
            for (const auto& v : r)
              out += (out.size() == 1 ? "" : ",") + describe(modelOf(v));
            return Text{out + "]"};
          }),
      // Two functions before the focus, one at it, one after: the sides as cross products. After a
      // fault: an rvalue with nothing before its focus is mapped in place, with the basic
      // guarantee.
      row<T>(
          "apply several functions", 63,
          [](const Model& m, const auto&) {
            Model r;
            for (int n : {1, 2})
              for (int x : m.before())
                r.xs.push_back(x + n);
            r.pos = r.xs.size();
            r.xs.push_back(m.current() + 3);
            for (int x : m.after())
              r.xs.push_back(x + 4);
            return valued(r);
          },
          [](auto&& z, const auto&) {
            const Trevolt<AddN<T>> fs(List<AddN<T>>{AddN<T>{1}, AddN<T>{2}}, AddN<T>{3},
                                      List<AddN<T>>{AddN<T>{4}});
            return trevolt::apply(fs, FWD(z));
          },
          AfterFault{Left::Valid, faultBit(Fault::Call)}),
      row<T>(
          "showList of the value", 64,
          [](const Model& m, const auto&) { return data("[" + modelShow<T>(m) + "]"); },
          [](auto&& z, const auto&) {
            return Text{trevolt::showList(std::span<const Trevolt<T>>(&z, 1), "")};
          }),
  };
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].opcode != i) {
      std::fprintf(stderr, "operations: the row %s has opcode %zu at index %zu\n", ops[i].name,
                   ops[i].opcode, i);
      std::abort();
    }
  }
  return ops;
}

/// The table for elements of T, made once.
template <class T>
const std::vector<Operation<T>>& operations() {
  static const std::vector<Operation<T>> table = makeOperations<T>();
  return table;
}

/// A value kept beside its model.
template <class T>
struct Slot {
  trevolt::Trevolt<T> z;
  Model m;
};

/// One step of a program: row `op` (a step naming no row does nothing) on slot `self`, with slot
/// `other` as the other operand, the argument `arg` (0 to 255), in the rvalue form if `byMove`;
/// with `fault`, the `faultAt`-th event of that kind (from 1) while the row runs throws.
struct Step {
  std::size_t op = 0;
  std::size_t self = 0;
  std::size_t other = 0;
  int arg = 0;
  bool byMove = false;
  std::optional<Fault> fault = std::nullopt;
  int faultAt = 1;
};

/// What happened to the rows over a run: per row, the steps run in each form, the absent
/// answers, and the faults that came out of it.
struct Coverage {
  std::vector<long> copyForm;
  std::vector<long> moveForm;
  std::vector<long> absent;
  std::vector<long> faulted;
};

/// Where the one buffer's bookkeeping of z is broken: the fields' views and the whole range are
/// not the same elements, in order, as many as the model's, with the focus where the model has it.
/// Empty when it holds.
template <class T>
std::string brokenBookkeeping(const trevolt::Trevolt<T>& z, const Model& m) {
  const auto before = trevolt::_before(z);
  const auto after = trevolt::_after(z);
  if (before.size() != m.pos || before.size() + 1 + after.size() != m.size() ||
      z.size() != m.size() || static_cast<std::size_t>(z.end() - z.begin()) != m.size())
    return "its fields hold " + std::to_string(before.size()) + ", 1 and " +
           std::to_string(after.size()) + " elements and its range " + std::to_string(z.size()) +
           ", where the model is " + describe(m);
  std::size_t i = 0;
  for (const T& e : z) {
    const T* field = i < before.size()    ? &before[i]
                     : i == before.size() ? &trevolt::_current(z)
                                          : &after[i - before.size() - 1];
    if (&e != field)
      return "element " + std::to_string(i) + " of its range is not its field's";
    ++i;
  }
  return {};
}

/// Runs steps over three values, each beside its model, and says where they disagree.
template <class T>
class Machine {
public:
  static constexpr std::size_t slotCount = 3;

  /// Values that grow past `maxLength` are cut back to half of it; a step whose result would be
  /// longer than twice that is skipped.
  explicit Machine(const std::array<Model, slotCount>& starts = defaultStarts(),
                   std::size_t maxLength = 48)
      : maxLength_(maxLength) {
    for (const Model& m : starts)
      slots_.push_back(Slot<T>{fromModel<T>(m), m});
    const std::size_t n = operations<T>().size();
    coverage_ = {std::vector<long>(n), std::vector<long>(n), std::vector<long>(n),
                 std::vector<long>(n)};
  }

  static std::array<Model, slotCount> defaultStarts() {
    return {Model{{0}, 0}, Model{{1, 2, 3}, 1}, Model{{4, 5, 4, 6}, 3}};
  }

  /// A counter of allocations, read around the rows whose answer is absent (which must allocate
  /// nothing); none by default.
  std::function<std::size_t()> allocations;

  /// Runs one step. Returns what disagreed, or an empty text.
  std::string run(const Step& step) {
    const auto& table = operations<T>();
    if (step.op >= table.size())
      return {};
    const Operation<T>& op = table[step.op];
    const std::size_t self = step.self % slotCount;
    std::size_t other = step.other % slotCount;
    // An rvalue is the only reference to its value: the other operand must be another one.
    if (step.byMove && other == self)
      other = (self + 1) % slotCount;
    Slot<T>& s = slots_[self];
    const Slot<T>& o = slots_[other];
    const Args<T> args{step.arg, o.z, o.m};

    const Answer<Model> want = op.model(s.m, args);
    if (want.kind == AnswerKind::Value && want.value->size() > 2 * maxLength_)
      return {};
    ++checked_;
    ++(step.byMove ? coverage_.moveForm : coverage_.copyForm)[step.op];

    const std::string where = std::string(op.name) + (step.byMove ? " (rvalue form)" : " (const&)");
    const int copiesBefore = Faults::copies;
    const int movesBefore = Faults::moves;
    const int liveBefore = Faults::live;
    const int firedBefore = Faults::fired;
    const std::size_t allocationsBefore = allocations ? allocations() : 0;
    Answer<trevolt::Trevolt<T>> got;
    try {
      // Armed for the row alone: the checks below copy and compare nothing that could trip it.
      std::optional<Armed> armed;
      if (step.fault)
        armed.emplace(*step.fault, step.faultAt);
      got = step.byMove ? op.moveForm(std::move(s.z), args) : op.copyForm(std::as_const(s.z), args);
    } catch (const Injected& e) {
      return afterFault(op, step, s, o, e, liveBefore, firedBefore, where);
    } catch (const std::exception& e) {
      return where + " threw \"" + e.what() + "\" on " + describe(s.m);
    }
    if (Faults::fired != firedBefore)
      return where + " on " + describe(s.m) + " swallowed the " +
             faultName(step.fault.value_or(Fault::Copy)) + " fault that fired in it";
    const int copies = Faults::copies - copiesBefore;
    const int moves = Faults::moves - movesBefore;
    const std::size_t allocated = allocations ? allocations() - allocationsBefore : 0;
    if (std::string d = disagreement(o.z, o.m); !d.empty())
      return where + " changed its other operand: " + d;

    if (!step.byMove) {
      if (std::string d = disagreement(s.z, s.m); !d.empty())
        return where + " changed its argument: " + d;
    }
    if (got.kind != want.kind)
      return where + " gave " + answerName(got.kind) + " where the model gives " +
             answerName(want.kind) + ", on " + describe(s.m);
    switch (want.kind) {
    case AnswerKind::Absent:
      ++coverage_.absent[step.op];
      // Decided before anything is copied or taken. Elements that count themselves show a value
      // taken apart (which can no longer be read) by their number.
      if (copies != 0 || moves != 0 || Faults::live != liveBefore)
        return where + " copied, moved or destroyed elements for an absent answer, on " +
               describe(s.m);
      if (step.byMove) {
        if (std::string d = disagreement(s.z, s.m); !d.empty())
          return where + " changed its argument for an absent answer: " + d;
      }
      if (allocated != 0)
        return where + " allocated for an absent answer, on " + describe(s.m);
      return {};
    case AnswerKind::Value:
      if (std::string d = disagreement(*got.value, *want.value); !d.empty())
        return where + " on " + describe(s.m) + ": " + d;
      s.z = std::move(*got.value);
      s.m = *want.value;
      return bound(s);
    case AnswerKind::Data:
      if (got.data != want.data)
        return where + " on " + describe(s.m) + " gave " + got.data + " where the model gives " +
               want.data;
      // An rvalue form may have taken the value apart: rebuilt from its model.
      if (step.byMove)
        s.z = fromModel<T>(s.m);
      return {};
    }
    return {};
  }

  [[nodiscard]] const Slot<T>& slot(std::size_t i) const { return slots_[i]; }
  /// The steps run and checked.
  [[nodiscard]] long checked() const noexcept { return checked_; }
  /// The steps out of which a fault came, checked.
  [[nodiscard]] long faults() const noexcept { return faults_; }
  [[nodiscard]] const Coverage& coverage() const noexcept { return coverage_; }

private:
  // A fault came out of the step: it must be the one that was scheduled, unchanged; the other
  // operand and a const& argument must be as they were, and an rvalue argument as the row says (as
  // it was, unless the operation's documentation promises less for that kind of fault); and no
  // element may have leaked.
  std::string afterFault(const Operation<T>& op, const Step& step, Slot<T>& s, const Slot<T>& o,
                         const Injected& e, int liveBefore, int firedBefore,
                         const std::string& where) {
    const std::string on = where + ", a " + faultName(e.kind) + " failing, on " + describe(s.m);
    if (!step.fault || e.kind != *step.fault || Faults::fired != firedBefore + 1 ||
        e.serial != Faults::fired)
      return on + ": a fault came out that was not the one scheduled";
    ++faults_;
    ++coverage_.faulted[step.op];
    if (&o != &s) {
      if (std::string d = disagreement(o.z, o.m); !d.empty())
        return on + ": the other operand changed: " + d;
    }
    const Left left = !step.byMove                                       ? Left::Intact
                      : (op.afterFault.loosened & faultBit(e.kind)) != 0 ? op.afterFault.left
                                                                         : Left::Intact;
    switch (left) {
    case Left::Intact:
      if (std::string d = disagreement(s.z, s.m); !d.empty())
        return on + ": the argument changed: " + d;
      if (Faults::live != liveBefore)
        return on + ": " + std::to_string(Faults::live - liveBefore) + " elements leaked";
      return {};
    case Left::Valid: {
      if (std::string d = brokenBookkeeping(s.z, s.m); !d.empty())
        return on + ": the argument is no longer valid: " + d;
      if (Faults::live != liveBefore)
        return on + ": " + std::to_string(Faults::live - liveBefore) + " elements leaked";
      // Elements still standing for a number make the new model; a value with one given away is
      // rebuilt from the old.
      const Model read = modelOf(s.z);
      if (std::find(read.xs.begin(), read.xs.end(), INT_MIN) == read.xs.end()) {
        s.m = read;
      } else {
        s.z = fromModel<T>(s.m);
      }
      return {};
    }
    case Left::Taken:
      // The value was destroyed with the variable it was moved into, or is still whole.
      if (Faults::live != liveBefore && Faults::live != liveBefore - static_cast<int>(s.m.size()))
        return on + ": " + std::to_string(Faults::live - liveBefore) + " elements leaked";
      s.z = fromModel<T>(s.m);
      return {};
    }
    return {};
  }

  // Cuts a value that grew past maxLength back to half of it, by its rvalue `init`.
  std::string bound(Slot<T>& s) {
    if (s.m.size() <= maxLength_)
      return {};
    while (s.m.size() > maxLength_ / 2) {
      auto shorter = trevolt::init(std::move(s.z));
      if (!shorter)
        return "init of " + describe(s.m) + " is absent";
      s.z = std::move(*shorter);
      s.m.eraseAt(s.m.size() - 1, s.m.size() - 2);
    }
    if (std::string d = disagreement(s.z, s.m); !d.empty())
      return "init, cutting a value back: " + d;
    return {};
  }

  std::size_t maxLength_;
  std::vector<Slot<T>> slots_;
  long checked_ = 0;
  long faults_ = 0;
  Coverage coverage_;
};

} // namespace trevolt_test
