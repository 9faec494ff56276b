// EXPECT: function_result_testable_as_bool
// EXPECT-CLANG: \(aka 'std::(basic_)?string(<char>)?'\) does not satisfy
// EXPECT-CLANG: 'function_result_testable_as_bool'
// WITHIN: 12 lines
// EACH: -DSEARCH=findNext -DSEARCH=findPrevious -DSEARCH=findFirst
// EACH: -DSEARCH=findLast -DSEARCH=findNearest
// A predicate's answer is tested as a bool: a string cannot be, and is named as what it returned.
#include <Data/List/Trevolt.hpp>

#include <string>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::SEARCH([](int x) { return std::to_string(x); }, z);
  return r ? 0 : 1;
}
