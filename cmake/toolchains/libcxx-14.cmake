# Clang 14 with libc++ 14 (see libcxx.cmake).
set(trevolt_libcxx_version 14)
include("${CMAKE_CURRENT_LIST_DIR}/libcxx.cmake")
