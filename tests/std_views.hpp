// Whether the standard library's range algorithms and views can be used in a test on this
// toolchain.
#pragma once

#include <version>

// libc++ 14 and 15 ship std::ranges' algorithms and views as an incomplete feature, hidden unless
// it is asked for, and so do not announce __cpp_lib_ranges: tests that call them skip that part
// there, or use the algorithms of iterator pairs.
#if defined(__cpp_lib_ranges)
#define TREVOLT_TEST_STD_RANGES 1
#else
#define TREVOLT_TEST_STD_RANGES 0
#endif

// Clang before 16 cannot instantiate any view of libstdc++ 12 (std::views::reverse, take, filter,
// iota, istream, all, std::ranges::subrange, ...): it checks the constrained members of
// std::ranges::view_interface while the view deriving from it is still incomplete. Nobody can
// build such a view there, so the tests that do skip just that part; the library's own views
// and std::ranges algorithms still work.
#if !TREVOLT_TEST_STD_RANGES || (defined(__clang__) && !defined(__apple_build_version__) &&        \
                                 __clang_major__ < 16 && defined(_GLIBCXX_RELEASE))
#define TREVOLT_TEST_STD_VIEWS 0
#else
#define TREVOLT_TEST_STD_VIEWS 1
#endif
