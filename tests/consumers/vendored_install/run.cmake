# A project that vendors trevolt (the add_subdirectory consumer) installs its program, and only
# that, unless it sets TREVOLT_INSTALL=ON, which adds trevolt's headers and packages.
#   cmake -DSOURCE_DIR=<trevolt source> -DCONSUMERS_DIR=<tests/consumers> -DBINARY_DIR=<dir>
#         -DGENERATOR=<generator> -DCXX=<compiler> [-DMAKE_PROGRAM=<make program>] -P run.cmake
foreach(var SOURCE_DIR CONSUMERS_DIR BINARY_DIR GENERATOR CXX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run.cmake: ${var} not given")
  endif()
endforeach()

set(make_program)
if(MAKE_PROGRAM)
  set(make_program "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()
file(REMOVE_RECURSE "${BINARY_DIR}")

# Returns the installed files, relative to the prefix.
function(install_vendoring out)
  set(build "${BINARY_DIR}/${out}")
  set(prefix "${BINARY_DIR}/${out}-prefix")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${CONSUMERS_DIR}/add_subdirectory" -B "${build}"
            -G "${GENERATOR}" ${make_program} "-DCMAKE_CXX_COMPILER=${CXX}"
            "-DTREVOLT_SOURCE_DIR=${SOURCE_DIR}" ${ARGN}
    COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" COMMAND_ECHO STDOUT
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}"
                  COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE files RELATIVE "${prefix}" "${prefix}/*")
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

install_vendoring(default)
list(JOIN default "\n  " listing)
message(STATUS "installed by default:\n  ${listing}")
if(NOT default MATCHES "(^|;)bin/consumer(;|$)")
  message(FATAL_ERROR "the vendoring project's own program was not installed")
endif()
list(FILTER default EXCLUDE REGEX "^bin/consumer$")
if(default)
  message(FATAL_ERROR "a vendoring project installs trevolt's files without TREVOLT_INSTALL=ON:\n"
                      "  ${listing}")
endif()

install_vendoring(asked -DTREVOLT_INSTALL=ON)
foreach(wanted IN ITEMS bin/consumer include/Data/List/Trevolt.hpp
                        share/cmake/trevolt/trevoltConfig.cmake share/pkgconfig/trevolt.pc)
  list(FIND asked "${wanted}" at)
  if(at EQUAL -1)
    list(JOIN asked "\n  " listing)
    message(FATAL_ERROR "TREVOLT_INSTALL=ON installed no ${wanted}; it installed:\n  ${listing}")
  endif()
endforeach()
