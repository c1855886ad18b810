// The server engine on libpq; see pg_engine.h. Results come as text (bytea as its hex form)
// except the BLOB pieces, which come binary.
#include "database/pg_engine.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "base/ascii.h"
#include "base/utf8.h"
#include "database/column_width.h"
#include "database/server_ddl.h"
#include "database/sql_scan.h"
#include "database/value_text.h"

namespace db {
namespace {

// The SQLSTATEs the engine tells apart, by the server's names for them.
namespace pgstate {
constexpr std::string_view kConnectionException = "08000";
constexpr std::string_view kUnableToConnect = "08001";
constexpr std::string_view kConnectionFailure = "08006";
constexpr std::string_view kCharacterNotInRepertoire = "22021";
constexpr std::string_view kNotNullViolation = "23502";
constexpr std::string_view kUniqueViolation = "23505";
constexpr std::string_view kCheckViolation = "23514";
constexpr std::string_view kReadOnlyTransaction = "25006";
constexpr std::string_view kTransactionRollback = "40000";
constexpr std::string_view kSerializationFailure = "40001";
constexpr std::string_view kDeadlockDetected = "40P01";
constexpr std::string_view kDiskFull = "53100";
constexpr std::string_view kLockNotAvailable = "55P03";
constexpr std::string_view kInternalError = "XX000";
// Classes: the connection's, and a server that is stopping or ending the session.
constexpr std::string_view kConnectionClass = "08";
// Four characters where a class has two: as a prefix it matches 57P01 and its neighbours, yet
// leaves out 57014, a cancelled query, which does not end the session.
constexpr std::string_view kShutdownClass = "57P0";
}  // namespace pgstate

constexpr const char* kLostText =
    "the connection to the database server was lost; writes not yet committed are lost and the "
    "program does not reconnect by itself: log in again";

// Type OIDs of the server's catalogue.
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kFloat4 = 700,
  kFloat8 = 701,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kNumeric = 1700,
};

struct ResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultFree>;
struct ConnFree {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using ConnPtr = std::unique_ptr<PGconn, ConnFree>;

// A null result reads as PGRES_FATAL_ERROR and so is not good; a SELECT that found no rows is.
bool good(const PGresult* r) {
  auto s = PQresultStatus(r);
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

// The declared type the result column of type `type` and modifier `mod` has when no comment
// names it.
std::string declared_of(Oid type, int mod) {
  switch (type) {
    case kText:
      return "text";
    case kInt2:
      return "smallint";
    case kInt4:
      return "int";
    case kInt8:
      return "bigint";
    case kFloat4:
    case kFloat8:
      return "double";
    case kBool:
      return "boolean";
    case kBytea:
      return "blob";
    case kDate:
      return "date";
    case kTime:
      return "time";
    case kTimestamp:
      return "datetime";
    case kNumeric:
      // The modifier is precision times 65536 plus scale plus 4, and -1 where none was declared.
      // decimal(12,2) arrives as 786438: less 4 that is 786434, whose upper half is 12 and lower
      // half 2.
      if (mod >= 4) {
        const int m = mod - 4;
        return "decimal(" + std::to_string((m >> 16) & 0xffff) + "," + std::to_string(m & 0xffff) +
               ")";
      }
      return "decimal";
    default:
      return "";
  }
}

class PgEngine;

// A named statement prepared on the server. The first step() runs it and takes the whole result
// into memory; later steps move row_ through that result. It refers to its engine and frees its
// server-side name on destruction, so it must go before the engine does.
class PgStatement final : public EngineStatement {
 public:
  PgStatement(PgEngine& e, std::string name, std::string text, int nparams, bool read_only,
              std::vector<Column> columns, std::vector<Oid> types, std::vector<std::string> after)
      : e_(e),
        name_(std::move(name)),
        text_(std::move(text)),
        nparams_(nparams),
        read_only_(read_only),
        columns_(std::move(columns)),
        types_(std::move(types)),
        after_(std::move(after)) {}
  ~PgStatement() override;

  int parameter_count() const override { return nparams_; }
  bool read_only() const override { return read_only_; }
  int column_count() const override { return static_cast<int>(columns_.size()); }
  std::vector<Column> columns() const override { return columns_; }

  bool bind(const Params& params) override;
  Step step() override;
  // Clearing ran_ is what makes the next step() send the statement again. The bindings go as well,
  // so a statement with parameters needs a bind() first; the server keeps it prepared.
  void reset() override {
    result_.reset();
    values_.clear();
    ran_ = false;
    row_ = -1;
  }

  base::Value value(int i, const Column& c) override {
    base::Value v;
    value_into(i, c, v);
    return v;
  }
  void value_into(int i, const Column& c, base::Value& out) override;
  // The result is text: a boolean comes as t or f, which strtoll would read as 0. NULL comes as an
  // empty string and gives 0.
  int64_t integer(int i) override {
    const char* p = PQgetvalue(result_.get(), row_, i);
    if (*p == 't') return 1;
    if (*p == 'f') return 0;
    return std::strtoll(p, nullptr, 10);
  }
  // The span looks into scratch_, so the next blob read from this statement, of whatever column,
  // overwrites it.
  std::span<const uint8_t> bytes(int i) override {
    if (PQgetisnull(result_.get(), row_, i)) return {};
    auto& b = blob_of(i);
    return {b.data(), b.size()};
  }

 private:
  const base::Blob& blob_of(int i) {
    scratch_.clear();
    std::size_t n = 0;
    // Bytea in a text result is in its escaped form, \x4142 for the two bytes AB. libpq allocates
    // the decoded bytes, hence PQfreemem; null means no memory and leaves the blob empty.
    unsigned char* p = PQunescapeBytea(
        reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), row_, i)), &n);
    if (p) {
      scratch_.assign(p, p + n);
      PQfreemem(p);
    }
    return scratch_;
  }

