// Built without exceptions, the library works, and where it would throw it prints the same message
// and aborts. Run with an argument, it asks for `stimes` with a count of zero.
#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <utility>

int main(int argc, char**) {
  auto z = trevolt::Trevolt<int>({1}, 2, {3});
  for (int i = 0; i < 100; ++i)
    z = trevolt::insertBefore(i, std::move(z));
  std::printf("%s\n", trevolt::show(trevolt::stimes(2, trevolt::wrap(7))).c_str());
  std::fflush(stdout);
  return trevolt::length(trevolt::stimes(argc == 1 ? 1 : 0, z)) == 103 ? 0 : 1;
}
