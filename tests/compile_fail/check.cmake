# One build-failure case: compiles SOURCE alone with COMPILER and FLAGS (separated by commas).
# The first line of SOURCE says what must happen: "// EXPECT: compiles", or "// EXPECT: <regex>",
# and then the compilation must fail with a diagnostic that matches the regular expression.
# Run as: cmake -DCOMPILER=... -DFLAGS=... -DSOURCE=... -P check.cmake
file(STRINGS "${SOURCE}" first_line LIMIT_COUNT 1)
if(NOT first_line MATCHES "^// EXPECT: (.+)$")
  message(FATAL_ERROR "${SOURCE}: the first line must be '// EXPECT: compiles' or '// EXPECT: <regex>'")
endif()
set(expect "${CMAKE_MATCH_1}")
string(REPLACE "," ";" flags "${FLAGS}")
execute_process(
  COMMAND "${COMPILER}" ${flags} -fsyntax-only "${SOURCE}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(expect STREQUAL "compiles")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} must compile, and does not:\n${output}")
  endif()
  message(STATUS "compiles, as it must")
elseif(status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} must not compile, and does")
elseif(NOT output MATCHES "${expect}")
  message(FATAL_ERROR "${SOURCE} fails to compile, but without a diagnostic matching '${expect}':\n${output}")
else()
  message(STATUS "fails to compile with '${CMAKE_MATCH_0}', as it must")
endif()
