// Model-based properties (RapidCheck): random values and random runs of operations, each in its
// const& or rvalue form, checked step by step against a model, a plain vector and an index. A
// failing run is shrunk to a short one before it is reported.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#ifdef TREVOLT_RAPIDCHECK

#include <rapidcheck/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using trevolt::Count;
using trevolt::List;
using trevolt::Trevolt;

struct Model {
  std::vector<int> seq;
  std::size_t pos = 0;
};

// Elements of two kinds: ints, and strings long enough to live on the heap, where a use after a
// move or a double destruction shows under the sanitizers.
template <class T>
T element(int i) {
  if constexpr (std::is_same_v<T, int>) {
    return i;
  } else {
    return std::to_string(i) + " is an element with a tail beyond the small-string buffer";
  }
}

template <class T>
Trevolt<T> fromModel(const Model& m) {
  List<T> before;
  List<T> after;
  for (std::size_t i = 0; i < m.seq.size(); ++i) {
    if (i < m.pos) {
      before.push_back(element<T>(m.seq[i]));
    } else if (i > m.pos) {
      after.push_back(element<T>(m.seq[i]));
    }
  }
  return Trevolt<T>(std::move(before), element<T>(m.seq[m.pos]), std::move(after));
}

template <class T>
bool agrees(const Trevolt<T>& z, const Model& m) {
  if (trevolt::length(z) != static_cast<Count>(m.seq.size()) ||
      trevolt::getPosition(z) != static_cast<Count>(m.pos))
    return false;
  const List<T> all = trevolt::toList(z);
  for (std::size_t i = 0; i < m.seq.size(); ++i) {
    if (all[i] != element<T>(m.seq[i]))
      return false;
  }
  return trevolt::head(z) == element<T>(m.seq.front()) &&
         trevolt::last(z) == element<T>(m.seq.back()) && z._current == element<T>(m.seq[m.pos]) &&
         trevolt::inTheBeginning(z) == (m.pos == 0) &&
         trevolt::inTheEnd(z) == (m.pos + 1 == m.seq.size());
}

enum Code : int {
  Next,
  Previous,
  NextMod,
  PreviousMod,
  ToFirst,
  ToLast,
  MoveTo,
  MoveBy,
  FindNext,
  FindPrevious,
  InsertBefore,
  InsertAfter,
  EraseCurrent,
  Cons,
  Init,
  Tail,
  Reverse,
  AppendRight,
  AppendLeft,
  Stimes,
  SetCurrent,
  SetBefore,
  FmapIdentity,
  ExtendExtract,
  CodeCount
};

// One step: the operation, its argument, and whether the value is handed over as an rvalue.
using Step = std::tuple<int, int, bool>;

