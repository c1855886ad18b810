// The SQLite engine; see sqlite_engine.h. Every engine handle is held by an owner of
// sqlite_handles.h; values cross through sqlite_values.h; a width refusal is worded by
// width_error.h.
#include "database/sqlite_engine.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "database/sql_functions.h"
#include "database/sqlite_handles.h"
#include "database/sqlite_values.h"
#include "database/value_text.h"
#include "database/width_error.h"

namespace db {
namespace {

// Wraps one prepared statement; the engine creates it only around a non-null handle, so no method
// checks st_. What bytes() answers points into SQLite's own memory and lasts only until the next
// step, reset or conversion of that column.
class SqliteStatement final : public EngineStatement {
 public:
  explicit SqliteStatement(StatementPtr st) : st_(std::move(st)) {}

  // SQLite answers the highest placeholder number, so a lone ?5 counts as 5.
  int parameter_count() const override { return sqlite3_bind_parameter_count(st_.get()); }
  bool read_only() const override { return sqlite3_stmt_readonly(st_.get()) != 0; }
  int column_count() const override { return sqlite3_column_count(st_.get()); }
  std::vector<Column> columns() const override {
    std::vector<Column> out;
    int n = sqlite3_column_count(st_.get());
    for (int i = 0; i < n; ++i) {
      // Null for a column that is an expression, such as count(*), since only a plain table column
      // has a declared type.
      const char* d = sqlite3_column_decltype(st_.get(), i);
      out.push_back(column_from_decl(sqlite3_column_name(st_.get(), i), d ? d : ""));
    }
    return out;
  }

  // SQLite numbers placeholders from 1, so params[0] goes to ?1. A refused value ends the loop
  // with the earlier ones still bound. A statement that has been stepped must be reset first, or
  // SQLite refuses the bind.
  bool bind(const Params& params) override {
    for (size_t i = 0; i < params.size(); ++i)
      if (bind_value(st_.get(), static_cast<int>(i) + 1, params[i]) != SQLITE_OK) return false;
    return true;
  }
  Step step() override {
    switch (sqlite3_step(st_.get())) {
      case SQLITE_ROW:
        return Step::Row;
      case SQLITE_DONE:
        return Step::Done;
      default:
        // The reason stays on the connection, to be read through the engine before another call
        // there replaces it.
        return Step::Error;
    }
  }
  void reset() override {
    sqlite3_reset(st_.get());
    // A reset alone keeps the old values; clearing makes them NULL, so a later shorter bind
    // inherits nothing.
    sqlite3_clear_bindings(st_.get());
  }

  base::Value value(int i, const Column& c) override { return read_column(st_.get(), i, c); }
  void value_into(int i, const Column& c, base::Value& out) override {
    read_column_into(st_.get(), i, c, out);
  }
  bool text(int i, const Column& c, std::string_view& out, bool& null) override {
    return read_text_in_place(st_.get(), i, c, out, null);
  }
  int64_t integer(int i) override { return sqlite3_column_int64(st_.get(), i); }
  std::span<const uint8_t> bytes(int i) override {
    // The blob pointer is fetched before the size, since fetching it may convert the value and
    // change its length. NULL and a zero-length blob both give an empty span.
    auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st_.get(), i));
    return {p, static_cast<size_t>(sqlite3_column_bytes(st_.get(), i))};
  }

 private:
  StatementPtr st_;
};

// Owns the connection. Calls that fail answer false and leave the reason on the connection, where
// error_code, error_text and refusal read it. Closing uses sqlite3_close_v2, which waits for
// unfinalized statements, so a statement may outlive its engine.
class SqliteEngine final : public Engine {
 public:
  SqliteEngine(ConnectionPtr db, std::string identity)
      : db_(std::move(db)), identity_(std::move(identity)) {}

  const std::string& identity() const override { return identity_; }
  Dialect dialect() const override { return Dialect::sqlite; }
  int error_code() const override { return sqlite3_extended_errcode(db_.get()); }
  std::string error_text(const std::string& table) const override {
    std::string msg = sqlite3_errmsg(db_.get());
    if (error_code() == SQLITE_CONSTRAINT_CHECK) msg = width_error_text(db_.get(), table, msg);
    return msg;
  }

