# Writes the ODR test's header: an #include of every public header, and a function that takes
# the address of every operation object they declare (`inline constexpr name_fn name{};`).
#   cmake "-DHEADERS=<header;...>" -DOUTPUT=<file> -P generate.cmake
set(includes "")
set(objects "")
foreach(header IN LISTS HEADERS)
  string(REGEX REPLACE ".*/include/" "" name "${header}")
  string(APPEND includes "#include <${name}>\n")
  file(STRINGS "${header}" declarations
       REGEX "^(inline )?constexpr [A-Za-z_:<>]+ [A-Za-z_][A-Za-z_0-9]* *\\{\\};")
  foreach(line IN LISTS declarations)
    string(REGEX REPLACE "^(inline )?constexpr [A-Za-z_:<>]+ ([A-Za-z_][A-Za-z_0-9]*).*" "\\2"
                         object "${line}")
    string(APPEND objects "      {\"${object}\", &trevolt::${object}},\n")
  endforeach()
endforeach()

set(content "// Generated: every public header, and the address of every operation object.
#pragma once

${includes}
#include <utility>
#include <vector>

namespace {

// Internal linkage on purpose: each translation unit takes the addresses itself.
[[maybe_unused]] std::vector<std::pair<const char*, const void*>> objectAddresses() {
  return {
${objects}  };
}

} // namespace
")
# Rewritten only when it changes, so the test's sources are not rebuilt for nothing.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${content}" @ONLY)
