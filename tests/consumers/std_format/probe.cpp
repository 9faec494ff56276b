// Does this compiler and standard library have std::format at all? Uses nothing of trevolt, so a
// fault in trevolt fails the test instead of skipping it.
#include <format>
#include <string>

int main() {
  return std::format("{:>3}", 7) == "  7" ? 0 : 1;
}
