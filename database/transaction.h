// Transaction objects over an engine, the embedded SQLite file or a shared server: sqlca,
// execsql and any further one (a second session in a test, an inspection connection). Every
// statement binds its values as parameters; nothing is pasted into SQL text. Every statement sets
// SQLCode (0 success, 100 no row, -1 failure), SQLNRows, SQLDBCode and SQLErrText, replacing what
// the previous statement set.
//
// Invariants:
// - A transaction with AutoCommit true (execsql) commits each statement at once.
// - A transaction with AutoCommit false (sqlca) begins lazily, just before its first write,
//   so its reads outside a transaction always see the latest commits; its writes stay pending
//   until commit() and vanish on rollback(); it reads its own pending writes.
// - No statement waits on another transaction of this process: a write while another
//   transaction on the same file holds pending writes is refused at once with SQLCode -1.
// - SELECT ... INTO that finds no row (100) or fails (-1) leaves its targets unchanged.
// - Text comes back exactly as stored; a text wider than its column is refused, never cut.
// - A single-table SELECT with no ORDER BY returns rows in insertion order; a join in the
//   insertion order of its FROM tables; ties of an ORDER BY keep insertion order.
// - A Transaction is used by one thread at a time (its connection has no mutex of its own).
// - Inside a ReadScope the reads of a connection that holds no transaction share one read
//   transaction; a write there first ends it, so every write still begins from the latest
//   commits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/value.h"
#include "database/engine_statement.h"
#include "database/host_target.h"
#include "database/vocabulary.h"

namespace db {

// The piece size of piecewise BLOB reads and writes.
inline constexpr std::size_t kBlobPiece = 32765;

struct RowSet {
  std::vector<Column> columns;
  std::vector<Row> rows;
};

// The current row of a query_in_place: each value read from the engine on asking, for a
// caller that stores the row its own way. Valid only inside the call it is given to.
class RowReader {
 public:
  // `scratch` holds room for a value of each column.
  RowReader(EngineStatement& st, const std::vector<Column>& columns, Row& scratch)
      : st_(st), columns_(columns), scratch_(scratch) {}
  int size() const { return static_cast<int>(columns_.size()); }
  // A String column's text where the engine holds it, valid until the next row; `null` for a
  // NULL. false where the engine gives the text only as a value (read `value`). Inline: a
  // retrieve reads each of its texts through it.
  bool text(int i, std::string_view& out, bool& null) {
    return st_.text(i, columns_[static_cast<size_t>(i)], out, null);
  }
  // The value, typed as `query` types it.
  const base::Value& value(int i);

 private:
  EngineStatement& st_;
  const std::vector<Column>& columns_;
  Row& scratch_;
};

// What query_in_place calls for each row: the caller's callable itself, neither copied nor
// allocated, as a retrieve of a few rows is called hundreds of times per window. Valid for the
// call it is given to.
class RowCallback;
template <typename F>
concept RowFunction = !std::is_same_v<std::remove_cvref_t<F>, RowCallback> &&
                      std::is_invocable_r_v<bool, F&, RowReader&>;

class RowCallback {
 public:
  template <RowFunction F>
  RowCallback(F&& f)  // implicit: a lambda goes as it is
      : f_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* g, RowReader& row) -> bool {
          return (*static_cast<std::remove_reference_t<F>*>(g))(row);
        }) {}
  bool operator()(RowReader& row) const { return call_(f_, row); }

 private:
  void* f_;
  bool (*call_)(void*, RowReader&);
};

// How a transaction's writes end: pending until commit() or rollback() (sqlca), or committed
// by each statement at once (execsql). The choice sets AutoCommit.
enum class Commit { Manual, Auto };

class Transaction {
 public:
  // `name` is how the statement log and error texts call it.
  explicit Transaction(std::string name, Commit commit = Commit::Manual);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Result of the last statement.
  int32_t SQLCode = 0;
  int32_t SQLNRows = 0;
  int32_t SQLDBCode = 0;
  std::string SQLErrText;

  // Connection settings, filled by the log-in before connect(). DBMS "SYBASE", "SQLITE"
  // or "". Without ServerName, Database is the embedded
  // SQLite file; with it, the shared server's database: ServerName a host or the folder of its
  // socket, Port, LogId the server user, LogPass its password ("" leaves it to libpq's
  // password or service file), DBParm further libpq settings in libpq's own "key=value" form.
  std::string DBMS;
  std::string Database;
  std::string ServerName;
  std::string Port;
  std::string LogId;
  std::string LogPass;
  std::string UserId;
  std::string DBPass;
  std::string DBParm;
  std::string Lock;
  bool AutoCommit = false;
  // Ours: create the file when it is missing (the schema's set-up); otherwise a missing file
  // is a connect error.
  bool create_if_missing = false;

  const std::string& name() const { return name_; }

  // CONNECT / DISCONNECT. Answer SQLCode. Disconnecting rolls back what is pending.
  int connect();
  int disconnect();
  bool connected() const;

  // COMMIT / ROLLBACK. Answer whether they succeeded; with nothing pending they succeed.
  // A failed COMMIT rolls back, so nothing stays pending.
  bool commit();
  bool rollback();
  // Whether this transaction holds uncommitted writes (an open transaction).
  bool pending() const;

