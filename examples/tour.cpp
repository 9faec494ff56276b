#include <iostream>

int main() {
  std::cout << "tour\n";
  return 0;
}
