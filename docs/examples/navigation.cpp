#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <utility>

namespace tv = trevolt;

int main() {
  auto z = tv::fromNonEmpty(tv::NonEmpty<int>(10, {20, 30, 40}));
  z = tv::next(std::move(z)); // an rvalue: the focus moves in place
  std::printf("%lld\n", static_cast<long long>(tv::getPosition(z)));
  // prints: 1
  const auto even = tv::findNext([](int x) { return x % 20 == 0; }, z); // z is left alone
  std::printf("%d\n", even ? tv::_current(*even) : -1);
  // prints: 40
  std::printf("%s\n", tv::moveTo(7, z).has_value() ? "moved" : "absent");
  // prints: absent
  std::printf("%d\n", tv::_current(tv::nextMod(tv::toLast(z)))); // wraps to the first
  // prints: 10
}
