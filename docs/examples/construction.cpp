/*
 * Builds one value from its three fields and another from a NonEmpty, then prints them.
 */
#include <Data/List/Trevolt.hpp>

#include <cstdio>

namespace tv = trevolt;

int main() {
  const tv::Trevolt<int> z(tv::List<int>{1, 2}, 3, tv::List<int>{4}); // {1, 2 | 3 | 4}
  std::printf("%s\n", tv::show(z).c_str());
  // prints: Trevolt {_before = [1,2], _current = 3, _after = [4]}
  std::printf("%d %zu\n", tv::_current(z), tv::_before(z).size());
  // prints: 3 2
  const tv::List<int> all = tv::toList(tv::fromNonEmpty(tv::NonEmpty<int>(7, {8, 9})));
  // A plain list keeps the sequence order but no focus.
  std::printf("%s\n", tv::show(all).c_str());
  // prints: [7,8,9]
}
