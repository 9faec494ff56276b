#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <optional>
#include <string>

namespace tv = trevolt;

int main() {
  const tv::Trevolt<std::string> z({"a"}, "b\n", {});
  std::printf("%s\n", tv::show(z).c_str());
  // prints: Trevolt {_before = ["a"], _current = "b\n", _after = []}
  std::printf("%s\n", tv::showsPrec(11, tv::wrap(-5)).c_str());
  // prints: (Trevolt {_before = [], _current = -5, _after = []})
  std::printf("%s\n", tv::showList({std::optional(1), std::optional<int>()}).c_str());
  // prints: [Just 1,Nothing]
}
