# Clang 16 with libc++ 16 (see libcxx.cmake).
set(trevolt_libcxx_version 16)
include("${CMAKE_CURRENT_LIST_DIR}/libcxx.cmake")
