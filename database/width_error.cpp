// Turns the engine's text of a failed width check into one that names the column and its
// width, reading the rule from the constraint's text or, by its name, from the table's DDL.
#include "database/width_error.h"

#include <regex>

#include "database/sqlite_handles.h"

namespace db {
namespace {

// The width rule as written: group 1 is set for a width in bytes, 2 names the column, 3 is the
// width.
const std::regex& width_rule() {
  static const std::regex expr(
      R"((?:(gbk_len)|char_len|length)\s*\(\s*["`\[]?(\w+)["`\]]?\s*\)\s*<=\s*(\d+))",
      std::regex::icase);
  return expr;
}

// The rule of the constraint named `name` in the DDL of `table`; "" when there is none.
std::string named_rule(sqlite3* db, const std::string& table, const std::string& name) {
  StatementPtr st;
  if (prepare_statement(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?",
                        st) != SQLITE_OK)
    return "";
  sqlite3_bind_text(st.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(st.get()) != SQLITE_ROW || !sqlite3_column_text(st.get(), 0)) return "";
  std::string ddl = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
  std::regex named("CONSTRAINT\\s+[\"`\\[]?" + name + "[\"`\\]]?\\s+CHECK\\s*\\(\\s*",
                   std::regex::icase);
  std::smatch n, m;
  if (!std::regex_search(ddl, n, named)) return "";
  std::string rest = n.suffix();
  if (std::regex_search(rest, m, width_rule()) && m.position(0) == 0) return m[0];
  return "";
}

}  // namespace

std::string width_error_text(sqlite3* db, const std::string& table, const std::string& msg) {
  std::smatch m;
  std::string name;
  if (auto colon = msg.find(": "); colon != std::string::npos) name = msg.substr(colon + 2);
  std::string found;
  if (std::regex_search(name, m, width_rule())) {
    found = m[0];
  } else if (!table.empty() && std::regex_match(name, std::regex(R"(\w+)"))) {
    found = named_rule(db, table, name);
  }
  if (found.empty() || !std::regex_search(found, m, width_rule())) return msg;
  bool bytes = m[1].matched;
  std::string col = table.empty() ? m[2].str() : table + "." + m[2].str();
  return "value too long for column " + col + ": at most " + m[3].str() +
         (bytes ? " bytes, a Chinese character counting 2" : " characters") + " (" + msg + ")";
}

}  // namespace db
