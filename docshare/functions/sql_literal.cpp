// SQL literals for text handed to other modules.
#include "docshare/functions/sql_literal.h"

namespace docshare {

namespace {

// Writes a value as a quoted SQL literal and reads a single-quoted one back, the reader undoing
// the doubling of quotes that the writer does.
std::string quoted(std::string_view value, char quote) {
  std::string out(1, quote);
  for (char c : value) {
    if (c == quote) out += quote;
    out += c;
  }
  out += quote;
  return out;
}

}  // namespace

std::string sql_string_literal(std::string_view value) { return quoted(value, '\''); }

std::string sql_double_quoted_literal(std::string_view value) { return quoted(value, '"'); }

std::optional<std::string> sql_string_value(std::string_view text) {
  // A lone quote is both front and back, hence the size test.
  if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') return std::nullopt;
  const std::string_view inside = text.substr(1, text.size() - 2);
  std::string value;
  for (size_t i = 0; i < inside.size(); ++i) {
    if (inside[i] == '\'') {
      // 'a''b' yields a'b, while 'a'b' is refused.
      if (i + 1 == inside.size() || inside[i + 1] != '\'') return std::nullopt;
      ++i;
    }
    value += inside[i];
  }
  return value;
}

}  // namespace docshare
