// The layer's rewrites of SQL text written in the server dialect into SQLite's, done on tokens
// so string literals are never touched:
// - the owner prefix "qdb." before a table name is dropped;
// - "DELETE t FROM t WHERE ..." becomes "DELETE FROM t WHERE ...";
// - "UPDATE t SET t.c = ... FROM o, t WHERE ..." drops the target from the FROM list and the
//   qualifier from the assigned columns (SQLite would read the repeated target as a
//   self-join);
// - a SELECT gets the insertion order of its FROM tables as its last ORDER BY terms, so rows
//   with no other order (or ties) come back in insertion order.
// For the server the text further gets:
// - `$n` for the placeholders `?` (in order) and `:name` (one number per name);
// - the hidden insertion-order column xtgl_rowid in place of rowid;
// - SQLite's null order on every ORDER BY term (nulls first ascending, last descending);
// - an anchored regular expression in place of a GLOB test of a literal pattern;
// - SQLite's result column names, as aliases, for the expressions of a select list that have
//   none (their text as written, where the server would name count(*) "count").
// Internal to the database library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/vocabulary.h"

namespace db {

struct RewrittenSql {
  std::string text;     // the dialect rewrites
  std::string ordered;  // text plus the insertion-order terms; "" when none apply
  std::string error;    // non-empty: the statement is refused with this text
  std::string table;    // the table an INSERT/UPDATE/DELETE writes, "" otherwise
  // For each `?` placeholder in order, the column of `table` its value goes to: the matching
  // column of an INSERT's list for a value that is the placeholder alone, the assigned one for
  // an UPDATE's "SET c = ?"; "" for any other. Empty when a placeholder is named.
  std::vector<std::string> param_columns;
};

// The insertion-order column of every table on the server.
inline constexpr const char* kServerRowid = "xtgl_rowid";

RewrittenSql rewrite_sql(std::string_view sql, Dialect dialect = Dialect::sqlite);

}  // namespace db
