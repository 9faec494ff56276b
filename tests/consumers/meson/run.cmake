# A Meson project builds and runs the consumers' program with trevolt found one of three ways:
#   subproject  the source tree linked as subprojects/trevolt, its trevolt_dep; the consumer's
#               `meson install` must install its program and none of trevolt's files
#   cmake       dependency('trevolt', method: 'cmake') against the CMake install in PREFIX
#   pkg-config  dependency('trevolt', method: 'pkg-config'), against the pkg-config file of the
#               CMake install in PREFIX and of trevolt's own `meson install`
# Reports "SKIPPED:" (the test's skip pattern) where there is no meson.
#   cmake -DMETHOD=<method> -DSOURCE_DIR=<trevolt source> -DCONSUMERS_DIR=<tests/consumers>
#         -DBINARY_DIR=<dir> -DCXX=<compiler> -DVERSION=<version> [-DPREFIX=<install>] -P run.cmake
foreach(var METHOD SOURCE_DIR CONSUMERS_DIR BINARY_DIR CXX VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run.cmake: ${var} not given")
  endif()
endforeach()

find_program(MESON meson)
if(NOT MESON)
  message(STATUS "SKIPPED: no meson here (Debian: the meson package)")
  return()
endif()

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ECHO STDOUT COMMAND_ERROR_IS_FATAL ANY)
endfunction()

set(ENV{CXX} "${CXX}")
file(REMOVE_RECURSE "${BINARY_DIR}")
set(project "${BINARY_DIR}/project")
file(MAKE_DIRECTORY "${project}")
foreach(file meson.build meson_options.txt)
  file(COPY "${CONSUMERS_DIR}/meson/${file}" DESTINATION "${project}")
endforeach()
file(COPY "${CONSUMERS_DIR}/consumer_main.cpp" DESTINATION "${project}")

# Configures, builds and tests the consumer in BINARY_DIR/<name>, with the options given.
function(consume name)
  set(build "${BINARY_DIR}/${name}")
  run("${MESON}" setup "${build}" "${project}" "-Dmethod=${METHOD}"
      "-Dexpected_version=${VERSION}" ${ARGN})
  run("${MESON}" compile -C "${build}")
  run("${MESON}" test -C "${build}" --print-errorlogs)
endfunction()

if(METHOD STREQUAL "subproject")
  file(MAKE_DIRECTORY "${project}/subprojects")
  file(CREATE_LINK "${SOURCE_DIR}" "${project}/subprojects/trevolt" SYMBOLIC)
  consume(subproject)
  set(root "${BINARY_DIR}/installed")
  run("${CMAKE_COMMAND}" -E env "DESTDIR=${root}" "${MESON}" install -C "${BINARY_DIR}/subproject")
  file(GLOB_RECURSE installed RELATIVE "${root}" "${root}/*")
  list(FILTER installed EXCLUDE REGEX "/bin/consumer$")
  if(installed)
    message(FATAL_ERROR "the consumer's install holds trevolt's files: ${installed}")
  endif()
elseif(METHOD STREQUAL "cmake")
  consume(cmake "-Dcmake_prefix_path=${PREFIX}")
elseif(METHOD STREQUAL "pkg-config")
  consume(pkg_config_cmake_install "-Dpkg_config_path=${PREFIX}/share/pkgconfig")
  # trevolt's own meson.build installs what the consumer needs, too.
  set(own "${BINARY_DIR}/trevolt")
  run("${MESON}" setup "${own}/build" "${SOURCE_DIR}" "--prefix=${own}/prefix")
  run("${MESON}" install -C "${own}/build")
  file(STRINGS "${own}/prefix/share/pkgconfig/trevolt.pc" module REGEX "^module=")
  if(NOT module STREQUAL "module=\${prefix}/share/trevolt/modules/trevolt.cppm"
     OR NOT EXISTS "${own}/prefix/share/trevolt/modules/trevolt.cppm")
    message(FATAL_ERROR "meson's install names or holds no module interface unit: ${module}")
  endif()
  consume(pkg_config_meson_install "-Dpkg_config_path=${own}/prefix/share/pkgconfig")
else()
  message(FATAL_ERROR "run.cmake: unknown METHOD ${METHOD}")
endif()
