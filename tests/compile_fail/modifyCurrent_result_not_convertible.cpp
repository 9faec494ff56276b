// EXPECT: function_result_converts_to<
// EXPECT-CLANG: is_convertible_v<std::(basic_)?string(<char>)?, int>
// WITHIN: 12 lines
// The new focused element is what the function returned, converted to T: a string does not
// convert to an int.
#include <Data/List/Trevolt.hpp>

#include <string>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::modifyCurrent([](int x) { return std::to_string(x); }, z);
  return trevolt::_current(r);
}
