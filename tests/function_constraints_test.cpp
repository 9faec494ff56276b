// An operation that takes a caller's function can be asked whether a call is valid: it answers no
// for a function that cannot take what the operation hands it, or whose result it cannot use, and
// yes for the forms it does hand (a const T& from an lvalue, a T&& from an rvalue, a view of a
// side). The checks are at compile time; the test runs the calls that are accepted at their edges,
// which shows that a yes compiles all the way through.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace function_constraints {

namespace tv = trevolt;
using tv::Trevolt;

template <class Op, class F, class Z>
concept accepts =
    requires(const Op& op, F&& f, Z&& z) { op(std::forward<F>(f), std::forward<Z>(z)); };

using Lvalue = const Trevolt<int>&;
using Rvalue = Trevolt<int>&&;

// Functions on elements, by what they take and what they give (the types of named lambdas, which
// every compiler takes in a template argument).
inline constexpr auto takesInt = [](int x) { return x + 1; };
using TakesInt = std::remove_const_t<decltype(takesInt)>;
inline constexpr auto takesConstRef = [](const int& x) { return x + 1; };
using TakesConstRef = std::remove_const_t<decltype(takesConstRef)>;
inline constexpr auto takesOnlyRvalue = [](int&& x) { return x + 1; };
using TakesOnlyRvalue = std::remove_const_t<decltype(takesOnlyRvalue)>;
inline constexpr auto takesMutableRef = [](int& x) { return x + 1; };
using TakesMutableRef = std::remove_const_t<decltype(takesMutableRef)>;
inline constexpr auto takesText = [](const std::string& s) { return s.size(); };
using TakesText = std::remove_const_t<decltype(takesText)>;
inline constexpr auto returnsVoid = [](int) {};
using ReturnsVoid = std::remove_const_t<decltype(returnsVoid)>;
inline constexpr auto returnsText = [](int x) { return std::to_string(x); };
using ReturnsText = std::remove_const_t<decltype(returnsText)>;
inline constexpr auto returnsShort = [](int x) { return static_cast<short>(x); };
using ReturnsShort = std::remove_const_t<decltype(returnsShort)>;
inline constexpr auto isOdd = [](int x) { return x % 2 != 0; };
using IsOdd = std::remove_const_t<decltype(isOdd)>;

// ---- Mapping --------------------------------------------------------------------------------
using Fmap = decltype(tv::fmap);
static_assert(accepts<Fmap, TakesInt, Lvalue> && accepts<Fmap, TakesConstRef, Lvalue>);
static_assert(accepts<Fmap, TakesInt, Rvalue> && accepts<Fmap, TakesConstRef, Rvalue>);
// An rvalue hands its elements over, an lvalue lends them.
static_assert(accepts<Fmap, TakesOnlyRvalue, Rvalue> && !accepts<Fmap, TakesOnlyRvalue, Lvalue>);
static_assert(!accepts<Fmap, TakesMutableRef, Lvalue> && !accepts<Fmap, TakesMutableRef, Rvalue>);
static_assert(!accepts<Fmap, TakesText, Lvalue> && !accepts<Fmap, TakesText, Rvalue>);
static_assert(!accepts<Fmap, ReturnsVoid, Lvalue>);

// The other contexts keep their own mapping, by the trait or by a function beside the type.
static_assert(accepts<Fmap, TakesInt, tv::Identity<int>> &&
              !accepts<Fmap, TakesText, tv::Identity<int>>);
static_assert(accepts<Fmap, TakesInt, std::optional<int>> &&
              !accepts<Fmap, TakesText, std::optional<int>>);

struct Box {
  int v;
};
template <class G>
requires std::invocable<G&, const int&>
Box fmap(G&& g, const Box& b) {
  return Box{static_cast<int>(g(b.v))};
}
static_assert(accepts<Fmap, TakesInt, const Box&> && !accepts<Fmap, TakesText, const Box&>);

// ---- Traversal ------------------------------------------------------------------------------
using Traverse = decltype(tv::traverse);
inline constexpr auto answersIdentity = [](int x) { return tv::Identity{x}; };
using AnswersIdentity = std::remove_const_t<decltype(answersIdentity)>;
inline constexpr auto answersOptional = [](int x) { return std::optional<int>(x); };
using AnswersOptional = std::remove_const_t<decltype(answersOptional)>;
inline constexpr auto answersVector = [](int x) { return std::vector<int>{x, x}; };
using AnswersVector = std::remove_const_t<decltype(answersVector)>;
inline constexpr auto answersTextIdentity = [](const std::string& s) { return tv::Identity{s}; };
using AnswersTextIdentity = std::remove_const_t<decltype(answersTextIdentity)>;
static_assert(accepts<Traverse, AnswersIdentity, Lvalue> &&
              accepts<Traverse, AnswersOptional, Lvalue> &&
              accepts<Traverse, AnswersVector, Rvalue>);
static_assert(!accepts<Traverse, AnswersTextIdentity, Lvalue>);
// A plain value is no context to gather into.
static_assert(!accepts<Traverse, TakesInt, Lvalue> && !accepts<Traverse, TakesInt, Rvalue>);

// ---- Field accessors ------------------------------------------------------------------------
using Current = decltype(tv::current);
inline constexpr auto readsElement = [](int x) { return tv::Const{x}; };
using ReadsElement = std::remove_const_t<decltype(readsElement)>;
inline constexpr auto setsElement = [](int x) { return tv::Identity{x * 2}; };
using SetsElement = std::remove_const_t<decltype(setsElement)>;
inline constexpr auto takesOnlyRvalueIntoIdentity = [](int&& x) { return tv::Identity{x}; };
using TakesOnlyRvalueIntoIdentity = std::remove_const_t<decltype(takesOnlyRvalueIntoIdentity)>;
inline constexpr auto setsText = [](int) { return tv::Identity{std::string("x")}; };
using SetsText = std::remove_const_t<decltype(setsText)>;
static_assert(accepts<Current, ReadsElement, Lvalue> && accepts<Current, SetsElement, Rvalue>);
static_assert(accepts<Current, TakesOnlyRvalueIntoIdentity, Rvalue> &&
              !accepts<Current, TakesOnlyRvalueIntoIdentity, Lvalue>);
