// EXPECT: function_callable_with<
// EXPECT-GCC: function_callable_with<F&, const trevolt::(v1::)?Trevolt<T>&>
// EXPECT-CLANG: is_invocable_v<\(lambda at [^)]*\) &, const trevolt::Trevolt<int> &>
// WITHIN: 12 lines
// extend hands the function the whole value at each position, not an element.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::extend([](int x) { return x + 1; }, z);
  return trevolt::_current(r);
}
