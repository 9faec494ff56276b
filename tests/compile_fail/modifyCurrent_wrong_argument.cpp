// EXPECT: function_callable_with<
// EXPECT-GCC: function_callable_with<F&, const [^,]*value_type&>
// EXPECT-CLANG: is_invocable_v<\(lambda at [^)]*\) &, const int &>
// WITHIN: 12 lines
// modifyCurrent lends the function the focused element as a const T&.
#include <Data/List/Trevolt.hpp>

#include <string>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::modifyCurrent([](const std::string& s) { return s.size(); }, z);
  return trevolt::_current(r);
}
