// The global allocation functions of the benchmark program, replaced to count every allocation,
// its size, and the bytes still held (allocated and not yet freed). Each block carries its size
// just before the address handed out, so that every form of `operator delete`, sized or not, takes
// off what its block added. The counts are plain (not atomic) because the benchmarks are
// single-threaded; the framework's own threads never run during a timed loop.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "support.hpp"

namespace {

#if defined(__GLIBC__)
// glibc's allocator, left to itself, maps large blocks afresh and hands freed memory back to the
// system by thresholds that it moves as the program runs: a benchmark that frees a large block
// raises them for every benchmark after it, and a loop whose blocks cross them faults in zeroed
// pages on every iteration. Then a figure would depend on which benchmarks ran before it in the
// same process and on where the thresholds happen to lie, not on the code measured. So every block
// comes from the heap and freed memory stays with the program: after its first iterations, a loop
// reuses memory it already has, the library's and the baselines' alike.
const bool allocatorFixed = [] {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return true;
}();
#endif

std::uint64_t allocationCount = 0;
std::uint64_t allocationBytes = 0;
std::uint64_t liveBytes = 0;

// The room in front of a block: its size sits in the last bytes of it. A multiple of the strictest
// fundamental alignment, so that the address handed out keeps malloc's alignment.
constexpr std::size_t header = alignof(std::max_align_t);
static_assert(header >= sizeof(std::size_t));

void* record(void* base, std::size_t offset, std::size_t size) {
  ++allocationCount;
  allocationBytes += size;
  liveBytes += size;
  auto* p = static_cast<unsigned char*>(base) + offset;
  std::memcpy(p - sizeof(std::size_t), &size, sizeof(std::size_t));
  return p;
}

std::size_t sizeOf(void* p) noexcept {
  std::size_t size = 0;
  std::memcpy(&size, static_cast<unsigned char*>(p) - sizeof(std::size_t), sizeof(std::size_t));
  return size;
}

void* allocate(std::size_t size) {
  if (void* base = std::malloc(size + header))
    return record(base, header, size);
  throw std::bad_alloc();
}

std::size_t alignedOffset(std::align_val_t align) noexcept {
  const auto alignment = static_cast<std::size_t>(align);
  return alignment > header ? alignment : header;
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  const auto alignment = static_cast<std::size_t>(align);
  const std::size_t offset = alignedOffset(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + offset + alignment - 1) / alignment * alignment;
  if (void* base = std::aligned_alloc(alignment, rounded))
    return record(base, offset, size);
  throw std::bad_alloc();
}

void release(void* p) noexcept {
  if (p == nullptr)
    return;
  liveBytes -= sizeOf(p);
  std::free(static_cast<unsigned char*>(p) - header);
}

void releaseAligned(void* p, std::align_val_t align) noexcept {
  if (p == nullptr)
    return;
  liveBytes -= sizeOf(p);
  std::free(static_cast<unsigned char*>(p) - alignedOffset(align));
}

} // namespace

bench::AllocationTotals bench::allocationTotals() noexcept {
  return {allocationCount, allocationBytes, liveBytes};
}

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocateAligned(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return allocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return allocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}

void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t align) noexcept {
  releaseAligned(p, align);
}
void operator delete[](void* p, std::align_val_t align) noexcept {
  releaseAligned(p, align);
}
void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
  releaseAligned(p, align);
}
void operator delete[](void* p, std::size_t, std::align_val_t align) noexcept {
  releaseAligned(p, align);
}
void operator delete(void* p, std::align_val_t align, const std::nothrow_t&) noexcept {
  releaseAligned(p, align);
}
void operator delete[](void* p, std::align_val_t align, const std::nothrow_t&) noexcept {
  releaseAligned(p, align);
}
