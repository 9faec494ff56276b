// The caller's functions are called as std::invoke would call them: a pointer to a data member or
// to a member function works wherever a function does, on elements held by value or by pointer.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using trevolt::Trevolt;

struct Item {
  int id;
  std::string name;
  [[nodiscard]] bool even() const { return id % 2 == 0; }
  [[nodiscard]] int scaled(int k) const { return id * k; }
  [[nodiscard]] std::string take() && { return std::move(name); }
};

// The call and its result type, value category included, are std::invoke's for every form the
// library meets; a data member read through an rvalue is an rvalue, so a map can move from it.
template <class F, class... Args>
constexpr bool sameAsInvoke =
    std::is_same_v<decltype(trevolt::detail::invoke(std::declval<F>(), std::declval<Args>()...)),
                   std::invoke_result_t<F, Args...>>;
static_assert(sameAsInvoke<int Item::*, Item&>);
static_assert(sameAsInvoke<int Item::*, const Item&>);
static_assert(sameAsInvoke<std::string Item::*, Item&&>);
static_assert(sameAsInvoke<std::string Item::*, const Item*>);
static_assert(sameAsInvoke<bool (Item::*)() const, const Item&>);
static_assert(sameAsInvoke<bool (Item::*)() const, Item*>);
static_assert(sameAsInvoke<int (Item::*)(int) const, const Item&, int>);
static_assert(sameAsInvoke<std::string (Item::*)() &&, Item&&>);
static_assert(sameAsInvoke<int (*)(int), int>);
static_assert(noexcept(trevolt::detail::invoke(std::declval<int Item::*>(),
                                               std::declval<Item&>())));
static_assert(!noexcept(trevolt::detail::invoke(std::declval<bool (Item::*)() const>(),
                                                std::declval<const Item&>())));

constexpr int twice(int x) {
  return 2 * x;
}
static_assert(trevolt::detail::invoke(twice, 21) == 42);
static_assert(trevolt::detail::invoke([](int a, int b) { return a - b; }, 5, 3) == 2);

TEST(Invoke, MemberPointersServeAsFunctions) {
  const Trevolt<Item> z({Item{1, "a"}}, Item{2, "b"}, {Item{3, "c"}, Item{4, "d"}});
  const Trevolt<int> ids = trevolt::fmap(&Item::id, z);
  EXPECT_EQ(ids, Trevolt<int>({1}, 2, {3, 4}));
  // From an rvalue, the names move out through the data member.
  const Trevolt<std::string> names = trevolt::fmap(&Item::name, Trevolt<Item>(z));
  EXPECT_EQ(names, Trevolt<std::string>({"a"}, "b", {"c", "d"}));
  EXPECT_EQ(trevolt::fmap(&Item::even, z), Trevolt<bool>({false}, true, {false, true}));

  const std::optional<Trevolt<Item>> found = trevolt::findFirst(&Item::even, z);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(trevolt::_current(*found).id, 2);

  // Elements that are pointers: the member is read through them.
  const Item one{1, "x"};
  const Item two{2, "y"};
  const Trevolt<const Item*> pointers({}, &one, {&two});
  EXPECT_EQ(trevolt::fmap(&Item::id, pointers), Trevolt<int>({}, 1, {2}));
  EXPECT_EQ(trevolt::_current(*trevolt::findFirst(&Item::even, pointers)), &two);
}

} // namespace
