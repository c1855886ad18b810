// The log of every statement the transaction objects sent to the database: the text as the
// caller gave it, the text actually run, its bound values and the transaction's name. Tests
// read it to count the queries a window makes. Internal statements (the lazy BEGIN, savepoints,
// pragmas) are not logged. Blob values are logged as "<blob N bytes>". It is on unless
// switched off, and then keeps every entry until cleared; the program switches it off, since
// nothing there reads it.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace db {

struct LoggedStatement {
  std::string connection;  // the transaction's name: "sqlca", "execsql", ...
  std::string text;        // as the caller gave it
  std::string executed;    // after the layer's rewrites
  std::vector<base::Value> params;
  int sqlcode = 0;  // the statement's result: 0, 100 or -1
};

class StatementLog {
 public:
  // Whether statements are logged; refusals are counted either way.
  bool enabled() const { return enabled_.load(std::memory_order_relaxed); }
  void set_enabled(bool on) { enabled_.store(on, std::memory_order_relaxed); }
  void add(LoggedStatement s);
  std::vector<LoggedStatement> entries() const;
  void clear();
  // How many logged statements contain `pattern` (case-insensitive) in their caller's text,
  // optionally only those of one connection.
  std::size_t count(std::string_view pattern, std::string_view connection = {}) const;
  // How often since the last clear() a write was refused because another transaction held
  // pending writes on the same database (savepoints included, which are not logged).
  std::size_t refusals() const;
  void add_refusal();

 private:
  std::atomic<bool> enabled_{true};
  mutable std::mutex m_;
  std::vector<LoggedStatement> entries_;
  std::size_t refusals_ = 0;
};

// The process-wide log.
StatementLog& statement_log();

}  // namespace db
