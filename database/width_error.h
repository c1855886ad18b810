// The text of a value refused for its width. The engine reports a failed width check
// (column_width.h) by the constraint's name alone, "CHECK constraint failed: hzm"; the user
// is told which column refused it and how wide it is instead.
// Internal to the database library.
#pragma once

#include <string>

struct sqlite3;

namespace db {

// `msg` is the engine's text of a failed CHECK on `db`, `table` the table the statement
// writes ("" when unknown). Answers the text that names the column and its width, or `msg`
// itself when the check is not a width check.
std::string width_error_text(sqlite3* db, const std::string& table, const std::string& msg);

}  // namespace db
