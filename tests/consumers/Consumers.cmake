# trevolt as its users see it, each case a CTest test:
#   - consumer projects built and run against a real install (find_package, a refused version,
#     pkg-config, std::format with a second compiler) and against the source tree
#     (add_subdirectory, FetchContent);
#   - a two-translation-unit program that includes every header in both (ODR);
#   - the {fmt} integration test linked with {fmt};
#   - the gdb pretty printer run on a small program.
# Included from tests/CMakeLists.txt, after the unit-test targets exist.

option(TREVOLT_TEST_CONSUMERS "Build and run the consumer projects as tests" ON)

set(trevolt_consumers_dir "${CMAKE_CURRENT_LIST_DIR}")
set(trevolt_consumers_bin "${CMAKE_CURRENT_BINARY_DIR}/consumers")
set(trevolt_consumers_prefix "${trevolt_consumers_bin}/prefix")

# ---------------------------------------------------------------------------------------------
# Consumer projects
# ---------------------------------------------------------------------------------------------
if(TREVOLT_TEST_CONSUMERS)
  # The consumers build with the compiler of this build and none of its flags.
  set(trevolt_consumer_build
      --build-generator "${CMAKE_GENERATOR}" --build-makeprogram "${CMAKE_MAKE_PROGRAM}"
      --build-noclean --build-options "-DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}")

  if(TREVOLT_INSTALL)
    # One install into the build tree, shared by every consumer that needs one.
    add_test(NAME consumer.install
             COMMAND "${CMAKE_COMMAND}" "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
                     "-DPREFIX=${trevolt_consumers_prefix}" -P "${trevolt_consumers_dir}/install.cmake")
    set_tests_properties(consumer.install PROPERTIES FIXTURES_SETUP trevolt_installed)

    add_test(NAME consumer.find_package
             COMMAND "${CMAKE_CTEST_COMMAND}" --build-and-test "${trevolt_consumers_dir}/find_package"
                     "${trevolt_consumers_bin}/find_package" ${trevolt_consumer_build}
                     "-DCMAKE_PREFIX_PATH=${trevolt_consumers_prefix}"
                     --test-command "${trevolt_consumers_bin}/find_package/consumer")

    # The package as CMake before 3.23 reads it: no file sets, the plain include directory.
    add_test(NAME consumer.cmake_before_3_23
             COMMAND "${CMAKE_CTEST_COMMAND}" --build-and-test
                     "${trevolt_consumers_dir}/cmake_before_3_23"
                     "${trevolt_consumers_bin}/cmake_before_3_23" ${trevolt_consumer_build}
                     "-DCMAKE_PREFIX_PATH=${trevolt_consumers_prefix}"
                     --test-command "${trevolt_consumers_bin}/cmake_before_3_23/consumer")

    # Configuring must fail, and for the right reason: 1.0.0 was found and refused.
    add_test(NAME consumer.version_too_new
             COMMAND "${CMAKE_COMMAND}" -S "${trevolt_consumers_dir}/version_too_new"
                     -B "${trevolt_consumers_bin}/version_too_new" -G "${CMAKE_GENERATOR}"
                     "-DCMAKE_PREFIX_PATH=${trevolt_consumers_prefix}")
    set_tests_properties(
      consumer.version_too_new
      PROPERTIES PASS_REGULAR_EXPRESSION
                 "requested version \"2\\.0\".*not accepted.*trevoltConfig\\.cmake, version: 1\\.0\\.0")

    find_program(TREVOLT_PKG_CONFIG NAMES pkg-config pkgconf)
    if(TREVOLT_PKG_CONFIG)
      add_test(NAME consumer.pkg_config
               COMMAND "${CMAKE_COMMAND}" "-DPKG_CONFIG=${TREVOLT_PKG_CONFIG}"
                       "-DCXX=${CMAKE_CXX_COMPILER}" "-DPREFIX=${trevolt_consumers_prefix}"
                       "-DSOURCE=${trevolt_consumers_dir}/consumer_main.cpp"
                       "-DBINARY_DIR=${trevolt_consumers_bin}/pkg_config"
                       -P "${trevolt_consumers_dir}/pkg_config/run.cmake")
    else()
      message(STATUS "pkg-config not found: the consumer.pkg_config test is not registered")
    endif()

    find_program(TREVOLT_CLANGXX_FOR_STD_FORMAT NAMES clang++-16 clang++-17 clang++-18 clang++)
    add_test(NAME consumer.std_format
             COMMAND "${CMAKE_COMMAND}" "-DCLANGXX=${TREVOLT_CLANGXX_FOR_STD_FORMAT}"
                     "-DPREFIX=${trevolt_consumers_prefix}"
                     "-DSOURCE_DIR=${trevolt_consumers_dir}/std_format"
                     "-DBINARY_DIR=${trevolt_consumers_bin}/std_format"
                     "-DGENERATOR=${CMAKE_GENERATOR}"
                     -P "${trevolt_consumers_dir}/std_format/run.cmake")
    set_tests_properties(consumer.std_format PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")

    set_tests_properties(consumer.find_package consumer.cmake_before_3_23 consumer.version_too_new
                         consumer.std_format PROPERTIES FIXTURES_REQUIRED trevolt_installed)
    if(TREVOLT_PKG_CONFIG)
      set_tests_properties(consumer.pkg_config PROPERTIES FIXTURES_REQUIRED trevolt_installed)
    endif()
  endif()

  foreach(kind IN ITEMS add_subdirectory fetch_content)
    add_test(NAME consumer.${kind}
             COMMAND "${CMAKE_CTEST_COMMAND}" --build-and-test "${trevolt_consumers_dir}/${kind}"
                     "${trevolt_consumers_bin}/${kind}" ${trevolt_consumer_build}
                     "-DTREVOLT_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                     --test-command "${trevolt_consumers_bin}/${kind}/consumer")
  endforeach()

  # A Meson project: trevolt as a subproject, through the CMake install (method: 'cmake') and
  # through pkg-config (the CMake install's file, and that of trevolt's own meson.build).
  set(trevolt_meson_methods subproject)
  if(TREVOLT_INSTALL)
    list(APPEND trevolt_meson_methods cmake pkg-config)
  endif()
  foreach(method IN LISTS trevolt_meson_methods)
    string(REPLACE "-" "_" name "${method}")
    add_test(NAME consumer.meson_${name}
             COMMAND "${CMAKE_COMMAND}" "-DMETHOD=${method}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                     "-DCONSUMERS_DIR=${trevolt_consumers_dir}"
                     "-DBINARY_DIR=${trevolt_consumers_bin}/meson_${name}"
                     "-DCXX=${CMAKE_CXX_COMPILER}" "-DVERSION=${PROJECT_VERSION}"
                     "-DPREFIX=${trevolt_consumers_prefix}"
                     -P "${trevolt_consumers_dir}/meson/run.cmake")
    set_tests_properties(consumer.meson_${name} PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
    if(NOT method STREQUAL "subproject")
      set_tests_properties(consumer.meson_${name} PROPERTIES FIXTURES_REQUIRED trevolt_installed)
    endif()
  endforeach()

  # A vendoring project's install holds trevolt's files only when it asks for them.
  add_test(NAME consumer.vendored_install
           COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                   "-DCONSUMERS_DIR=${trevolt_consumers_dir}"
                   "-DBINARY_DIR=${trevolt_consumers_bin}/vendored_install"
                   "-DGENERATOR=${CMAKE_GENERATOR}" "-DMAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}"
                   "-DCXX=${CMAKE_CXX_COMPILER}"
                   -P "${trevolt_consumers_dir}/vendored_install/run.cmake")
endif()

# ---------------------------------------------------------------------------------------------
# {fmt}: the integration test needs the library; without it the test reports itself skipped.
# ---------------------------------------------------------------------------------------------
find_package(fmt CONFIG QUIET)
if(fmt_FOUND)
  set(trevolt_fmt_target fmt::fmt)
  # The compiled library is built against libstdc++; on libc++ only the header-only form links.
  if(TARGET fmt::fmt-header-only AND (TREVOLT_STDLIB_IS_LIBCXX OR NOT TARGET fmt::fmt))
    set(trevolt_fmt_target fmt::fmt-header-only)
  endif()
else()
  message(STATUS "{fmt} not found: the fmt integration test only reports itself skipped")
endif()
if(fmt_FOUND AND TARGET integration_fmt_test)
  target_link_libraries(integration_fmt_test PRIVATE ${trevolt_fmt_target})
  target_compile_definitions(integration_fmt_test PRIVATE TREVOLT_TEST_WITH_FMT=1)
endif()

# ---------------------------------------------------------------------------------------------
# ODR: two translation units that include every public header and instantiate the same
# templates, linked into one program. A non-inline definition in a header fails the link; an
# object with internal linkage (a `constexpr` without `inline`) has two addresses, which the
# program checks for every operation object the headers declare.
# ---------------------------------------------------------------------------------------------
set(trevolt_odr_header "${CMAKE_CURRENT_BINARY_DIR}/odr/odr_all_headers.hpp")
set(trevolt_odr_headers ${trevolt_headers} ${trevolt_ext_headers})
if(NOT fmt_FOUND)
  list(FILTER trevolt_odr_headers EXCLUDE REGEX "/Fmt\\.hpp$")
endif()
# Generated at build time, so a header's new operation is seen without re-running CMake.
add_custom_command(
  OUTPUT "${trevolt_odr_header}"
  COMMAND "${CMAKE_COMMAND}" "-DHEADERS=${trevolt_odr_headers}" "-DOUTPUT=${trevolt_odr_header}"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/odr/generate.cmake"
  DEPENDS ${trevolt_odr_headers} "${CMAKE_CURRENT_SOURCE_DIR}/odr/generate.cmake"
  COMMENT "Listing the public headers and their operation objects for the ODR test"
  VERBATIM)
add_executable(odr_test odr/odr_a.cpp odr/odr_b.cpp "${trevolt_odr_header}")
target_include_directories(odr_test PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/odr")
target_link_libraries(odr_test PRIVATE trevolt::trevolt trevolt_dev GTest::gtest_main)
if(fmt_FOUND)
  target_link_libraries(odr_test PRIVATE ${trevolt_fmt_target})
  target_compile_definitions(odr_test PRIVATE TREVOLT_TEST_WITH_FMT=1)
endif()
gtest_discover_tests(odr_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

# ---------------------------------------------------------------------------------------------
# gdb pretty printers (tools/gdb): a small program built without optimization, printed under gdb.
# ---------------------------------------------------------------------------------------------
# The header that embeds the printers is generated from them, and must be current.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME gdb_printers_embedded_current
           COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/scripts/embed-gdb-printers"
                   --check)
endif()
find_program(TREVOLT_GDB gdb)
if(TREVOLT_GDB AND TREVOLT_TEST_CONSUMERS)
  set(trevolt_gdb_dir "${PROJECT_SOURCE_DIR}/tools/gdb")
  add_executable(gdb_printers_demo "${trevolt_gdb_dir}/printers_demo.cpp")
  # Not trevolt_dev: a sanitizer runtime has no business under the debugger here.
  target_link_libraries(gdb_printers_demo PRIVATE trevolt::trevolt)
  target_compile_options(gdb_printers_demo PRIVATE -g -O0
                                                   $<$<CXX_COMPILER_ID:Clang>:-fstandalone-debug>)
  add_test(NAME gdb_printers
           COMMAND "${TREVOLT_GDB}" -batch -nx -ex "source ${trevolt_gdb_dir}/trevolt_printers.py"
                   -x "${trevolt_gdb_dir}/check_printers.py" $<TARGET_FILE:gdb_printers_demo>)
  set_tests_properties(gdb_printers PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")

  # The same program carrying the printers itself (ext/GdbPrinters.hpp): gdb loads them from its
  # .debug_gdb_scripts section, with nothing sourced by hand; gdb's auto-load safe-path is the
  # only setting it needs.
  add_executable(gdb_printers_autoload_demo "${trevolt_gdb_dir}/printers_demo.cpp")
  target_link_libraries(gdb_printers_autoload_demo PRIVATE trevolt::trevolt)
  target_compile_definitions(gdb_printers_autoload_demo PRIVATE TREVOLT_DEMO_EMBEDS_PRINTERS=1)
  target_compile_options(gdb_printers_autoload_demo
                         PRIVATE -g -O0 $<$<CXX_COMPILER_ID:Clang>:-fstandalone-debug>)
  add_test(NAME gdb_printers_autoload
           COMMAND "${TREVOLT_GDB}" -batch -nx -iex
                   "add-auto-load-safe-path $<TARGET_FILE_DIR:gdb_printers_autoload_demo>" -x
                   "${trevolt_gdb_dir}/check_printers.py"
                   $<TARGET_FILE:gdb_printers_autoload_demo>)
  set_tests_properties(gdb_printers_autoload PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
else()
  message(STATUS "gdb not found or consumers off: the gdb_printers test is not registered")
endif()

# ---------------------------------------------------------------------------------------------
# The ways to adopt and try the library besides CMake: the single header, the C++20 module, the
# Debian package and the reference site. What they check does not depend on the build's compiler
# or flags, so they run in one configuration: by default a build without sanitizers or the debug
# standard library (the gcc preset of scripts/test-all).
# ---------------------------------------------------------------------------------------------
set(trevolt_packaging_default OFF)
if(TREVOLT_TEST_CONSUMERS AND NOT TREVOLT_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "_GLIBCXX_DEBUG")
  set(trevolt_packaging_default ON)
endif()
option(TREVOLT_TEST_PACKAGING
       "Test the single header, the module, the .deb and the reference site"
       ${trevolt_packaging_default})

if(TREVOLT_TEST_PACKAGING)
  find_program(TREVOLT_PYTHON3 NAMES python3)
  find_program(TREVOLT_CLANGXX_FOR_PACKAGING NAMES clang++-16)
  set(trevolt_packaging_clang "")
  if(TREVOLT_CLANGXX_FOR_PACKAGING)
    set(trevolt_packaging_clang "${TREVOLT_CLANGXX_FOR_PACKAGING}")
  endif()
  if(NOT TREVOLT_PYTHON3)
    message(STATUS "python3 not found: the single header, module and docs tests are not registered")
  else()
    # The committed single header is what scripts/amalgamate makes of the current headers.
    add_test(NAME consumer.single_header_current
             COMMAND "${TREVOLT_PYTHON3}" "${PROJECT_SOURCE_DIR}/scripts/amalgamate" --check)

    # Every operation object (and, with clang, every public name) is exported by the module.
    add_test(NAME consumer.module_exports
             COMMAND "${TREVOLT_PYTHON3}" "${trevolt_consumers_dir}/module/run.py" exports
                     "--clang=${trevolt_packaging_clang}")

    # `import trevolt;` with clang 16: skipped (exit 77) where there is none.
    add_test(NAME consumer.module
             COMMAND "${TREVOLT_PYTHON3}" "${trevolt_consumers_dir}/module/run.py" import
                     "--clang=${trevolt_packaging_clang}"
                     "--binary-dir=${trevolt_consumers_bin}/module")
    set_tests_properties(consumer.module PROPERTIES SKIP_RETURN_CODE 77)

    # The same from the module interface unit and the headers an install put in its prefix.
    if(TREVOLT_INSTALL)
      add_test(NAME consumer.module_installed
               COMMAND "${TREVOLT_PYTHON3}" "${trevolt_consumers_dir}/module/run.py" installed
                       "--clang=${trevolt_packaging_clang}" "--prefix=${trevolt_consumers_prefix}"
                       "--binary-dir=${trevolt_consumers_bin}/module_installed")
      set_tests_properties(consumer.module_installed PROPERTIES SKIP_RETURN_CODE 77
                                                                FIXTURES_REQUIRED trevolt_installed)
    endif()

    # The reference site, warnings as errors, and its front page in headless Chromium.
    add_test(NAME docs
             COMMAND "${TREVOLT_PYTHON3}" "${PROJECT_SOURCE_DIR}/scripts/docs"
                     "--output=${CMAKE_CURRENT_BINARY_DIR}/docs")
    set_tests_properties(docs PROPERTIES SKIP_RETURN_CODE 77)

    # The example each family page of the reference opens with compiles and prints what it says;
    # in a folder of its own, as the docs test clears its own when it starts.
    add_test(NAME docs.examples
             COMMAND "${TREVOLT_PYTHON3}" "${PROJECT_SOURCE_DIR}/scripts/docs" --examples
                     "--output=${CMAKE_CURRENT_BINARY_DIR}/docs-examples"
                     "--cxx=${CMAKE_CXX_COMPILER}")
  endif()

  # The consumers' program on the single header alone, with this build's compiler and clang.
  set(trevolt_single_header_clang "")
  if(trevolt_packaging_clang AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(trevolt_single_header_clang "-DCLANGXX=${trevolt_packaging_clang}")
  endif()
  add_test(NAME consumer.single_header
           COMMAND "${CMAKE_COMMAND}" "-DCXX=${CMAKE_CXX_COMPILER}" ${trevolt_single_header_clang}
                   "-DSINGLE_INCLUDE=${PROJECT_SOURCE_DIR}/single_include"
                   "-DSOURCE=${trevolt_consumers_dir}/consumer_main.cpp"
                   "-DBINARY_DIR=${trevolt_consumers_bin}/single_header"
                   -P "${trevolt_consumers_dir}/single_header/run.cmake")

  # `cpack -G DEB` in a packaging build of its own, the .deb installed with `dpkg -i` into a root
  # and dpkg database in the build tree, listed, consumed by the find_package and pkg-config
  # consumers, and removed.
  if(TREVOLT_INSTALL)
    set(trevolt_deb_pkg_config "")
    if(TREVOLT_PKG_CONFIG)
      set(trevolt_deb_pkg_config "-DPKG_CONFIG=${TREVOLT_PKG_CONFIG}")
    endif()
    add_test(NAME consumer.deb
             COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
                     "-DBINARY_DIR=${trevolt_consumers_bin}/deb" "-DGENERATOR=${CMAKE_GENERATOR}"
                     "-DMAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}" "-DCXX=${CMAKE_CXX_COMPILER}"
                     "-DVERSION=${PROJECT_VERSION}" "-DCONSUMERS_DIR=${trevolt_consumers_dir}"
                     "-DCPACK=${CMAKE_CPACK_COMMAND}" "-DCTEST=${CMAKE_CTEST_COMMAND}"
                     ${trevolt_deb_pkg_config} -P "${trevolt_consumers_dir}/deb/run.cmake")
    set_tests_properties(consumer.deb PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:")
  endif()
endif()
