#include <Data/List/Trevolt.hpp>

#include <algorithm>
#include <cstdio>

namespace tv = trevolt;

int main() {
  tv::List<int> xs{2, 3};
  xs.push_front(1); // room on both sides: amortized O(1) at either end
  xs.push_back(4);
  const tv::Trevolt<int> z(xs, 9, {});
  const tv::ListView<int> before = tv::_before(z); // a view into z, valid while z is
  std::printf("%zu %d\n", before.size(), before[3]);
  // prints: 4 4
  int sum = 0;
  for (int x : z) // a value is a range over its whole sequence
    sum += x;
  std::printf("%d %d\n", sum, *std::ranges::max_element(z));
  // prints: 19 9
}
