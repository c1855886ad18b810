// SQL string literals for text handed to other modules.
#include "docshare/functions/sql_literal.h"

namespace docshare {

std::string sql_string_literal(std::string_view value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

}  // namespace docshare
