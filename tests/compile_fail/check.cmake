# One build-failure case: compiles SOURCE alone with COMPILER and FLAGS (separated by commas).
# The first line of SOURCE says what must happen: "// EXPECT: compiles", or "// EXPECT: <regex>",
# and then the compilation must fail with a diagnostic that matches the regular expression.
# Comment lines right after it may add to that:
#   // EXPECT: <regex>        another expression the diagnostic must match
#   // EXPECT-GCC: <regex>    one that only GCC's must match (EXPECT-CLANG: only Clang's)
#   // WITHIN: <n> lines      every match must lie in the first n lines of the output
#   // EACH: <flag> <flag>... the case is compiled once with each flag added (of every EACH line),
#                             and each must fail
# The compiler-specific expressions and the line limit describe the wording of GCC 12 and
# Clang 16, whose output a case was written against: another version checks the EXPECT lines
# only, anywhere in its output.
# Run as: cmake -DCOMPILER=... -DFLAGS=... -DSOURCE=... -P check.cmake
file(STRINGS "${SOURCE}" header REGEX "^//" LIMIT_COUNT 16)
list(POP_FRONT header first_line)
if(NOT first_line MATCHES "^// EXPECT: (.+)$")
  message(FATAL_ERROR "${SOURCE}: the first line must be '// EXPECT: compiles' or '// EXPECT: <regex>'")
endif()
set(expect "${CMAKE_MATCH_1}")
set(expect_more "")
set(expect_GCC "")
set(expect_CLANG "")
set(within "")
set(variants "")
foreach(line IN LISTS header)
  if(line MATCHES "^// EXPECT: (.+)$")
    list(APPEND expect_more "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^// EXPECT-GCC: (.+)$")
    list(APPEND expect_GCC "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^// EXPECT-CLANG: (.+)$")
    list(APPEND expect_CLANG "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^// WITHIN: ([0-9]+) lines$")
    set(within "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^// EACH: (.+)$")
    string(REPLACE " " ";" more "${CMAKE_MATCH_1}")
    list(APPEND variants ${more})
  else()
    break()
  endif()
endforeach()
if(NOT variants)
  set(variants "(alone)")
endif()

# Which wording applies: only GCC 12's and Clang 16's are pinned down.
execute_process(COMMAND "${COMPILER}" --version OUTPUT_VARIABLE version ERROR_QUIET)
set(pinned "")
if(version MATCHES "clang version ([0-9]+)")
  if(CMAKE_MATCH_1 EQUAL 16)
    set(pinned CLANG)
  endif()
elseif(version MATCHES "(g\\+\\+|GCC)[^\n]* ([0-9]+)\\.[0-9]+\\.[0-9]+")
  if(CMAKE_MATCH_2 EQUAL 12)
    set(pinned GCC)
  endif()
endif()

string(REPLACE "," ";" flags "${FLAGS}")
foreach(variant IN LISTS variants)
  set(added "${variant}")
  if(variant STREQUAL "(alone)")
    set(added "")
  endif()
  execute_process(
    COMMAND "${COMPILER}" ${flags} ${added} -fsyntax-only "${SOURCE}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(expect STREQUAL "compiles")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${SOURCE} (${variant}) must compile, and does not:\n${output}")
    endif()
    message(STATUS "${variant}: compiles, as it must")
    continue()
  elseif(status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} (${variant}) must not compile, and does")
  endif()

  set(patterns "${expect}" ${expect_more})
  set(searched "${output}")
  set(where "")
  if(pinned)
    list(APPEND patterns ${expect_${pinned}})
    if(within)
      # The first `within` lines, newline by newline.
      set(searched "")
      set(rest "${output}")
      foreach(n RANGE 1 ${within})
        string(FIND "${rest}" "\n" end)
        if(end EQUAL -1)
          string(APPEND searched "${rest}")
          break()
        endif()
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${rest}" 0 ${end} line)
        string(APPEND searched "${line}")
        string(SUBSTRING "${rest}" ${end} -1 rest)
      endforeach()
      set(where " within its first ${within} lines")
    endif()
  endif()
  foreach(pattern IN LISTS patterns)
    if(NOT searched MATCHES "${pattern}")
      message(FATAL_ERROR "${SOURCE} (${variant}) fails to compile, but without a diagnostic "
                          "matching '${pattern}'${where}:\n${output}")
    endif()
    message(STATUS "${variant}: fails to compile with '${CMAKE_MATCH_0}'${where}, as it must")
  endforeach()
endforeach()
