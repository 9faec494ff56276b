// EXPECT: compiles
// The control: the same headers and flags, every family used on an element type that has every
// capability. If this fails, the failures of the other cases prove nothing.
#include <Data/List/Trevolt.hpp>

#include <string>

constexpr int lastAfterAWalk() {
  const auto z = trevolt::next(trevolt::Trevolt<int>({1}, 2, {3}));
  const trevolt::List<int> all = trevolt::toList(z);
  return all[2];
}

static_assert(lastAfterAWalk() == 3);

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto doubled = trevolt::fmap([](int x) { return 2 * x; }, z);
  const bool same = z == z && !(z < z) && trevolt::compare(z, z) == trevolt::Ordering::EQ;
  const std::string text = trevolt::show(trevolt::stimes(2, trevolt::append(z, doubled)));
  const auto applied = trevolt::apply(trevolt::pure([](int x) { return x + 1; }), z);
  return same && !text.empty() && trevolt::_current(applied) == 2 ? 0 : 1;
}