  PgEngine& e_;
  std::string name_;
  std::string text_;
  int nparams_;
  bool read_only_;
  std::vector<Column> columns_;
  std::vector<Oid> types_;
  std::vector<std::string> after_;  // run after the statement succeeds (column comments)
  struct Bound {
    std::string text;
    bool null = false;
    bool binary = false;
  };
  std::vector<Bound> values_;
  ResultPtr result_;
  bool ran_ = false;
  int row_ = -1;
  base::Blob scratch_;
};

// One libpq connection with the error of its last failure. Callers' statements go through run(),
// which shields an open transaction from their failure; the layer's own go through run_plain(),
// which does not. Success does not clear code_ and text_, so they mean something right after a
// failed call.
class PgEngine final : public Engine {
 public:
  PgEngine(ConnPtr c, std::string identity) : c_(std::move(c)), identity_(std::move(identity)) {}

  const std::string& identity() const override { return identity_; }
  Dialect dialect() const override { return Dialect::server; }
  int error_code() const override {
    return connection_lost() ? sqlstate_code(pgstate::kConnectionFailure) : code_;
  }
  std::string error_text(const std::string&) const override {
    return connection_lost() ? kLostText : text_;
  }

  Refusal refusal() const override {
    if (connection_lost()) return Refusal::lost;
    // The code is unpacked to the SQLSTATE that sqlstate_code() packed. Before the first failure
    // it is 0, which reads 00000 and matches none of the cases.
    const std::string state = sqlstate_text(code_);
    if (state == pgstate::kUniqueViolation) return Refusal::duplicate;
    if (state == pgstate::kNotNullViolation) return Refusal::missing;
    if (state == pgstate::kCheckViolation) return Refusal::check;
    if (state == pgstate::kSerializationFailure || state == pgstate::kDeadlockDetected)
      return Refusal::held;
    if (state == pgstate::kLockNotAvailable) return Refusal::timeout;
    if (state == pgstate::kDiskFull) return Refusal::full;
    if (state == pgstate::kReadOnlyTransaction) return Refusal::read_only;
    // The connection's classes, and a server that is stopping or ending the session.
    if (state.starts_with(pgstate::kConnectionClass) || state.starts_with(pgstate::kShutdownClass))
      return Refusal::lost;
    return Refusal::none;
  }

  bool begin() override {
    // A transaction the server broke is ended before a new one begins.
    if (PQtransactionStatus(c_.get()) == PQTRANS_INERROR) run_plain("ROLLBACK");
    // A name left from an earlier outermost savepoint would make a RELEASE of the same name commit
    // this transaction.
    outer_savepoint_.clear();
    return run_plain("BEGIN");
  }

  // The savepoint, set once, is where a failed read goes back to: the transaction and its
  // snapshot stay, at no savepoint per statement.
  bool begin_read() override {
    // PQexec takes both statements in one round trip. REPEATABLE READ keeps the snapshot of the
    // first query for the later ones. reading_ then tells run() to go back to this savepoint
    // instead of setting one for each statement.
    reading_ = run_plain("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY; SAVEPOINT xtgl_read");
    return reading_;
  }

  bool exec(const std::string& sql) override {
    if (base::iequal(first_word(sql, Dialect::server), "savepoint") &&
        PQtransactionStatus(c_.get()) == PQTRANS_IDLE) {
      // As on SQLite, an outermost savepoint begins a transaction.
      if (!run_plain("BEGIN")) return false;
      // "SAVEPOINT Upd" leaves "upd" here. The RELEASE branch below takes the word after the last
      // blank, so "RELEASE upd" and "RELEASE SAVEPOINT upd" both match it, and a COMMIT then ends
      // the transaction begun here.
      outer_savepoint_ = base::lowered(sql.substr(sql.find(' ') + 1));
      if (run_plain(sql)) return true;
      // The BEGIN above was this call's own, so a refused savepoint must not leave it open. A
      // successful rollback keeps the savepoint's error in place.
      run_plain("ROLLBACK");
      return false;
    }
    if (base::iequal(first_word(sql, Dialect::server), "release") && !outer_savepoint_.empty() &&
        base::iequal(sql.substr(sql.rfind(' ') + 1), outer_savepoint_)) {
      outer_savepoint_.clear();
      return run_plain(sql) && commit_checked();
    }
    if (base::iequal(sql, "COMMIT")) {
      reading_ = false;
      return commit_checked();
    }
    // The whole text is compared, so "ROLLBACK TO x" passes by and keeps the outermost savepoint
    // and the read mode.
    if (base::iequal(sql, "ROLLBACK")) {
      outer_savepoint_.clear();
      reading_ = false;
    }
    return run_plain(sql);
  }

