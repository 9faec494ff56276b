#include <Data/List/Trevolt.hpp>

#include <cstdio>

namespace tv = trevolt;

int main() {
  const tv::Trevolt<int> z(tv::List<int>{1, 2}, 3, tv::List<int>{4});
  std::printf("%lld %d %d\n", static_cast<long long>(tv::length(z)), tv::head(z), tv::last(z));
  // prints: 4 1 4
  std::printf("%s\n", tv::show(tv::reverse(z)).c_str());
  // prints: Trevolt {_before = [4], _current = 3, _after = [2,1]}
  std::printf("%s\n", tv::show(*tv::tail(tv::cons(0, z))).c_str());
  // prints: Trevolt {_before = [1,2], _current = 3, _after = [4]}
  std::printf("%s\n", tv::tail(tv::wrap(5)) ? "shorter" : "absent");
  // prints: absent
}
