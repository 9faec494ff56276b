# The Debian package as a user gets it: a packaging build of the source tree, `cpack -G DEB`, the
# .deb's fields and files checked, the package unpacked with `dpkg -x` into a directory of the
# test's own (never into the system), and the find_package consumer (and, where pkg-config is,
# the pkg-config one) built and run against what it unpacked.
#   cmake -DSOURCE_DIR=<trevolt source> -DBINARY_DIR=<dir> -DGENERATOR=<generator>
#         -DCXX=<compiler> -DVERSION=<project version> -DCONSUMERS_DIR=<tests/consumers>
#         -DCPACK=<cpack> -DCTEST=<ctest> [-DMAKE_PROGRAM=<make program>]
#         [-DPKG_CONFIG=<pkg-config>] -P run.cmake
foreach(var SOURCE_DIR BINARY_DIR GENERATOR CXX VERSION CONSUMERS_DIR CPACK CTEST)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run.cmake: ${var} not given")
  endif()
endforeach()

find_program(DPKG_DEB dpkg-deb)
find_program(DPKG dpkg)
if(NOT DPKG_DEB OR NOT DPKG)
  message(STATUS "SKIPPED: no dpkg-deb and dpkg here, which building and unpacking a .deb need")
  return()
endif()

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)
endfunction()

function(expect_field deb field expected)
  execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" "${field}" OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(NOT value MATCHES "${expected}")
    message(FATAL_ERROR "the package's ${field} is '${value}', expected to match '${expected}'")
  endif()
  message(STATUS "${field}: ${value}")
endfunction()

file(REMOVE_RECURSE "${BINARY_DIR}")
set(build "${BINARY_DIR}/build")
set(root "${BINARY_DIR}/root")
set(make_program)
if(MAKE_PROGRAM)
  set(make_program "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()

# Header-only: the packaging build compiles nothing (not even the self-containment check).
run("${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}" ${make_program}
    "-DCMAKE_CXX_COMPILER=${CXX}" -DTREVOLT_BUILD_TESTS=OFF -DTREVOLT_BUILD_EXAMPLES=OFF
    -DCMAKE_VERIFY_INTERFACE_HEADER_SETS=OFF)
execute_process(COMMAND "${CPACK}" -G DEB -B "${BINARY_DIR}/packages"
                WORKING_DIRECTORY "${build}" COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)

set(deb "${BINARY_DIR}/packages/trevolt_${VERSION}_all.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${BINARY_DIR}/packages/*.deb")
  message(FATAL_ERROR "expected ${deb}, cpack made: ${made}")
endif()

expect_field("${deb}" Package "^trevolt$")
string(REPLACE "." "\\." version_re "${VERSION}")
expect_field("${deb}" Version "^${version_re}$")
expect_field("${deb}" Architecture "^all$")
expect_field("${deb}" Maintainer "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
expect_field("${deb}" Section "^libdevel$")
expect_field("${deb}" Description "^A non-empty sequence with exactly one element in focus\n .+")

# Everything under /usr, and the files a user reaches for.
execute_process(COMMAND "${DPKG_DEB}" --contents "${deb}" OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\./[^\n]*" paths "${listing}")
foreach(path IN LISTS paths)
  if(NOT path MATCHES "^\\./usr/")
    message(FATAL_ERROR "the package installs outside /usr: ${path}")
  endif()
endforeach()
foreach(wanted IN ITEMS include/Data/List/Trevolt.hpp share/cmake/trevolt/trevoltConfig.cmake
                        share/cmake/trevolt/trevoltConfigVersion.cmake share/pkgconfig/trevolt.pc
                        share/doc/trevolt/copyright)
  if(NOT listing MATCHES "\\./usr/${wanted}\n")
    message(FATAL_ERROR "the package has no /usr/${wanted}; it holds:\n${listing}")
  endif()
endforeach()

run("${DPKG}" -x "${deb}" "${root}")

# The packaged files name no directory of the machine that built them.
file(GLOB_RECURSE packaged "${root}/*")
foreach(file IN LISTS packaged)
  file(STRINGS "${file}" leaks REGEX "${SOURCE_DIR}|${BINARY_DIR}")
  if(leaks)
    message(FATAL_ERROR "${file} names a directory of the build: ${leaks}")
  endif()
endforeach()
# The version the headers announce, once they do, is the package's.
set(version_header "${root}/usr/include/Data/List/Trevolt/Version.hpp")
if(EXISTS "${version_header}")
  file(READ "${version_header}" text)
  set(announced "")
  foreach(part MAJOR MINOR PATCH)
    if(NOT text MATCHES "#define TREVOLT_VERSION_${part} +([0-9]+)")
      message(FATAL_ERROR "Version.hpp defines no TREVOLT_VERSION_${part}")
    endif()
    list(APPEND announced "${CMAKE_MATCH_1}")
  endforeach()
  list(JOIN announced "." announced)
  if(NOT announced STREQUAL VERSION)
    message(FATAL_ERROR "Version.hpp says ${announced}, the package (the CMake project) ${VERSION}")
  endif()
endif()

file(READ "${root}/usr/share/doc/trevolt/copyright" copyright)
file(READ "${SOURCE_DIR}/LICENSE" license)
if(NOT copyright STREQUAL license)
  message(FATAL_ERROR "/usr/share/doc/trevolt/copyright is not the LICENSE file")
endif()

# The find_package consumer, with only the unpacked tree to find trevolt in.
set(consumer "${BINARY_DIR}/find_package")
run("${CTEST}" --build-and-test "${CONSUMERS_DIR}/find_package" "${consumer}"
    --build-generator "${GENERATOR}" --build-noclean
    --build-options "-DCMAKE_CXX_COMPILER=${CXX}" ${make_program} "-DCMAKE_PREFIX_PATH=${root}/usr"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
    --test-command "${consumer}/consumer")
file(STRINGS "${consumer}/CMakeCache.txt" found REGEX "^trevolt_DIR:")
if(NOT found STREQUAL "trevolt_DIR:PATH=${root}/usr/share/cmake/trevolt")
  message(FATAL_ERROR "the consumer found trevolt elsewhere than in the unpacked package: ${found}")
endif()

if(PKG_CONFIG)
  run("${CMAKE_COMMAND}" "-DPKG_CONFIG=${PKG_CONFIG}" "-DCXX=${CXX}" "-DPREFIX=${root}/usr"
      "-DSOURCE=${CONSUMERS_DIR}/consumer_main.cpp" "-DBINARY_DIR=${BINARY_DIR}/pkg_config"
      -P "${CONSUMERS_DIR}/pkg_config/run.cmake")
endif()
message(STATUS "trevolt_${VERSION}_all.deb: fields, files and both consumers as expected")
