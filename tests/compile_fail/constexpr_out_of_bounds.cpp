// EXPECT: constant expression|non-constant condition
// At compile time undefined behaviour is an error: reading past the end of a list is one.
#include <Data/List/Trevolt.hpp>

constexpr int pastTheEnd() {
  const auto z = trevolt::next(trevolt::Trevolt<int>({1}, 2, {3}));
  const trevolt::List<int> all = trevolt::toList(z);
  return all[3];
}

static_assert(pastTheEnd() != 0);

int main() {
  return 0;
}
