// EXPECT: satisfy 'Show'|Show<
// Rendering needs the element's rendering.
#include <Data/List/Trevolt.hpp>

#include <string>

struct Silent {};

int main() {
  const trevolt::Trevolt<Silent> z = trevolt::wrap(Silent{});
  return static_cast<int>(trevolt::show(z).size());
}
