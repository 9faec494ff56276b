# Builds and runs the consumers' program against the single header alone, as one would who copied
# single_include/trevolt.hpp into a project: `c++ -std=c++20 -I single_include main.cpp`, the
# program's #include <Data/List/Trevolt.hpp> written as #include <trevolt.hpp>. The compiler's
# list of opened headers (-H) must not name a single file of the library's include/ tree.
#   cmake -DCXX=<compiler> [-DCLANGXX=<second compiler>] -DSINGLE_INCLUDE=<dir>
#         -DSOURCE=<consumer_main.cpp> -DBINARY_DIR=<dir> -P run.cmake
foreach(var CXX SINGLE_INCLUDE SOURCE BINARY_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run.cmake: ${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${BINARY_DIR}")
file(MAKE_DIRECTORY "${BINARY_DIR}")
file(READ "${SOURCE}" program)
set(umbrella "#include <Data/List/Trevolt.hpp>")
string(FIND "${program}" "${umbrella}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} no longer includes <Data/List/Trevolt.hpp>")
endif()
string(REPLACE "${umbrella}" "#include <trevolt.hpp>" program "${program}")
file(WRITE "${BINARY_DIR}/main.cpp" "${program}")

set(compilers "${CXX}")
if(CLANGXX)
  list(APPEND compilers "${CLANGXX}")
endif()
set(index 0)
foreach(compiler IN LISTS compilers)
  math(EXPR index "${index} + 1")
  set(program "${BINARY_DIR}/consumer${index}")
  execute_process(
    COMMAND "${compiler}" -std=c++20 -Wall -Wextra -Wpedantic -Werror -H "-I${SINGLE_INCLUDE}"
            "${BINARY_DIR}/main.cpp" -o "${program}"
    RESULT_VARIABLE status
    ERROR_VARIABLE opened
    COMMAND_ECHO STDOUT)
  if(status)
    string(REGEX REPLACE "(^|\n)\\.+ [^\n]*" "" errors "${opened}")
    message(FATAL_ERROR "${compiler} cannot build the program on the single header:\n${errors}")
  endif()
  string(REGEX MATCHALL "[^\n]*Data/List/[^\n]*" library_files "${opened}")
  if(library_files)
    list(JOIN library_files "\n" library_files)
    message(FATAL_ERROR "the single header reached into the library's include tree:\n"
                        "${library_files}")
  endif()
  execute_process(COMMAND "${program}" RESULT_VARIABLE status COMMAND_ECHO STDOUT)
  if(status)
    message(FATAL_ERROR "the program built by ${compiler} on the single header gave wrong answers")
  endif()
endforeach()
