# One build check, run by ctest:
#   cmake -DCHECK=<warnings|too_old|no_exceptions> -DCXX=<compiler> -DSOURCE_DIR=<project>
#         -DWORK=<dir> [-DOPT=<-O2|-O3>] -P check.cmake
set(include "-I${SOURCE_DIR}/include")
set(dir "${SOURCE_DIR}/tests/user_builds")
file(MAKE_DIRECTORY "${WORK}")

if(CHECK STREQUAL "warnings")
  execute_process(
    COMMAND "${CXX}" -std=c++20 ${OPT} -DNDEBUG -Wall -Wextra -Wpedantic -Wconversion
            -Wsign-conversion -Wshadow -Werror ${include} "${dir}/every_header.cpp" -o
            "${WORK}/every_header"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CXX} ${OPT}: the headers warn or fail:\n${out}")
  endif()
  execute_process(COMMAND "${WORK}/every_header" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the program built with ${OPT} failed")
  endif()
elseif(CHECK STREQUAL "too_old")
  # An older standard, and (the compiler made to present itself as one) an older compiler, each
  # stop at the library's one error; the oldest Apple Clang that is new enough builds. Each case
  # is "<expect>|<flags separated by ;>"; the version macros are the compiler's own, redefined.
  execute_process(COMMAND "${CXX}" --version OUTPUT_VARIABLE version)
  set(cases "stop|-std=c++17")
  if(version MATCHES "clang")
    list(APPEND cases "stop|-std=c++20|-U__clang_major__|-D__clang_major__=12"
         "stop|-std=c++20|-D__apple_build_version__=13000029|-U__clang_major__|-D__clang_major__=13|-U__clang_minor__|-D__clang_minor__=0"
         "build|-std=c++20|-D__apple_build_version__=13160021|-U__clang_major__|-D__clang_major__=13|-U__clang_minor__|-D__clang_minor__=1"
    )
  else()
    list(APPEND cases "stop|-std=c++20|-U__GNUC__|-D__GNUC__=10")
  endif()
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" flags "${case}")
    list(POP_FRONT flags expect)
    execute_process(
      COMMAND "${CXX}" ${flags} -Wno-builtin-macro-redefined ${include} -c "${dir}/too_old.cpp"
              -o "${WORK}/too_old.o"
      RESULT_VARIABLE status
      OUTPUT_VARIABLE out
      ERROR_VARIABLE out)
    string(REGEX MATCHALL "error:" errors "${out}")
    list(LENGTH errors count)
    if(expect STREQUAL "build")
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${flags} must build:\n${out}")
      endif()
    elseif(status EQUAL 0
           OR NOT out MATCHES "trevolt needs C\\+\\+20 \\(-std=c\\+\\+20\\) and GCC 11, Clang 13"
           OR count GREATER 2)
      message(FATAL_ERROR "${flags} must stop at the library's one error; got (${count} errors):\n"
                          "${out}")
    endif()
  endforeach()
elseif(CHECK STREQUAL "no_exceptions")
  execute_process(
    COMMAND "${CXX}" -std=c++20 -O2 -fno-exceptions -Wall -Wextra -Wpedantic -Werror ${include}
            "${dir}/no_exceptions.cpp" -o "${WORK}/no_exceptions"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the headers do not build without exceptions:\n${out}")
  endif()
  execute_process(COMMAND "${WORK}/no_exceptions" RESULT_VARIABLE status OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out MATCHES "_after = \\[7\\]")
    message(FATAL_ERROR "without exceptions the library must still work: ${status}\n${out}")
  endif()
  execute_process(
    COMMAND "${WORK}/no_exceptions" zero
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(status EQUAL 0 OR NOT err STREQUAL "stimes: positive multiplier expected\n")
    message(FATAL_ERROR "a count of zero must print the error's message and abort; "
                        "got ${status} and '${err}'")
  endif()
else()
  message(FATAL_ERROR "unknown check '${CHECK}'")
endif()
