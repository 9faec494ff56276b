# Clang of one release with the libc++ of the same release, for the libcxx-* presets. Included by
# libcxx-<N>.cmake beside this file, which sets trevolt_libcxx_version to N first.
#
# Debian 12's libc++ packages of different releases conflict, so only one (16, beside clang 16)
# is installed; scripts/install-deps unpacks the others into build/toolchains/libc++-<N> of the
# source tree. An unpacked tree is found first, then an installed libc++ of that release.
#
# The flags go into the _INIT variables, so CMake's own compiler checks and try_compile see the
# same standard library as the build, and a cache variable set on the command line still wins.

set(CMAKE_CXX_COMPILER "clang++-${trevolt_libcxx_version}")
# GoogleTest's project enables C as well, and its checks link with the linker flags below.
set(CMAKE_C_COMPILER "clang-${trevolt_libcxx_version}")

cmake_path(
  ABSOLUTE_PATH CMAKE_CURRENT_LIST_DIR NORMALIZE OUTPUT_VARIABLE trevolt_libcxx_source_dir)
cmake_path(GET trevolt_libcxx_source_dir PARENT_PATH trevolt_libcxx_source_dir)
cmake_path(GET trevolt_libcxx_source_dir PARENT_PATH trevolt_libcxx_source_dir)
set(trevolt_libcxx_root "${trevolt_libcxx_source_dir}/build/toolchains/libc++-${trevolt_libcxx_version}/usr/lib/llvm-${trevolt_libcxx_version}")

if(EXISTS "${trevolt_libcxx_root}/include/c++/v1/version")
  # Headers and libraries from the unpacked tree only: -nostdinc++ and -nostdlib++ keep out the
  # installed libc++ 16 and libstdc++, and the run path lets the tests run without installing.
  set(CMAKE_CXX_FLAGS_INIT "-nostdinc++ -isystem ${trevolt_libcxx_root}/include/c++/v1")
  set(trevolt_libcxx_link
      "-nostdlib++ -L${trevolt_libcxx_root}/lib -Wl,-rpath,${trevolt_libcxx_root}/lib")
  # At the end of the link line, after the objects that need them (libc++.so is a linker script
  # that adds libunwind).
  set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-lc++ -lc++abi")
elseif(EXISTS "/usr/lib/llvm-${trevolt_libcxx_version}/include/c++/v1/version")
  set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
  set(trevolt_libcxx_link "-stdlib=libc++")
else()
  message(
    FATAL_ERROR
      "libc++ ${trevolt_libcxx_version} was found neither in ${trevolt_libcxx_root} nor installed "
      "in /usr/lib/llvm-${trevolt_libcxx_version}: scripts/install-deps unpacks it (as root).")
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${trevolt_libcxx_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${trevolt_libcxx_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${trevolt_libcxx_link}")
