# The safety checks' build rules, included at the end of tests/CMakeLists.txt: RapidCheck for the
# property tests, the build-failure cases, and the fuzz target's corpus replayed as a normal test.

# ---- Property tests ----------------------------------------------------------------------------
# The installed RapidCheck is built against the standard library's normal mode: a debug-mode
# build (the debug-stl preset) or one on libc++ (the libcxx-* presets) cannot link it, and there
# the property tests report themselves skipped.
find_package(rapidcheck CONFIG QUIET)
if(rapidcheck_FOUND AND NOT CMAKE_CXX_FLAGS MATCHES "_GLIBCXX_DEBUG" AND NOT TREVOLT_STDLIB_IS_LIBCXX)
  foreach(source IN LISTS trevolt_test_sources)
    cmake_path(GET source STEM name)
    if(name MATCHES "^property_")
      target_link_libraries(${name} PRIVATE rapidcheck)
      target_compile_definitions(${name} PRIVATE TREVOLT_RAPIDCHECK)
    endif()
  endforeach()
endif()

# ---- Build-failure cases -----------------------------------------------------------------------
# Each tests/compile_fail/*.cpp is compiled alone with the project's warnings; its first line says
# whether it must compile or which diagnostic its failure must show, and the lines after it may
# say more: in which first lines of the output, with which flags (see check.cmake).
file(GLOB trevolt_compile_fail_sources CONFIGURE_DEPENDS
     "${CMAKE_CURRENT_SOURCE_DIR}/compile_fail/*.cpp")
set(trevolt_compile_fail_flags
    -std=c++20
    "-I${PROJECT_SOURCE_DIR}/include"
    -Wall
    -Wextra
    -Wpedantic
    -Wshadow
    -Wconversion
    -Wsign-conversion
    -Wold-style-cast
    -Werror)
# The build's own flags too, so a build on another standard library (libc++) checks with it.
separate_arguments(trevolt_build_cxx_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
list(APPEND trevolt_compile_fail_flags ${trevolt_build_cxx_flags})
list(JOIN trevolt_compile_fail_flags "," trevolt_compile_fail_flags)
# The build's compiler runs every case. The cases also pin down the wording of GCC 12 and Clang 16
# (what a user reads first when a function does not fit), so the plain configuration runs them
# with both of those too, where they are installed and are not the build's compiler already. A
# build with flags of its own (another standard library, a debug mode) leaves them out: the flags
# are for its compiler. So do the toolchain presets (user builds off), which run the unit tests on
# their own compiler only: the main presets run these.
set(trevolt_compile_fail_compilers "${CMAKE_CXX_COMPILER}")
if(NOT TREVOLT_SANITIZE AND NOT trevolt_build_cxx_flags AND TREVOLT_TEST_USER_BUILDS)
  find_program(TREVOLT_GXX12 g++-12)
  find_program(TREVOLT_CLANGXX clang++-16)
  file(REAL_PATH "${CMAKE_CXX_COMPILER}" trevolt_build_cxx)
  foreach(cxx IN ITEMS "${TREVOLT_GXX12}" "${TREVOLT_CLANGXX}")
    if(cxx)
      file(REAL_PATH "${cxx}" trevolt_real_cxx)
      if(NOT trevolt_real_cxx STREQUAL trevolt_build_cxx)
        list(APPEND trevolt_compile_fail_compilers "${cxx}")
      endif()
    endif()
  endforeach()
endif()
foreach(source IN LISTS trevolt_compile_fail_sources)
  cmake_path(GET source STEM name)
  foreach(cxx IN LISTS trevolt_compile_fail_compilers)
    set(test_name compile_fail.${name})
    if(NOT cxx STREQUAL CMAKE_CXX_COMPILER)
      cmake_path(GET cxx FILENAME cxx_name)
      set(test_name compile_fail.${name}.${cxx_name})
    endif()
    add_test(NAME ${test_name}
             COMMAND "${CMAKE_COMMAND}" "-DCOMPILER=${cxx}" "-DFLAGS=${trevolt_compile_fail_flags}"
                     "-DSOURCE=${source}" -P "${CMAKE_CURRENT_SOURCE_DIR}/compile_fail/check.cmake")
    set_tests_properties(${test_name} PROPERTIES LABELS compile_fail)
  endforeach()
endforeach()

# ---- Fuzz corpus replay ------------------------------------------------------------------------
# The fuzz target's entry point, compiled without libFuzzer into a small driver that runs it on
# every file of the seed corpus and of the regressions (inputs that once crashed it).
if(EXISTS "${PROJECT_SOURCE_DIR}/fuzz/trevolt_fuzz.cpp")
  add_executable(trevolt_fuzz_replay "${PROJECT_SOURCE_DIR}/fuzz/trevolt_fuzz.cpp"
                                     "${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp")
  target_link_libraries(trevolt_fuzz_replay PRIVATE trevolt::trevolt trevolt_dev)
  add_test(NAME fuzz_corpus_replay COMMAND trevolt_fuzz_replay "${PROJECT_SOURCE_DIR}/fuzz/corpus"
                                           "${PROJECT_SOURCE_DIR}/fuzz/regressions")
  set_tests_properties(
    fuzz_corpus_replay
    PROPERTIES LABELS fuzz ENVIRONMENT
               "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1")
endif()
