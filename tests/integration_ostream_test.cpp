// operator<< for std::ostream (Data/List/Trevolt/ext/Ostream.hpp): the text of show, written as a
// string.
#include <Data/List/Trevolt.hpp>
#include <Data/List/Trevolt/ext/Ostream.hpp>

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using trevolt::Trevolt;

struct NoShow {};

template <class X>
concept Streamable = requires(std::ostream& os, const X& x) { os << x; };

static_assert(Streamable<Trevolt<int>>);
static_assert(Streamable<Trevolt<std::string>>);
static_assert(Streamable<Trevolt<Trevolt<int>>>);
static_assert(!Streamable<Trevolt<NoShow>>);

template <class X>
std::string streamed(const X& x) {
  std::ostringstream os;
  os << x;
  return os.str();
}

TEST(IntegrationOstream, WritesTheTextOfShow) {
  const Trevolt<int> a({1, 2}, 3, {4, 5});
  const Trevolt<int> b({}, -5, {});
  const Trevolt<std::string> c({"a"}, "say \"hi\"", {});
  const Trevolt<Trevolt<int>> nested({}, b, {});
  EXPECT_EQ(streamed(a), "Trevolt {_before = [1,2], _current = 3, _after = [4,5]}");
  EXPECT_EQ(streamed(b), trevolt::show(b));
  EXPECT_EQ(streamed(c), trevolt::show(c));
  // Inside a value the text is at precedence 0 too: no parentheses around the inner record.
  EXPECT_EQ(streamed(nested), trevolt::show(nested));
  EXPECT_EQ(streamed(nested).find('('), std::string::npos);
}

TEST(IntegrationOstream, WidthAndFillApplyToTheWholeText) {
  const Trevolt<int> z({}, 1, {});
  const std::string text = trevolt::show(z);
  std::ostringstream os;
  os << std::setw(static_cast<int>(text.size()) + 3) << std::setfill('.') << z << '|' << z;
  EXPECT_EQ(os.str(), "..." + text + "|" + text); // width is used once, as for a string
  std::ostringstream left;
  left << std::left << std::setw(static_cast<int>(text.size()) + 2) << z << '|';
  EXPECT_EQ(left.str(), text + "  |");
}

// A value is a range too; GoogleTest prints it as its text, not element by element, also inside a
// container it prints element by element.
TEST(IntegrationOstream, GoogleTestPrintsValuesWithIt) {
  const Trevolt<int> z({1}, 2, {});
  EXPECT_EQ(::testing::PrintToString(z), trevolt::show(z));
  EXPECT_EQ(::testing::PrintToString(std::vector<Trevolt<int>>{z}), "{ " + trevolt::show(z) + " }");
}

TEST(IntegrationOstream, UnqualifiedNextToNamespaceStd) {
  using namespace trevolt;
  using namespace std;
  ostringstream os;
  const Trevolt<vector<int>> z({{1}}, {2, 3}, {});
  os << z << endl;
  EXPECT_EQ(os.str(), show(z) + "\n");
}

} // namespace