// The model's answer to a step, or nothing where the operation has no result.
std::optional<Model> modelStep(Model m, int code, int arg) {
  const std::size_t n = m.seq.size();
  const auto ok = [](const Model& r) { return std::optional<Model>(r); };
  switch (code) {
  case Next:
    m.pos = std::min(m.pos + 1, n - 1);
    return ok(m);
  case Previous:
    m.pos = m.pos == 0 ? 0 : m.pos - 1;
    return ok(m);
  case NextMod:
    m.pos = (m.pos + 1) % n;
    return ok(m);
  case PreviousMod:
    m.pos = (m.pos + n - 1) % n;
    return ok(m);
  case ToFirst:
    m.pos = 0;
    return ok(m);
  case ToLast:
    m.pos = n - 1;
    return ok(m);
  case MoveTo:
    if (arg < 0 || static_cast<std::size_t>(arg) >= n)
      return std::nullopt;
    m.pos = static_cast<std::size_t>(arg);
    return ok(m);
  case MoveBy: {
    const auto target = static_cast<long>(m.pos) + arg;
    if (target < 0 || target >= static_cast<long>(n))
      return std::nullopt;
    m.pos = static_cast<std::size_t>(target);
    return ok(m);
  }
  case FindNext:
    for (std::size_t i = m.pos + 1; i < n; ++i) {
      if (m.seq[i] == arg) {
        m.pos = i;
        return ok(m);
      }
    }
    return std::nullopt;
  case FindPrevious:
    for (std::size_t i = m.pos; i > 0; --i) {
      if (m.seq[i - 1] == arg) {
        m.pos = i - 1;
        return ok(m);
      }
    }
    return std::nullopt;
  case InsertBefore:
    m.seq.insert(m.seq.begin() + static_cast<long>(m.pos), arg);
    return ok(m);
  case InsertAfter:
    m.seq.insert(m.seq.begin() + static_cast<long>(m.pos) + 1, arg);
    ++m.pos;
    return ok(m);
  case EraseCurrent:
    if (n == 1)
      return std::nullopt;
    m.seq.erase(m.seq.begin() + static_cast<long>(m.pos));
    m.pos = std::min(m.pos, n - 2);
    return ok(m);
  case Cons:
    m.seq.insert(m.seq.begin(), arg);
    ++m.pos;
    return ok(m);
  case Init:
    if (n == 1)
      return std::nullopt;
    m.seq.pop_back();
    m.pos = std::min(m.pos, n - 2);
    return ok(m);
  case Tail:
    if (n == 1)
      return std::nullopt;
    m.seq.erase(m.seq.begin());
    m.pos = m.pos == 0 ? 0 : m.pos - 1;
    return ok(m);
  case Reverse:
    std::reverse(m.seq.begin(), m.seq.end());
    m.pos = n - 1 - m.pos;
    return ok(m);
  case AppendRight: // z <> {arg | arg+1 | }
    m.seq.push_back(arg);
    m.seq.push_back(arg + 1);
    return ok(m);
  case AppendLeft: // {arg | arg+1 | } <> z: the focus goes to the left operand's
    m.seq.insert(m.seq.begin(), {arg, arg + 1});
    m.pos = 1;
    return ok(m);
  case Stimes: {
    if (n > 8)
      return ok(m); // kept short; the step does nothing then
    const auto times = static_cast<std::size_t>(arg < 0 ? -arg : arg) % 3 + 1;
    const std::vector<int> once = m.seq;
    for (std::size_t t = 1; t < times; ++t)
      m.seq.insert(m.seq.end(), once.begin(), once.end());
    return ok(m);
  }
  case SetCurrent:
    m.seq[m.pos] = arg;
    return ok(m);
  case SetBefore: // the elements before the focus replaced by the one element arg
    m.seq.erase(m.seq.begin(), m.seq.begin() + static_cast<long>(m.pos));
    m.seq.insert(m.seq.begin(), arg);
    m.pos = 1;
    return ok(m);
  default: // FmapIdentity, ExtendExtract: the value itself
    return ok(m);
  }
}

template <class T>
struct Equals {
  T wanted;
  bool operator()(const T& x) const { return x == wanted; }
};

