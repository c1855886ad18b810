// The functions every connection to a database file registers, for the schema's width
// constraints and for queries:
//   gbk_len(x)   units of the double-byte encoding: ASCII 1, any other character 2
//   char_len(x)  characters
// Both measure the whole value, NUL bytes included: the engine's own length() stops at the
// first NUL, so a width check built on it would let a longer text through. A stray byte that
// is not UTF-8 counts as one character of one unit. Null gives null.
#pragma once

struct sqlite3;

namespace db {

// Answers the engine's result code of the first registration that failed, else SQLITE_OK.
int register_sql_functions(sqlite3* db);

}  // namespace db
