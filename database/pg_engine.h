// The server engine of the transaction objects: one libpq connection to a shared server
// database whose tables come from the schema's server form (schema/server_ddl.h).
//
// Invariants:
// - A session starts with ISO dates, UTF-8 and a lock timeout equal to the SQLite busy timeout,
//   so nothing waits without limit.
// - Parameters are sent untyped, so the server infers their types from where they stand; blobs
//   go binary. Text with a NUL byte or that is not UTF-8 is refused, never changed.
// - Inside an open transaction each statement runs under a savepoint of its own: a failed one
//   leaves the earlier pending writes, as on SQLite.
// - An outermost savepoint begins a transaction and its release commits it, as on SQLite.
// - A lost connection is never re-established behind the caller's back.
// - The refusals a person reads (a duplicate key, a missing value, a failed check or width)
//   come in the words the SQLite engine gives them; SQLDBCode carries the SQLSTATE.
// Internal to the database library.
#pragma once

#include <string>
#include <string_view>

#include "database/engine.h"

namespace db {

struct ServerSettings {
  std::string host;  // a host name, or the folder of the server's socket
  std::string port;
  std::string database;
  std::string user;
  std::string password;  // "" leaves it to libpq's password or service file
  std::string parm;      // further libpq settings, "key=value ..." in libpq's own quoting
};

// Connects; on failure answers null with a code and the reason.
EnginePtr open_server(const ServerSettings& s, int& code, std::string& text);

// SQLDBCode of a server error: its SQLSTATE packed into a number as the server packs it
// (six bits a character), and the SQLSTATE back from such a number.
int sqlstate_code(std::string_view sqlstate);
std::string sqlstate_text(int code);

}  // namespace db
