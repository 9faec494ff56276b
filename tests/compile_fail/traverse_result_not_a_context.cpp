// EXPECT: function_result_is_an_applicative_context
// EXPECT-CLANG: \(aka 'int'\) does not satisfy 'function_result_is_an_applicative_context'
// WITHIN: 12 lines
// A traversal gathers answers in a context: a plain value is none.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::traverse([](int x) { return x + 1; }, z);
  return static_cast<int>(sizeof(r));
}