  bool transaction_open() const override {
    const auto s = PQtransactionStatus(c_.get());
    return s == PQTRANS_INTRANS || s == PQTRANS_ACTIVE;
  }
  bool transaction_broken() const override {
    return PQtransactionStatus(c_.get()) == PQTRANS_INERROR;
  }
  bool connection_lost() const override { return PQstatus(c_.get()) == CONNECTION_BAD; }
  int changes() const override { return changes_; }

  bool prepare(const std::string& sql, Lifetime, EngineStatementPtr& out,
               std::size_t* used) override;

  bool first_statement(const std::string& sql, std::size_t& used, bool& any) override {
    used = statement_length(sql);
    any = has_statement(std::string_view(sql).substr(0, used));
    return true;
  }

  std::string blob_probe_sql(const std::string& table, const std::string& column,
                             std::string_view where) const override {
    return "SELECT " + std::string(kServerRowid) + ", " + column + " IS NULL FROM " + table +
           " WHERE " + std::string(where);
  }
  bool read_blob(const std::string& table, const std::string& column, int64_t key,
                 const std::function<bool(std::span<const uint8_t>)>& piece,
                 std::size_t piece_size) override;
  bool size_blob(const std::string&, const std::string&, int64_t, int64_t) override {
    return true;  // the pieces go in one write
  }
  bool write_blob(const std::string& table, const std::string& column, int64_t key, int64_t total,
                  const std::function<void(std::span<uint8_t>)>& fill,
                  std::size_t piece_size) override;

