// The SQLite backend of the transaction objects. Each connected Transaction owns one
// connection to its database file in WAL mode, so readers never block writers.
//
// Invariants:
// - `in_txn` is true exactly while this connection holds an open write transaction that the
//   layer began (the lazy BEGIN IMMEDIATE of a non-AutoCommit transaction, or a savepoint).
// - A write on any Transaction is refused at once while another Transaction of this process
//   holds `in_txn` on the same file: waiting would only end in the busy timeout.
// - A statement that fails and had itself begun the transaction rolls it back, so a failure
//   leaves nothing pending of its own.
// - Prepared statements are cached per caller text; a cached statement in use is never
//   re-entered (a nested use prepares its own).
#include "database/transaction.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <list>
#include <mutex>
#include <regex>
#include <unordered_map>

#include "database/fault_injector.h"
#include "database/sql_functions.h"
#include "database/sql_rewrite.h"
#include "database/statement_log.h"
#include "database/value_codec.h"

namespace db {
namespace {

constexpr int kBusyTimeoutMs = 3000;
constexpr size_t kCacheSize = 64;

struct Registry {
  std::mutex m;
  std::vector<Transaction*> live;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool iequal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool plain_identifier(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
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

// BEGIN, COMMIT, ROLLBACK, ... as a statement text: run behind the layer's back, they would
// make its knowledge of what is pending wrong.
bool transaction_control(std::string_view sql) {
  size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  size_t j = i;
  while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
  std::string_view w = sql.substr(i, j - i);
  for (const char* k : {"begin", "commit", "end", "rollback", "savepoint", "release"})
    if (iequal(w, k)) return true;
  return false;
}

std::string unquote(std::string s) {
  if (s.size() >= 2 && (s[0] == '"' || s[0] == '[' || s[0] == '`'))
    return s.substr(1, s.size() - 2);
  return s;
}

}  // namespace

struct Transaction::Impl {
  struct Cached {
    std::string key;
    std::string executed;
    std::string table;
    sqlite3_stmt* stmt = nullptr;
    std::vector<Column> columns;
    bool busy = false;
  };

  // A statement ready to step; resets or finalizes itself.
  class Handle {
   public:
    Handle() = default;
    Handle(Cached* c, sqlite3_stmt* own) : c_(c), own_(own) {
      if (c_) c_->busy = true;
    }
    Handle(Handle&& o) noexcept : c_(o.c_), own_(o.own_) { o.c_ = nullptr, o.own_ = nullptr; }
    Handle& operator=(Handle&&) = delete;
    ~Handle() {
      if (own_) sqlite3_finalize(own_);
      if (c_) {
        sqlite3_reset(c_->stmt);
        sqlite3_clear_bindings(c_->stmt);
        c_->busy = false;
      }
    }
    sqlite3_stmt* get() const { return own_ ? own_ : c_ ? c_->stmt : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

   private:
    Cached* c_ = nullptr;
    sqlite3_stmt* own_ = nullptr;
  };

  Transaction& t;
  sqlite3* db = nullptr;
  std::string path;
  bool in_txn = false;
  bool began_by_savepoint = false;
  bool wrote = false;
  int savepoints = 0;
  std::list<Cached> cache;  // most recently used first
  std::unordered_map<std::string, std::list<Cached>::iterator> index;
  // Of the statement being run, for the log and error texts.
  std::string executed;
  std::string table;
  std::vector<Column> columns;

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
  int fail_db() {
    int code = sqlite3_extended_errcode(db);
    std::string msg = sqlite3_errmsg(db);
    if (code == SQLITE_CONSTRAINT_CHECK) msg = width_text(msg);
    return fail(code, std::move(msg));
  }

  int log(std::string_view sql, const Params& params) {
    statement_log().add(
        LoggedStatement{t.name(), std::string(sql), executed, loggable(params), t.SQLCode});
    return t.SQLCode;
  }

