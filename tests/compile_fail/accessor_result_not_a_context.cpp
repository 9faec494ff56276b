// EXPECT: function_result_is_a_context<
// EXPECT-CLANG: Mappable<int, trevolt::detail::Rebuild
// WITHIN: 12 lines
// EACH: -DFIELD=before -DFIELD=current -DFIELD=after
// An accessor's function answers in a context that the library can map the rebuild over: a plain
// value is none, and is named as what the function returned.
#include <Data/List/Trevolt.hpp>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::FIELD([](const auto&) { return 0; }, z);
  return static_cast<int>(sizeof(r));
}
