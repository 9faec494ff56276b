// EXPECT: traits_fmap|element_mapper
// Mapping needs a function that takes the elements.
#include <Data/List/Trevolt.hpp>

#include <string>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::fmap([](const std::string& s) { return s.size(); }, z);
  return static_cast<int>(trevolt::_current(r));
}
