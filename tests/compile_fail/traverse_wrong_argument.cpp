// EXPECT: function_callable_with<
// EXPECT-GCC: function_callable_with<F&, typename std::conditional<consumable_by<Z, F>,
// EXPECT-GCC: value_type&&, const [^,]*value_type&>
// EXPECT-CLANG: is_invocable_v<\(lambda at [^)]*\) &, const int &>
// WITHIN: 12 lines
// A traversal lends the function each element as a const T&.
#include <Data/List/Trevolt.hpp>

#include <string>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r =
      trevolt::traverse([](const std::string& s) { return trevolt::Identity{s.size()}; }, z);
  return static_cast<int>(trevolt::_current(r.value));
}
