// What the transaction objects need of a database engine: one connection, its prepared
// statements and its row-level BLOB access. The layer above (transaction.cpp) keeps the result
// fields, the lazy BEGIN, the refusal, the statement cache, the log and fault injection; an
// engine only runs what it is given and reports the engine's own codes and texts, and which kind
// of refusal each is.
//
// Invariants:
// - A statement belongs to the connection that prepared it and is released before it.
// - Errors are read from the connection (error_code, error_text) right after the call that
//   failed, before anything else runs on it.
// Internal to the database library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "database/engine_statement.h"
#include "database/refusal_words.h"
#include "database/sql_rewrite.h"
#include "database/vocabulary.h"

namespace db {

// How long a statement waits for what another session holds before it fails: the SQLite busy
// timeout and the server's lock timeout alike.
inline constexpr int kLockWaitMs = 3000;

using EngineStatementPtr = std::unique_ptr<EngineStatement>;

// How long a prepared statement lives: for one use, or kept in the statement cache and reused.
enum class Lifetime { Once, Cached };

// One connection.
class Engine {
 public:
  virtual ~Engine() = default;

  // What the refusal keys on: two connections with the same identity reach one database.
  virtual const std::string& identity() const = 0;
  // The SQL dialect the layer's rewrite gives it.
  virtual Dialect dialect() const = 0;

  // The engine's code and text of the last failure; `table`, the table the failed statement
  // writes, lets a width refusal name its column.
  virtual int error_code() const = 0;
  virtual std::string error_text(const std::string& table) const = 0;
  // What kind of refusal the last failure is, alike on both engines; the layer words it.
  virtual Refusal refusal() const = 0;

  // Opens a write transaction (the lazy BEGIN); false on failure.
  virtual bool begin() = 0;
  // Opens a read transaction whose reads share one snapshot, ended by exec("COMMIT") or
  // exec("ROLLBACK"); false on failure. A statement that fails inside it leaves the
  // connection as it would outside one (the engine may end the read transaction for that).
  virtual bool begin_read() = 0;
  // A statement of the layer's own (COMMIT, ROLLBACK, SAVEPOINT x, ...); false on failure.
  virtual bool exec(const std::string& sql) = 0;
  // Whether the engine holds a transaction open.
  virtual bool transaction_open() const = 0;
  // Whether it holds one that failed and only a ROLLBACK ends (not counted as open).
  virtual bool transaction_broken() const = 0;
  // Whether the connection itself is gone (a server that ended the session); the error then
  // says so, whatever statement comes.
  virtual bool connection_lost() const = 0;
  // Rows changed by the last write.
  virtual int changes() const = 0;

  // Prepares the first statement of `sql`. `used`, when given, receives how many bytes of
  // `sql` that statement took. `lifetime`: whether it will be cached and reused. false with the
  // error set on failure; true with `out` empty when the text holds no statement.
  virtual bool prepare(const std::string& sql, Lifetime lifetime, EngineStatementPtr& out,
                       std::size_t* used = nullptr) = 0;

  // Where the first statement of a script ends (`used` bytes of `sql`, its ';' included) and
  // whether it holds a statement at all (not only blanks and comments); false with the error
  // set when the text cannot be read.
  virtual bool first_statement(const std::string& sql, std::size_t& used, bool& any) = 0;

  // The row-level BLOB access of select_blob_pieces and update_blob_pieces.
  // The text that selects, for the rows `where` picks from `table`, a row key and whether
  // `column` is null, without loading the value.
  virtual std::string blob_probe_sql(const std::string& table, const std::string& column,
                                     std::string_view where) const = 0;
  // Reads the value of `column` in row `key` piece by piece; `piece` answers false to stop.
  virtual bool read_blob(const std::string& table, const std::string& column, int64_t key,
                         const std::function<bool(std::span<const uint8_t>)>& piece,
                         std::size_t piece_size) = 0;
  // Sizes the value in row `key` to `total` bytes, then writes them piece by piece from
  // `fill`. What it wrote stays until the caller's savepoint ends.
  virtual bool size_blob(const std::string& table, const std::string& column, int64_t key,
                         int64_t total) = 0;
  virtual bool write_blob(const std::string& table, const std::string& column, int64_t key,
                          int64_t total, const std::function<void(std::span<uint8_t>)>& fill,
                          std::size_t piece_size) = 0;
};

using EnginePtr = std::unique_ptr<Engine>;

}  // namespace db
