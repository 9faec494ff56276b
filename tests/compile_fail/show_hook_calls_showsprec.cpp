// EXPECT: showsPrec returns a new string and never appends
// A hook appends to the buffer it is given. One that passes its buffer to the public showsPrec,
// which returns a new string, would drop its text: that call does not compile, even with its
// result cast away (so it is not the unused result that is caught).
#include <Data/List/Trevolt.hpp>

#include <string>

namespace weather {

struct Celsius {
  int degrees;
};

void trevoltShowsPrec(int d, const Celsius& c, std::string& out) {
  if (d >= 11)
    out += '(';
  out += "Celsius ";
  (void)trevolt::showsPrec(11, c.degrees, out); // the mistake: appendShowsPrec(11, c.degrees, out)
  if (d >= 11)
    out += ')';
}

} // namespace weather

int main() {
  const trevolt::Trevolt<weather::Celsius> z = trevolt::wrap(weather::Celsius{-3});
  return static_cast<int>(trevolt::show(z).size());
}
