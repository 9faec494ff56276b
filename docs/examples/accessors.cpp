#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <optional>

namespace tv = trevolt;

int main() {
  const tv::Trevolt<int> z(tv::List<int>{1, 2}, 3, tv::List<int>{4});
  // Identity replaces or changes the field: a new value.
  const auto doubled = tv::current([](int x) { return tv::Identity{2 * x}; }, z).value;
  std::printf("%s\n", tv::show(doubled).c_str());
  // prints: Trevolt {_before = [1,2], _current = 6, _after = [4]}
  // Const reads it, rebuilding nothing.
  const auto side = tv::before([](tv::ListView<int> b) { return tv::Const{b.size()}; }, z);
  std::printf("%zu\n", side.value);
  // prints: 2
  // std::optional gives a value only when f answers one.
  const auto none = tv::current([](int x) { return x > 5 ? std::optional(x) : std::nullopt; }, z);
  std::printf("%s\n", none ? "rebuilt" : "absent");
  // prints: absent
}
