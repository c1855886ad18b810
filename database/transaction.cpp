// The transaction objects over an engine (engine.h). Each connected Transaction owns one
// connection of the engine engine_factory.h chooses: the SQLite file or the shared server.
//
// Invariants:
// - `in_txn` is true exactly while this connection holds an open write transaction that the
//   layer began (the lazy BEGIN of a non-AutoCommit transaction, or a savepoint).
// - `reading` is true only while a ReadScope's read transaction may be open (never with
//   `in_txn`); every way to a write ends it first.
// - A write on any Transaction is refused at once while another Transaction of this process
//   holds `in_txn` on the same database: waiting would only end in the busy timeout.
// - A statement that fails and had itself begun the transaction rolls it back, so a failure
//   leaves nothing pending of its own.
// - A piecewise BLOB write is one change: it ends whole or, on a failure or an exception from
//   its source, leaves the value as it was.
// The prepared statements live in statement_cache.h.
#include "database/transaction.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <mutex>

#include "base/ascii.h"
#include "database/engine.h"
#include "database/engine_factory.h"
#include "database/fault_injector.h"
#include "database/refusal_words.h"
#include "database/sql_rewrite.h"
#include "database/sql_scan.h"
#include "database/statement_cache.h"
#include "database/statement_log.h"

namespace db {
namespace {

constexpr size_t kCacheSize = 64;

struct Registry {
  std::mutex m;
  std::vector<Transaction*> live;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Blob values are logged by their size only, so the log never holds attachment contents.
Params loggable(const Params& p) {
  Params out;
  out.reserve(p.size());
  for (auto& v : p) {
    if (v.kind() == base::Kind::Blob && !v.is_null())
      out.emplace_back("<blob " + std::to_string(v.blob().size()) + " bytes>");
    else
      out.push_back(v);
  }
  return out;
}

// Undoes a savepoint on every way out of a scope but keep(), an exception included, keeping
// the result fields of the failure that led there.
class SavepointScope {
 public:
  SavepointScope(Transaction& t, const char* name) : t_(t), name_(name) {}
  SavepointScope(const SavepointScope&) = delete;
  SavepointScope& operator=(const SavepointScope&) = delete;
  ~SavepointScope() {
    if (kept_) return;
    const int code = t_.SQLCode, dbcode = t_.SQLDBCode, nrows = t_.SQLNRows;
    std::string err = t_.SQLErrText;
    t_.rollback_to_savepoint(name_);
    t_.SQLCode = code;
    t_.SQLDBCode = dbcode;
    t_.SQLNRows = nrows;
    t_.SQLErrText = std::move(err);
  }
  void keep() { kept_ = true; }

 private:
  Transaction& t_;
  const char* name_;
  bool kept_ = false;
};

}  // namespace

struct Transaction::Impl {
  Transaction& t;
  EnginePtr db;
  bool in_txn = false;
  int read_scopes = 0;
  bool reading = false;
  bool began_by_savepoint = false;
  bool wrote = false;
  int savepoints = 0;
  StatementCache cache{kCacheSize};  // after db: goes before the connection closes
  // Of the statement being run, for the log and error texts.
  std::string executed;
  std::string table;
  // The cached statement's own, which stays while the statement is in use.
  const std::vector<Column>* columns = &kNoColumns;
  static inline const std::vector<Column> kNoColumns;
  Row scratch;       // select_into's row, its buffers reused from statement to statement
  Row in_place_row;  // the same for query_in_place and read_in_place
  // The process-wide log and injector, asked at every statement.
  StatementLog& statements = statement_log();
  FaultInjector& fault_plan = faults();

  explicit Impl(Transaction& tr) : t(tr) {}

  // Result fields.
  int ok(int nrows = 0) {
    t.SQLCode = 0;
    t.SQLNRows = nrows;
    t.SQLDBCode = 0;
    t.SQLErrText.clear();
    return 0;
  }
  int not_found() {
    ok();
    t.SQLCode = 100;
    return 100;
  }
  int fail(int dbcode, std::string text) {
    t.SQLCode = -1;
    t.SQLNRows = 0;
    t.SQLDBCode = dbcode;
    t.SQLErrText = std::move(text);
    return -1;
  }
  // The engine's error, a refusal in the users' words.
  int fail_db() {
    // The code and kind first: composing the text may run statements that replace them.
    const int code = db->error_code();
    const Refusal kind = db->refusal();
    return fail(code, worded_refusal(kind, table, db->error_text(table)));
  }
  int fail(const PrepareFailure& f) {
    if (!f.executed.empty()) executed = f.executed;
    return fail(f.dbcode, f.text);
  }

