// Model-based check: a plain vector and an index against the Trevolt, over long random runs of
// every operation, in its const& and && forms.
#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core_support.hpp"

namespace {

using trevolt::Count;
using trevolt::Identity;
using trevolt::List;
using trevolt::NonEmpty;
using trevolt::Trevolt;

// The model: the whole sequence and the index of the focus.
template <class T>
struct Model {
  std::vector<T> seq;
  std::size_t pos = 0;

  [[nodiscard]] bool atStart() const { return pos == 0; }
  [[nodiscard]] bool atEnd() const { return pos + 1 == seq.size(); }
};

// Elements of two kinds: ints, and strings long enough to live on the heap, so that a use after
// free or a double destruction shows under the address sanitizer.
template <class T>
T element(int i) {
  if constexpr (std::is_same_v<T, int>) {
    return i;
  } else {
    return "element " + std::to_string(i) + " with a tail that defeats the small-string buffer";
  }
}

enum class Op {
  Next,
  Previous,
  NextMod,
  PreviousMod,
  Init,
  Tail,
  Reverse,
  Cons,
  SetCurrent,
  SetBefore,
  SetAfter,
  RoundTrip, // toList then fromNonEmpty: back to the first element
  Count_
};

template <class T>
class Runner {
public:
  explicit Runner(unsigned seed) : rng_(seed) {}

  void run(int steps) {
    Model<T> model{{element<T>(0)}, 0};
    Trevolt<T> z = trevolt::wrap(element<T>(0));
    for (int step = 0; step < steps; ++step) {
      const auto op = static_cast<Op>(pick(static_cast<int>(Op::Count_)));
      const bool byMove = pick(2) == 0;
      SCOPED_TRACE(::testing::Message() << "step " << step << " op " << static_cast<int>(op)
                                        << (byMove ? " &&" : " const&"));
      if (byMove) {
        z = apply(op, std::move(z), model);
      } else {
        const Trevolt<T> kept = z;
        const Trevolt<T> result = apply(op, kept, model);
        ASSERT_TRUE(sameFields(kept, z)) << "a const& form changed its argument";
        z = result;
      }
      ASSERT_NO_FATAL_FAILURE(check(z, model));
      // Keep the runs from growing without end, and from staying tiny.
      if (model.seq.size() > 60)
        shrink(z, model);
    }
  }

private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  List<T> randomList() {
    List<T> out;
    const int n = pick(4);
    for (int i = 0; i < n; ++i)
      out.push_back(element<T>(next_++));
    return out;
  }

  static bool sameFields(const Trevolt<T>& a, const Trevolt<T>& b) {
    return a._before == b._before && a._current == b._current && a._after == b._after;
  }

  static void check(const Trevolt<T>& z, const Model<T>& m) {
    const List<T> all = trevolt::toList(z);
    ASSERT_TRUE(std::ranges::equal(all, m.seq));
    ASSERT_EQ(trevolt::getPosition(z), static_cast<Count>(m.pos));
    ASSERT_EQ(trevolt::length(z), std::ssize(m.seq));
    ASSERT_EQ(z._current, m.seq[m.pos]);
    ASSERT_EQ(trevolt::head(z), m.seq.front());
    ASSERT_EQ(trevolt::last(z), m.seq.back());
    ASSERT_EQ(trevolt::inTheBeginning(z), m.atStart());
    ASSERT_EQ(trevolt::inTheEnd(z), m.atEnd());
  }

  void shrink(Trevolt<T>& z, Model<T>& m) {
    while (m.seq.size() > 10) {
      z = *trevolt::init(std::move(z));
      m.seq.pop_back();
      m.pos = std::min(m.pos, m.seq.size() - 1);
    }
  }

  // Applies op to the model and returns the Trevolt's answer; Z is const Trevolt<T>& or Trevolt<T>.
  template <class Z>
  Trevolt<T> apply(Op op, Z&& z, Model<T>& m) {
    const std::size_t n = m.seq.size();
    switch (op) {
    case Op::Next:
      if (!m.atEnd())
        ++m.pos;
      return trevolt::next(std::forward<Z>(z));
    case Op::Previous:
      if (!m.atStart())
        --m.pos;
      return trevolt::previous(std::forward<Z>(z));
    case Op::NextMod:
      m.pos = (m.pos + 1) % n;
      return trevolt::nextMod(std::forward<Z>(z));
    case Op::PreviousMod:
      m.pos = (m.pos + n - 1) % n;
      return trevolt::previousMod(std::forward<Z>(z));
    case Op::Init: {
      auto r = trevolt::init(std::forward<Z>(z));
      if (n == 1) {
        EXPECT_FALSE(r.has_value());
        return trevolt::wrap(m.seq[0]);
      }
      m.seq.pop_back();
      m.pos = std::min(m.pos, n - 2);
      return std::move(*r);
    }
    case Op::Tail: {
      auto r = trevolt::tail(std::forward<Z>(z));
      if (n == 1) {
        EXPECT_FALSE(r.has_value());
        return trevolt::wrap(m.seq[0]);
      }
      m.seq.erase(m.seq.begin());
      if (m.pos > 0)
        --m.pos;
      return std::move(*r);
    }
    case Op::Reverse:
      std::ranges::reverse(m.seq);
      m.pos = n - 1 - m.pos;
      return trevolt::reverse(std::forward<Z>(z));
    case Op::Cons: {
      T x = element<T>(next_++);
      m.seq.insert(m.seq.begin(), x);
      ++m.pos;
      return trevolt::cons(std::move(x), std::forward<Z>(z));
    }
    case Op::SetCurrent: {
      T x = element<T>(next_++);
      m.seq[m.pos] = x;
      return trevolt::current([&](const T&) { return Identity<T>{x}; }, std::forward<Z>(z)).value;
    }
    case Op::SetBefore: {
      List<T> xs = randomList();
      std::vector<T> seq(xs.begin(), xs.end());
      seq.insert(seq.end(), m.seq.begin() + static_cast<std::ptrdiff_t>(m.pos), m.seq.end());
      m.seq = std::move(seq);
      m.pos = xs.size();
      return trevolt::before([&](const List<T>&) { return Identity<List<T>>{xs}; },
                             std::forward<Z>(z))
          .value;
    }
    case Op::SetAfter: {
      List<T> xs = randomList();
      m.seq.resize(m.pos + 1);
      m.seq.insert(m.seq.end(), xs.begin(), xs.end());
      return trevolt::after([&](const List<T>&) { return Identity<List<T>>{xs}; },
                            std::forward<Z>(z))
          .value;
    }
    case Op::RoundTrip: {
      List<T> all = trevolt::toList(std::forward<Z>(z));
      T first = std::move(all.front());
      all.pop_front();
      m.pos = 0;
      return trevolt::fromNonEmpty(NonEmpty<T>(std::move(first), std::move(all)));
    }
    case Op::Count_:
      break;
    }
    ADD_FAILURE() << "unknown operation";
    return trevolt::wrap(m.seq[0]);
  }

  std::mt19937 rng_;
  int next_ = 1;
};

TEST(Model, IntsAgreeWithAVectorAndAnIndex) {
  for (unsigned seed : {1U, 2U, 3U, 20240611U}) {
    SCOPED_TRACE(seed);
    Runner<int>(seed).run(20000);
  }
}

TEST(Model, StringsAgreeWithAVectorAndAnIndex) {
  for (unsigned seed : {7U, 8U}) {
    SCOPED_TRACE(seed);
    Runner<std::string>(seed).run(3000);
  }
}

} // namespace
