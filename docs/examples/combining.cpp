#include <Data/List/Trevolt.hpp>

#include <cstdio>

namespace tv = trevolt;

int main() {
  const tv::Trevolt<int> a(tv::List<int>{1}, 2, tv::List<int>{});
  const tv::Trevolt<int> b(tv::List<int>{}, 3, tv::List<int>{4});
  std::printf("%s\n", tv::show(tv::append(a, b)).c_str());
  // prints: Trevolt {_before = [1], _current = 2, _after = [3,4]}
  std::printf("%s\n", tv::show(tv::stimes(2, a)).c_str());
  // prints: Trevolt {_before = [1], _current = 2, _after = [1,2]}
  std::printf("%s\n", tv::show(tv::sconcat(tv::NonEmpty<tv::Trevolt<int>>(b, {a}))).c_str());
  // prints: Trevolt {_before = [], _current = 3, _after = [4,1,2]}
}
