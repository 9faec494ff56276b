// The fuzz target: the input bytes are read as a program over three values, each kept beside a
// model (a plain vector and an index). Every step runs one operation in its const& or rvalue form
// and checks the result, and the argument of a const& form, against the model; any disagreement
// aborts. Built with libFuzzer for fuzzing, and without it into a driver that replays a corpus.
#include <Data/List/Trevolt.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using trevolt::Count;
using trevolt::List;
using trevolt::Trevolt;

// Elements are strings longer than the small-string buffer: a moved-from element reads as empty,
// so any use of one shows as a disagreement with the model, and the heap makes every lifetime
// error visible to the address sanitizer.
using Elem = std::string;

Elem element(int k) {
  std::string s = std::to_string(k);
  s += ": an element that lives on the heap";
  return s;
}

int number(const Elem& e) {
  int k = 0;
  std::from_chars(e.data(), e.data() + e.size(), k);
  return k;
}

struct Model {
  std::vector<int> seq;
  std::size_t pos = 0;
};

// The longest value a program keeps: longer ones are cut back, so a step stays cheap.
constexpr std::size_t maxLength = 48;

std::uint64_t operationsChecked = 0;

[[noreturn]] void fail(const char* what, int code) {
  std::fprintf(stderr, "trevolt_fuzz: %s (operation %d)\n", what, code);
  std::abort();
}

void expect(bool ok, const char* what, int code) {
  if (!ok)
    fail(what, code);
}

bool agrees(const Trevolt<Elem>& z, const Model& m) {
  if (z._before.size() != m.pos || z._before.size() + 1 + z._after.size() != m.seq.size())
    return false;
  std::size_t i = 0;
  for (const Elem& x : z._before)
    if (x != element(m.seq[i++]))
      return false;
  if (z._current != element(m.seq[i++]))
    return false;
  for (const Elem& x : z._after)
    if (x != element(m.seq[i++]))
      return false;
  return true;
}

Trevolt<Elem> build(const Model& m) {
  List<Elem> before;
  List<Elem> after;
  for (std::size_t i = 0; i < m.seq.size(); ++i) {
    if (i < m.pos) {
      before.push_back(element(m.seq[i]));
    } else if (i > m.pos) {
      after.push_back(element(m.seq[i]));
    }
  }
  return Trevolt<Elem>(std::move(before), element(m.seq[m.pos]), std::move(after));
}

// The model's ordering of two values: the fields in turn, each list lexicographic, the elements
// ordered as the strings they are.
int compareModels(const Model& a, const Model& b) {
  const auto cmpRange = [](const std::vector<int>& x, std::size_t xb, std::size_t xe,
                           const std::vector<int>& y, std::size_t yb, std::size_t ye) {
    for (; xb < xe && yb < ye; ++xb, ++yb) {
      const int c = element(x[xb]).compare(element(y[yb]));
      if (c != 0)
        return c < 0 ? -1 : 1;
    }
    if (xb == xe && yb == ye)
      return 0;
    return xb == xe ? -1 : 1;
  };
  if (int c = cmpRange(a.seq, 0, a.pos, b.seq, 0, b.pos); c != 0)
    return c;
  if (int c = cmpRange(a.seq, a.pos, a.pos + 1, b.seq, b.pos, b.pos + 1); c != 0)
    return c;
  return cmpRange(a.seq, a.pos + 1, a.seq.size(), b.seq, b.pos + 1, b.seq.size());
}

std::string showModel(const Model& m) {
  const auto quoted = [&](std::size_t i) { return "\"" + element(m.seq[i]) + "\""; };
  std::string out = "Trevolt {_before = [";
  for (std::size_t i = 0; i < m.pos; ++i)
    out += (i == 0 ? "" : ",") + quoted(i);
  out += "], _current = " + quoted(m.pos) + ", _after = [";
  for (std::size_t i = m.pos + 1; i < m.seq.size(); ++i)
    out += (i == m.pos + 1 ? "" : ",") + quoted(i);
  return out + "]}";
}

struct Slot {
  Trevolt<Elem> z;
  Model m;
};

