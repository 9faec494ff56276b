// A translation unit that imports the module and includes nothing at all, and uses every family
// of the library through it. The standard names the library's templates need when they are
// instantiated here (an iterator's `!=`, a string's `+=`) come from the module alone, so one the
// headers reach only through an include the importer happens to have fails to compile here.
// The exit code is the number of the first wrong answer, 0 when all are right.
import trevolt;

namespace {

namespace tv = trevolt;
using tv::List;
using tv::Trevolt;

// std::string's members are reachable through the module; its free operators are not ours to
// rely on in a file that includes nothing.
template <class S>
constexpr bool textIs(const S& s, const char* want) {
  return s.compare(want) == 0;
}

// Takes plain C strings such as e.what(). For a const char* argument both overloads match exactly
// and the non-template wins, which matters because a pointer has no compare member.
constexpr bool textIs(const char* s, const char* want) {
  // Stops at the first difference or at the end of s, so neither string is read past its
  // terminator. For "ab" against "abc" it stops with '\0' facing 'c', and the last comparison
  // gives false.
  while (*s != '\0' && *s == *want) {
    ++s;
    ++want;
  }
  return *s == *want;
}

// Shared fixture with the focus at position 1 and one element on each side, so moves both ways
// succeed. Changing it shifts nearly every expected value below.
Trevolt<int> oneTwoThree() { // { 1 | 2 | 3 }
  return tv::next(tv::fromNonEmpty(tv::NonEmpty<int>(1, {2, 3})));
}

int construction() {
  const Trevolt<int> z({1}, 2, {3});
  if (!(z == oneTwoThree()) || !(tv::wrap(7) == Trevolt<int>({}, 7, {})))
    return 1;
  if (!(tv::toList(z) == List<int>{1, 2, 3}) || tv::_current(z) != 2)
    return 2;
  if (tv::_before(z).size() != 1 || tv::_before(z)[0] != 1 || tv::_after(z)[0] != 3)
    return 3;
  // Structured bindings look std::tuple_size up by name, which needs <utility> in this file.
  if (tv::get<0>(z).size() != 1 || tv::get<1>(z) != 2 || tv::get<2>(z)[0] != 3)
    return 4;
  int sum = 0;
  for (const int x : z)
    sum += x;
  return sum == 6 && z.size() == 3 ? 0 : 5;
}

int navigation() {
  const auto z = oneTwoThree();
  if (tv::getPosition(tv::next(z)) != 2 || tv::getPosition(tv::previous(z)) != 0)
    return 11;
  // Wrapping both ways: from the last element nextMod lands on the first, and from the first
  // previousMod lands on the last.
  if (!tv::inTheBeginning(tv::nextMod(tv::toLast(z))) ||
      !tv::inTheEnd(tv::previousMod(tv::toFirst(z))))
    return 12;
  const auto at2 = tv::moveTo(2, z);
  const auto by = tv::moveBy(-1, z);
  // Moves that leave the value give an empty result: from position 1, a step of 5 would reach 6,
  // past the last position 2.
  if (!at2 || tv::_current(*at2) != 3 || !by || tv::_current(*by) != 1 || tv::moveBy(5, z))
    return 13;
  const auto odd = [](int x) { return x % 2 == 1; };
  const auto n = tv::findNext(odd, z);
  const auto p = tv::findPrevious(odd, z);
  const auto f = tv::findFirst(odd, z);
  const auto l = tv::findLast(odd, z);
  // The elements 1 and 3 are both one step from the focus, and position 2 is expected: a tie goes
  // to the later element.
  const auto near = tv::findNearest(odd, z);
  if (!n || !p || !f || !l || !near || tv::_current(*n) != 3 || tv::_current(*p) != 1 ||
      tv::getPosition(*f) != 0 || tv::getPosition(*l) != 2 || tv::getPosition(*near) != 2)
    return 14;
  return tv::findFirst([](int x) { return x > 9; }, z) ? 15 : 0;
}

int sequence() {
  const auto z = oneTwoThree();
  if (tv::length(z) != 3 || tv::head(z) != 1 || tv::last(z) != 3)
    return 21;
  const auto i = tv::init(z);
  const auto t = tv::tail(z);
  if (!i || !t || !(tv::toList(*i) == List<int>{1, 2}) || !(tv::toList(*t) == List<int>{2, 3}))
    return 22;
  if (tv::init(tv::wrap(1)) || !(tv::reverse(z) == Trevolt<int>({3}, 2, {1})))
    return 23;
  // The new element goes to the very front while the focus stays on 2, whose position thereby
  // grows from 1 to 2.
  return tv::cons(0, z) == Trevolt<int>({0, 1}, 2, {3}) ? 0 : 24;
}

int edits() {
  const auto z = oneTwoThree();
  // The inserted 9 takes the focus in both cases. The old focus 2 moves to the after side for
  // insertBefore and to the before side for insertAfter.
  if (!(tv::insertBefore(9, z) == Trevolt<int>({1}, 9, {2, 3})) ||
      !(tv::insertAfter(9, z) == Trevolt<int>({1, 2}, 9, {3})))
    return 31;
  const auto e = tv::eraseCurrent(z);
  const auto eb = tv::eraseCurrentBack(z);
  // Erasing moves the focus to the right neighbour, or to the left one for the Back form. A single
  // element cannot be erased, since a value always has a focus.
  if (!e || !eb || tv::_current(*e) != 3 || tv::_current(*eb) != 1 || tv::eraseCurrent(tv::wrap(1)))
    return 32;
  if (!(tv::setCurrent(5, z) == Trevolt<int>({1}, 5, {3})) ||
      !(tv::modifyCurrent([](int x) { return x * 10; }, z) == Trevolt<int>({1}, 20, {3})))
    return 33;
  return tv::swapNext(z) == Trevolt<int>({1, 3}, 2, {}) &&
                 tv::swapPrevious(z) == Trevolt<int>({}, 2, {1, 3})
             ? 0
             : 34;
}

int positions() {
  const auto z = oneTwoThree();
  const auto d = tv::duplicate(z);
  if (tv::extract(z) != 2 || !(tv::_current(d) == z) || tv::length(d) != 3)
    return 41;
  // The function sees the value refocused at positions 0, 1 and 2, giving 0, 10 and 20. The
  // elements become tv::Count, the type the expected value is spelled with.
  const auto sums = tv::extend([](const Trevolt<int>& w) { return tv::getPosition(w) * 10; }, z);
  return sums == Trevolt<tv::Count>({0}, 10, {20}) ? 0 : 42;
}

int accessors() {
  const auto z = oneTwoThree();
  const auto c = tv::current([](int x) { return tv::Identity{x + 40}; }, z).value;
  if (!(c == Trevolt<int>({1}, 42, {3})))
    return 51;
  // Const carries only the function's answer, here the size 1, whereas Identity below yields the
  // whole value rebuilt around the new side.
  const auto b = tv::before([](const List<int>& xs) { return tv::Const{xs.size()}; }, z).value;
  const auto a = tv::after([](List<int> xs) { return tv::Identity{List<int>{xs[0], 4}}; }, z).value;
  return b == 1 && a == Trevolt<int>({1}, 2, {3, 4}) ? 0 : 52;
}

int order() {
  const auto z = oneTwoThree();
  const auto w = tv::next(z);
  // z and w hold the same elements in the same order, so they differ by focus alone.
  if (!(z != w) || !(z < w) || !(w > z) || !(z <= z) || tv::compare(z, w) != tv::Ordering::LT)
    return 61;
  if (!(tv::max(z, w) == w) || !(tv::min(z, w) == z))
    return 62;
  static_assert(tv::Eq<Trevolt<int>> && tv::Ord<Trevolt<int>>);
  return 0;
}

int rendering() {
  const auto z = oneTwoThree();
  if (!textIs(tv::show(z), "Trevolt {_before = [1], _current = 2, _after = [3]}"))
    return 71;
  // Precedence 11 puts parentheses around the whole record, but the negative field inside gets
  // none.
  if (!textIs(tv::showsPrec(11, Trevolt<int>({}, -1, {})),
              "(Trevolt {_before = [], _current = -1, _after = []})"))
    return 72;
  const Trevolt<double> reals({0.5}, 1.0, {});
  if (!textIs(tv::show(reals), "Trevolt {_before = [0.5], _current = 1.0, _after = []}"))
    return 73;
  if (!textIs(tv::showList(List<char>{'a', 'b'}), "\"ab\"") ||
      !textIs(tv::show(tv::wrap(tv::wrap(true))),
              "Trevolt {_before = [], _current = Trevolt {_before = [], _current = True, "
              "_after = []}, _after = []}"))
    return 74;
  auto out = tv::show(1);
  tv::appendShowsPrec(0, 'x', out);
  tv::appendShowList(List<int>{2}, out);
  return textIs(out, "1'x'[2]") ? 0 : 75;
}

int hashing() {
  // std::hash itself is not reachable by name without <functional>; consumer_main.cpp, which
  // includes it before the import, computes hashes.
  static_assert(tv::Hashable<Trevolt<int>>);
  return 0;
}

int mapping() {
  const auto z = oneTwoThree();
  if (!(tv::fmap([](int x) { return x * 2; }, z) == Trevolt<int>({2}, 4, {6})) ||
      !(tv::fill(0, z) == Trevolt<int>({0}, 0, {0})))
    return 81;
  const auto p = tv::pure(5);
  if (!(p == Trevolt<int>({5}, 5, {5})))
    return 82;
  // Functions and elements pair up by their place relative to the focus. The wrapped function has
  // empty sides, so 1 and 3 find no partner and only 2 + 1 = 3 remains.
  const auto add = tv::apply(tv::wrap([](int x) { return x + 1; }), z);
  if (!(add == tv::wrap(3)) || !(tv::keepRight(tv::wrap(0), z) == tv::wrap(2)) ||
      !(tv::keepLeft(z, tv::wrap(0)) == tv::wrap(2)))
    return 83;
  const auto t = tv::traverse([](int x) { return tv::Identity{x + 1}; }, z).value;
  const auto s = tv::sequence(tv::fmap([](int x) { return tv::Identity{x}; }, z)).value;
  return t == Trevolt<int>({2}, 3, {4}) && s == z ? 0 : 84;
}

int combining() {
  const auto z = oneTwoThree();
  // The left value keeps its focus, and all of the right value joins the end of its after side.
  if (!(tv::append(z, tv::wrap(4)) == Trevolt<int>({1}, 2, {3, 4})))
    return 91;
  if (!(tv::sconcat(tv::NonEmpty<Trevolt<int>>(z, {tv::wrap(4)})) == tv::append(z, tv::wrap(4))))
    return 92;
  if (tv::length(tv::stimes(3, z)) != 9)
    return 93;
  // A count of zero must throw; if the call returns normally, control falls through to 95.
  try {
    (void)tv::stimes(0, z);
  } catch (const tv::MultiplierError& e) {
    return textIs(e.what(), "stimes: positive multiplier expected") ? 0 : 94;
  }
  return 95;
}

} // namespace

int main() {
  // Each family has its own range of codes, from 1 to 95, so the exit code identifies both family
  // and check and fits in an eight-bit exit status. Construction runs first because it checks the
  // fixture the others build on.
  int (*const families[])() = {construction, navigation, sequence, edits,   positions, accessors,
                               order,        rendering,  hashing,  mapping, combining};
  for (const auto family : families)
    if (const int wrong = family())
      return wrong;
  return 0;
}
