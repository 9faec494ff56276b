#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace tv = trevolt;

int main() {
  const tv::Trevolt<int> z(tv::List<int>{1}, 2, tv::List<int>{3});
  std::printf("%s\n", tv::show(tv::fmap([](int x) { return x * x; }, z)).c_str());
  // prints: Trevolt {_before = [1], _current = 4, _after = [9]}
  const auto halves =
      tv::traverse([](int x) { return x % 2 ? std::nullopt : std::optional(x / 2); }, z);
  std::printf("%s\n", tv::show(halves).c_str());
  // prints: Nothing
  const auto texts = tv::traverse([](int x) { return std::optional(std::to_string(x)); }, z);
  std::printf("%s\n", tv::show(texts).c_str());
  // prints: Just (Trevolt {_before = ["1"], _current = "2", _after = ["3"]})
  std::printf("%s\n", tv::show(tv::apply(tv::pure([](int x) { return -x; }), z)).c_str());
  // prints: Trevolt {_before = [-1], _current = -2, _after = [-3]}
}
