// EXPECT: applicable<
// Application needs the left value's elements to be callables taking the right value's.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  return trevolt::_current(trevolt::apply(z, z));
}