  int log(std::string_view sql, const Params& params) {
    // AutoCommit: each statement has committed by the time it answers, unless a savepoint of
    // the caller's holds it open.
    assert(!db || !t.AutoCommit || savepoints > 0 || reading || !db->transaction_open());
    if (statements.enabled()) add_to_log(sql, params);
    return t.SQLCode;
  }
  void add_to_log(std::string_view sql, const Params& params) {
    statements.add(
        LoggedStatement{t.name(), std::string(sql), executed, loggable(params), t.SQLCode});
  }

  // An injected fault for this statement, applied to the result fields.
  bool injected(std::string_view sql) { return fault_plan.armed() && inject(sql); }
  bool inject(std::string_view sql) {
    Fault f;
    if (!fault_plan.check(t.name(), sql, f)) return false;
    if (f.sqlcode == 100) {
      not_found();
    } else {
      fail(f.dbcode, f.text);
    }
    return true;
  }

  // Another transaction of this process holding pending writes on the same file.
  const Transaction* holder() const {
    auto& r = registry();
    std::lock_guard lock(r.m);
    for (auto* o : r.live) {
      if (o == &t || !o->impl_->db || !o->impl_->in_txn) continue;
      if (o->impl_->db->identity() == db->identity()) return o;
    }
    return nullptr;
  }

  bool refuse_if_held() {
    auto* h = holder();
    if (!h) return false;
    statement_log().add_refusal();
    fail(-1, "write on " + t.name() + " refused: " + h->name() +
                 " holds uncommitted writes on the same database; commit or roll back " +
                 h->name() + " first");
    return true;
  }

  // The lazy BEGIN: answers 1 when it began the transaction now, 0 when none was needed,
  // -1 when it failed (result fields set).
  int ensure_txn() {
    if (lost()) return fail_lost();
    if (t.AutoCommit || in_txn) return 0;
    if (refuse_if_held()) return -1;
    if (!db->begin()) return fail_db();
    in_txn = true;
    wrote = false;
    began_by_savepoint = false;
    return 1;
  }

  // The engine itself rolled the open transaction back (after a full disk, an I/O error):
  // its writes are gone, so neither a commit nor further writes may pretend otherwise.
  static constexpr const char* kLost =
      "the transaction was rolled back by the database after an error; nothing of it can be "
      "committed, roll back first";
  bool lost() const { return in_txn && !t.AutoCommit && !db->transaction_open(); }
  // Gone with the connection, the engine's own text says so.
  int fail_lost() { return db->connection_lost() ? fail_db() : fail(-1, kLost); }

  enum class End { Commit, Rollback };
  void end_txn(End end) {
    if (db->transaction_open() || db->transaction_broken())
      db->exec(end == End::Commit ? "COMMIT" : "ROLLBACK");
    in_txn = false;
    reading = false;
    wrote = false;
    began_by_savepoint = false;
    savepoints = 0;
  }

  // A read inside a ReadScope joins its read transaction, beginning it when the connection
  // holds none; when it cannot begin, the read runs on its own as outside a scope.
  void join_read() {
    if (read_scopes == 0 || in_txn || db->transaction_open()) return;
    reading = db->begin_read();
  }
  // Before a write: the scope's snapshot may be older than the latest commits.
  void end_read() {
    if (!reading) return;
    reading = false;
    if (db->transaction_open()) db->exec("COMMIT");
  }

  // Whether `c` is one SELECT that writes nothing: its text's and the engine's answer, asked
  // once while it is prepared. Sets the result fields when it is not.
  bool reads_only(CachedStatement& c) {
    if (c.reads == CachedStatement::Reads::unknown) {
      const std::string_view w = first_word(c.executed, db->dialect());
      const bool select =
          base::iequal(w, "select") || base::iequal(w, "with") || base::iequal(w, "values");
      c.reads = select && c.stmt->read_only() && c.stmt->column_count() > 0
                    ? CachedStatement::Reads::only
                    : CachedStatement::Reads::writes;
    }
    if (c.reads == CachedStatement::Reads::only) return true;
    fail(-1, "only a SELECT that writes nothing may run here");
    return false;
  }

