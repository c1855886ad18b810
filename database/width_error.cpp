// Turns the engine's text of a failed width check into one that names the column and its
// width, reading the rule from the constraint's text or, by its name, from the table's DDL.
#include "database/width_error.h"

#include <optional>
#include <regex>

#include "database/column_width.h"
#include "database/sqlite_handles.h"

namespace db {
namespace {

// The rule of the constraint named `name` in the DDL of `table`.
std::optional<WidthRule> named_rule(sqlite3* db, const std::string& table,
                                    const std::string& name) {
  StatementPtr st;
  if (prepare_statement(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?",
                        st) != SQLITE_OK)
    return std::nullopt;
  sqlite3_bind_text(st.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(st.get()) != SQLITE_ROW || !sqlite3_column_text(st.get(), 0))
    return std::nullopt;
  std::string ddl = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
  std::regex named("CONSTRAINT\\s+[\"`\\[]?" + name + "[\"`\\]]?\\s+CHECK\\s*\\(\\s*",
                   std::regex::icase);
  std::smatch n;
  if (!std::regex_search(ddl, n, named)) return std::nullopt;
  auto rule = find_width_rule(n.suffix());
  if (rule && rule->at == 0) return rule;
  return std::nullopt;
}

}  // namespace

std::string width_error_text(sqlite3* db, const std::string& table, const std::string& msg) {
  std::string name;
  if (auto colon = msg.find(": "); colon != std::string::npos) name = msg.substr(colon + 2);
  auto rule = find_width_rule(name);
  if (!rule && !table.empty() && std::regex_match(name, std::regex(R"(\w+)")))
    rule = named_rule(db, table, name);
  if (!rule) return msg;
  return width_refusal_text(table.empty() ? rule->column : table + "." + rule->column, *rule, msg);
}

}  // namespace db
