// The program the pretty-printer test runs under gdb: values of each shape, and a function to stop
// in while they are alive.
#include <Data/List/Trevolt.hpp>
#ifdef TREVOLT_DEMO_EMBEDS_PRINTERS
#include <Data/List/Trevolt/ext/GdbPrinters.hpp>
#endif

// Not inlined, so gdb can stop in it; the caller's frame holds the values to print.
[[gnu::noinline]] void inspect(const void* anything) {
  static const void* volatile sink;
  sink = anything;
}

int main() {
  const trevolt::Trevolt<int> z({1, 2}, 3, {4, 5});
  const trevolt::Trevolt<int> single({}, 7, {});
  const trevolt::List<int> empty;
  trevolt::List<int> shifted{10, 20, 30};
  shifted.pop_front(); // the elements no longer start at the front of the buffer
  shifted.push_front(5);
  shifted.push_front(4);
  trevolt::List<int> many;
  for (int i = 0; i < 1000; ++i)
    many.push_back(i);
  const trevolt::Trevolt<trevolt::Trevolt<int>> nested({}, single, {z});
  // 9 goes in before 4; then the focus moves back two steps, so the gap lies inside `_after`.
  const trevolt::Trevolt<int> edited =
      trevolt::previous(trevolt::previous(trevolt::insertBefore(9, trevolt::next(z))));
  const trevolt::ListView<int> view = trevolt::_after(edited);
  inspect(&z);
  inspect(&single);
  inspect(&empty);
  inspect(&shifted);
  inspect(&many);
  inspect(&nested);
  inspect(&edited);
  inspect(&view);
  return 0;
}