struct IsElement {
  int k;
  bool operator()(const Elem& x) const { return number(x) == k; }
};

struct AddOne {
  Elem operator()(const Elem& x) const { return element(number(x) + 1); }
};

// One operation on z (a const lvalue or an rvalue), with the model's answer; nullopt for an
// operation without a result, which the model must agree with. `others` are the other slots.
template <class Z>
std::optional<Trevolt<Elem>> run(int code, int arg, Z&& z, const Model& m, Model& out, bool& absent,
                                 const Slot& other) {
  const std::size_t n = m.seq.size();
  out = m;
  absent = false;
  switch (code) {
  case 0:
    out.pos = std::min(m.pos + 1, n - 1);
    return trevolt::next(std::forward<Z>(z));
  case 1:
    out.pos = m.pos == 0 ? 0 : m.pos - 1;
    return trevolt::previous(std::forward<Z>(z));
  case 2:
    out.pos = (m.pos + 1) % n;
    return trevolt::nextMod(std::forward<Z>(z));
  case 3:
    out.pos = (m.pos + n - 1) % n;
    return trevolt::previousMod(std::forward<Z>(z));
  case 4:
    out.pos = 0;
    return trevolt::toFirst(std::forward<Z>(z));
  case 5:
    out.pos = n - 1;
    return trevolt::toLast(std::forward<Z>(z));
  case 6: {
    const int i = arg % 20 - 4;
    if (i >= 0 && static_cast<std::size_t>(i) < n) {
      out.pos = static_cast<std::size_t>(i);
    } else {
      absent = true;
    }
    return trevolt::moveTo(i, std::forward<Z>(z));
  }
  case 7: {
    const int k = arg % 24 - 12;
    const long target = static_cast<long>(m.pos) + k;
    if (target >= 0 && target < static_cast<long>(n)) {
      out.pos = static_cast<std::size_t>(target);
    } else {
      absent = true;
    }
    return trevolt::moveBy(k, std::forward<Z>(z));
  }
  case 8: {
    const int k = arg % 8;
    absent = true;
    for (std::size_t i = m.pos + 1; i < n; ++i) {
      if (m.seq[i] == k) {
        out.pos = i;
        absent = false;
        break;
      }
    }
    return trevolt::findNext(IsElement{k}, std::forward<Z>(z));
  }
  case 9: {
    const int k = arg % 8;
    absent = true;
    for (std::size_t i = m.pos; i > 0; --i) {
      if (m.seq[i - 1] == k) {
        out.pos = i - 1;
        absent = false;
        break;
      }
    }
    return trevolt::findPrevious(IsElement{k}, std::forward<Z>(z));
  }
  case 10:
    out.seq.insert(out.seq.begin() + static_cast<long>(m.pos), arg % 8);
    return trevolt::insertBefore(element(arg % 8), std::forward<Z>(z));
  case 11:
    out.seq.insert(out.seq.begin() + static_cast<long>(m.pos) + 1, arg % 8);
    ++out.pos;
    return trevolt::insertAfter(element(arg % 8), std::forward<Z>(z));
  case 12:
    if (n > 1) {
      out.seq.erase(out.seq.begin() + static_cast<long>(m.pos));
      out.pos = std::min(m.pos, n - 2);
    } else {
      absent = true;
    }
    return trevolt::eraseCurrent(std::forward<Z>(z));
  case 13:
    out.seq.insert(out.seq.begin(), arg % 8);
    ++out.pos;
    return trevolt::cons(element(arg % 8), std::forward<Z>(z));
  case 14:
    if (n > 1) {
      out.seq.pop_back();
      out.pos = std::min(m.pos, n - 2);
    } else {
      absent = true;
    }
    return trevolt::init(std::forward<Z>(z));
  case 15:
    if (n > 1) {
      out.seq.erase(out.seq.begin());
      out.pos = m.pos == 0 ? 0 : m.pos - 1;
    } else {
      absent = true;
    }
    return trevolt::tail(std::forward<Z>(z));
  case 16:
    std::reverse(out.seq.begin(), out.seq.end());
    out.pos = n - 1 - m.pos;
    return trevolt::reverse(std::forward<Z>(z));
  case 17: // z <> other
    out.seq.insert(out.seq.end(), other.m.seq.begin(), other.m.seq.end());
    return trevolt::append(std::forward<Z>(z), other.z);
  case 18: // other <> z: the focus is other's
    out.seq = other.m.seq;
    out.seq.insert(out.seq.end(), m.seq.begin(), m.seq.end());
    out.pos = other.m.pos;
    return trevolt::append(other.z, std::forward<Z>(z));
  case 19: {
    const int times = arg % 3 + 1;
    for (int t = 1; t < times; ++t)
      out.seq.insert(out.seq.end(), m.seq.begin(), m.seq.end());
    return trevolt::stimes(times, std::forward<Z>(z));
  }
  case 20:
    std::fill(out.seq.begin(), out.seq.end(), arg % 8);
    return trevolt::fill(element(arg % 8), std::forward<Z>(z));
  case 21:
    for (int& x : out.seq)
      ++x;
    return trevolt::fmap(AddOne{}, std::forward<Z>(z));
  case 22:
    out.seq[m.pos] = arg % 8;
    return trevolt::current([&](auto&&) { return trevolt::Identity<Elem>{element(arg % 8)}; },
                            std::forward<Z>(z))
        .value;
  case 23: // the elements after the focus replaced by the other value's
    out.seq.resize(m.pos + 1);
    out.seq.insert(out.seq.end(), other.m.seq.begin(), other.m.seq.end());
    return trevolt::after(
               [&](auto&&) { return trevolt::Identity<List<Elem>>{trevolt::toList(other.z)}; },
               std::forward<Z>(z))
        .value;
  case 24:
    return trevolt::extend(trevolt::extract, std::forward<Z>(z));
  case 25: // keepLeft(z, other): each element of a side once per element of other's side
    out.seq.clear();
    for (std::size_t i = 0; i < m.pos; ++i)
      out.seq.insert(out.seq.end(), other.m.pos, m.seq[i]);
    out.pos = out.seq.size();
    out.seq.push_back(m.seq[m.pos]);
    for (std::size_t i = m.pos + 1; i < n; ++i)
      out.seq.insert(out.seq.end(), other.m.seq.size() - other.m.pos - 1, m.seq[i]);
    return trevolt::keepLeft(std::forward<Z>(z), other.z);
  case 26: { // keepRight(other, z): each side whole, once per element of other's side
    out.seq.clear();
    for (std::size_t t = 0; t < other.m.pos; ++t)
      out.seq.insert(out.seq.end(), m.seq.begin(), m.seq.begin() + static_cast<long>(m.pos));
    out.pos = out.seq.size();
    out.seq.push_back(m.seq[m.pos]);
    for (std::size_t t = 0; t + other.m.pos + 1 < other.m.seq.size(); ++t)
      out.seq.insert(out.seq.end(), m.seq.begin() + static_cast<long>(m.pos) + 1, m.seq.end());
    return trevolt::keepRight(other.z, std::forward<Z>(z));
  }
  case 27: { // through a plain list and back: focus on the first element
    List<Elem> all = trevolt::toList(std::forward<Z>(z));
    Elem first = std::move(all.front());
    all.pop_front();
    out.pos = 0;
    return trevolt::fromNonEmpty(trevolt::NonEmpty<Elem>(std::move(first), std::move(all)));
  }
  default: { // the value itself, rebuilt from its parts
    Trevolt<Elem> copy(std::forward<Z>(z));
    return copy;
  }
  }
}

