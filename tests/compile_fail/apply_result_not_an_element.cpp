// EXPECT: function_result_is_an_element<
// EXPECT-CLANG: \(aka 'void'\) does not satisfy 'function_result_is_an_element'
// WITHIN: 12 lines
// Functions that return nothing give no elements to the result.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::apply(trevolt::pure([](int) {}), z);
  return static_cast<int>(trevolt::length(r));
}
