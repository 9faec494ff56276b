// The operations' names next to the standard library's: `next`, `reverse`, `length`... are
// objects, so argument-dependent lookup never drags in `std::next` or `std::reverse` for a
// Trevolt whose elements live in namespace std.
#include <Data/List/Trevolt/Accessors.hpp>
#include <Data/List/Trevolt/Edits.hpp>
#include <Data/List/Trevolt/Moves.hpp>
#include <Data/List/Trevolt/Navigation.hpp>
#include <Data/List/Trevolt/Sequence.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace unqualified {

using namespace trevolt;

// Every name is the library's object.
static_assert(std::is_same_v<decltype(next), const trevolt::next_fn>);
static_assert(std::is_same_v<decltype(reverse), const trevolt::reverse_fn>);
static_assert(std::is_same_v<decltype(length), const trevolt::length_fn>);

// Calls that a function-template design would make ambiguous with, or send to, std::next.
template <class Z>
concept CallsUnqualified = requires(const Z& z, Z&& m) {
  { next(z) } -> std::same_as<Z>;
  { next(static_cast<Z&&>(m)) } -> std::same_as<Z>;
  { previous(z) } -> std::same_as<Z>;
  { nextMod(z) } -> std::same_as<Z>;
  { previousMod(z) } -> std::same_as<Z>;
  { reverse(z) } -> std::same_as<Z>;
  { reverse(static_cast<Z&&>(m)) } -> std::same_as<Z>;
  { init(z) } -> std::same_as<std::optional<Z>>;
  { tail(z) } -> std::same_as<std::optional<Z>>;
  { length(z) } -> std::same_as<Count>;
  { getPosition(z) } -> std::same_as<Count>;
  { inTheBeginning(z) } -> std::same_as<bool>;
  { inTheEnd(z) } -> std::same_as<bool>;
  head(z);
  last(z);
  toList(z);
  _before(z);
  _current(z);
  _after(z);
  cons(_current(z), z);
  { insertBefore(_current(z), z) } -> std::same_as<Z>;
  { insertAfter(_current(z), static_cast<Z&&>(m)) } -> std::same_as<Z>;
  { eraseCurrent(z) } -> std::same_as<std::optional<Z>>;
  { toFirst(z) } -> std::same_as<Z>;
  { toLast(z) } -> std::same_as<Z>;
  { moveTo(0, z) } -> std::same_as<std::optional<Z>>;
  { moveBy(1, z) } -> std::same_as<std::optional<Z>>;
};
static_assert(CallsUnqualified<Trevolt<std::string>>);
static_assert(CallsUnqualified<Trevolt<std::vector<int>>>);
static_assert(CallsUnqualified<Trevolt<std::vector<std::string>>>);

TEST(Names, UnqualifiedCallsAfterUsingNamespaceTrevolt) {
  const Trevolt<std::string> s({"a"}, "b", {"c"});
  EXPECT_EQ(_current(next(s)), "c");
  EXPECT_EQ(_current(previous(s)), "a");
  EXPECT_EQ(_before(reverse(s)).front(), "c");
  EXPECT_EQ(length(s), 3);
  EXPECT_EQ(head(s), "a");
  EXPECT_EQ(last(s), "c");
  EXPECT_EQ(_before(cons(std::string("z"), s)).front(), "z");
  EXPECT_EQ(_before(*tail(s)).size(), 0U);
  EXPECT_EQ(getPosition(nextMod(s)), 2);
  EXPECT_EQ(_current(current([](const std::string& x) { return Identity{x + x}; }, s).value), "bb");

  const Trevolt<std::vector<int>> v({{1}}, {2, 2}, {{3}, {4}});
  EXPECT_EQ(_current(next(v)), std::vector<int>{3});
  EXPECT_EQ(_after(reverse(v)).front(), std::vector<int>{1});
  EXPECT_EQ(toList(v).size(), 4U);
  EXPECT_EQ(after([](const auto& xs) { return Const<std::size_t>{xs.size()}; }, v).value, 2U);
  EXPECT_FALSE(inTheEnd(v));

  // The standard's algorithms stay reachable, qualified, in the same scope.
  std::vector<int> w{1, 2, 3};
  std::reverse(w.begin(), w.end());
  EXPECT_EQ(*std::next(w.begin()), 2);
}

} // namespace unqualified

namespace beside_std {

// A scope that brings std's names in for its iterator work. There the unqualified `next` and
// `reverse` are std's (a using-declaration in an inner scope hides the library's objects, and
// both at one scope would be ambiguous), so the library's operations are called qualified.
TEST(Names, QualifiedCallsNextToUsingDeclarationsOfStd) {
  using std::next;
  using std::reverse;
  std::vector<std::string> words{"x", "y", "z"};
  reverse(words.begin(), words.end());
  EXPECT_EQ(*next(words.begin()), "y");

  const trevolt::Trevolt<std::string> z({"a"}, "b", {"c"});
  EXPECT_EQ(trevolt::_current(trevolt::next(z)), "c");
  EXPECT_EQ(trevolt::_before(trevolt::reverse(z)).front(), "c");
  const trevolt::Trevolt<std::vector<int>> v({}, {1}, {{2}});
  EXPECT_EQ(trevolt::_current(trevolt::next(v)), std::vector<int>{2});
  EXPECT_EQ(trevolt::_before(trevolt::reverse(v)).front(), std::vector<int>{2});
}

TEST(Names, QualifiedCallsUnderUsingNamespaceStd) {
  using namespace std;
  vector<int> w{1, 2, 3};
  reverse(w.begin(), w.end());
  EXPECT_EQ(*next(w.begin()), 2);
  const trevolt::Trevolt<string> z({}, "a", {"b"});
  EXPECT_EQ(trevolt::_current(trevolt::next(z)), "b");
  EXPECT_EQ(trevolt::length(trevolt::reverse(z)), 2);
  EXPECT_EQ(trevolt::head(trevolt::reverse(z)), "b");
}

// The function objects can be passed on like any value.
TEST(Names, OperationsAreValues) {
  const std::vector<trevolt::Trevolt<std::string>> zs{
      trevolt::wrap(std::string("a")), trevolt::Trevolt<std::string>({}, "b", {"c"})};
  std::vector<trevolt::Count> lengths;
  std::transform(zs.begin(), zs.end(), std::back_inserter(lengths), trevolt::length);
  EXPECT_EQ(lengths, (std::vector<trevolt::Count>{1, 2}));
  std::vector<trevolt::Trevolt<std::string>> moved;
  std::transform(zs.begin(), zs.end(), std::back_inserter(moved), trevolt::next);
  EXPECT_EQ(trevolt::_current(moved[1]), "c");
}

} // namespace beside_std