// Cuts a value that grew past maxLength back to half of it, by its rvalue `init`.
void bound(Slot& slot) {
  if (slot.m.seq.size() <= maxLength)
    return;
  while (slot.m.seq.size() > maxLength / 2) {
    slot.z = *trevolt::init(std::move(slot.z));
    slot.m.seq.pop_back();
    slot.m.pos = std::min(slot.m.pos, slot.m.seq.size() - 1);
  }
  expect(agrees(slot.z, slot.m), "init disagrees with the model", 14);
}

// Whether a step would build a value much longer than maxLength; such a step is skipped.
bool tooLong(int code, int arg, const Model& m, const Model& other) {
  const std::size_t n = m.seq.size();
  const std::size_t after = n - m.pos - 1;
  const std::size_t otherAfter = other.seq.size() - other.pos - 1;
  switch (code) {
  case 19:
    return n * static_cast<std::size_t>(arg % 3 + 1) > 2 * maxLength;
  case 25:
    return m.pos * other.pos + after * otherAfter > 2 * maxLength;
  case 26:
    return m.pos * other.pos + after * otherAfter > 2 * maxLength;
  default:
    return false;
  }
}

constexpr int codeCount = 31;

void reportAtExit() {
  std::fprintf(stderr, "trevolt_fuzz: %llu operations checked\n",
               static_cast<unsigned long long>(operationsChecked));
}

} // namespace

