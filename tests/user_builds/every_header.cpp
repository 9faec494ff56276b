// Every public header, and the operations over the element types users reach for (1-byte ones
// included), built as a user's Release build would build them: the library must add no warning.
#include <Data/List/Trevolt.hpp>
#include <Data/List/Trevolt/ext/Ostream.hpp>

#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>

namespace tv = trevolt;

namespace {

// Chains the operations so that each result feeds the next, mixing moved and copied arguments, and
// folds the sizes into one returned number, so the work for each element type instantiated in
// `main` has an observable result.
template <class T>
std::size_t exercise(T a, T b, T c) {
  auto z = tv::Trevolt<T>({a, b}, c, {a});
  z = tv::next(std::move(z));
  z = tv::nextMod(tv::previousMod(z));
  z = tv::insertBefore(b, std::move(z));
  z = tv::insertAfter(c, z);
  // The dereference needs a non-empty result: four starting elements plus two insertions make six,
  // so five remain after the erase.
  z = *tv::eraseCurrent(std::move(z));
  z = tv::cons(a, tv::reverse(std::move(z)));
  z = tv::swapNext(tv::setCurrent(b, std::move(z)));
  const auto copies = tv::duplicate(z);
  const auto lengths = tv::extend([](const tv::Trevolt<T>& w) { return tv::length(w); }, z);
  const auto doubled = tv::stimes(3, tv::append(z, tv::wrap(c)));
  const auto listed = tv::toList(doubled);
  std::size_t total = tv::_before(z).size() + tv::_after(std::move(z)).size() + listed.size();
  // The explicit cast keeps the length's own type from mixing with `std::size_t` in the sum.
  total += tv::show(copies).size() + static_cast<std::size_t>(tv::_current(lengths));
  // Adds 1 when equal; `main` passes no NaN, so self-comparison is well defined for `double` too.
  total += tv::compare(doubled, doubled) == tv::Ordering::EQ ? 1U : 0U;
  total += tv::fmap([](const T& x) { return std::pair(x, x); }, doubled).size();
  std::ostringstream out;
  out << doubled;
  return total + out.str().size();
}

} // namespace

int main() {
  std::size_t total = 0;
  total += exercise<char>('a', 'b', 'c');
  total += exercise<signed char>(1, 2, 3);
  total += exercise<unsigned char>(1, 2, 3);
  total += exercise<bool>(true, false, true);
  total += exercise<short>(1, 2, 3);
  total += exercise<int>(1, 2, 3);
  total += exercise<long long>(1, 2, 3);
  total += exercise<double>(0.5, 1.5, 2.5);
  // The third string exceeds the usual inline capacity, so heap-owning elements are moved and
  // copied as well.
  total += exercise<std::string>("a", "bb", "a string too long for the small buffer");
  std::printf("%zu\n", total);
  return total == 0 ? 1 : 0;
}