  // INSERT, UPDATE, DELETE, DDL: one statement, `?` placeholders bound from `params`.
  // SQLNRows is the number of rows changed. Answers SQLCode. Refused with -1: a count of
  // values other than the placeholders', more than one statement, and transaction control
  // (BEGIN, COMMIT, ...) which goes through commit(), rollback() and the savepoint calls.
  int execute(std::string_view sql, const Params& params = {});
  // Several statements without parameters, as a schema script; stops at the first failure.
  int execute_script(std::string_view sql);

  // Singleton SELECT ... INTO: assigns the one row's columns to the targets in order.
  // No row: 100; more than one row, fewer columns than targets, or an error: -1. In both
  // cases the targets keep their values.
  int select_into(std::string_view sql, const Params& params,
                  std::initializer_list<HostTarget> targets);
  template <typename... T>
  int select_into(std::string_view sql, const Params& params, T&... targets) {
    return select_into(sql, params, {HostTarget(targets)...});
  }

  // A row-set query (the DataWindow retrieve, cursors): calls `on_row` for each row, values
  // typed by the declared column types; `on_row` answers false to stop. `columns`, when
  // given, receives the result's columns before the first row. SQLCode 0 (also for no row),
  // SQLNRows the rows delivered.
  int query(std::string_view sql, const Params& params,
            const std::function<bool(const Row&)>& on_row, std::vector<Column>* columns = nullptr);
  // The same, each row read through a RowReader, so a caller that keeps the rows copies each
  // text once, from the engine into its own storage.
  int query_in_place(std::string_view sql, const Params& params, RowCallback on_row);
  // The same for SQL text that comes from elsewhere: a text that is not one SELECT that writes
  // nothing is refused first, as check_read_only refuses it, with nothing run or logged.
  int read_in_place(std::string_view sql, const Params& params, RowCallback on_row);
  // The same, keeping every row.
  int retrieve(std::string_view sql, const Params& params, RowSet& out);
  // The result columns of a SELECT without running it (declared types, for generated
  // DataWindow objects).
  int describe(std::string_view sql, std::vector<Column>& columns);
  // Whether `sql` is one SELECT that writes nothing, for SQL text that comes from elsewhere:
  // 0, or -1 with the reason (a write such as INSERT ... RETURNING or WITH ... DELETE, a
  // PRAGMA, ATTACH, a second statement, a text that does not prepare). Prepared, not run.
  int check_read_only(std::string_view sql);

  // SELECTBLOB: `sql` selects one blob column of one row. No row (100) or an error (-1)
  // leaves `target` unchanged.
  int select_blob(std::string_view sql, const Params& params, base::Blob& target);
  // UPDATEBLOB: `sql` is an UPDATE with the blob among `params`. A row count of 0 answers
  // SQLCode 100.
  int update_blob(std::string_view sql, const Params& params);

  // Piecewise BLOB I/O on column `column` of the one row of `table` that `where` (an SQL
  // condition with `?` placeholders) selects. Table and column must be plain identifiers.
  // Reading calls `piece` with successive pieces of at most `piece_size` bytes; it answers
  // false to stop. Writing replaces the value by `total` bytes that `fill` provides piece by
  // piece (it fills the span it is given completely). No row: 100. A failed write, or an
  // exception from `fill` (which comes through), leaves the value as it was.
  int select_blob_pieces(std::string_view table, std::string_view column, std::string_view where,
                         const Params& params,
                         const std::function<bool(std::span<const uint8_t>)>& piece,
                         std::size_t piece_size = kBlobPiece);
  int update_blob_pieces(std::string_view table, std::string_view column, std::string_view where,
                         const Params& params, int64_t total,
                         const std::function<void(std::span<uint8_t>)>& fill,
                         std::size_t piece_size = kBlobPiece);

  // Savepoints, for the DataWindow Update: each wraps one Update. On a transaction that is
  // not AutoCommit the savepoint comes after the lazy BEGIN. rollback_to_savepoint undoes
  // the writes since the savepoint and ends it. When a savepoint began the transaction and
  // nothing stays written at its end, the transaction ends with it.
  int savepoint(std::string_view name);
  int release_savepoint(std::string_view name);
  int rollback_to_savepoint(std::string_view name);

 private:
  struct Impl;
  std::string name_;
  std::unique_ptr<Impl> impl_;
  friend struct Impl;
  friend class ReadScope;
};

// Makes the reads of `t` while it lives share one snapshot, as a fill that reads many times
// with no write in between wants: one read transaction, begun at the first read when the
// connection holds no transaction and ended with the outermost scope. A write of `t` inside
// the scope, or a rollback, ends it first and runs as it would outside; a read after that
// begins a new one. With a transaction of the caller's open (sqlca holding writes) it does
// nothing. Nested scopes count as one. Neither its begin nor its end is a statement of the
// log.
class ReadScope {
 public:
  explicit ReadScope(Transaction& t);
  ~ReadScope();
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

 private:
  Transaction& t_;
};

// The system's two global transaction objects: sqlca (pending writes until COMMIT) and
// execsql (AutoCommit).
extern Transaction sqlca;
extern Transaction execsql;

}  // namespace db
