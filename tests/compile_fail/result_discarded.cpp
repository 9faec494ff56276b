// EXPECT: nodiscard|ignoring return value|unused-result
// Every operation returns a new value; dropping it is a mistake the compiler reports.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  trevolt::next(z);
  return 0;
}
