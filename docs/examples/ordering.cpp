/*
 * Compares two values that differ only in focus, directly, as set keys and by hash.
 */
#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <functional>
#include <set>

namespace tv = trevolt;

int main() {
  const tv::Trevolt<int> a(tv::List<int>{1}, 2, tv::List<int>{3});
  const tv::Trevolt<int> b = tv::next(a); // the same sequence, the focus further on
  // The first field decides: [1] is a proper prefix of [1,2], so a sorts first.
  std::printf("%d %d\n", a == b, a < b);
  // prints: 0 1
  std::printf("%s\n", tv::compare(b, a) == tv::Ordering::GT ? "GT" : "not GT");
  // prints: GT
  const std::set<tv::Trevolt<int>> keys{b, a, b};
  // The repeated b is dropped, leaving two keys.
  std::printf("%zu %d\n", keys.size(),
              std::hash<tv::Trevolt<int>>{}(a) == std::hash<tv::Trevolt<int>>{}(b));
  // prints: 2 0
}
