// EXPECT: non-const, non-volatile object type
// The lists hold objects they own and move: const elements are refused with a message.
#include <Data/List/Trevolt/List.hpp>

int main() {
  trevolt::List<const int> xs;
  return static_cast<int>(xs.size());
}