  // Clears what the last statement left: its text as run, its table and its columns.
  void forget_statement() {
    executed.clear();
    table.clear();
    columns = &kNoColumns;
  }
  // Starts a statement: clears what the last one left and applies an injected fault.
  bool start(std::string_view sql) {
    forget_statement();
    return injected(sql);
  }

  // Both engines read a statement's text up to its first NUL byte: what follows it would be
  // dropped without a word, a DELETE's WHERE with it.
  bool refuse_nul(std::string_view sql) {
    if (sql.find('\0') == std::string_view::npos) return false;
    fail(-1, "the statement text holds a NUL byte, which would cut it short; nothing was run");
    return true;
  }

  // A text value with a NUL byte: SQLite would keep it and every label showing it would end
  // there, the server cannot store it at all; refused alike on both before the engine sees it.
  // Blobs are bytes and go as they are.
  bool refuse_nul(const CachedStatement& c, const Params& params) {
    for (size_t i = 0; i < params.size(); ++i) {
      const base::Value& v = params[i];
      if (v.kind() != base::Kind::String || v.is_null()) continue;
      if (v.text().find('\0') == std::string::npos) continue;
      fail(-1, nul_refusal(c.table, i < c.param_columns.size() ? c.param_columns[i] : ""));
      return true;
    }
    return false;
  }

  // The cached, rewritten and prepared form of `sql`; nullptr with the result fields set
  // when it cannot be prepared.
  CachedStatement* lookup(std::string_view sql) {
    if (!db) {
      fail(-1, t.name() + " is not connected");
      return nullptr;
    }
    CachedStatement* c = cache.find(sql);
    if (!c) {
      if (refuse_nul(sql)) return nullptr;
      const std::string key(sql);
      auto rw = rewrite_sql(sql, db->dialect());
      if (rw.error.empty() && transaction_control(rw.text, db->dialect()))
        rw.error = "transaction control goes through commit(), rollback() and the savepoint calls";
      if (!rw.error.empty()) {
        fail(-1, rw.error);
        return nullptr;
      }
      PrepareFailure why;
      c = cache.add(*db, key, rw, why);
      if (!c) {
        fail(why);
        return nullptr;
      }
    }
    executed = c->executed;
    table = c->table;
    columns = &c->columns;
    return c;
  }

  // Prepares and binds; on failure the result fields are set and the statement is empty.
  ActiveStatement prepare(std::string_view sql, const Params& params) {
    CachedStatement* c = lookup(sql);
    if (!c) return {};
    return bind(*c, params);
  }
  // The same for the statement lookup(sql) gave.
  ActiveStatement bind(CachedStatement& c, const Params& params) {
    PrepareFailure why;
    ActiveStatement h = cache.use(*db, c, why);
    if (!h) {
      fail(why);
      return {};
    }
    EngineStatement* st = h.get();
    int want = st->parameter_count();
    if (want != static_cast<int>(params.size())) {
      fail(-1, "the statement has " + std::to_string(want) + " parameters but " +
                   std::to_string(params.size()) + " values were given");
      return {};
    }
    if (refuse_nul(c, params)) return {};
    if (!st->bind(params)) {
      fail_db();
      return {};
    }
    return h;
  }

  // INSERT, UPDATE, DELETE or DDL, without logging.
  int execute(std::string_view sql, const Params& params) {
    if (start(sql)) return t.SQLCode;
    auto h = prepare(sql, params);
    if (!h) return t.SQLCode;
    int rows = 0;
    return run(
        h, [](EngineStatement*) { return true; }, rows);
  }

  // Runs a prepared statement, calling on_row for each row (it answers false to stop).
  // Takes care of the guard and the lazy BEGIN for writes. Answers SQLCode.
  template <typename OnRow>
  int run(ActiveStatement& h, OnRow&& on_row, int& rows) {
    EngineStatement* st = h.get();
    bool write = !st->read_only();
    int began = 0;
    if (write) {
      end_read();
      if (!in_txn && refuse_if_held()) return -1;
      began = ensure_txn();
      if (began < 0) return -1;
    } else {
      join_read();
    }
    rows = 0;
    EngineStatement::Step rc;
    while ((rc = st->step()) == EngineStatement::Step::Row) {
      ++rows;
      if (!on_row(st)) {
        rc = EngineStatement::Step::Done;
        break;
      }
    }
    if (rc != EngineStatement::Step::Done) {
      fail_db();
      if (began == 1) end_txn(End::Rollback);
      return -1;
    }
    if (write) wrote = true;
    return ok(write ? db->changes() : rows);
  }

