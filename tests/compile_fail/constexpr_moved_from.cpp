// EXPECT: brokenPrecondition
// Without NDEBUG the checks are on, at compile time too: reading a moved-from value in a constant
// expression is the check's failure, which names itself, and not a read through a null pointer.
#include <Data/List/Trevolt.hpp>

#include <utility>

constexpr int readAfterMove() {
  auto z = trevolt::Trevolt<int>({1}, 2, {3});
  const auto w = trevolt::next(std::move(z));
  return trevolt::getPosition(z) + trevolt::getPosition(w);
}

static_assert(readAfterMove() != 0);

int main() {
  return 0;
}
