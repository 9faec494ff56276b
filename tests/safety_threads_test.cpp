// Several threads read one shared value at the same time and derive new values from it. The
// library keeps no state of its own and never changes an argument passed by const&, so this needs
// no locks; under ThreadSanitizer (the tsan preset) any hidden write shows as a data race.
#include <Data/List/Trevolt.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

using trevolt::List;
using trevolt::Trevolt;

std::string element(int k) {
  return "element " + std::to_string(k) + " with a tail beyond the small-string buffer";
}

Trevolt<std::string> sharedValue() {
  List<std::string> before;
  List<std::string> after;
  for (int k = 0; k < 12; ++k)
    before.push_back(element(k));
  for (int k = 13; k < 30; ++k)
    after.push_back(element(k));
  // An edit leaves a gap in the buffer, so the threads read sides that straddle it.
  Trevolt<std::string> z(std::move(before), element(12), std::move(after));
  z = *trevolt::eraseCurrent(trevolt::insertBefore(element(99), std::move(z)));
  return *trevolt::moveTo(14, std::move(z));
}

// Everything a thread derives from the shared value, rendered, so that threads compare their
// results with the ones computed before any thread started.
std::vector<std::string> derive(const Trevolt<std::string>& z) {
  const auto size = [](const std::string& s) { return s.size(); };
  std::vector<std::string> out;
  out.push_back(trevolt::show(trevolt::next(z)));
  out.push_back(trevolt::show(trevolt::previousMod(z)));
  out.push_back(trevolt::show(trevolt::reverse(z)));
  out.push_back(trevolt::show(trevolt::fmap(size, z)));
  out.push_back(trevolt::show(trevolt::append(z, z)));
  out.push_back(trevolt::show(trevolt::stimes(3, z)));
  out.push_back(trevolt::show(*trevolt::moveTo(3, z)));
  out.push_back(trevolt::show(trevolt::insertAfter(trevolt::_current(z), z)));
  out.push_back(trevolt::show(*trevolt::eraseCurrent(z)));
  out.push_back(trevolt::show(trevolt::cons(trevolt::last(z), z)));
  out.push_back(trevolt::show(trevolt::toList(z)));
  // The views into the shared value, and its sides taken from copies.
  out.push_back(trevolt::show(trevolt::_before(z)) + trevolt::show(trevolt::_after(z)));
  out.push_back(trevolt::show(trevolt::_after(Trevolt<std::string>(z))));
  out.push_back(trevolt::show(trevolt::extend(
      [](const Trevolt<std::string>& here) { return trevolt::getPosition(here); }, z)));
  out.push_back(trevolt::show(trevolt::keepLeft(z, trevolt::pure(0))));
  out.push_back(std::to_string(trevolt::length(trevolt::duplicate(z))));
  out.push_back(std::to_string(static_cast<int>(trevolt::compare(z, trevolt::nextMod(z)))));
  out.push_back(z == trevolt::toFirst(z) ? "equal" : "different");
  out.push_back(std::to_string(std::hash<Trevolt<std::string>>{}(z)));
  out.push_back(trevolt::show(
      trevolt::current([](const std::string& s) { return trevolt::Identity<std::string>{s + "!"}; },
                       z)
          .value));
  return out;
}

TEST(Threads, ReadOneValueAndDeriveFromItAtOnce) {
  const Trevolt<std::string> shared = sharedValue();
  const std::vector<std::string> expected = derive(shared);
  constexpr std::size_t threadCount = 4;
  constexpr int rounds = 20;
  std::array<int, threadCount> mismatches{};
  std::latch start(threadCount);
  {
    // std::thread joined by hand: libc++ 16 has std::jthread only as an experimental feature.
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < threadCount; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        for (int r = 0; r < rounds; ++r) {
          if (derive(shared) != expected)
            ++mismatches[t];
        }
      });
    }
    for (std::thread& thread : threads)
      thread.join();
  }
  for (std::size_t t = 0; t < threadCount; ++t)
    EXPECT_EQ(mismatches[t], 0) << "thread " << t;
  EXPECT_EQ(derive(shared), expected) << "the shared value changed";
}

} // namespace