  // Runs the statement that `send` queues (a PQsend... call). Inside a transaction it runs
  // under a savepoint of its own, the SAVEPOINT, the statement and the RELEASE sent in one
  // pipeline, so it costs no more round trips than alone; a failed one is undone to its
  // savepoint, which leaves the earlier writes. A read transaction's failure goes back to its
  // savepoint. Answers the statement's result, or null with the error set.
  ResultPtr run(const std::function<int()>& send) {
    PGconn* c = c_.get();
    // PQTRANS_INTRANS is an open transaction that has not failed. Outside one a failed statement
    // is undone by itself, and in a failed one the server would refuse a SAVEPOINT.
    if (PQtransactionStatus(c) != PQTRANS_INTRANS || reading_) {
      if (!send()) {
        set_error(nullptr);
        return nullptr;
      }
      // libpq accepts the next command once PQgetResult has answered null, so the loop reads to
      // that end and keeps the last result.
      ResultPtr r;
      while (PGresult* next = PQgetResult(c)) r.reset(next);
      // The error's words come after the undo, as below.
      if (reading_ && r && !good(r.get())) PQclear(PQexec(c, "ROLLBACK TO SAVEPOINT xtgl_read"));
      return checked(std::move(r));
    }
    if (!PQenterPipelineMode(c)) {
      set_error(nullptr);
      return nullptr;
    }
    // Three commands queue up and one sync ends them. After a failure the server skips what
    // follows up to the sync, so a failed statement's savepoint is not released and is still there
    // to go back to.
    queue("SAVEPOINT xtgl_statement");
    const bool sent = send() != 0;
    // Copied now, because the next libpq call on the connection can replace the message.
    const std::string unsent = sent ? "" : PQerrorMessage(c);
    queue("RELEASE SAVEPOINT xtgl_statement");
    std::vector<ResultPtr> results;  // the savepoint's, the statement's when sent, the release's
    if (PQpipelineSync(c)) {
      // A null ends the results of one command, so a good run reads savepoint, null, statement,
      // null, release, null, sync. A single null is passed over, a result sets the count back, and
      // the sync ends the loop.
      for (int nulls = 0; nulls < 2;) {
        ResultPtr r(PQgetResult(c));
        if (!r) {
          // Two in a row: nothing more comes (a broken connection).
          nulls += PQstatus(c) == CONNECTION_BAD ? 2 : 1;
          continue;
        }
        nulls = 0;
        if (PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
        results.push_back(std::move(r));
      }
    }
    // Pipeline mode refuses PQexec, which the undo below and the queries for the error texts need,
    // so it is left first.
    PQexitPipelineMode(c);
    // Skipped commands answer with a result of their own, so the count holds even when one fails:
    // three with the statement, two when it was not queued. Another number means the exchange
    // broke off.
    const std::size_t want = sent ? 3 : 2;
    if (results.size() != want || !good(results[0].get())) {
      set_error(results.empty() ? nullptr : results[0].get());
      return nullptr;
    }
    if (!sent) {
      refuse(pgstate::kConnectionException, unsent);
      return nullptr;
    }
    if (!good(results[1].get())) {
      // Back to the savepoint before the error's words: the width refusal reads the catalogue,
      // which a failed transaction refuses.
      PQclear(PQexec(c, "ROLLBACK TO SAVEPOINT xtgl_statement; RELEASE SAVEPOINT xtgl_statement"));
      set_error(results[1].get());
      return nullptr;
    }
    if (!good(results[2].get())) {
      set_error(results[2].get());
      return nullptr;
    }
    return checked(std::move(results[1]));
  }

  // A statement of the layer's own, without parameters.
  bool run_plain(const std::string& sql) {
    ResultPtr r(PQexec(c_.get(), sql.c_str()));
    if (r && good(r.get())) return true;
    set_error(r.get());
    return false;
  }

  // Queues one of the layer's own statements in the pipeline.
  void queue(const char* sql) {
    // PQsendQueryParams, since pipeline mode takes no PQexec. A command that could not be queued
    // is noticed in run(), where its result is missing from the count.
    PQsendQueryParams(c_.get(), sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
  }

  // `r`, when it succeeded; otherwise null with the error set.
  ResultPtr checked(ResultPtr r) {
    if (r && good(r.get())) {
      // The tag "UPDATE 3" gives 3. A command without a count, such as CREATE TABLE, gives an
      // empty string and so 0. The next successful run() overwrites it, so the count is to be read
      // right after the write.
      changes_ = std::atoi(PQcmdTuples(r.get()));
      return r;
    }
    set_error(r.get());
    return nullptr;
  }

  void refuse(std::string_view sqlstate, std::string text) {
    code_ = sqlstate_code(sqlstate);
    text_ = std::move(text);
  }

  PGconn* conn() const { return c_.get(); }
  std::string next_name() { return "xtgl_" + std::to_string(++names_); }

  // The declared type of column `col` of table `table`, "" when none is recorded.
  std::string declared(Oid table, int col);

 private:
  // A COMMIT the server answered with ROLLBACK (its transaction had failed) is a failure.
  bool commit_checked() {
    ResultPtr r(PQexec(c_.get(), "COMMIT"));
    if (!r || !good(r.get())) {
      set_error(r.get());
      return false;
    }
    if (std::string_view(PQcmdStatus(r.get())) == "ROLLBACK") {
      refuse(pgstate::kTransactionRollback,
             "the transaction was rolled back by the database after an error; nothing of it was "
             "committed");
      return false;
    }
    return true;
  }

  void set_error(const PGresult* r);
  std::string width_text(const PGresult* r, const std::string& msg);
  std::string unique_text(const PGresult* r);

  ConnPtr c_;
  std::string identity_;
  int code_ = 0;
  std::string text_;
  int changes_ = 0;
  int names_ = 0;
  std::string outer_savepoint_;
  bool reading_ = false;  // in a read transaction of begin_read()
  std::map<Oid, std::map<int, std::string>> declared_;
  std::set<std::string> pieces_;  // the piece reads prepared on this connection
};

// A check or unique failure asks the catalogue for better words. Those queries bypass run() and
// run_plain(), so their own failure does not come back here; inside a failed transaction the
// server refuses them and the plainer text stands.
void PgEngine::set_error(const PGresult* r) {
  if (connection_lost()) {
    refuse(pgstate::kConnectionFailure, kLostText);
    return;
  }
  if (!r) {
    refuse(pgstate::kConnectionException, PQerrorMessage(c_.get()));
    return;
  }
  const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
  std::string msg = primary ? primary : PQresultErrorMessage(r);
  const std::string sqlstate = state ? state : std::string(pgstate::kInternalError);
  code_ = sqlstate_code(sqlstate);
  if (sqlstate == pgstate::kLockNotAvailable) {
    text_ = "another session holds a row this statement needs; it was given up after " +
            std::to_string(kLockWaitMs) + " ms: try again later (" + msg + ")";
  } else if (sqlstate == pgstate::kDeadlockDetected) {
    text_ =
        "this statement and another session were waiting on each other (deadlock); the "
        "statement was undone, try again (" +
        msg + ")";
  } else if (sqlstate == pgstate::kCheckViolation) {
    const char* constraint = PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME);
    text_ = width_text(r, constraint ? "CHECK constraint failed: " + std::string(constraint) : msg);
  } else if (sqlstate == pgstate::kUniqueViolation) {
    text_ = unique_text(r);
    if (text_.empty()) {
      // The constraint's name alone does not say which columns hold the key; the detail does.
      const char* detail = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL);
      text_ = msg + (detail ? ": " + std::string(detail) : "") + " (SQLSTATE " + sqlstate + ")";
    }
  } else if (sqlstate == pgstate::kNotNullViolation && PQresultErrorField(r, PG_DIAG_TABLE_NAME) &&
             PQresultErrorField(r, PG_DIAG_COLUMN_NAME)) {
    text_ =
        "NOT NULL constraint failed: " + std::string(PQresultErrorField(r, PG_DIAG_TABLE_NAME)) +
        "." + PQresultErrorField(r, PG_DIAG_COLUMN_NAME);
  } else {
    text_ = msg + " (SQLSTATE " + sqlstate + ")";
  }
}

