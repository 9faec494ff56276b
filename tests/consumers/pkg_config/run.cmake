# Builds and runs a program the way a Makefile would, with only `pkg-config --cflags trevolt`:
#   cmake -DPKG_CONFIG=<pkg-config> -DCXX=<compiler> -DPREFIX=<install prefix>
#         -DSOURCE=<main.cpp> -DBINARY_DIR=<dir> -P run.cmake
foreach(var PKG_CONFIG CXX PREFIX SOURCE BINARY_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run.cmake: ${var} not given")
  endif()
endforeach()

set(pc_dir "${PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")

function(pkg_config out)
  execute_process(COMMAND "${PKG_CONFIG}" ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${text}" PARENT_SCOPE)
  set(${out}_status "${status}" PARENT_SCOPE)
endfunction()

pkg_config(found_dir --variable=pcfiledir trevolt)
if(found_status OR NOT found_dir STREQUAL pc_dir)
  message(FATAL_ERROR "pkg-config found trevolt in '${found_dir}', expected '${pc_dir}'")
endif()
pkg_config(version --modversion trevolt)
message(STATUS "pkg-config: trevolt ${version}")
pkg_config(ok --atleast-version=1.0 trevolt)
pkg_config(too_new --atleast-version=2.0 trevolt)
if(ok_status OR NOT too_new_status)
  message(FATAL_ERROR "pkg-config's version check: >= 1.0 gave ${ok_status}, >= 2.0 gave "
                      "${too_new_status} (expected 0, then non-zero)")
endif()

pkg_config(cflags --cflags trevolt)
message(STATUS "pkg-config --cflags trevolt: ${cflags}")
separate_arguments(cflags UNIX_COMMAND "${cflags}")
file(MAKE_DIRECTORY "${BINARY_DIR}")
execute_process(COMMAND "${CXX}" -std=c++20 ${cflags} "${SOURCE}" -o "${BINARY_DIR}/consumer"
                COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${BINARY_DIR}/consumer" COMMAND_ERROR_IS_FATAL ANY)
