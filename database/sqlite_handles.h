// Owners of the SQLite handles the layer holds, so each connection, statement and BLOB handle
// is closed or finalized exactly once on every way out of the scope that holds it, early
// returns and exceptions alike. The open functions answer the engine's result code; the owner
// takes whatever handle the engine gave, also on failure (a failed open still needs closing).
// Internal to the database library.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>

namespace db {

struct CloseConnection {
  void operator()(sqlite3* c) const { sqlite3_close_v2(c); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
struct CloseBlob {
  void operator()(sqlite3_blob* b) const { sqlite3_blob_close(b); }
};

using ConnectionPtr = std::unique_ptr<sqlite3, CloseConnection>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
using BlobPtr = std::unique_ptr<sqlite3_blob, CloseBlob>;

inline int open_connection(const char* file, int flags, ConnectionPtr& out) {
  sqlite3* c = nullptr;
  int rc = sqlite3_open_v2(file, &c, flags, nullptr);
  out.reset(c);
  return rc;
}

// Prepares the first statement of `sql`; `tail`, when given, receives where the next begins.
// No statement in the text leaves `out` empty with SQLITE_OK.
inline int prepare_statement(sqlite3* db, const char* sql, StatementPtr& out,
                             const char** tail = nullptr, unsigned flags = 0) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, flags, &s, tail);
  out.reset(s);
  return rc;
}

enum class BlobAccess { Read, Write };

inline int open_blob(sqlite3* db, const char* table, const char* column, int64_t rowid,
                     BlobAccess access, BlobPtr& out) {
  sqlite3_blob* b = nullptr;
  int rc =
      sqlite3_blob_open(db, "main", table, column, rowid, access == BlobAccess::Write ? 1 : 0, &b);
  out.reset(b);
  return rc;
}

}  // namespace db
