// EXPECT: satisfy 'Eq'|Eq<
// Equality needs the element's ==: a type without it has no == on its values.
#include <Data/List/Trevolt.hpp>

struct NoEquality {};

int main() {
  const trevolt::Trevolt<NoEquality> z = trevolt::wrap(NoEquality{});
  return z == z ? 0 : 1;
}
