// Replaces the global operator new and delete to count allocations. Include it in exactly one
// source file of a test program.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace trevolt_test {

inline std::size_t allocations = 0;
inline std::size_t largestAllocation = 0; // in bytes, since it was last set to 0

/// The number of allocations since it was made.
class AllocationCounter {
public:
  [[nodiscard]] std::size_t count() const noexcept { return allocations - start_; }

private:
  std::size_t start_ = allocations;
};

} // namespace trevolt_test

// Out of line: GCC would otherwise inline the replacements and then warn that memory from a
// new-expression reaches free().
[[gnu::noinline]] void* operator new(std::size_t n) {
  ++trevolt_test::allocations;
  if (n > trevolt_test::largestAllocation)
    trevolt_test::largestAllocation = n;
  if (void* p = std::malloc(n == 0 ? 1 : n))
    return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) {
  return operator new(n);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
