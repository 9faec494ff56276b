// EXPECT: function_result_is_an_element<
// EXPECT-CLANG: \(aka 'void'\) does not satisfy 'function_result_is_an_element'
// WITHIN: 12 lines
// A function that returns nothing gives no elements to map into.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::fmap([](int) {}, z);
  return static_cast<int>(trevolt::length(r));
}
