// SPDX-License-Identifier: BSL-1.0
// The library's few compiler-specific hints, in one place.
#pragma once

#include <Data/List/Trevolt/Version.hpp>

// The oldest compilers whose C++20 the library is built and tested with. Apple Clang numbers its
// releases apart from Clang: 13.1 is the first built on Clang 13. MSVC is not held to a version.
// Intel's compilers and others that present themselves as Clang or GCC are taken at that word.
#if (defined(_MSVC_LANG) ? _MSVC_LANG < 202002L : __cplusplus < 202002L) ||                        \
    (defined(__clang__) && defined(__apple_build_version__) &&                                     \
     (__clang_major__ < 13 || (__clang_major__ == 13 && __clang_minor__ < 1))) ||                  \
    (defined(__clang__) && !defined(__apple_build_version__) && __clang_major__ < 13) ||           \
    (defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 11)
#error "trevolt needs C++20 (-std=c++20) and GCC 11, Clang 13, Apple Clang 13.1 or later"
// A missing header stops the compiler here, so the error above is not buried under the errors
// that the rest of the headers would give.
#include <trevolt-stops-here-on-an-older-compiler>
#endif

// After the check: a compiler too old may not have it.
#include <version>

// TREVOLT_CONSTEXPR_STRING: `constexpr` where the standard library's std::string is usable in
// constant expressions, plain `inline` elsewhere (libstdc++ 11, libc++ 14), as a function that is
// not constexpr is not inline by itself. Rendering builds a std::string, so it runs at compile
// time only where the string does; the rest of the library is constexpr on every toolchain.
#if defined(__cpp_lib_constexpr_string) && __cpp_lib_constexpr_string >= 201907L
#define TREVOLT_CONSTEXPR_STRING constexpr
#else
#define TREVOLT_CONSTEXPR_STRING inline
#endif

// TREVOLT_RARELY(c): c is almost never true. GCC if-converts a branch whose outcome it thinks
// uncertain into a conditional move, which puts the condition on the path from one loop iteration
// to the next (a focus walk's wrap around); a branch known to be this lopsided stays a branch,
// which the processor predicts.
#if defined(__GNUC__) || defined(__clang__)
#define TREVOLT_RARELY(c) __builtin_expect_with_probability(static_cast<bool>(c), false, 0.999)
#else
#define TREVOLT_RARELY(c) static_cast<bool>(c)
#endif

// TREVOLT_NOINLINE: the function stays out of line, so that a rare path (a growth, a failure)
// does not weigh on the inlining of the fast path that calls it.
#if defined(__GNUC__) || defined(__clang__)
#define TREVOLT_NOINLINE [[gnu::noinline]]
#else
#define TREVOLT_NOINLINE
#endif

// TREVOLT_ASSUME(c): c holds here, and the optimizer may rely on it. For what the invariant of a
// value guarantees but the compiler cannot see (a value's buffer is there whenever an index into
// it is valid), so that it does not warn about, or test for, a case that cannot happen.
#if defined(__clang__)
#define TREVOLT_ASSUME(c) __builtin_assume(static_cast<bool>(c))
#elif defined(__GNUC__)
#define TREVOLT_ASSUME(c)                                                                          \
  do {                                                                                             \
    if (!static_cast<bool>(c))                                                                     \
      __builtin_unreachable();                                                                     \
  } while (false)
#else
#define TREVOLT_ASSUME(c) static_cast<void>(0)
#endif

// Exceptions. Built with exceptions off (-fno-exceptions), the library prints the message of the
// error it would have thrown (the count error of `stimes`, a length error) and aborts; the
// clean-up that a failed step does before passing an exception on is not needed, as nothing is
// passed on. TREVOLT_TRY / TREVOLT_CATCH_ALL / TREVOLT_RETHROW stand for `try`, `catch (...)` and
// `throw;` in the library's own code.
#if defined(__cpp_exceptions) || defined(__EXCEPTIONS) || defined(_CPPUNWIND)
#define TREVOLT_TRY try
#define TREVOLT_CATCH_ALL catch (...)
#define TREVOLT_RETHROW throw
#define TREVOLT_THROW(error) throw error
#else
#include <cstdio>
#include <cstdlib>

namespace trevolt {
inline namespace v1 {
namespace detail {
[[noreturn]] inline void failWith(const char* message) noexcept {
  std::fputs(message, stderr);
  std::fputc('\n', stderr);
  std::abort();
}
} // namespace detail
} // namespace v1
} // namespace trevolt

#define TREVOLT_TRY if constexpr (true)
#define TREVOLT_CATCH_ALL else
#define TREVOLT_RETHROW static_cast<void>(0)
#define TREVOLT_THROW(error) ::trevolt::detail::failWith((error).what())
#endif

// Assertions. TREVOLT_ASSERTIONS, 1 or 0 before the first include, turns on or off the checks of
// what a caller must ensure: that a value was not moved from, that a view or iterator is used
// within its range, that two iterators compared or subtracted belong to one sequence. It follows
// NDEBUG when not given. The checks read only what every value and iterator holds in either mode,
// so translation units built with and without them share values in one program. A broken one
// prints one line, `trevolt: <operation>: <rule>`, and aborts; in a constant expression it is a
// call to a function that is not constexpr, so the evaluation fails to compile.
#ifndef TREVOLT_ASSERTIONS
#ifdef NDEBUG
#define TREVOLT_ASSERTIONS 0
#else
#define TREVOLT_ASSERTIONS 1
#endif
#endif

#if TREVOLT_ASSERTIONS
#include <cstdio>
#include <cstdlib>

namespace trevolt {
inline namespace v1 {
namespace detail {
// Out of line and cold, so that a check costs its test and a branch at the call.
[[noreturn, gnu::cold, gnu::noinline]] inline void brokenPrecondition(const char* operation,
                                                                      const char* rule) noexcept {
  std::fputs("trevolt: ", stderr);
  std::fputs(operation, stderr);
  std::fputs(": ", stderr);
  std::fputs(rule, stderr);
  std::fputc('\n', stderr);
  std::abort();
}
} // namespace detail
} // namespace v1
} // namespace trevolt

// TREVOLT_EXPECT(c, operation, rule): c holds, or the caller broke `rule` calling `operation`.
#define TREVOLT_EXPECT(c, operation, rule)                                                         \
  (TREVOLT_RARELY(!(c)) ? ::trevolt::detail::brokenPrecondition(operation, rule)                   \
                        : static_cast<void>(0))
#else
#define TREVOLT_EXPECT(c, operation, rule) static_cast<void>(0)
#endif

// TREVOLT_EXPECT_VALUE(operation, z...): no value z was moved from (a real value always holds
// its buffer, a moved-from one has lost it). detail::holdsElements is Core.hpp's.
#define TREVOLT_EXPECT_VALUE(operation, ...)                                                       \
  TREVOLT_EXPECT(::trevolt::detail::holdsElements(__VA_ARGS__), operation,                         \
                 "value used after it was moved from")