  // query_in_place, and read_in_place with `only_reads`.
  int in_place(std::string_view sql, const Params& params, RowCallback on_row, bool only_reads) {
    CachedStatement* c = nullptr;
    if (only_reads) {
      // one look-up serves the check and the run
      executed.clear();
      c = lookup(sql);
      if (!c || !reads_only(*c)) return t.SQLCode;
      if (injected(sql)) {
        forget_statement();
        return log(sql, params);
      }
    } else if (start(sql)) {
      return log(sql, params);
    }
    auto h = c ? bind(*c, params) : prepare(sql, params);
    if (!h) return log(sql, params);
    const std::vector<Column>& cols = *columns;
    // its buffers reused from call to call; a call nested in this one takes room of its own
    Row scratch = std::move(in_place_row);
    if (scratch.size() != cols.size()) scratch.resize(cols.size());
    int rows = 0;
    run(
        h,
        [&](EngineStatement* st) {
          RowReader reader(*st, cols, scratch);
          return on_row(reader);
        },
        rows);
    in_place_row = std::move(scratch);
    return log(sql, params);
  }

  // The rowid of the one row `find` selects (its first column), and its second column's
  // integer when `second` is given. false with the result fields set: no row (100), more
  // than one (-1 with `too_many`) or a failure.
  bool find_row(const std::string& find, const Params& params, const char* too_many, int64_t& rowid,
                int* second = nullptr) {
    int rows = 0;
    auto h = prepare(find, params);
    if (!h) return false;
    if (run(
            h,
            [&](EngineStatement* st) {
              rowid = st->integer(0);
              if (second) *second = static_cast<int>(st->integer(1));
              return rows < 2;
            },
            rows) != 0)
      return false;
    if (rows == 0) {
      not_found();
      return false;
    }
    if (rows > 1) {
      fail(-1, too_many);
      return false;
    }
    return true;
  }

  // Reads the value of `col` in row `rowid` of `tab` piece by piece.
  void read_pieces(const std::string& tab, const std::string& col, int64_t rowid,
                   const std::function<bool(std::span<const uint8_t>)>& piece,
                   std::size_t piece_size) {
    if (db->read_blob(tab, col, rowid, piece, piece_size))
      ok(1);
    else
      fail_db();
  }

