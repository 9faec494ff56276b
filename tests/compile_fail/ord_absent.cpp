// EXPECT: satisfy 'Ord'|Ord<
// Ordering needs a three-way comparison of the elements: == alone is not enough.
#include <Data/List/Trevolt.hpp>

struct OnlyEquality {
  int v;
  bool operator==(const OnlyEquality&) const = default;
};

int main() {
  const trevolt::Trevolt<OnlyEquality> z = trevolt::wrap(OnlyEquality{1});
  return z < z ? 0 : 1;
}
