// EXPECT: satisfy 'Multiplier'|Multiplier<
// A truth value is no count.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  return static_cast<int>(trevolt::length(trevolt::stimes(true, z)));
}
