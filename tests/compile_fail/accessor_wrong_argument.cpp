// EXPECT: function_callable_with<
// EXPECT-CLANG: is_invocable_v<\(lambda at [^)]*\), (const int &|trevolt::List<int> ?)>
// WITHIN: 12 lines
// EACH: -DFIELD=before -DFIELD=current -DFIELD=after
// An accessor hands the function its field: the focused element as a const T&, a side as a view
// or, to a function that takes no view, as a List<T>. A function of another type is named as one
// that cannot be called with that.
#include <Data/List/Trevolt.hpp>

#include <string>

int main() {
  const trevolt::Trevolt<int> z = trevolt::wrap(1);
  const auto r = trevolt::FIELD([](const std::string& s) { return trevolt::Const{s.size()}; }, z);
  return static_cast<int>(r.value);
}
