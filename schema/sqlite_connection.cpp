// A plain SQLite connection with the schema's width functions registered.
#include "schema/sqlite_connection.h"

#include <sqlite3.h>

#include <stdexcept>

#include "database/sql_functions.h"

namespace db::schema {
namespace {

// Frees a statement however the scope is left.
struct Stmt {
  // Null until prepare succeeds; finalizing null does nothing.
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

void prepare(sqlite3* db, std::string_view sql, const std::vector<std::string>& params, Stmt& st) {
  // The length is passed, so the view needs no terminating zero. Only the first statement in the
  // text is compiled.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &st.s, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  // Placeholders count from 1, the vector from 0. SQLITE_TRANSIENT makes SQLite copy each text, so
  // params need not outlive the call.
  for (size_t i = 0; i < params.size(); ++i)
    sqlite3_bind_text(st.s, static_cast<int>(i + 1), params[i].data(),
                      static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, bool create) {
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // Even a failed open normally yields a handle, which holds the error text and must be closed.
    // The text is copied first, and the closing is done here because a throwing constructor runs
    // no destructor.
    std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(file.string() + ": " + why);
  }
  sqlite3_extended_result_codes(db_, 1);
  // With both switches off, a double-quoted name that matches no column is an error instead of a
  // string.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  // Waits up to three seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 3000);
  // SQLite keeps functions per connection, so each new one registers them before its first
  // statement.
  if (register_sql_functions(db_) != SQLITE_OK) {
    std::string why = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error(file.string() + ": " + why);
  }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::exec(std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a view does not promise.
  std::string text(sql);
  char* err = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string why = err != nullptr ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    throw std::runtime_error(why);
  }
}

int SqliteConnection::run(std::string_view sql, const std::vector<std::string>& params) {
  Stmt st;
  prepare(db_, sql, params, st);
  int rc;
  // Rows are stepped over and dropped, so the statement runs to its end.
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  // SQLite counts only INSERT, UPDATE and DELETE here; after other statements the number is still
  // that of the last such change.
  return sqlite3_changes(db_);
}

std::string SqliteConnection::text(std::string_view sql, const std::vector<std::string>& params) {
  Stmt st;
  prepare(db_, sql, params, st);
  int rc = sqlite3_step(st.s);
  if (rc == SQLITE_ROW) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
    // The length is asked for after the conversion to text, so it fits that text, and the copy is
    // made before st frees the statement.
    return p == nullptr ? std::string()
                        : std::string(p, static_cast<size_t>(sqlite3_column_bytes(st.s, 0)));
  }
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
  return {};
}

}  // namespace db::schema