  // An injected fault for this statement, applied to the result fields.
  bool injected(std::string_view sql) {
    Fault f;
    if (!faults().check(t.name(), sql, f)) return false;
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
      if (o->impl_->path == path) return o;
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

  int exec_internal(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    sqlite3_free(err);
    return rc;
  }

  // The lazy BEGIN: answers 1 when it began the transaction now, 0 when none was needed,
  // -1 when it failed (result fields set).
  int ensure_txn() {
    if (lost()) return fail(-1, kLost);
    if (t.AutoCommit || in_txn) return 0;
    if (refuse_if_held()) return -1;
    if (exec_internal("BEGIN IMMEDIATE") != SQLITE_OK) return fail_db();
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
  bool lost() const { return in_txn && !t.AutoCommit && sqlite3_get_autocommit(db) != 0; }

  void end_txn(bool commit) {
    if (sqlite3_get_autocommit(db) == 0) exec_internal(commit ? "COMMIT" : "ROLLBACK");
    in_txn = false;
    wrote = false;
    began_by_savepoint = false;
    savepoints = 0;
  }

  // Starts a statement: clears what the last one left and applies an injected fault.
  bool start(std::string_view sql) {
    executed.clear();
    table.clear();
    columns.clear();
    return injected(sql);
  }

  // The cached, rewritten and prepared form of `sql`; nullptr with the result fields set
  // when it cannot be prepared.
  Cached* lookup(std::string_view sql) {
    if (!db) {
      fail(-1, t.name() + " is not connected");
      return nullptr;
    }
    std::string key(sql);
    if (auto it = index.find(key); it != index.end()) {
      cache.splice(cache.begin(), cache, it->second);
    } else {
      auto rw = rewrite_sql(sql);
      if (rw.error.empty() && transaction_control(rw.text))
        rw.error = "transaction control goes through commit(), rollback() and the savepoint calls";
      if (!rw.error.empty()) {
        fail(-1, rw.error);
        return nullptr;
      }
      sqlite3_stmt* st = nullptr;
      const char* tail = nullptr;
      std::string text = rw.text;
      int rc = SQLITE_ERROR;
      if (!rw.ordered.empty()) {
        rc = sqlite3_prepare_v3(db, rw.ordered.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, &tail);
        if (rc == SQLITE_OK) text = rw.ordered;
      }
      if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        st = nullptr;
        rc = sqlite3_prepare_v3(db, rw.text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, &tail);
      }
      if (rc != SQLITE_OK) {
        executed = rw.text;
        fail_db();
        sqlite3_finalize(st);
        return nullptr;
      }
      if (!st) {
        fail(-1, "no statement in the text");
        return nullptr;
      }
      if (tail && std::any_of(tail, tail + std::strlen(tail), [](char ch) {
            return !std::isspace(static_cast<unsigned char>(ch)) && ch != ';';
          })) {
        sqlite3_finalize(st);
        fail(-1, "more than one statement in one call");
        return nullptr;
      }
      Cached entry{key, text, unquote(rw.table), st, {}, false};
      int n = sqlite3_column_count(st);
      for (int i = 0; i < n; ++i) {
        const char* d = sqlite3_column_decltype(st, i);
        entry.columns.push_back(column_from_decl(sqlite3_column_name(st, i), d ? d : ""));
      }
      cache.push_front(std::move(entry));
      index[key] = cache.begin();
      trim_cache();
    }
    Cached* c = &*cache.begin();
    executed = c->executed;
    table = c->table;
    columns = c->columns;
    return c;
  }

  // Prepares and binds; on failure the result fields are set and the handle is empty.
  Handle prepare(std::string_view sql, const Params& params) {
    Cached* c = lookup(sql);
    if (!c) return {};
    sqlite3_stmt* fresh = nullptr;
    if (c->busy && sqlite3_prepare_v2(db, c->executed.c_str(), -1, &fresh, nullptr) != SQLITE_OK) {
      sqlite3_finalize(fresh);
      fail_db();
      return {};
    }
    Handle h = fresh ? Handle(nullptr, fresh) : Handle(c, nullptr);
    sqlite3_stmt* st = h.get();
    int want = sqlite3_bind_parameter_count(st);
    if (want != static_cast<int>(params.size())) {
      fail(-1, "the statement has " + std::to_string(want) + " parameters but " +
                   std::to_string(params.size()) + " values were given");
      return {};
    }
    for (int i = 0; i < want; ++i) {
      if (bind_value(st, i + 1, params[static_cast<size_t>(i)]) != SQLITE_OK) {
        fail_db();
        return {};
      }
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
        h, [](sqlite3_stmt*) { return true; }, rows);
  }

  void trim_cache() {
    while (cache.size() > kCacheSize) {
      auto it = std::prev(cache.end());
      if (it->busy) break;
      sqlite3_finalize(it->stmt);
      index.erase(it->key);
      cache.erase(it);
    }
  }

  void clear_cache() {
    for (auto& c : cache) sqlite3_finalize(c.stmt);
    cache.clear();
    index.clear();
  }

  // Runs a prepared statement, calling on_row for each row (it answers false to stop).
  // Takes care of the guard and the lazy BEGIN for writes. Answers SQLCode.
  template <typename OnRow>
  int run(Handle& h, OnRow&& on_row, int& rows) {
    sqlite3_stmt* st = h.get();
    bool write = sqlite3_stmt_readonly(st) == 0;
    int began = 0;
    if (write) {
      if (!in_txn && refuse_if_held()) return -1;
      began = ensure_txn();
      if (began < 0) return -1;
    }
    rows = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      ++rows;
      if (!on_row(st)) {
        rc = SQLITE_DONE;
        break;
      }
    }
    if (rc != SQLITE_DONE) {
      fail_db();
      if (began == 1) end_txn(false);
      return -1;
    }
    if (write) wrote = true;
    return ok(write ? sqlite3_changes(db) : rows);
  }

