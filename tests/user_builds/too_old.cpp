// Built with a standard older than C++20, the library must stop at once, with its own message.
#include <Data/List/Trevolt.hpp>

int main() {
  return 0;
}
