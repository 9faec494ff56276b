// Traversal (`traverse`) in the Identity context against mapping (`fmap`), the strongest honest
// baseline: the same results into one buffer of the exact size; and in std::optional, where every
// answer holds a value, against the same mapping.
#include <Data/List/Trevolt/Core.hpp>
#include <Data/List/Trevolt/Functor.hpp>
#include <Data/List/Trevolt/Traverse.hpp>

#include <cstddef>
#include <optional>
#include <string>

#include "support.hpp"

namespace {

// All three mappings compute x * 3 + 1, so the runs differ only in the wrapper around the answer:
// for x = 2 they give 7, an Identity holding 7 and an optional holding 7.
constexpr auto affine = [](int x) { return x * 3 + 1; };
constexpr auto affineIdentity = [](int x) { return trevolt::Identity<int>{x * 3 + 1}; };
constexpr auto affineOptional = [](int x) { return std::optional<int>(x * 3 + 1); };

void traverseIdentityLvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  // The input is const, so no round can reuse its buffer and each must build a new result. The
  // second argument places the focus: n = 16 puts it at index 8, with elements on both sides.
  const trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    // r is still the Identity around the whole sequence; nothing here needs to open it.
    auto r = trevolt::traverse(affineIdentity, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

void fmapLvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    // The declared type makes the timed work end in a finished Trevolt<int>, whatever type fmap
    // itself returns.
    trevolt::Trevolt<int> r = trevolt::fmap(affine, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// On an rvalue with an f that cannot throw: mapped in place, as fmap does.
void traverseIdentityRvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    // The result goes back into z, so each round starts from the last one's answers and refills
    // the value it moved from. After k rounds an element has grown by k. With x * 3 + 1 instead,
    // an element starting at 0 would go 1, 4, 13 and pass the range of int in round 21.
    z = trevolt::traverse([](int x) noexcept { return trevolt::Identity<int>{x + 1}; },
                          std::move(z))
            .value;
    benchmark::DoNotOptimize(z);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

void fmapRvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    // The same step of x + 1 fed back into z, as in the traversal on an rvalue, but with no
    // Identity to open.
    z = trevolt::fmap([](int x) { return x + 1; }, std::move(z));
    benchmark::DoNotOptimize(z);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

void traverseOptionalLvalue(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const trevolt::Trevolt<int> z = bench::value<bench::Int>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    // affineOptional never answers with an empty optional, so this times the full pass over n
    // elements and not an early stop.
    auto r = trevolt::traverse(affineOptional, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// 24-character strings: each result owns a heap block.
void traverseIdentityString(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto z = bench::value<bench::String24>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    // Identity{s} deduces Identity<std::string> and copies s, so the result shares no characters
    // with z.
    auto r = trevolt::traverse([](const std::string& s) { return trevolt::Identity{s}; }, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

void fmapString(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto z = bench::value<bench::String24>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    // The lambda's return type is std::string, not a reference, so it pays for the same copy of s
    // as the Identity version.
    auto r = trevolt::fmap([](const std::string& s) { return s; }, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// Differs from the 24-character run only in its element type.
void traverseIdentityShort(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto z = bench::value<bench::String>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    auto r = trevolt::traverse([](const std::string& s) { return trevolt::Identity{s}; }, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

void fmapShort(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto z = bench::value<bench::String>(n, n / 2);
  bench::AllocationMeter meter(state);
  for (auto _ : state) {
    auto r = trevolt::fmap([](const std::string& s) { return s; }, z);
    benchmark::DoNotOptimize(r);
  }
  meter.finish(static_cast<std::int64_t>(n));
}

// The lambda runs while the namespace's variables are initialised; the bool only gives that call a
// place to happen.
const bool registered = [] {
  bench::registerSized("traverse/string/identity_lvalue", traverseIdentityShort);
  bench::registerSized("traverse/string/fmap_lvalue", fmapShort);
  bench::registerSized("traverse/int/identity_lvalue", traverseIdentityLvalue);
  bench::registerSized("traverse/int/fmap_lvalue", fmapLvalue);
  bench::registerSized("traverse/int/identity_rvalue_in_place", traverseIdentityRvalue);
  bench::registerSized("traverse/int/fmap_rvalue_in_place", fmapRvalue);
  // Its baseline is traverse/int/fmap_lvalue, which applies the same formula to the same input.
  bench::registerSized("traverse/int/optional_lvalue", traverseOptionalLvalue);
  bench::registerSized("traverse/string24/identity_lvalue", traverseIdentityString);
  bench::registerSized("traverse/string24/fmap_lvalue", fmapString);
  return true;
}();

} // namespace
