// An element whose copies throw and whose moves do not: a value of it can be built and moved,
// and an operation that must never copy (or never read) an operand shows that it does not. Kept
// for the tests written with it; a new test counts the copies of trevolt_test::Faulty
// (support/faulty.hpp) instead, which also sees a copy that a caller's catch would hide.
#pragma once

#include <Data/List/Trevolt/Core.hpp>

#include <cstddef>
#include <stdexcept>
#include <utility>

namespace trevolt_test {

struct Trap {
  int id = 0;
  explicit Trap(int i) : id(i) {}
  Trap(Trap&&) noexcept = default;
  Trap& operator=(Trap&&) noexcept = default;
  Trap(const Trap&) { throw std::logic_error("a Trap was copied"); }
  Trap& operator=(const Trap&) { throw std::logic_error("a Trap was copied"); }
  ~Trap() = default;
};

/// `before` traps, the focus, then `after` traps; built by moves only.
inline trevolt::Trevolt<Trap> trapValue(std::size_t before, std::size_t after) {
  trevolt::List<Trap> b;
  trevolt::List<Trap> a;
  for (std::size_t i = 0; i < before; ++i)
    b.emplace_back(static_cast<int>(i));
  for (std::size_t i = 0; i < after; ++i)
    a.emplace_back(static_cast<int>(i));
  return trevolt::Trevolt<Trap>(std::move(b), Trap(-1), std::move(a));
}

} // namespace trevolt_test