  // Extended codes are matched first because the low byte loses the detail: SQLITE_BUSY_SNAPSHOT
  // is 517, and 517 & 0xff is 5, plain SQLITE_BUSY, which would read as a timeout. A foreign key
  // failure, 787, matches neither switch and gives none.
  Refusal refusal() const override {
    const int code = error_code();
    switch (code) {
      case SQLITE_CONSTRAINT_UNIQUE:
      case SQLITE_CONSTRAINT_PRIMARYKEY:
        return Refusal::duplicate;
      case SQLITE_CONSTRAINT_NOTNULL:
        return Refusal::missing;
      case SQLITE_CONSTRAINT_CHECK:
        return Refusal::check;
      case SQLITE_BUSY_SNAPSHOT:
        return Refusal::held;  // another connection wrote since this one began reading
      default:
        break;
    }
    switch (code & 0xff) {
      case SQLITE_BUSY:
        return Refusal::timeout;
      case SQLITE_LOCKED:
        return Refusal::held;
      case SQLITE_FULL:
        return Refusal::full;
      case SQLITE_READONLY:
        return Refusal::read_only;
      default:
        return Refusal::none;
    }
  }

  // Takes the write lock at once, so a wait for another writer happens here and not at the first
  // write.
  bool begin() override { return exec("BEGIN IMMEDIATE"); }
  // Takes no lock yet; the snapshot is fixed at the first read.
  bool begin_read() override { return exec("BEGIN DEFERRED"); }
  // Runs every statement in the text and drops any rows. It stops at the first failure without
  // undoing the statements before it.
  bool exec(const std::string& sql) override {
    return sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  bool transaction_open() const override { return sqlite3_get_autocommit(db_.get()) == 0; }
  // SQLite ends a transaction it cannot go on with itself.
  bool transaction_broken() const override { return false; }
  bool connection_lost() const override { return false; }
  int changes() const override { return sqlite3_changes(db_.get()); }

  // True with a null `out` means the text held only blanks or comments. `used` is set on success
  // only: for "SELECT 1; SELECT 2" it is 9, just past the semicolon.
  bool prepare(const std::string& sql, Lifetime lifetime, EngineStatementPtr& out,
               std::size_t* used) override {
    out.reset();
    StatementPtr st;
    const char* tail = nullptr;
    int rc = prepare_statement(db_.get(), sql.c_str(), st, &tail,
                               lifetime == Lifetime::Cached ? SQLITE_PREPARE_PERSISTENT : 0);
    if (rc != SQLITE_OK) return false;
    if (used) *used = tail ? static_cast<size_t>(tail - sql.c_str()) : sql.size();
    if (st) out = std::make_unique<SqliteStatement>(std::move(st));
    return true;
  }

  // Compiles the statement only to measure it, so the tables it names must already exist; a
  // script's earlier statements have to run first.
  bool first_statement(const std::string& sql, std::size_t& used, bool& any) override {
    EngineStatementPtr st;
    if (!prepare(sql, Lifetime::Once, st, &used)) return false;
    any = st != nullptr;
    return true;
  }

  // The rowid is the key read_blob takes. The null test matters because SQLite will not open a
  // NULL as a blob.
  std::string blob_probe_sql(const std::string& table, const std::string& column,
                             std::string_view where) const override {
    // typeof does not load the value.
    return "SELECT rowid, typeof(" + column + ") = 'null' FROM " + table + " WHERE " +
           std::string(where);
  }

  // Ten bytes with a piece_size of 4 arrive as 4, 4 and 2; an empty blob makes no call. True also
  // covers a stop asked for by `piece`. The buffer is reused, so `piece` must copy what it keeps,
  // and piece_size must be above zero or the loop never advances.
  bool read_blob(const std::string& table, const std::string& column, int64_t key,
                 const std::function<bool(std::span<const uint8_t>)>& piece,
                 std::size_t piece_size) override {
    BlobPtr b;
    if (open_blob(db_.get(), table.c_str(), column.c_str(), key, BlobAccess::Read, b) != SQLITE_OK)
      return false;
    int total = sqlite3_blob_bytes(b.get());
    std::vector<uint8_t> buf(std::min<size_t>(piece_size, static_cast<size_t>(total)));
    for (int off = 0; off < total;) {
      int n = static_cast<int>(std::min<size_t>(piece_size, static_cast<size_t>(total - off)));
      if (sqlite3_blob_read(b.get(), buf.data(), n, off) != SQLITE_OK) return false;
      off += n;
      if (!piece(std::span<const uint8_t>(buf.data(), static_cast<size_t>(n)))) return true;
    }
    return true;
  }

  // A blob handle cannot change a value's length, so this must run before write_blob. An unknown
  // key updates no row and still answers true; write_blob's open then fails.
  bool size_blob(const std::string& table, const std::string& column, int64_t key,
                 int64_t total) override {
    std::string size_sql = "UPDATE " + table + " SET " + column + " = zeroblob(?) WHERE rowid = ?";
    StatementPtr st;
    if (prepare_statement(db_.get(), size_sql.c_str(), st) != SQLITE_OK) return false;
    sqlite3_bind_int64(st.get(), 1, total);
    sqlite3_bind_int64(st.get(), 2, key);
    return sqlite3_step(st.get()) == SQLITE_DONE;
  }

  // `total` must not exceed the size set by size_blob, or the write past the end is refused.
  // `fill` must set its whole span, which still holds the previous piece. After a failure, earlier
  // pieces stay until the transaction is rolled back.
  bool write_blob(const std::string& table, const std::string& column, int64_t key, int64_t total,
                  const std::function<void(std::span<uint8_t>)>& fill,
                  std::size_t piece_size) override {
    BlobPtr b;
    if (open_blob(db_.get(), table.c_str(), column.c_str(), key, BlobAccess::Write, b) != SQLITE_OK)
      return false;
    std::vector<uint8_t> buf(std::min<size_t>(piece_size, static_cast<size_t>(total)));
    for (int64_t off = 0; off < total;) {
      size_t n = std::min<size_t>(piece_size, static_cast<size_t>(total - off));
      fill(std::span<uint8_t>(buf.data(), n));
      if (sqlite3_blob_write(b.get(), buf.data(), static_cast<int>(n), static_cast<int>(off)) !=
          SQLITE_OK)
        return false;
      off += static_cast<int64_t>(n);
    }
    // Closing reports a failure of the last write.
    return sqlite3_blob_close(b.release()) == SQLITE_OK;
  }

 private:
  ConnectionPtr db_;
  std::string identity_;
};

}  // namespace

