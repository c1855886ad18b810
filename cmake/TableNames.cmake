# Writes OUT: the function `VAR()` answering the names of the tables the FILES create, in
# their order, so code that checks a database needs no schema code of its own.
set(names "")
foreach(f ${FILES})
  file(READ "${f}" sql)
  string(REGEX MATCHALL "[Cc][Rr][Ee][Aa][Tt][Ee][ \t\n]+[Tt][Aa][Bb][Ll][Ee][ \t\n]+[A-Za-z_][A-Za-z0-9_]*"
         found "${sql}")
  foreach(statement ${found})
    string(REGEX REPLACE ".*[ \t\n]" "" name "${statement}")
    string(APPEND names "      \"${name}\",\n")
  endforeach()
endforeach()
set(body "// Generated from the schema's SQL at build time.\n#include <string_view>\n#include <vector>\n")
string(APPEND body "const std::vector<std::string_view>& ${VAR}() {\n")
string(APPEND body "  static const std::vector<std::string_view> t = {\n${names}  };\n  return t;\n}\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