// A refused duplicate key, naming the key's columns in its order, as the SQLite engine words
// it; "" when the index is not found.
std::string PgEngine::unique_text(const PGresult* r) {
  const char* table = PQresultErrorField(r, PG_DIAG_TABLE_NAME);
  const char* index = PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME);
  if (!table || !index) return "";
  const char* values[] = {index, table};
  // indkey holds the key's column numbers in key order and 0 for an expression. A key made of
  // expressions alone matches no column of the table, finds nothing here, and leaves the caller to
  // use the server's detail.
  ResultPtr d(PQexecParams(
      c_.get(),
      "SELECT a.attname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t "
      "ON t.oid = x.indrelid JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = "
      "ANY(x.indkey) WHERE i.relname = $1 AND t.relname = $2 AND a.attnum > 0 "
      "ORDER BY array_position(x.indkey::int2[], a.attnum)",
      2, nullptr, values, nullptr, nullptr, 0));
  if (!d || PQresultStatus(d.get()) != PGRES_TUPLES_OK || PQntuples(d.get()) == 0) return "";
  std::string out = "UNIQUE constraint failed: ";
  for (int i = 0; i < PQntuples(d.get()); ++i)
    out += (i ? ", " : "") + std::string(table) + "." + PQgetvalue(d.get(), i, 0);
  return out;
}

// A failed width check in words, from the constraint's rule.
std::string PgEngine::width_text(const PGresult* r, const std::string& msg) {
  const char* table = PQresultErrorField(r, PG_DIAG_TABLE_NAME);
  const char* constraint = PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME);
  if (!table || !constraint) return msg;
  const char* values[] = {constraint, table};
  ResultPtr d(
      PQexecParams(c_.get(),
                   "SELECT pg_get_constraintdef(c.oid) FROM pg_constraint c JOIN pg_class t "
                   "ON t.oid = c.conrelid WHERE c.conname = $1 AND t.relname = $2",
                   2, nullptr, values, nullptr, nullptr, 0));
  // No row means the constraint was not found; several mean that the same names exist in more than
  // one schema and the rule could be the wrong one.
  if (!d || PQresultStatus(d.get()) != PGRES_TUPLES_OK || PQntuples(d.get()) != 1) return msg;
  // For a column hzm of table kh the server gives CHECK ((char_len((hzm)::text) <= 8)). The rule
  // found is hzm with 8 characters, and the text becomes "value too long for column kh.hzm: at
  // most 8 characters" with `msg` in brackets after it.
  const auto rule = find_width_rule(PQgetvalue(d.get(), 0, 0));
  if (!rule) return msg;
  return width_refusal_text(std::string(table) + "." + rule->column, *rule, msg);
}

std::string PgEngine::declared(Oid table, int col) {
  auto it = declared_.find(table);
  if (it == declared_.end()) {
    // Entered before the query, so a table without comments, or one whose query failed, is not
    // asked about again on this connection.
    it = declared_.emplace(table, std::map<int, std::string>{}).first;
    const std::string oid = std::to_string(table);
    const char* values[] = {oid.c_str()};
    ResultPtr r(PQexecParams(c_.get(),
                             "SELECT attnum, col_description(attrelid, attnum) FROM pg_attribute "
                             "WHERE attrelid = $1 AND attnum > 0",
                             1, nullptr, values, nullptr, nullptr, 0));
    if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
      for (int i = 0; i < PQntuples(r.get()); ++i)
        if (!PQgetisnull(r.get(), i, 1))
          it->second[std::atoi(PQgetvalue(r.get(), i, 0))] = PQgetvalue(r.get(), i, 1);
    }
  }
  auto c = it->second.find(col);
  return c == it->second.end() ? std::string() : c->second;
}

