#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <utility>

namespace tv = trevolt;

int main() {
  auto z = tv::wrap(1);
  z = tv::insertAfter(2, std::move(z)); // {1 | 2 | }
  z = tv::insertAfter(3, std::move(z)); // {1, 2 | 3 | }
  z = tv::modifyCurrent([](int x) { return 10 * x; }, std::move(z));
  std::printf("%s\n", tv::show(z).c_str());
  // prints: Trevolt {_before = [1,2], _current = 30, _after = []}
  std::printf("%s\n", tv::show(*tv::eraseCurrent(tv::swapPrevious(z))).c_str());
  // prints: Trevolt {_before = [1], _current = 2, _after = []}
  const auto positions =
      tv::extend([](const tv::Trevolt<int>& p) { return tv::getPosition(p); }, z);
  std::printf("%s\n", tv::show(positions).c_str());
  // prints: Trevolt {_before = [0,1], _current = 2, _after = []}
}
