// std::format of Trevolt values: the text of trevolt::show, with a string's format options.
#include <Data/List/Trevolt.hpp>
#include <Data/List/Trevolt/ext/Format.hpp>

#include <concepts>
#include <cstdio>
#include <format>
#include <string>

static_assert(TREVOLT_HAS_STD_FORMAT == 1, "this consumer is only built where std::format exists");

namespace {

// Has no rendering of its own, so the last assertion below can check that a Trevolt of it gets a
// disabled formatter rather than a hard error.
struct NoShow {};
// C++20 has no std::formattable; a disabled formatter is one that cannot be constructed.
template <class X>
concept Formattable = std::semiregular<std::formatter<X, char>>;

static_assert(Formattable<trevolt::Trevolt<int>>);
static_assert(Formattable<trevolt::Trevolt<trevolt::Trevolt<int>>>);
static_assert(!Formattable<trevolt::Trevolt<NoShow>>);

// Mismatches are counted instead of ending the run, so one run reports them all; main turns the
// count into the exit status.
int failures = 0;

void expect(const std::string& got, const std::string& want) {
  if (got != want) {
    std::printf("FAILED\n  got:  %s\n  want: %s\n", got.c_str(), want.c_str());
    ++failures;
  }
}

} // namespace

int main() {
  using trevolt::List;
  using trevolt::Trevolt;
  const Trevolt<int> z({1, 2}, 3, {4});
  const std::string text = "Trevolt {_before = [1,2], _current = 3, _after = [4]}";
  expect(std::format("{}", z), text);
  expect(std::format("{}", z), trevolt::show(z));
  // The nested braces take the width from the next argument: five more than the text, so right
  // alignment puts five spaces in front.
  expect(std::format("{:>{}}", z, text.size() + 5), std::string(5, ' ') + text);
  expect(std::format("{:*<{}}|", z, text.size() + 4), text + "****|");
  // Three spare columns cannot be split evenly; centring puts one on the left and two on the
  // right.
  expect(std::format("{:^{}}", z, text.size() + 3), " " + text + "  ");
  // Precision truncates the text, here to its first seven characters.
  expect(std::format("{:.7}", z), "Trevolt");
  expect(std::format("{}", Trevolt<int>({}, -5, {})),
         "Trevolt {_before = [], _current = -5, _after = []}");
  // String elements appear quoted and escaped, as show renders them, not raw.
  expect(std::format("{}", Trevolt<std::string>({"a"}, "b\"c", {})),
         "Trevolt {_before = [\"a\"], _current = \"b\\\"c\", _after = []}");
  const Trevolt<Trevolt<int>> nested({}, Trevolt<int>({}, 1, {}), {});
  expect(std::format("{}", nested), "Trevolt {_before = [], _current = Trevolt {_before = [], "
                                    "_current = 1, _after = []}, _after = []}");
  std::printf("%s\n", std::format("{}", z).c_str());
  return failures == 0 ? 0 : 1;
}
