// EXPECT: function_callable_with<
// EXPECT-GCC: function_callable_with<P&, const [^,]*value_type&>
// EXPECT-CLANG: is_invocable_v<\(lambda at [^)]*\) &, const int &>
// WITHIN: 12 lines
// EACH: -DSEARCH=findNext -DSEARCH=findPrevious -DSEARCH=findFirst
// EACH: -DSEARCH=findLast -DSEARCH=findNearest
// A search asks its predicate of each element as a const T&.
#include <Data/List/Trevolt.hpp>

#include <string>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::SEARCH([](const std::string& s) { return s.empty(); }, z);
  return r ? 0 : 1;
}
