// EXPECT: function_callable_with<
// EXPECT-GCC: function_callable_with<const [^,]*value_type&, const [^,]*value_type&>
// EXPECT-CLANG: is_invocable_v<const int &, const int &>
// WITHIN: 12 lines
// Application needs the left value's elements to be callables taking the right value's, which it
// lends them as const T&: an int is no callable.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  return trevolt::_current(trevolt::apply(z, z));
}