// Cuts off the first statement, turns it into the server's form, has the server parse it under a
// new name and asks for its result columns. Parsing goes through run(), so a syntax error leaves
// an open transaction usable. Both lifetimes are treated alike.
bool PgEngine::prepare(const std::string& sql, Lifetime, EngineStatementPtr& out,
                       std::size_t* used) {
  out.reset();
  const std::size_t n = statement_length(sql);
  if (used) *used = n;
  std::string text = sql.substr(0, n);
  std::size_t e = text.size();
  while (e > 0 && (std::isspace(static_cast<unsigned char>(text[e - 1])) || text[e - 1] == ';'))
    --e;
  text.resize(e);
  std::size_t b = 0;
  while (b < text.size() && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  // A text of blanks, semicolons or comments alone: success, with `out` left empty by the reset
  // above.
  if (b == text.size() || !has_statement(text)) return true;
  std::vector<std::string> after;
  auto ddl = server_ddl(text);
  text = ddl.front();
  after.assign(ddl.begin() + 1, ddl.end());
  const std::string name = next_name();
  if (!run([&] { return PQsendPrepare(c_.get(), name.c_str(), text.c_str(), 0, nullptr); }))
    return false;
  ResultPtr d(PQdescribePrepared(c_.get(), name.c_str()));
  if (!d || !good(d.get())) {
    set_error(d.get());
    return false;
  }
  std::vector<Column> columns;
  std::vector<Oid> types;
  for (int i = 0; i < PQnfields(d.get()); ++i) {
    const Oid table = PQftable(d.get(), i);
    const Oid type = PQftype(d.get(), i);
    std::string decl;
    // A computed column such as count(*) comes from no table and keeps an empty declaration. A
    // table's column takes the type recorded in its comment, and without one what declared_of()
    // makes of the server's type.
    if (table != InvalidOid) {
      decl = declared(table, PQftablecol(d.get(), i));
      if (decl.empty()) decl = declared_of(type, PQfmod(d.get(), i));
    }
    columns.push_back(column_from_decl(PQfname(d.get(), i), decl));
    types.push_back(type);
  }
  out = std::make_unique<PgStatement>(*this, name, text, PQnparams(d.get()), reads_only(text),
                                      std::move(columns), std::move(types), std::move(after));
  return true;
}

// Asks for the size, then for one piece after another. False means a failed statement; a missing
// row, a NULL, a row gone between two pieces and a `piece` that stops the reading all answer true.
bool PgEngine::read_blob(const std::string& table, const std::string& column, int64_t key,
                         const std::function<bool(std::span<const uint8_t>)>& piece,
                         std::size_t piece_size) {
  const std::string k = std::to_string(key);
  const std::string size_sql =
      "SELECT octet_length(" + column + ") FROM " + table + " WHERE " + kServerRowid + " = $1";
  const char* kv[] = {k.c_str()};
  ResultPtr r = run([&] {
    return PQsendQueryParams(c_.get(), size_sql.c_str(), 1, nullptr, kv, nullptr, nullptr, 0);
  });
  if (!r) return false;
  if (PQntuples(r.get()) != 1 || PQgetisnull(r.get(), 0, 0)) return true;
  const int64_t total = std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10);
  // Prepared once per column, as the layer's own statements are.
  const std::string piece_name = "xtgl_piece_" + table + "_" + column;
  // Marked before the PREPARE and unmarked when it fails, so the next read tries again. A ROLLBACK
  // does not remove a prepared statement from the session, so the mark stays right after one.
  if (pieces_.insert(piece_name).second) {
    const std::string piece_sql = "SELECT substring(" + column + " FROM $1 FOR $2) FROM " + table +
                                  " WHERE " + kServerRowid + " = $3";
    if (!run([&] {
          return PQsendPrepare(c_.get(), piece_name.c_str(), piece_sql.c_str(), 0, nullptr);
        })) {
      pieces_.erase(piece_name);
      return false;
    }
  }
  // With total 10 and pieces of 4 the lengths are 4, 4 and 2 and the starts 1, 5 and 9, as SQL's
  // substring counts from 1. piece_size must be above 0, or `off` would not advance.
  for (int64_t off = 0; off < total;) {
    const int64_t len = std::min<int64_t>(static_cast<int64_t>(piece_size), total - off);
    const std::string from = std::to_string(off + 1), count = std::to_string(len);
    const char* values[] = {from.c_str(), count.c_str(), k.c_str()};
    ResultPtr p = run([&] {
      return PQsendQueryPrepared(c_.get(), piece_name.c_str(), 3, values, nullptr, nullptr, 1);
    });
    if (!p) return false;
    if (PQntuples(p.get()) != 1) return true;
    auto* data = reinterpret_cast<const uint8_t*>(PQgetvalue(p.get(), 0, 0));
    off += len;
    // The span looks into this piece's result, which is freed at the end of the pass; `piece` has
    // to copy what it keeps.
    if (!piece(
            std::span<const uint8_t>(data, static_cast<std::size_t>(PQgetlength(p.get(), 0, 0)))))
      return true;
  }
  return true;
}

