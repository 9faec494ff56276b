# The Debian package as a user gets it: a packaging build of the source tree, `cpack -G DEB`, the
# .deb's fields and files checked, the package installed with `dpkg -i` into a root directory of
# the test's own with a dpkg database of its own (never into the system), its files listed with
# `dpkg -L`, the find_package consumer (and, where pkg-config is, the pkg-config one) built and
# run against what it installed, and the package removed again with `dpkg -r`.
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

set(package libtrevolt-dev)
set(deb "${BINARY_DIR}/packages/${package}_${VERSION}_all.deb")
if(NOT EXISTS "${deb}")
  file(GLOB made "${BINARY_DIR}/packages/*.deb")
  message(FATAL_ERROR "expected ${deb}, cpack made: ${made}")
endif()

expect_field("${deb}" Package "^${package}$")
string(REPLACE "." "\\." version_re "${VERSION}")
expect_field("${deb}" Version "^${version_re}$")
expect_field("${deb}" Architecture "^all$")
expect_field("${deb}" Maintainer "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
expect_field("${deb}" Section "^libdevel$")
# A synopsis of less than 80 columns that is no sentence (no article, no full stop), then the
# long description, whose paragraphs are parted by " ." lines.
expect_field("${deb}" Description "^header-only C\\+\\+20 [^\n.]+\n [^\n]+\n.* \\.\n .+")
execute_process(COMMAND "${DPKG_DEB}" --field "${deb}" Description OUTPUT_VARIABLE description
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "^[^\n]*" synopsis "${description}")
string(LENGTH "Description: ${synopsis}" columns)
if(columns GREATER 80)
  message(FATAL_ERROR "the synopsis takes ${columns} columns, more than 80: ${synopsis}")
endif()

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
                        share/trevolt/modules/trevolt.cppm share/doc/${package}/copyright)
  if(NOT listing MATCHES "\\./usr/${wanted}\n")
    message(FATAL_ERROR "the package has no /usr/${wanted}; it holds:\n${listing}")
  endif()
endforeach()

# An empty dpkg database in the test's root: dpkg installs, lists and removes there alone.
set(admin "${root}/var/lib/dpkg")
file(MAKE_DIRECTORY "${admin}/info" "${admin}/updates" "${admin}/triggers")
file(TOUCH "${admin}/status" "${admin}/available")
set(dpkg_here "${DPKG}" "--root=${root}" "--log=${BINARY_DIR}/dpkg.log" --force-not-root)
run(${dpkg_here} -i "${deb}")
execute_process(COMMAND ${dpkg_here} -L ${package} OUTPUT_VARIABLE listed
                COMMAND_ERROR_IS_FATAL ANY)
foreach(path IN LISTS paths)
  string(REGEX REPLACE "^\\.(/.*[^/])/?$" "\\1" path "${path}")
  if(NOT path STREQUAL "/." AND NOT listed MATCHES "(^|\n)${path}(\n|$)")
    message(FATAL_ERROR "dpkg -L ${package} does not list ${path}; it lists:\n${listed}")
  endif()
endforeach()

# The packaged files name no directory of the machine that built them.
file(GLOB_RECURSE packaged "${root}/usr/*")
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

file(READ "${root}/usr/share/doc/${package}/copyright" copyright)
file(READ "${SOURCE_DIR}/LICENSE" license)
if(NOT copyright STREQUAL license)
  message(FATAL_ERROR "/usr/share/doc/${package}/copyright is not the LICENSE file")
endif()

# The find_package consumer, with only the test's root to find trevolt in.
set(consumer "${BINARY_DIR}/find_package")
run("${CTEST}" --build-and-test "${CONSUMERS_DIR}/find_package" "${consumer}"
    --build-generator "${GENERATOR}" --build-noclean
    --build-options "-DCMAKE_CXX_COMPILER=${CXX}" ${make_program} "-DCMAKE_PREFIX_PATH=${root}/usr"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
    --test-command "${consumer}/consumer")
file(STRINGS "${consumer}/CMakeCache.txt" found REGEX "^trevolt_DIR:")
if(NOT found STREQUAL "trevolt_DIR:PATH=${root}/usr/share/cmake/trevolt")
  message(FATAL_ERROR "the consumer found trevolt elsewhere than in the installed package: ${found}")
endif()

if(PKG_CONFIG)
  run("${CMAKE_COMMAND}" "-DPKG_CONFIG=${PKG_CONFIG}" "-DCXX=${CXX}" "-DPREFIX=${root}/usr"
      "-DSOURCE=${CONSUMERS_DIR}/consumer_main.cpp" "-DBINARY_DIR=${BINARY_DIR}/pkg_config"
      -P "${CONSUMERS_DIR}/pkg_config/run.cmake")
endif()
# Removing the package takes every file it installed away again.
run(${dpkg_here} -r ${package})
file(GLOB_RECURSE left RELATIVE "${root}" "${root}/usr/*")
if(left)
  message(FATAL_ERROR "dpkg -r ${package} left files behind: ${left}")
endif()
message(STATUS "${package}_${VERSION}_all.deb: fields, files, dpkg -i, -L and -r and both "
               "consumers as expected")
