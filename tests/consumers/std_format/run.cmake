# Builds and runs the std::format consumer with a compiler that has std::format, or reports
# "SKIPPED:" (the test's skip pattern) where there is none.
#   cmake -DCLANGXX=<a clang++ or empty> -DPREFIX=<install prefix> -DSOURCE_DIR=<this dir>
#         -DBINARY_DIR=<dir> -DGENERATOR=<generator> -P run.cmake
# Clang 16 with libc++ 16 has std::format behind -fexperimental-library (Debian: clang-16,
# libc++-16-dev, libc++abi-16-dev).
set(flags -stdlib=libc++ -fexperimental-library)
if(NOT CLANGXX)
  message("SKIPPED: no clang++ found, so no standard library with std::format to test with")
  return()
endif()

file(MAKE_DIRECTORY "${BINARY_DIR}")
execute_process(COMMAND "${CLANGXX}" -std=c++20 ${flags} "${SOURCE_DIR}/probe.cpp"
                        -o "${BINARY_DIR}/probe"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
if(NOT status EQUAL 0)
  message("SKIPPED: ${CLANGXX} ${flags} cannot build a std::format program (is libc++-16-dev "
          "installed?)")
  return()
endif()

list(JOIN flags " " flags_string)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
          "-DCMAKE_CXX_COMPILER=${CLANGXX}" "-DCMAKE_CXX_FLAGS=${flags_string}"
          "-DCMAKE_PREFIX_PATH=${PREFIX}"
  COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" COMMAND_ECHO STDOUT
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${BINARY_DIR}/consumer" COMMAND_ERROR_IS_FATAL ANY)
