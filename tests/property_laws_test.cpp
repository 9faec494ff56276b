// The laws of the families, as properties over random values (RapidCheck): mapping, application,
// combining, the field accessors, the wrapping moves, reversal, equality and ordering, rendering,
// and the all-positions operations.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#ifdef TREVOLT_RAPIDCHECK

#include <rapidcheck/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/laws.hpp"

namespace {

using trevolt::Const;
using trevolt::Identity;
using trevolt::List;
using trevolt::Ordering;
using trevolt::Trevolt;

// A value picked by RapidCheck, from its three fields, each of which a failure report shows.
// Lists of at most `maxLength` elements.
template <class T>
Trevolt<T> anyValue(const rc::Gen<T>& element, int maxLength = 12) {
  // Dereferencing a generator draws a value from it, which works only while a property is running.
  // Either list may come out empty, so the focus can fall at either end or be the sole element;
  // with the default bound a value has from 1 to 25 elements.
  const auto before = *rc::gen::resize(maxLength, rc::gen::container<std::vector<T>>(element));
  const T current = *element;
  const auto after = *rc::gen::resize(maxLength, rc::gen::container<std::vector<T>>(element));
  return Trevolt<T>(List<T>(before), current, List<T>(after));
}

// Small numbers: products and compositions of them stay far from overflow.
rc::Gen<int> smallInt() {
  // inRange leaves out its upper bound, so this draws from -100 to 100.
  return rc::gen::inRange(-100, 101);
}

Trevolt<int> anyInts(int maxLength = 12) {
  return anyValue<int>(smallInt(), maxLength);
}

using trevolt_test::Affine;

// A law checker's verdict as a property's: its message is the failure's.
void require(const ::testing::AssertionResult& verdict) {
  // RC_FAIL ends the running property by throwing, so nothing after a failed require is executed.
  if (!verdict)
    RC_FAIL(verdict.message());
}

// Upper bounds are excluded here too: the first argument runs from -3 to 3, the second from -10 to
// 10. Negative and zero values are both within reach.
rc::Gen<Affine> anyAffine() {
  return rc::gen::construct<Affine>(rc::gen::inRange(-3, 4), rc::gen::inRange(-10, 11));
}

Trevolt<Affine> anyAffines(int maxLength) {
  return anyValue<Affine>(anyAffine(), maxLength);
}

RC_GTEST_PROP(PropertyLaws, FunctorLaws, ()) {
  const Trevolt<int> z = anyInts();
  require(trevolt_test::functorLaws(z, *anyAffine(), *anyAffine()));
  // This pair changes the element type on the way, int to string and back to int, so the laws are
  // not checked for int to int alone. For instance -42 becomes "-42" and then 3.
  const auto show = [](int x) { return std::to_string(x); };
  const auto size = [](const std::string& s) { return static_cast<int>(s.size()); };
  require(trevolt_test::functorLaws(z, size, show));
}

RC_GTEST_PROP(PropertyLaws, FillIsFmapOfAConstant, ()) {
  const Trevolt<int> z = anyInts();
  const int x = *smallInt();
  RC_ASSERT(trevolt::fill(x, z) == trevolt::fmap([x](int) { return x; }, z));
  // The rvalue form is held against the lvalue form, which the assertion above has already tied to
  // fmap.
  RC_ASSERT(trevolt::fill(x, Trevolt<int>(z)) == trevolt::fill(x, z));
}

RC_GTEST_PROP(PropertyLaws, ApplicativeLaws, ()) {
  // Lists of at most 4 functions: composition builds products of three lists.
  const Trevolt<int> w = anyInts(6);
  const Trevolt<Affine> u = anyAffines(4);
  const Trevolt<Affine> v = anyAffines(4);
  require(trevolt_test::applicativeLaws(trevolt_test::trevoltApplicative, w, u, v, *anyAffine(),
                                        *smallInt()));
}

RC_GTEST_PROP(PropertyLaws, ApplyPureIsFmap, ()) {
  const Trevolt<int> z = anyInts();
  const Affine f = *anyAffine();
  RC_ASSERT(trevolt::apply(trevolt::pure(f), z) == trevolt::fmap(f, z));
  RC_ASSERT(trevolt::apply(trevolt::pure(f), Trevolt<int>(z)) == trevolt::fmap(f, z));
}

RC_GTEST_PROP(PropertyLaws, KeepLeftAndKeepRightAreApplications, ()) {
  const Trevolt<int> za = anyInts(6);
  const Trevolt<int> zb = anyInts(6);
  // constant turns an element of za into a function that gives that element back whatever it is
  // applied to, so applying the mapped za keeps za's elements. ignore drops its argument and
  // yields std::identity, which lets zb's elements through unchanged.
  const auto constant = [](int a) { return [a](int) { return a; }; };
  const auto ignore = [](int) { return std::identity{}; };
  RC_ASSERT(trevolt::keepLeft(za, zb) == trevolt::apply(trevolt::fmap(constant, za), zb));
  RC_ASSERT(trevolt::keepRight(za, zb) == trevolt::apply(trevolt::fmap(ignore, za), zb));
  // Each rvalue check passes as a temporary the operand whose elements are kept: the left one
  // here, the right one below.
  RC_ASSERT(trevolt::keepLeft(Trevolt<int>(za), zb) == trevolt::keepLeft(za, zb));
  RC_ASSERT(trevolt::keepRight(za, Trevolt<int>(zb)) == trevolt::keepRight(za, zb));
}

RC_GTEST_PROP(PropertyLaws, AppendIsAssociative, ()) {
  const Trevolt<int> a = anyInts();
  const Trevolt<int> b = anyInts();
  const Trevolt<int> c = anyInts();
  const auto left = trevolt::append(trevolt::append(a, b), c);
  RC_ASSERT(left == trevolt::append(a, trevolt::append(b, c)));
  RC_ASSERT(left == trevolt::append(Trevolt<int>(a), trevolt::append(Trevolt<int>(b), c)));
  RC_ASSERT(trevolt::length(left) == trevolt::length(a) + trevolt::length(b) + trevolt::length(c));
  // However the calls are grouped, the focus stays on the element that was a's focus, at a's own
  // index.
  RC_ASSERT(trevolt::getPosition(left) == trevolt::getPosition(a));
}

RC_GTEST_PROP(PropertyLaws, StimesIsRepeatedAppend, ()) {
  const Trevolt<int> x = anyInts(8);
  // n runs from 1 to 6. The fold starts from one x, so its loop begins at 1: n = 3 makes two
  // appends and gives three times x's length.
  const int n = *rc::gen::inRange(1, 7);
  Trevolt<int> folded = x;
  for (int i = 1; i < n; ++i)
    folded = trevolt::append(std::move(folded), x);
  const Trevolt<int> repeated = trevolt::stimes(n, x);
  RC_ASSERT(repeated == folded);
  RC_ASSERT(trevolt::length(repeated) == n * trevolt::length(x));
  // Covers an unsigned count together with an rvalue operand, against the same expected value.
  RC_ASSERT(trevolt::stimes(static_cast<unsigned>(n), Trevolt<int>(x)) == folded);
}

RC_GTEST_PROP(PropertyLaws, SconcatIsTheRightFold, ()) {
  // The loop below folds from the left, so comparing it with a right fold relies on append being
  // associative, which AppendIsAssociative checks. When rest is empty, folded remains first and
  // sconcat must return it as it was.
  const Trevolt<int> first = anyInts(6);
  const auto rest = *rc::gen::resize(
      4, rc::gen::container<std::vector<int>>(rc::gen::inRange(0, 4))); // the others' lengths
  List<Trevolt<int>> others;
  Trevolt<int> folded = first;
  for (int k : rest) {
    // Each k from 0 to 3 gives k copies of itself before a focus of k and nothing after: 2 gives
    // {2, 2 | 2 | }, and 0 gives { | 0 | }. Differing contents make a wrong order of the operands
    // show up.
    others.push_back(Trevolt<int>(List<int>(static_cast<std::size_t>(k), k), k, {}));
    folded = trevolt::append(std::move(folded), others.back());
  }
  RC_ASSERT(trevolt::sconcat(trevolt::NonEmpty<Trevolt<int>>(first, others)) == folded);
}

// An accessor's get and set, through the constant and the identity contexts.
template <class Access>
auto getThrough(Access access, const Trevolt<int>& z) {
  // The function handed to the accessor wraps the field it is shown in a Const, so what comes out
  // in .value is that field and not a rebuilt Trevolt. Stripping const and reference from the
  // parameter's type makes Const hold an object of its own.
  return access(
             [](const auto& field) {
               return Const<std::remove_cvref_t<decltype(field)>,
                            std::remove_cvref_t<decltype(field)>>{field};
             },
             z)
      .value;
}

// The function ignores the old field and returns v in an Identity, so .value is the whole Trevolt
// rebuilt around v. V has to suit the field: int for current, a List<int> for before and after.
template <class Access, class V>
Trevolt<int> setThrough(Access access, const V& v, const Trevolt<int>& z) {
  return access([&](const auto&) { return Identity<V>{v}; }, z).value;
}

template <class Access, class V>
void checkAccessorLaws(Access access, const Trevolt<int>& z, const V& v1, const V& v2) {
  // Setting what was read changes nothing; reading what was set gives it back; setting twice is
  // setting the second value.
  RC_ASSERT(setThrough(access, getThrough(access, z), z) == z);
  RC_ASSERT(getThrough(access, setThrough(access, v1, z)) == v1);
  RC_ASSERT(setThrough(access, v2, setThrough(access, v1, z)) == setThrough(access, v2, z));
}

RC_GTEST_PROP(PropertyLaws, AccessorLaws, ()) {
  const Trevolt<int> z = anyInts();
  // Each call draws a new list of at most 8 elements, possibly empty, so setting a side to nothing
  // is among the cases.
  const auto anyList = [] {
    return List<int>(*rc::gen::resize(8, rc::gen::container<std::vector<int>>(smallInt())));
  };
  checkAccessorLaws(trevolt::current, z, *smallInt(), *smallInt());
  checkAccessorLaws(trevolt::before, z, anyList(), anyList());
  checkAccessorLaws(trevolt::after, z, anyList(), anyList());
}

RC_GTEST_PROP(PropertyLaws, WrappingMovesComeBackAfterLengthSteps, ()) {
  const Trevolt<int> z = anyInts();
  Trevolt<int> forward = z;
  Trevolt<int> backward = z;
  Trevolt<int> kept = z;
  // With 3 elements and the focus at 1, forward visits 2, 0, 1 and backward 0, 2, 1. With a single
  // element the early-return check never runs, as the one step already completes the round.
  for (trevolt::Count i = 0; i < trevolt::length(z); ++i) {
    forward = trevolt::nextMod(std::move(forward));
    backward = trevolt::previousMod(std::move(backward));
    // as_const selects the form that takes a const lvalue, while the two calls above move their
    // argument.
    kept = trevolt::nextMod(std::as_const(kept));
    // Never back early: the position only returns after all length steps.
    if (i + 1 < trevolt::length(z))
      RC_ASSERT(trevolt::getPosition(forward) != trevolt::getPosition(z));
  }
  RC_ASSERT(forward == z);
  RC_ASSERT(backward == z);
  RC_ASSERT(kept == z);
}

RC_GTEST_PROP(PropertyLaws, ReverseTwiceIsTheIdentity, ()) {
  const Trevolt<int> z = anyInts();
  RC_ASSERT(trevolt::reverse(trevolt::reverse(z)) == z);
  RC_ASSERT(trevolt::reverse(trevolt::reverse(Trevolt<int>(z))) == z);
  // Reversing twice would also restore z if reverse did nothing or shifted the focus
  // symmetrically; this checks that a single reversal keeps the focused element.
  RC_ASSERT(trevolt::extract(trevolt::reverse(z)) == trevolt::extract(z));
}

template <class T>
void checkEqualityAgreesWithCompare(const Trevolt<T>& a, const Trevolt<T>& b) {
  const Ordering ab = trevolt::compare(a, b);
  const Ordering ba = trevolt::compare(b, a);
  RC_ASSERT((a == b) == (ab == Ordering::EQ));
  RC_ASSERT((a != b) == (ab != Ordering::EQ));
  // This relies on the enumerators' numbers: EQ must be 0, and LT and GT must be opposites, since
  // swapping the operands has to negate the result.
  RC_ASSERT(static_cast<int>(ab) == -static_cast<int>(ba));
  RC_ASSERT((a < b) == (ab == Ordering::LT));
  RC_ASSERT((a >= b) == (ab != Ordering::LT));
  RC_ASSERT(trevolt::compare(a, a) == Ordering::EQ);
  // max and min pick one of the two, the larger and the smaller.
  RC_ASSERT(trevolt::compare(trevolt::max(a, b), a) != Ordering::LT);
  // max is held against a and min against b, so each assertion fails if the wrong operand is
  // picked when a is the larger.
  RC_ASSERT(trevolt::compare(trevolt::min(a, b), b) != Ordering::GT);
}

RC_GTEST_PROP(PropertyLaws, EqualityAgreesWithCompare, ()) {
  // Elements from three values and short lists, so that equal values and common prefixes are
  // frequent.
  const auto few = rc::gen::inRange(0, 3);
  const Trevolt<int> a = anyValue<int>(few, 3);
  // About half the time b is a copy of a; otherwise the equal case would depend on two independent
  // draws of up to 7 elements coinciding.
  const Trevolt<int> b = *rc::gen::element(0, 1) == 0 ? a : anyValue<int>(few, 3);
  checkEqualityAgreesWithCompare(a, b);
  // The strings are "", "x" and "xx", each a prefix of the next, so comparing elements comes down
  // to their lengths.
  const auto text =
      rc::gen::map(few, [](int k) { return std::string(static_cast<std::size_t>(k), 'x'); });
  const Trevolt<std::string> s = anyValue<std::string>(text, 3);
  const Trevolt<std::string> t = anyValue<std::string>(text, 3);
  checkEqualityAgreesWithCompare(s, t);
}

RC_GTEST_PROP(PropertyLaws, ShowMatchesTheRecordForm, ()) {
  const Trevolt<int> z = anyInts();
  // Commas carry no space after them, and an empty list gives "[]": 1 and 2 give "[1,2]".
  const auto list = [](trevolt::ListView<int> xs) {
    std::string out = "[";
    for (std::size_t i = 0; i < xs.size(); ++i)
      out += (i == 0 ? "" : ",") + std::to_string(xs[i]);
    return out + "]";
  };
  // Negative numbers stand without parentheses, as in "_current = -2".
  const std::string record = "Trevolt {_before = " + list(trevolt::_before(z)) +
                             ", _current = " + std::to_string(trevolt::_current(z)) +
                             ", _after = " + list(trevolt::_after(z)) + "}";
  RC_ASSERT(trevolt::show(z) == record);
  // At precedence 11 the record is wrapped in parentheses, and the trailing text follows the
  // closing one.
  RC_ASSERT(trevolt::showsPrec(11, z, "!") == "(" + record + ")!");
}

RC_GTEST_PROP(PropertyLaws, AllPositionsLaws, ()) {
  // The bound is small because duplicating d cubes the length: 13 elements at most give 13 copies
  // of d, each 13 values of 13, or 2197 numbers.
  const Trevolt<int> z = anyInts(6);
  const auto d = trevolt::duplicate(z);
  RC_ASSERT(trevolt::extract(d) == z);
  // Element i of d is z focused at i, so taking each one's focus gives z's elements back in order,
  // with the focus in the same place.
  RC_ASSERT(trevolt::fmap(trevolt::extract, d) == z);
  RC_ASSERT(trevolt::extend(trevolt::extract, z) == z);
  RC_ASSERT(trevolt::duplicate(d) == trevolt::fmap(trevolt::duplicate, d));
}

} // namespace

#else

// Without the macro this single test takes the suite's place, so a run reports the properties as
// skipped instead of silently having none.
TEST(PropertyLaws, NeedsRapidCheck) {
  GTEST_SKIP() << "RapidCheck is not available in this build (absent, or built for another "
                  "standard library or its debug mode)";
}

#endif