  // Sizes the value of `col` in the one row `where` selects to `total` bytes and writes them
  // piece by piece. false with the result fields set on a failure; what it wrote stays until
  // the caller's savepoint ends.
  bool write_pieces(const std::string& tab, const std::string& col, std::string_view where,
                    const Params& params, int64_t total,
                    const std::function<void(std::span<uint8_t>)>& fill, std::size_t piece_size) {
    int64_t rowid = 0;
    if (!find_row("SELECT rowid FROM " + tab + " WHERE " + std::string(where), params,
                  "the UPDATEBLOB matched more than one row", rowid))
      return false;
    if (!db->size_blob(tab, col, rowid, total)) {
      fail_db();
      return false;
    }
    wrote = true;
    if (!db->write_blob(tab, col, rowid, total, fill, piece_size)) {
      fail_db();
      return false;
    }
    return true;
  }
};

Transaction::Transaction(std::string name, Commit commit)
    : AutoCommit(commit == Commit::Auto),
      name_(std::move(name)),
      impl_(std::make_unique<Impl>(*this)) {
  auto& r = registry();
  std::lock_guard lock(r.m);
  r.live.push_back(this);
}

Transaction::~Transaction() {
  disconnect();
  auto& r = registry();
  std::lock_guard lock(r.m);
  std::erase(r.live, this);
}

int Transaction::connect() {
  auto& d = *impl_;
  d.executed.clear();
  if (d.db) return d.fail(-1, name_ + " is already connected");
  int code = 0;
  std::string text;
  EnginePtr e = open_engine(
      {DBMS, Database, ServerName, Port, LogId, LogPass, DBParm, create_if_missing, name_}, code,
      text);
  if (!e) return d.fail(code, std::move(text));
  d.db = std::move(e);
  return d.ok();
}

int Transaction::disconnect() {
  auto& d = *impl_;
  if (!d.db) return d.ok();
  d.end_txn(Impl::End::Rollback);
  d.cache.clear();
  d.db.reset();
  return d.ok();
}

bool Transaction::connected() const { return impl_->db != nullptr; }

bool Transaction::pending() const { return impl_->in_txn; }

bool Transaction::commit() {
  auto& d = *impl_;
  d.executed = "COMMIT";
  if (!d.db) {
    d.fail(-1, name_ + " is not connected");
  } else if (d.injected("COMMIT")) {
    if (d.in_txn && SQLCode != 0) d.end_txn(Impl::End::Rollback);
  } else if (d.lost()) {
    d.fail_lost();
    d.end_txn(Impl::End::Rollback);
  } else if (!d.in_txn || !d.db->transaction_open()) {
    d.in_txn = false;
    d.savepoints = 0;
    d.ok();
  } else if (!d.db->exec("COMMIT")) {
    d.fail_db();
    d.end_txn(Impl::End::Rollback);
  } else {
    d.end_txn(Impl::End::Commit);
    d.ok();
  }
  d.log("COMMIT", {});
  return SQLCode == 0;
}

bool Transaction::rollback() {
  auto& d = *impl_;
  d.executed = "ROLLBACK";
  if (!d.db) {
    d.fail(-1, name_ + " is not connected");
  } else if (!d.injected("ROLLBACK")) {
    if (d.db->transaction_open() && !d.db->exec("ROLLBACK"))
      d.fail_db();
    else
      d.ok();
    d.end_txn(Impl::End::Rollback);
  }
  d.log("ROLLBACK", {});
  return SQLCode == 0;
}

int Transaction::execute(std::string_view sql, const Params& params) {
  impl_->execute(sql, params);
  return impl_->log(sql, params);
}

int Transaction::execute_script(std::string_view sql) {
  auto& d = *impl_;
  if (!d.db) {
    d.fail(-1, name_ + " is not connected");
    return d.log(sql, {});
  }
  if (d.refuse_nul(sql)) return d.log(sql, {});
  std::string rest(sql);
  while (!rest.empty()) {
    std::size_t used = 0;
    bool any = false;
    if (!d.db->first_statement(rest, used, any)) {
      d.executed = rest;
      d.fail_db();
      return d.log(sql, {});
    }
    if (used == 0) break;
    std::string one = rest.substr(0, used);
    rest.erase(0, used);
    if (!any) continue;
    d.execute(one, {});
    d.log(one, {});
    if (SQLCode != 0) return SQLCode;
  }
  return d.ok();
}

int Transaction::select_into(std::string_view sql, const Params& params,
                             std::initializer_list<HostTarget> targets) {
  auto& d = *impl_;
  if (d.start(sql)) return d.log(sql, params);
  auto h = d.prepare(sql, params);
  if (!h) return d.log(sql, params);
  const std::vector<Column>& cols = *d.columns;
  if (cols.size() < targets.size()) {
    d.fail(-1, "the SELECT gives " + std::to_string(cols.size()) + " columns for " +
                   std::to_string(targets.size()) + " host variables");
    return d.log(sql, params);
  }
  Row& row = d.scratch;
  if (row.size() < targets.size()) row.resize(targets.size());
  int rows = 0;
  int rc = d.run(
      h,
      [&](EngineStatement* st) {
        if (rows > 1) return false;  // a second row
        for (size_t i = 0; i < targets.size(); ++i)
          st->value_into(static_cast<int>(i), cols[i], row[i]);
        return true;
      },
      rows);
  if (rc != 0) return d.log(sql, params);
  if (rows == 0) {
    d.not_found();
  } else if (rows > 1) {
    d.fail(-1, "the SELECT INTO found more than one row");
  } else {
    size_t i = 0;
    for (auto& target : targets) target.assign(row[i++]);
    d.ok(1);
  }
  return d.log(sql, params);
}

int Transaction::query(std::string_view sql, const Params& params,
                       const std::function<bool(const Row&)>& on_row,
                       std::vector<Column>* columns) {
  auto& d = *impl_;
  if (d.start(sql)) return d.log(sql, params);
  auto h = d.prepare(sql, params);
  if (!h) return d.log(sql, params);
  if (columns) *columns = *d.columns;
  const std::vector<Column>& cols = *d.columns;
  Row row(cols.size());
  int rows = 0;
  d.run(
      h,
      [&](EngineStatement* st) {
        for (size_t i = 0; i < cols.size(); ++i)
          st->value_into(static_cast<int>(i), cols[i], row[i]);
        return on_row(row);
      },
      rows);
  return d.log(sql, params);
}

const base::Value& RowReader::value(int i) {
  base::Value& v = scratch_[static_cast<size_t>(i)];
  st_.value_into(i, columns_[static_cast<size_t>(i)], v);
  return v;
}

int Transaction::query_in_place(std::string_view sql, const Params& params, RowCallback on_row) {
  return impl_->in_place(sql, params, on_row, false);
}

int Transaction::read_in_place(std::string_view sql, const Params& params, RowCallback on_row) {
  return impl_->in_place(sql, params, on_row, true);
}

int Transaction::retrieve(std::string_view sql, const Params& params, RowSet& out) {
  auto& d = *impl_;
  out.rows.clear();
  out.columns.clear();
  if (d.start(sql)) return d.log(sql, params);
  auto h = d.prepare(sql, params);
  if (!h) return d.log(sql, params);
  out.columns = *d.columns;
  const auto& cols = out.columns;
  int rows = 0;
  d.run(
      h,
      [&](EngineStatement* st) {
        Row& row = out.rows.emplace_back();
        row.reserve(cols.size());
        for (size_t i = 0; i < cols.size(); ++i)
          row.push_back(st->value(static_cast<int>(i), cols[i]));
        return true;
      },
      rows);
  if (SQLCode != 0) out.rows.clear();
  return d.log(sql, params);
}

int Transaction::describe(std::string_view sql, std::vector<Column>& columns) {
  auto& d = *impl_;
  d.executed.clear();
  if (!d.lookup(sql)) return SQLCode;
  columns = *d.columns;
  return d.ok();
}

int Transaction::check_read_only(std::string_view sql) {
  auto& d = *impl_;
  d.executed.clear();
  CachedStatement* c = d.lookup(sql);
  if (!c || !d.reads_only(*c)) return SQLCode;
  return d.ok();
}

int Transaction::select_blob(std::string_view sql, const Params& params, base::Blob& target) {
  auto& d = *impl_;
  if (d.start(sql)) return d.log(sql, params);
  auto h = d.prepare(sql, params);
  if (!h) return d.log(sql, params);
  base::Blob got;
  int rows = 0;
  int rc = d.run(
      h,
      [&](EngineStatement* st) {
        if (rows > 1) return false;
        auto b = st->bytes(0);
        got.assign(b.begin(), b.end());
        return true;
      },
      rows);
  if (rc != 0) return d.log(sql, params);
  if (rows == 0) {
    d.not_found();
  } else if (rows > 1) {
    d.fail(-1, "the SELECTBLOB found more than one row");
  } else {
    target = std::move(got);
    d.ok(1);
  }
  return d.log(sql, params);
}

int Transaction::update_blob(std::string_view sql, const Params& params) {
  if (impl_->execute(sql, params) == 0 && SQLNRows == 0) impl_->not_found();
  return impl_->log(sql, params);
}

int Transaction::select_blob_pieces(std::string_view table, std::string_view column,
                                    std::string_view where, const Params& params,
                                    const std::function<bool(std::span<const uint8_t>)>& piece,
                                    std::size_t piece_size) {
  auto& d = *impl_;
  std::string tab(table), col(column);
  std::string text = "SELECTBLOB " + col + " FROM " + tab + " WHERE " + std::string(where);
  d.executed = text;
  if (!base::is_identifier(tab) || !base::is_identifier(col) || piece_size == 0) {
    d.fail(-1, "SELECTBLOB needs a plain table and column name and a piece size");
    return d.log(text, params);
  }
  if (d.start(text)) return d.log(text, params);
  d.executed = text;
  std::string find = d.db->blob_probe_sql(tab, col, where);
  int64_t rowid = 0;
  int is_null = 0;
  if (d.find_row(find, params, "the SELECTBLOB found more than one row", rowid, &is_null)) {
    if (is_null)
      d.ok(1);
    else
      d.read_pieces(tab, col, rowid, piece, piece_size);
  }
  d.executed = text;
  return d.log(text, params);
}

int Transaction::update_blob_pieces(std::string_view table, std::string_view column,
                                    std::string_view where, const Params& params, int64_t total,
                                    const std::function<void(std::span<uint8_t>)>& fill,
                                    std::size_t piece_size) {
  auto& d = *impl_;
  std::string tab(table), col(column);
  std::string text = "UPDATEBLOB " + tab + " SET " + col + " WHERE " + std::string(where);
  if (d.start(text)) return d.log(text, params);
  d.executed = text;
  if (!base::is_identifier(tab) || !base::is_identifier(col) || piece_size == 0 || total < 0 ||
      total > std::numeric_limits<int>::max()) {
    d.fail(-1,
           "UPDATEBLOB needs a plain table and column name, a piece size and a size below 2 GB");
    return d.log(text, params);
  }
  // A savepoint makes the sizing and the pieces one change, on an AutoCommit connection too.
  if (savepoint("xtgl_blob") != 0) return d.log(text, params);
  bool written = false;
  {
    SavepointScope change(*this, "xtgl_blob");
    written = d.write_pieces(tab, col, where, params, total, fill, piece_size);
    if (written) change.keep();
  }
  if (written && release_savepoint("xtgl_blob") == 0) d.ok(1);
  d.executed = text;
  return d.log(text, params);
}

int Transaction::savepoint(std::string_view name) {
  auto& d = *impl_;
  d.executed.clear();
  if (!d.db) return d.fail(-1, name_ + " is not connected");
  if (!base::is_identifier(name)) return d.fail(-1, "a savepoint name must be a plain identifier");
  d.end_read();
  if (!d.in_txn && d.refuse_if_held()) return -1;
  int began = d.ensure_txn();
  if (began < 0) return -1;
  if (!d.db->exec("SAVEPOINT " + std::string(name))) {
    d.fail_db();
    if (began == 1) d.end_txn(Impl::End::Rollback);
    return -1;
  }
  if (began == 1) d.began_by_savepoint = true;
  if (AutoCommit && d.savepoints == 0) {
    d.in_txn = true;
    d.began_by_savepoint = true;
  }
  ++d.savepoints;
  return d.ok();
}

int Transaction::release_savepoint(std::string_view name) {
  auto& d = *impl_;
  if (!d.db) return d.fail(-1, name_ + " is not connected");
  if (!base::is_identifier(name)) return d.fail(-1, "a savepoint name must be a plain identifier");
  if (!d.db->exec("RELEASE " + std::string(name))) return d.fail_db();
  if (d.savepoints > 0) --d.savepoints;
  if (d.savepoints == 0 && d.began_by_savepoint) {
    // AutoCommit: the release has committed. Otherwise a transaction that only this
    // savepoint opened and that wrote nothing ends here.
    if (AutoCommit || !d.db->transaction_open()) {
      d.in_txn = false;
      d.began_by_savepoint = false;
    } else if (!d.wrote) {
      d.end_txn(Impl::End::Commit);
    } else {
      d.began_by_savepoint = false;
    }
  }
  return d.ok();
}

int Transaction::rollback_to_savepoint(std::string_view name) {
  auto& d = *impl_;
  if (!d.db) return d.fail(-1, name_ + " is not connected");
  if (!base::is_identifier(name)) return d.fail(-1, "a savepoint name must be a plain identifier");
  std::string n(name);
  if (!d.db->exec("ROLLBACK TO " + n)) return d.fail_db();
  if (d.savepoints == 1 && d.began_by_savepoint) d.wrote = false;
  return release_savepoint(name);
}

ReadScope::ReadScope(Transaction& t) : t_(t) { ++t_.impl_->read_scopes; }

ReadScope::~ReadScope() {
  auto& d = *t_.impl_;
  if (--d.read_scopes == 0 && d.db) d.end_read();
}

Transaction sqlca("sqlca", Commit::Manual);
Transaction execsql("execsql", Commit::Auto);

}  // namespace db
