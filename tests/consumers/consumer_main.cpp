// The program every consumer project builds: the library's typical road, checked, so a consumer
// test fails when the headers it found do not work, not only when they are missing.
#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <functional>
#include <string>

int main() {
  using namespace trevolt;
  const Trevolt<int> z = next(fromNonEmpty(NonEmpty<int>(1, {2, 3})));
  const std::string text = show(z);
  std::printf("%s\n", text.c_str());

  int sum = 0;
  for (int x : z)
    sum += x;

  const bool ok = text == "Trevolt {_before = [1], _current = 2, _after = [3]}" &&
                  getPosition(z) == 1 && !inTheEnd(z) && sum == 6 &&
                  toList(nextMod(next(z))) == List<int>{1, 2, 3} &&
                  std::hash<Trevolt<int>>{}(z) == std::hash<Trevolt<int>>{}(previous(next(z)));
  return ok ? 0 : 1;
}