EnginePtr open_sqlite(const std::string& file, bool create, const std::string& name, int& code,
                      std::string& text) {
  // One thread uses a Transaction at a time, so the connection needs no mutex of its own.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  ConnectionPtr c;
  int rc = open_connection(file.c_str(), flags, c);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(c.get(), 1);
    sqlite3_busy_timeout(c.get(), kLockWaitMs);
    // With both switches off, a double-quoted name that matches no column is an error instead of
    // silently becoming a string.
    sqlite3_db_config(c.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(c.get(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    rc = register_sql_functions(c.get());
  }
  // Reads the header: a file that is not a database, or one locked, fails here.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(c.get(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  // Code and text are copied out before the return closes the connection that holds them.
  if (rc != SQLITE_OK) {
    code = sqlite3_extended_errcode(c.get());
    text = sqlite3_errmsg(c.get());
    return nullptr;
  }
  // Connections share a database only through a file; an in-memory one is its own.
  std::error_code no_file;
  // Resolves links and relative paths, so two spellings of one file share an identity.
  auto real =
      file == ":memory:" ? std::filesystem::path() : std::filesystem::canonical(file, no_file);
  // An in-memory database named a becomes ":memory:#a"; a path that cannot be resolved takes the
  // same form.
  std::string identity = real.empty() ? file + "#" + name : real.string();
  return std::make_unique<SqliteEngine>(std::move(c), std::move(identity));
}

}  // namespace db