// The library's answer to a step, on z as it is passed (a const lvalue or an rvalue).
template <class T, class Z>
std::optional<Trevolt<T>> libraryStep(Z&& z, int code, int arg, std::size_t n) {
  using O = std::optional<Trevolt<T>>;
  switch (code) {
  case Next:
    return trevolt::next(std::forward<Z>(z));
  case Previous:
    return trevolt::previous(std::forward<Z>(z));
  case NextMod:
    return trevolt::nextMod(std::forward<Z>(z));
  case PreviousMod:
    return trevolt::previousMod(std::forward<Z>(z));
  case ToFirst:
    return trevolt::toFirst(std::forward<Z>(z));
  case ToLast:
    return trevolt::toLast(std::forward<Z>(z));
  case MoveTo:
    return trevolt::moveTo(arg, std::forward<Z>(z));
  case MoveBy:
    return trevolt::moveBy(arg, std::forward<Z>(z));
  case FindNext:
    return trevolt::findNext(Equals<T>{element<T>(arg)}, std::forward<Z>(z));
  case FindPrevious:
    return trevolt::findPrevious(Equals<T>{element<T>(arg)}, std::forward<Z>(z));
  case InsertBefore:
    return trevolt::insertBefore(element<T>(arg), std::forward<Z>(z));
  case InsertAfter:
    return trevolt::insertAfter(element<T>(arg), std::forward<Z>(z));
  case EraseCurrent:
    return trevolt::eraseCurrent(std::forward<Z>(z));
  case Cons:
    return trevolt::cons(element<T>(arg), std::forward<Z>(z));
  case Init:
    return trevolt::init(std::forward<Z>(z));
  case Tail:
    return trevolt::tail(std::forward<Z>(z));
  case Reverse:
    return trevolt::reverse(std::forward<Z>(z));
  case AppendRight:
    return trevolt::append(std::forward<Z>(z),
                           Trevolt<T>({element<T>(arg)}, element<T>(arg + 1), {}));
  case AppendLeft:
    return trevolt::append(Trevolt<T>({element<T>(arg)}, element<T>(arg + 1), {}),
                           std::forward<Z>(z));
  case Stimes:
    if (n > 8)
      return O(std::forward<Z>(z));
    return trevolt::stimes(static_cast<std::size_t>(arg < 0 ? -arg : arg) % 3 + 1,
                           std::forward<Z>(z));
  case SetCurrent:
    return trevolt::current([&](auto&&) { return trevolt::Identity<T>{element<T>(arg)}; },
                            std::forward<Z>(z))
        .value;
  case SetBefore:
    return trevolt::before([&](auto&&) { return trevolt::Identity<List<T>>{{element<T>(arg)}}; },
                           std::forward<Z>(z))
        .value;
  case FmapIdentity:
    return trevolt::fmap([](auto&& x) -> T { return std::forward<decltype(x)>(x); },
                         std::forward<Z>(z));
  default:
    return trevolt::extend(trevolt::extract, std::forward<Z>(z));
  }
}

template <class T>
void runSteps(const std::vector<int>& start, std::size_t startPos, const std::vector<Step>& steps) {
  Model m{start.empty() ? std::vector<int>{0} : start, 0};
  m.pos = startPos % m.seq.size();
  Trevolt<T> z = fromModel<T>(m);
  for (const auto& [rawCode, arg, byMove] : steps) {
    const int code = rawCode % CodeCount;
    const std::optional<Model> expected = modelStep(m, code, arg);
    std::optional<Trevolt<T>> got;
    if (byMove) {
      got = libraryStep<T>(std::move(z), code, arg, m.seq.size());
    } else {
      const Trevolt<T> kept = z;
      got = libraryStep<T>(kept, code, arg, m.seq.size());
      RC_ASSERT(agrees(kept, m)); // the const& form left its argument alone
    }
    RC_ASSERT(got.has_value() == expected.has_value());
    if (!expected) {
      // No result: an rvalue argument is still the value it was, a const& one untouched.
      if (byMove)
        RC_ASSERT(agrees(z, m));
      continue;
    }
    RC_ASSERT(agrees(*got, *expected));
    z = std::move(*got);
    m = *expected;
  }
}

// Elements from a few values, so that searches find something and equal elements meet.
rc::Gen<int> smallInt() {
  return rc::gen::inRange(-3, 6);
}

rc::Gen<std::vector<Step>> steps() {
  return rc::gen::container<std::vector<Step>>(
      rc::gen::tuple(rc::gen::inRange(0, static_cast<int>(CodeCount)), rc::gen::inRange(-3, 10),
                     rc::gen::arbitrary<bool>()));
}

RC_GTEST_PROP(PropertyModel, IntsAgreeWithTheModel, ()) {
  const auto start = *rc::gen::container<std::vector<int>>(smallInt());
  const auto pos = *rc::gen::inRange<std::size_t>(0, 50);
  runSteps<int>(start, pos, *steps());
}

RC_GTEST_PROP(PropertyModel, StringsAgreeWithTheModel, ()) {
  const auto start = *rc::gen::resize(20, rc::gen::container<std::vector<int>>(smallInt()));
  const auto pos = *rc::gen::inRange<std::size_t>(0, 20);
  runSteps<std::string>(start, pos, *rc::gen::resize(40, steps()));
}

} // namespace

#else

TEST(PropertyModel, NeedsRapidCheck) {
  GTEST_SKIP() << "RapidCheck is not available in this build (absent, or built without the "
                  "standard library's debug mode)";
}

#endif