bool PgEngine::write_blob(const std::string& table, const std::string& column, int64_t key,
                          int64_t total, const std::function<void(std::span<uint8_t>)>& fill,
                          std::size_t piece_size) {
  // The server takes the value as a single parameter, so unlike in read_blob() the whole of it is
  // held in memory at once.
  std::string data(static_cast<std::size_t>(total), '\0');
  for (int64_t off = 0; off < total;) {
    const std::size_t n = std::min<std::size_t>(piece_size, static_cast<std::size_t>(total - off));
    fill(std::span<uint8_t>(reinterpret_cast<uint8_t*>(data.data()) + off, n));
    off += static_cast<int64_t>(n);
  }
  const std::string sql =
      "UPDATE " + table + " SET " + column + " = $1 WHERE " + kServerRowid + " = $2";
  const std::string k = std::to_string(key);
  const char* values[] = {data.data(), k.c_str()};
  // The value goes as binary with its length, so zero bytes inside it are kept. The key goes as
  // text, where libpq ignores the length and reads to the terminating zero.
  const int lengths[] = {static_cast<int>(data.size()), 0};
  const int formats[] = {1, 0};
  return run([&] {
           return PQsendQueryParams(c_.get(), sql.c_str(), 2, nullptr, values, lengths, formats, 0);
         }) != nullptr;
}

PgStatement::~PgStatement() {
  if (PQstatus(e_.conn()) != CONNECTION_OK) return;
  // Sent past run_plain(), so a failure here leaves the engine's last error as it was.
  PQclear(PQexec(e_.conn(), ("DEALLOCATE " + name_).c_str()));
}

bool PgStatement::bind(const Params& params) {
  values_.clear();
  values_.reserve(params.size());
  for (const auto& v : params) {
    Bound b;
    if (v.is_null()) {
      b.null = true;
    } else if (v.kind() == base::Kind::Blob) {
      b.text.assign(v.blob().begin(), v.blob().end());
      b.binary = true;
    } else if (v.kind() == base::Kind::Date) {
      // As midnight, so a date compares with datetime columns as that moment does.
      b.text = datetime_text(base::DateTime{v.date(), {}});
    } else if (v.kind() == base::Kind::Double) {
      char buf[64];
      // 17 significant digits bring a finite double back exactly: 0.1 goes as 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.17g", v.real());
      b.text = buf;
    } else if (v.kind() == base::Kind::Boolean) {
      // The server reads 1 and 0 both as a boolean and as a number, so either type of column takes
      // them.
      b.text = v.boolean() ? "1" : "0";
    } else {
      b.text = value_to_text(v);
      if (v.kind() == base::Kind::String) {
        // Checked before anything is sent, so an open transaction is not touched; the SQLSTATE is
        // the one the server itself gives for such a text.
        if (!base::is_utf8(b.text)) {
          e_.refuse(pgstate::kCharacterNotInRepertoire,
                    "a text that is not valid UTF-8 cannot be stored in the server database; "
                    "nothing was written");
          return false;
        }
      }
    }
    values_.push_back(std::move(b));
  }
  return true;
}

EngineStatement::Step PgStatement::step() {
  // Runs on the first call after a reset. After an error ran_ stays set, so stepping again does
  // not repeat the statement; it needs reset() first.
  if (!ran_) {
    ran_ = true;
    std::vector<const char*> values(values_.size());
    std::vector<int> lengths(values_.size()), formats(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
      values[i] = values_[i].null ? nullptr : values_[i].text.data();
      lengths[i] = static_cast<int>(values_[i].text.size());
      formats[i] = values_[i].binary ? 1 : 0;
    }
    result_ = e_.run([&] {
      return PQsendQueryPrepared(e_.conn(), name_.c_str(), static_cast<int>(values.size()),
                                 values.data(), lengths.data(), formats.data(), 0);
    });
    if (!result_) return Step::Error;
    // Column comments need the columns to exist, so they follow the statement, once for each run
    // and before the first Row or Done.
    for (const auto& sql : after_)
      if (!e_.run_plain(sql)) return Step::Error;
    row_ = -1;
  }
  if (++row_ < PQntuples(result_.get())) return Step::Row;
  return Step::Done;
}

void PgStatement::value_into(int i, const Column& c, base::Value& out) {
  PGresult* r = result_.get();
  const bool null = PQgetisnull(r, row_, i);
  const char* p = PQgetvalue(r, row_, i);
  const std::string_view s(p, static_cast<std::size_t>(PQgetlength(r, row_, i)));
  const Oid type = types_[static_cast<std::size_t>(i)];
  if (!c.typed) {
    if (null) {
      out = base::Value();
    } else if (type == kInt2 || type == kInt4 || type == kInt8 || type == kBool ||
               (type == kNumeric && s.find('.') == std::string_view::npos)) {
      // Whole numbers become 32-bit integers when they fit and doubles when not: 7 stays 7, and
      // 3000000000 becomes a double. A numeric counts as whole when its text has no point.
      const int64_t n = type == kBool ? (s == "t") : std::strtoll(p, nullptr, 10);
      out = n == static_cast<int32_t>(n) ? base::Value(static_cast<int32_t>(n))
                                         : base::Value(static_cast<double>(n));
    } else if (type == kFloat4 || type == kFloat8 || type == kNumeric) {
      out = base::Value(std::strtod(p, nullptr));
    } else if (type == kBytea) {
      out = base::Value(blob_of(i));
    } else {
      out = base::Value(std::string(s));
    }
    return;
  }
  if (null) {
    out = base::Value::null(c.kind);
    return;
  }
  if (c.kind == base::Kind::Blob) {
    out = base::Value(blob_of(i));
  } else if (c.kind == base::Kind::String && type == kBytea) {
    // Bytes read as text need decoding first, or the caller would get the escaped form: \x4142
    // must come out as AB.
    const auto& b = blob_of(i);
    out = base::Value(std::string(b.begin(), b.end()));
  } else {
    value_from_text(s, c, out);
  }
}

}  // namespace

