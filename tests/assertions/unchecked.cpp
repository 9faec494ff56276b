// The assertions test's translation unit built without the checks, linked into one program with
// the checked one. A template instantiated in both files is one function in the program, with
// either file's body (the linker keeps one), so this file calls only forms the checked file's
// death tests do not: a const lvalue where those pass an rvalue, and the other way round.
#define TREVOLT_ASSERTIONS 0

#include "unchecked.hpp"

#include <Data/List/Trevolt.hpp>

#include <utility>

static_assert(TREVOLT_ASSERTIONS == 0);

UncheckedSizes uncheckedSizes() {
  using Z = trevolt::Trevolt<int>;
  return {sizeof(Z), sizeof(trevolt::ListView<int>), sizeof(Z::iterator)};
}

trevolt::Trevolt<int> uncheckedWalk(const trevolt::Trevolt<int>& z) {
  return trevolt::setCurrent(9, *trevolt::moveBy(1, z));
}

long long uncheckedSum(const trevolt::Trevolt<int>& z) {
  long long sum = 0;
  for (int x : trevolt::toList(z))
    sum += x;
  return sum;
}

trevolt::ListView<int>::iterator uncheckedEnd(const trevolt::List<int>& xs) {
  return trevolt::ListView<int>(xs).end();
}

trevolt::Trevolt<int> uncheckedMovedFrom() {
  auto z = trevolt::fromNonEmpty(trevolt::NonEmpty<int>(1, {2}));
  const auto taken = trevolt::_after(std::move(z));
  return z;
}