// Three bytes per step: the operation (the high bit chooses the rvalue form), the slots it reads
// (the value it works on and the other operand), and an argument.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] { return std::atexit(reportAtExit) == 0; }();
  (void)registered;

  std::array<Slot, 3> slots;
  const std::array<Model, 3> starts = {Model{{0}, 0}, Model{{1, 2, 3}, 1}, Model{{4, 5, 4, 6}, 3}};
  for (std::size_t i = 0; i < slots.size(); ++i)
    slots[i] = Slot{build(starts[i]), starts[i]};

  for (std::size_t at = 0; at + 3 <= size; at += 3) {
    const bool byMove = (data[at] & 0x80) != 0;
    const int code = (data[at] & 0x7F) % codeCount;
    const std::size_t self = data[at + 1] % 3u;
    std::size_t otherIndex = (data[at + 1] / 3u) % 3u;
    // An rvalue is the only reference to its value: the other operand must be another one.
    if (byMove && otherIndex == self)
      otherIndex = (self + 1) % 3;
    const int arg = data[at + 2];
    Slot& slot = slots[self];
    const Slot& other = slots[otherIndex];
    ++operationsChecked;

    if (code == 28) { // equality and ordering of two values
      const int want = compareModels(slot.m, other.m);
      const trevolt::Ordering got = trevolt::compare(slot.z, other.z);
      expect(static_cast<int>(got) == want, "compare disagrees with the model", code);
      expect((slot.z == other.z) == (slot.m.seq == other.m.seq && slot.m.pos == other.m.pos),
             "== disagrees with the model", code);
      expect((slot.z < other.z) == (want < 0), "< disagrees with compare", code);
      continue;
    }
    if (code == 29) { // rendering and the queries
      expect(trevolt::show(slot.z) == showModel(slot.m), "show disagrees with the model", code);
      expect(trevolt::length(slot.z) == static_cast<Count>(slot.m.seq.size()) &&
                 trevolt::getPosition(slot.z) == static_cast<Count>(slot.m.pos) &&
                 trevolt::head(slot.z) == element(slot.m.seq.front()) &&
                 trevolt::last(slot.z) == element(slot.m.seq.back()),
             "a query disagrees with the model", code);
      continue;
    }
    if (tooLong(code, arg, slot.m, other.m))
      continue;

    Model expected;
    bool absent = false;
    std::optional<Trevolt<Elem>> result;
    if (byMove) {
      result = run(code, arg, std::move(slot.z), slot.m, expected, absent, other);
    } else {
      result = run(code, arg, std::as_const(slot.z), slot.m, expected, absent, other);
      expect(agrees(slot.z, slot.m), "a const& form changed its argument", code);
    }
    expect(result.has_value() != absent, "a result where the model has none, or none where it has",
           code);
    if (!result) {
      if (byMove)
        expect(agrees(slot.z, slot.m), "an rvalue form without a result changed its argument",
               code);
      continue;
    }
    expect(agrees(*result, expected), "the result disagrees with the model", code);
    slot.z = std::move(*result);
    slot.m = std::move(expected);
    bound(slot);
  }
  return 0;
}