  // "CHECK constraint failed: hzm" -> a text naming the column and its width.
  std::string width_text(const std::string& msg) {
    static const std::regex expr(
        R"((gbk_len|char_len|length)\s*\(\s*["`\[]?(\w+)["`\]]?\s*\)\s*<=\s*(\d+))",
        std::regex::icase);
    std::smatch m;
    std::string name;
    if (auto colon = msg.find(": "); colon != std::string::npos) name = msg.substr(colon + 2);
    std::string found;
    if (std::regex_search(name, m, expr)) {
      found = m[0];
    } else if (!table.empty() && std::regex_match(name, std::regex(R"(\w+)"))) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?",
                             -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)) {
          std::string ddl = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
          std::regex named("CONSTRAINT\\s+[\"`\\[]?" + name + "[\"`\\]]?\\s+CHECK\\s*\\(\\s*",
                           std::regex::icase);
          std::smatch n;
          if (std::regex_search(ddl, n, named)) {
            std::string rest = n.suffix();
            if (std::regex_search(rest, m, expr) && m.position(0) == 0) found = m[0];
          }
        }
      }
      sqlite3_finalize(st);
    }
    if (found.empty() || !std::regex_search(found, m, expr)) return msg;
    bool bytes = iequal(m[1].str(), "gbk_len");
    std::string col = table.empty() ? m[2].str() : table + "." + m[2].str();
    return "value too long for column " + col + ": at most " + m[3].str() +
           (bytes ? " bytes, a Chinese character counting 2" : " characters") + " (" + msg + ")";
  }
};

