// Teaching the library a type of one's own: ordering and rendering for a user's element type,
// through the two customization channels (a function beside the type, or a trait).
#include <Data/List/Trevolt.hpp>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace shop {

struct Price {
  std::string currency;
  long cents;

  friend bool operator==(const Price&, const Price&) = default;
};

// Found by argument-dependent lookup: prices order by amount, then by currency.
inline trevolt::Ordering compare(const Price& a, const Price& b) {
  if (a.cents != b.cents)
    return a.cents < b.cents ? trevolt::Ordering::LT : trevolt::Ordering::GT;
  return trevolt::compare(a.currency, b.currency);
}

// Appends the rendering of one price; the library renders lists and values around it. The hook
// has a name of its own: the library's `showsPrec` returns a new string, and this one appends.
inline void trevoltShowsPrec(int d, const Price& p, std::string& out) {
  if (d >= 11)
    out += '(';
  out += "Price ";
  trevolt::appendShowsPrec(11, p.currency, out);
  out += ' ';
  trevolt::appendShowsPrec(11, p.cents, out);
  if (d >= 11)
    out += ')';
}

} // namespace shop

static_assert(trevolt::Ord<shop::Price> && trevolt::Show<shop::Price>);
static_assert(trevolt::Ord<trevolt::Trevolt<shop::Price>>);
// The price's own comparison holds inside the standard containers too, as its rendering does.
static_assert(trevolt::Ord<trevolt::Trevolt<std::vector<shop::Price>>>);
static_assert(trevolt::Show<trevolt::Trevolt<std::optional<shop::Price>>>);

int main() {
  using shop::Price;
  const trevolt::Trevolt<Price> cart({Price{"EUR", 250}}, Price{"EUR", 990}, {Price{"USD", -5}});
  std::printf("%s\n", trevolt::show(cart).c_str());

  // Values order field by field, so they serve as map keys.
  std::map<trevolt::Trevolt<Price>, int> seen;
  seen[cart] = 1;
  seen[trevolt::next(cart)] = 2;
  std::printf("first key: %s\n", trevolt::show(seen.begin()->first).c_str());
  return 0;
}