// Packs five characters, six bits each with the first lowest, by their distance from '0'. 23505
// gives 2 + 3*64 + 5*4096 + 0 + 5*16777216 = 83906754. Digits and capitals reach at most 42, so
// they fit and sqlstate_text() gets them back; a short text is filled up with '0'.
int sqlstate_code(std::string_view sqlstate) {
  int code = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    const char ch = i < sqlstate.size() ? sqlstate[i] : '0';
    code |= ((ch - '0') & 0x3F) << (6 * i);
  }
  return code;
}

std::string sqlstate_text(int code) {
  std::string out;
  for (int i = 0; i < 5; ++i) out += static_cast<char>(((code >> (6 * i)) & 0x3F) + '0');
  return out;
}

namespace {

// What the refusal keys on, as the server itself names it: one server answers to several
// spellings (a socket folder with a trailing slash or through a link, a host by name or by
// address, the port left to its default), and its identifier, port and database are the same
// under every one. Where the identifier cannot be read, the settings as libpq used them.
std::string server_identity(PGconn* c) {
  ResultPtr r(PQexec(c,
                     "SELECT system_identifier, current_setting('port'), current_database() "
                     "FROM pg_control_system()"));
  if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1)
    return std::string("server ") + PQgetvalue(r.get(), 0, 0) + ":" + PQgetvalue(r.get(), 0, 1) +
           "/" + PQgetvalue(r.get(), 0, 2);
  return std::string("server ") + PQhost(c) + ":" + PQport(c) + "/" + PQdb(c);
}

}  // namespace

// Gathers the settings in order of rising weight, the further ones first, then the log-in's
// fields, then the session's own, and connects with them.
EnginePtr open_server(const ServerSettings& s, int& code, std::string& text) {
  std::vector<std::pair<std::string, std::string>> settings;
  std::string options;  // the further settings' own, which the session's follow
  if (!s.parm.empty()) {
    char* err = nullptr;
    PQconninfoOption* opts = PQconninfoParse(s.parm.c_str(), &err);
    if (!opts) {
      code = sqlstate_code(pgstate::kUnableToConnect);
      text = "the further connection settings cannot be read: " +
             std::string(err ? err : "out of memory");
      PQfreemem(err);
      return nullptr;
    }
    for (auto* o = opts; o->keyword; ++o) {
      if (!o->val) continue;
      if (std::string_view(o->keyword) == "password") {
        PQconninfoFree(opts);
        code = sqlstate_code(pgstate::kUnableToConnect);
        text =
            "no password belongs in the connection settings; the log-in or libpq's password "
            "file supplies it";
        return nullptr;
      }
      // Held back, because a second "options" entry would replace the first instead of adding to
      // it. "-c lock_timeout=0" is thus kept in front of the session's own settings, and the
      // server takes the last value given for a name, here 3000.
      if (std::string_view(o->keyword) == "options")
        options = std::string(o->val) + " ";
      else
        settings.emplace_back(o->keyword, o->val);
    }
    PQconninfoFree(opts);
  }
  auto add = [&](const char* k, const std::string& v) {
    if (!v.empty()) settings.emplace_back(k, v);
  };
  add("host", s.host);
  add("port", s.port);
  add("dbname", s.database);
  add("user", s.user);
  add("password", s.password);
  // bind() checks that texts are UTF-8 before they are sent, which relies on the session using
  // that encoding.
  settings.emplace_back("client_encoding", "UTF8");
  // Later settings win: the session's dates and lock timeout hold whatever the others say.
  settings.emplace_back("options", options + "-c DateStyle=ISO,YMD -c lock_timeout=" +
                                       std::to_string(kLockWaitMs) + " -c IntervalStyle=iso_8601");
  std::vector<const char*> keys, values;
  for (auto& [k, v] : settings) {
    keys.push_back(k.c_str());
    values.push_back(v.c_str());
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  // The 0 keeps the database name literal; otherwise libpq would read one that looks like a
  // connection string as further settings.
  ConnPtr c(PQconnectdbParams(keys.data(), values.data(), 0));
  if (!c || PQstatus(c.get()) != CONNECTION_OK) {
    code = sqlstate_code(pgstate::kUnableToConnect);
    text = c ? PQerrorMessage(c.get()) : "out of memory";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return nullptr;
  }
  std::string identity = server_identity(c.get());
  return std::make_unique<PgEngine>(std::move(c), std::move(identity));
}

}  // namespace db