Transaction::Transaction(std::string name, bool autocommit)
    : AutoCommit(autocommit), name_(std::move(name)), impl_(std::make_unique<Impl>(*this)) {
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
  if (!DBMS.empty() && !iequal(DBMS, "SYBASE") && !iequal(DBMS, "SQLITE"))
    return d.fail(-1, "database system " + DBMS + " is not available");
  if (Database.empty()) return d.fail(-1, "no database file given");
  // One thread uses a Transaction at a time, so the connection needs no mutex of its own.
  int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create_if_missing ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(Database.c_str(), &d.db, flags, nullptr);
  auto give_up = [&] {
    int r = d.fail_db();
    sqlite3_close_v2(d.db);
    d.db = nullptr;
    return r;
  };
  if (rc != SQLITE_OK) return give_up();
  sqlite3_extended_result_codes(d.db, 1);
  sqlite3_busy_timeout(d.db, kBusyTimeoutMs);
  sqlite3_db_config(d.db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(d.db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  if (register_sql_functions(d.db) != SQLITE_OK) return give_up();
  // Reads the header: a file that is not a database, or one locked, fails here.
  if (d.exec_internal("PRAGMA journal_mode=WAL") != SQLITE_OK) return give_up();
  // Connections share a database only through a file; an in-memory one is its own.
  char* real = Database == ":memory:" ? nullptr : realpath(Database.c_str(), nullptr);
  d.path = real ? std::string(real) : Database + "#" + name_;
  free(real);
  return d.ok();
}

int Transaction::disconnect() {
  auto& d = *impl_;
  if (!d.db) return d.ok();
  d.end_txn(false);
  d.clear_cache();
  sqlite3_close_v2(d.db);
  d.db = nullptr;
  d.path.clear();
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
    if (d.in_txn && SQLCode != 0) d.end_txn(false);
  } else if (d.lost()) {
    d.fail(-1, Impl::kLost);
    d.end_txn(false);
  } else if (!d.in_txn || sqlite3_get_autocommit(d.db) != 0) {
    d.in_txn = false;
    d.savepoints = 0;
    d.ok();
  } else if (d.exec_internal("COMMIT") != SQLITE_OK) {
    d.fail_db();
    d.end_txn(false);
  } else {
    d.end_txn(true);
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
    if (sqlite3_get_autocommit(d.db) == 0 && d.exec_internal("ROLLBACK") != SQLITE_OK)
      d.fail_db();
    else
      d.ok();
    d.end_txn(false);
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
  std::string text(sql);
  const char* p = text.c_str();
  while (*p) {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(d.db, p, -1, &st, &tail) != SQLITE_OK) {
      d.executed = p;
      d.fail_db();
      return d.log(sql, {});
    }
    std::string one(p, static_cast<size_t>(tail - p));
    p = tail;
    if (!st) continue;
    sqlite3_finalize(st);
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
  if (d.columns.size() < targets.size()) {
    d.fail(-1, "the SELECT gives " + std::to_string(d.columns.size()) + " columns for " +
                   std::to_string(targets.size()) + " host variables");
    return d.log(sql, params);
  }
  Row row;
  int rows = 0;
  int rc = d.run(
      h,
      [&](sqlite3_stmt* st) {
        if (row.empty()) {
          for (size_t i = 0; i < targets.size(); ++i)
            row.push_back(read_column(st, static_cast<int>(i), d.columns[i]));
          return true;
        }
        return false;  // a second row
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
  if (columns) *columns = d.columns;
  auto cols = d.columns;
  Row row(cols.size());
  int rows = 0;
  d.run(
      h,
      [&](sqlite3_stmt* st) {
        for (size_t i = 0; i < cols.size(); ++i)
          read_column_into(st, static_cast<int>(i), cols[i], row[i]);
        return on_row(row);
      },
      rows);
  return d.log(sql, params);
}

int Transaction::retrieve(std::string_view sql, const Params& params, RowSet& out) {
  auto& d = *impl_;
  out.rows.clear();
  out.columns.clear();
  if (d.start(sql)) return d.log(sql, params);
  auto h = d.prepare(sql, params);
  if (!h) return d.log(sql, params);
  out.columns = d.columns;
  const auto& cols = out.columns;
  int rows = 0;
  d.run(
      h,
      [&](sqlite3_stmt* st) {
        Row& row = out.rows.emplace_back();
        row.reserve(cols.size());
        for (size_t i = 0; i < cols.size(); ++i)
          row.push_back(read_column(st, static_cast<int>(i), cols[i]));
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
  columns = d.columns;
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
      [&](sqlite3_stmt* st) {
        if (rows > 1) return false;
        auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(st, 0));
        got.assign(p, p + sqlite3_column_bytes(st, 0));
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
  if (!plain_identifier(tab) || !plain_identifier(col) || piece_size == 0) {
    d.fail(-1, "SELECTBLOB needs a plain table and column name and a piece size");
    return d.log(text, params);
  }
  if (d.start(text)) return d.log(text, params);
  d.executed = text;
  std::string find = "SELECT rowid, typeof(" + col + ") = 'null' FROM " + tab + " WHERE " +
                     std::string(where);  // typeof does not load the value
  int64_t rowid = 0;
  int is_null = 0;
  int rows = 0;
  {
    auto h = d.prepare(find, params);
    if (!h) return d.log(text, params);
    if (d.run(
            h,
            [&](sqlite3_stmt* st) {
              rowid = sqlite3_column_int64(st, 0);
              is_null = sqlite3_column_int(st, 1);
              return rows < 2;
            },
            rows) != 0)
      return d.log(text, params);
  }
  d.executed = text;
  if (rows == 0) {
    d.not_found();
    return d.log(text, params);
  }
  if (rows > 1) {
    d.fail(-1, "the SELECTBLOB found more than one row");
    return d.log(text, params);
  }
  if (is_null) {
    d.ok(1);
    return d.log(text, params);
  }
  sqlite3_blob* b = nullptr;
  if (sqlite3_blob_open(d.db, "main", tab.c_str(), col.c_str(), rowid, 0, &b) != SQLITE_OK) {
    d.fail_db();
    sqlite3_blob_close(b);
    return d.log(text, params);
  }
  int total = sqlite3_blob_bytes(b);
  std::vector<uint8_t> buf(std::min<size_t>(piece_size, static_cast<size_t>(total)));
  d.ok(1);
  for (int off = 0; off < total;) {
    int n = static_cast<int>(std::min<size_t>(piece_size, static_cast<size_t>(total - off)));
    if (sqlite3_blob_read(b, buf.data(), n, off) != SQLITE_OK) {
      d.fail_db();
      break;
    }
    off += n;
    if (!piece(std::span<const uint8_t>(buf.data(), static_cast<size_t>(n)))) break;
  }
  sqlite3_blob_close(b);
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
  if (!plain_identifier(tab) || !plain_identifier(col) || piece_size == 0 || total < 0 ||
      total > std::numeric_limits<int>::max()) {
    d.fail(-1,
           "UPDATEBLOB needs a plain table and column name, a piece size and a size below 2 GB");
    return d.log(text, params);
  }
  // A savepoint makes the sizing and the pieces one change, on an AutoCommit connection too.
  if (savepoint("xtgl_blob") != 0) return d.log(text, params);
  auto abandon = [&] {
    int code = SQLCode, dbcode = SQLDBCode;
    std::string err = SQLErrText;
    rollback_to_savepoint("xtgl_blob");
    SQLCode = code;
    SQLDBCode = dbcode;
    SQLErrText = err;
    d.executed = text;
    return d.log(text, params);
  };
  int64_t rowid = 0;
  int rows = 0;
  {
    auto h = d.prepare("SELECT rowid FROM " + tab + " WHERE " + std::string(where), params);
    if (!h || d.run(
                  h,
                  [&](sqlite3_stmt* st) {
                    rowid = sqlite3_column_int64(st, 0);
                    return rows < 2;
                  },
                  rows) != 0)
      return abandon();
  }
  if (rows == 0) {
    d.not_found();
    return abandon();
  }
  if (rows > 1) {
    d.fail(-1, "the UPDATEBLOB matched more than one row");
    return abandon();
  }
  std::string size_sql = "UPDATE " + tab + " SET " + col + " = zeroblob(?) WHERE rowid = ?";
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(d.db, size_sql.c_str(), -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_int64(st, 1, total);
    sqlite3_bind_int64(st, 2, rowid);
    rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
  }
  if (rc != SQLITE_OK) {
    d.fail_db();
    sqlite3_finalize(st);
    return abandon();
  }
  sqlite3_finalize(st);
  d.wrote = true;
  sqlite3_blob* b = nullptr;
  if (sqlite3_blob_open(d.db, "main", tab.c_str(), col.c_str(), rowid, 1, &b) != SQLITE_OK) {
    d.fail_db();
    sqlite3_blob_close(b);
    return abandon();
  }
  std::vector<uint8_t> buf(std::min<size_t>(piece_size, static_cast<size_t>(total)));
  for (int64_t off = 0; off < total;) {
    size_t n = std::min<size_t>(piece_size, static_cast<size_t>(total - off));
    fill(std::span<uint8_t>(buf.data(), n));
    if (sqlite3_blob_write(b, buf.data(), static_cast<int>(n), static_cast<int>(off)) !=
        SQLITE_OK) {
      d.fail_db();
      sqlite3_blob_close(b);
      return abandon();
    }
    off += static_cast<int64_t>(n);
  }
  if (sqlite3_blob_close(b) != SQLITE_OK) {
    d.fail_db();
    return abandon();
  }
  if (release_savepoint("xtgl_blob") != 0) return d.log(text, params);
  d.ok(1);
  d.executed = text;
  return d.log(text, params);
}

int Transaction::savepoint(std::string_view name) {
  auto& d = *impl_;
  d.executed.clear();
  if (!d.db) return d.fail(-1, name_ + " is not connected");
  if (!plain_identifier(name)) return d.fail(-1, "a savepoint name must be a plain identifier");
  if (!d.in_txn && d.refuse_if_held()) return -1;
  int began = d.ensure_txn();
  if (began < 0) return -1;
  if (d.exec_internal(("SAVEPOINT " + std::string(name)).c_str()) != SQLITE_OK) {
    d.fail_db();
    if (began == 1) d.end_txn(false);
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
  if (!plain_identifier(name)) return d.fail(-1, "a savepoint name must be a plain identifier");
  if (d.exec_internal(("RELEASE " + std::string(name)).c_str()) != SQLITE_OK) return d.fail_db();
  if (d.savepoints > 0) --d.savepoints;
  if (d.savepoints == 0 && d.began_by_savepoint) {
    // AutoCommit: the release has committed. Otherwise a transaction that only this
    // savepoint opened and that wrote nothing ends here.
    if (AutoCommit || sqlite3_get_autocommit(d.db) != 0) {
      d.in_txn = false;
      d.began_by_savepoint = false;
    } else if (!d.wrote) {
      d.end_txn(true);
    } else {
      d.began_by_savepoint = false;
    }
  }
  return d.ok();
}

int Transaction::rollback_to_savepoint(std::string_view name) {
  auto& d = *impl_;
  if (!d.db) return d.fail(-1, name_ + " is not connected");
  if (!plain_identifier(name)) return d.fail(-1, "a savepoint name must be a plain identifier");
  std::string n(name);
  if (d.exec_internal(("ROLLBACK TO " + n).c_str()) != SQLITE_OK) return d.fail_db();
  if (d.savepoints == 1 && d.began_by_savepoint) d.wrote = false;
  return release_savepoint(name);
}

Transaction sqlca("sqlca", false);
Transaction execsql("execsql", true);

}  // namespace db
