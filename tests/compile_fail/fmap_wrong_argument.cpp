// EXPECT: function_callable_with<
// EXPECT-GCC: function_callable_with<G&, typename std::conditional<consumable<C>,
// EXPECT-GCC: value_type&&, const [^,]*value_type&>
// EXPECT-CLANG: is_invocable_v<\(lambda at [^)]*\) &, (const int &|int &&)>
// WITHIN: 12 lines
// EACH: -DVALUE=z -DVALUE=trevolt::wrap(1)
// Mapping hands the function each element, as a const T& or, from an rvalue, as a T&&: a function
// of another type is named as one that cannot be called with that.
#include <Data/List/Trevolt.hpp>

#include <string>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::fmap([](const std::string& s) { return s.size(); }, VALUE);
  return static_cast<int>(trevolt::_current(r));
}
