// EXPECT: function_result_is_an_element<
// EXPECT-CLANG: is_object_v<void>
// WITHIN: 12 lines
// A function that returns nothing gives no elements to build the new value of.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::extend([](const trevolt::Trevolt<int>&) {}, z);
  return static_cast<int>(trevolt::length(r));
}
