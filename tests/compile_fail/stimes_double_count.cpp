// EXPECT: satisfy 'Multiplier'|Multiplier<
// Nor is a floating-point number.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  return static_cast<int>(trevolt::length(trevolt::stimes(2.0, z)));
}
