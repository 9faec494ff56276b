# Clang 15 with libc++ 15 (see libcxx.cmake).
set(trevolt_libcxx_version 15)
include("${CMAKE_CURRENT_LIST_DIR}/libcxx.cmake")
