// A walk along the typical road of the library: build a value, move its focus, change the
// focused element through an accessor, render it, and turn it back into a plain list.
#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <string>

namespace {

template <class T>
void step(const char* what, const trevolt::Trevolt<T>& z) {
  std::printf("%-34s %s\n", what, trevolt::show(z).c_str());
}

} // namespace

int main() {
  namespace tv = trevolt;

  // Focus on the first element of a non-empty list.
  const auto start = tv::fromNonEmpty(tv::NonEmpty<int>(1, {2, 3}));
  step("fromNonEmpty [1,2,3]", start);

  // One step forward; the argument stays as it was, the result is a new value.
  const auto moved = tv::next(start);
  step("next", moved);
  std::printf("%-34s %lld\n", "getPosition", static_cast<long long>(tv::getPosition(moved)));
  std::printf("%-34s %s\n", "inTheEnd", tv::inTheEnd(moved) ? "true" : "false");

  // Replace the focused element: the accessor with the identity context.
  const auto replaced = tv::current([](int) { return tv::Identity<int>{9}; }, moved).value;
  step("current := 9", replaced);

  // Read a field: the same accessor with the constant context.
  const auto before = tv::before([](const tv::List<int>& b) { return tv::Const{b}; }, replaced);
  std::printf("%-34s %s\n", "before (read)", tv::showList(before.value).c_str());

  // Back to a plain list.
  std::printf("%-34s %s\n", "toList", tv::showList(tv::toList(replaced)).c_str());

  // Moves that wrap around, and a walk that reuses its buffers.
  auto z = tv::nextMod(tv::nextMod(replaced));
  step("nextMod twice (wraps)", z);
  z = tv::previousMod(std::move(z));
  step("previousMod (wraps back)", z);

  // The whole-sequence view and the families.
  step("reverse", tv::reverse(replaced));
  step("cons 0", tv::cons(0, replaced));
  step("fmap (* 10)", tv::fmap([](int x) { return x * 10; }, replaced));
  step("append", tv::append(replaced, tv::wrap(4)));
  step("stimes 2", tv::stimes(2, tv::wrap(7)));
  std::printf("%-34s %s\n", "start < moved", start < moved ? "true" : "false");
  const auto words =
      tv::fmap([](int x) { return std::string(static_cast<std::size_t>(x), '*'); }, replaced);
  step("fmap to strings", words);
  return 0;
}