static_assert(!accepts<Current, TakesText, Lvalue> && !accepts<Current, TakesInt, Lvalue>);
// A context the rebuild cannot map over: its content is no element.
static_assert(!accepts<Current, SetsText, Lvalue>);

inline constexpr auto readsSide = [](tv::ListView<int> v) { return tv::Const{v.size()}; };
using ReadsSide = std::remove_const_t<decltype(readsSide)>;
inline constexpr auto setsSide = [](const tv::List<int>& xs) { return tv::Identity{xs}; };
using SetsSide = std::remove_const_t<decltype(setsSide)>;
inline constexpr auto takesSide = [](tv::List<int> xs) { return tv::Identity{std::move(xs)}; };
using TakesSide = std::remove_const_t<decltype(takesSide)>;
inline constexpr auto countsSide = [](tv::ListView<int> v) { return v.size(); };
using CountsSide = std::remove_const_t<decltype(countsSide)>;
template <class Side>
consteval bool handsItsSide() {
  return accepts<Side, ReadsSide, Lvalue> && accepts<Side, SetsSide, Lvalue> &&
         accepts<Side, TakesSide, Rvalue> && !accepts<Side, TakesInt, Lvalue> &&
         !accepts<Side, AnswersIdentity, Rvalue> && !accepts<Side, CountsSide, Lvalue>;
}
static_assert(handsItsSide<decltype(tv::before)>());
static_assert(handsItsSide<decltype(tv::after)>());

// ---- Searches -------------------------------------------------------------------------------
// Any answer that tests as a bool will do; the element is always lent, also by an rvalue.
template <class Search>
consteval bool asksEachElement() {
  return accepts<Search, IsOdd, Lvalue> && accepts<Search, TakesInt, Lvalue> &&
         accepts<Search, IsOdd, Rvalue> && !accepts<Search, TakesOnlyRvalue, Rvalue> &&
         !accepts<Search, TakesText, Lvalue> && !accepts<Search, ReturnsText, Lvalue> &&
         !accepts<Search, ReturnsVoid, Lvalue>;
}
static_assert(asksEachElement<decltype(tv::findNext)>());
static_assert(asksEachElement<decltype(tv::findPrevious)>());
static_assert(asksEachElement<decltype(tv::findFirst)>());
static_assert(asksEachElement<decltype(tv::findLast)>());
static_assert(asksEachElement<decltype(tv::findNearest)>());

// ---- modifyCurrent --------------------------------------------------------------------------
using ModifyCurrent = decltype(tv::modifyCurrent);
static_assert(accepts<ModifyCurrent, TakesInt, Lvalue> &&
              accepts<ModifyCurrent, ReturnsShort, Rvalue>);
// The element is lent as a const T&, also by an rvalue.
static_assert(!accepts<ModifyCurrent, TakesOnlyRvalue, Rvalue>);
static_assert(!accepts<ModifyCurrent, TakesText, Lvalue> &&
              !accepts<ModifyCurrent, ReturnsText, Lvalue> &&
              !accepts<ModifyCurrent, ReturnsVoid, Lvalue>);

// ---- extend ---------------------------------------------------------------------------------
using Extend = decltype(tv::extend);
inline constexpr auto position = [](const Trevolt<int>& w) { return tv::getPosition(w); };
using Position = std::remove_const_t<decltype(position)>;
static_assert(accepts<Extend, Position, Lvalue> && accepts<Extend, Position, Rvalue>);
inline constexpr auto positionVoid = [](const Trevolt<int>&) {};
using PositionVoid = std::remove_const_t<decltype(positionVoid)>;
static_assert(!accepts<Extend, TakesInt, Lvalue> && !accepts<Extend, PositionVoid, Lvalue>);

// ---- Application ----------------------------------------------------------------------------
using Apply = decltype(tv::apply);
static_assert(accepts<Apply, const Trevolt<TakesInt>&, Lvalue> &&
              accepts<Apply, Trevolt<TakesInt>, Rvalue>);
static_assert(!accepts<Apply, Lvalue, Lvalue> &&
              !accepts<Apply, const Trevolt<TakesText>&, Lvalue> &&
              !accepts<Apply, const Trevolt<ReturnsVoid>&, Lvalue>);

// The accepted calls at their edges compile through and do what they say.
TEST(FunctionConstraints, AcceptedFormsRun) {
  const Trevolt<int> z({1}, 2, {3, 4});
  EXPECT_EQ(tv::toList(tv::fmap(TakesOnlyRvalue{}, Trevolt<int>(z))), (tv::List<int>{2, 3, 4, 5}));
  EXPECT_EQ(tv::fmap(TakesInt{}, Box{4}).v, 5);
  EXPECT_EQ(tv::before(ReadsSide{}, z).value, 1U);
  EXPECT_EQ(tv::toList(tv::after(TakesSide{}, Trevolt<int>(z)).value), (tv::List<int>{1, 2, 3, 4}));
  EXPECT_EQ(tv::getPosition(*tv::findFirst(TakesInt{}, z)), 0);
  EXPECT_EQ(tv::_current(tv::modifyCurrent(ReturnsShort{}, z)), 2);
  EXPECT_EQ(tv::toList(tv::extend(Position{}, z)), (tv::List<tv::Count>{0, 1, 2, 3}));
}

} // namespace function_constraints
