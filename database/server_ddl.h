// The server's form of the schema's SQLite DDL, so schema/sql stays the one source:
// - text columns (CHAR(n), VARCHAR(n), TEXT) become TEXT COLLATE "C" under the same width
//   CHECKs: nothing pads and nothing cuts, and text compares bytewise as on SQLite;
// - DATETIME becomes TIMESTAMP(0), BLOB becomes BYTEA stored uncompressed (its pieces are read
//   one by one), a DECIMAL(p) without a scale NUMERIC;
// - every table gets the hidden insertion-order column xtgl_rowid, an identity column with a
//   unique index, since a BLOB's pieces find their row by it;
// - each column's declared type is kept as its comment, where the result columns' kinds and
//   the generated DataWindow objects read it;
// - a trigger becomes a PL/pgSQL function and a row trigger that calls it.
// Other statements pass unchanged. Internal to the database library and the schema tools.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

// The server statements for one SQLite statement.
std::vector<std::string> server_ddl(std::string_view statement);

// The server functions every server database holds: gbk_len and char_len, counting exactly as
// the layer's own (sql_functions.h).
std::string server_functions_sql();

}  // namespace db
