// The prepared statements of one connection, kept per caller text so a statement the system
// runs again is neither rewritten nor prepared again.
//
// Invariants:
// - At most the capacity of entries stay cached, the least recently used going first; an entry
//   in use is never dropped.
// - A cached statement in use is never re-entered: a nested use of the same text steps a fresh
//   statement of its own.
// - A statement lent out comes back reset and without bindings, whatever way its user leaves.
// Internal to the database library.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/engine.h"
#include "database/sql_rewrite.h"

namespace db {

struct CachedStatement {
  std::string key;       // the caller's text
  std::string executed;  // the text prepared from it
  std::string table;     // the table it writes, unquoted; "" for others
  EngineStatementPtr stmt;
  std::vector<Column> columns;
  bool busy = false;
  std::vector<std::string> param_columns;  // RewrittenSql::param_columns
  // Whether it is one SELECT that writes nothing, once asked: its text's and the engine's
  // answer, which stay as long as the statement is prepared.
  enum class Reads : unsigned char { unknown, only, writes } reads = Reads::unknown;
};

// Why a text gave no statement: the engine's code (or -1 for a refusal of the layer's own),
// its text, and the text that was prepared.
struct PrepareFailure {
  int dbcode = -1;
  std::string text;
  std::string executed;
};

// A statement ready to step: a cached one lent out, or a fresh one of its own that goes with
// it.
class ActiveStatement {
 public:
  ActiveStatement() = default;
  explicit ActiveStatement(CachedStatement& lent);
  explicit ActiveStatement(EngineStatementPtr own);
  ActiveStatement(ActiveStatement&& o) noexcept;
  ActiveStatement& operator=(ActiveStatement&&) = delete;
  ~ActiveStatement();

  EngineStatement* get() const { return own_ ? own_.get() : lent_ ? lent_->stmt.get() : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  CachedStatement* lent_ = nullptr;
  EngineStatementPtr own_;
};

class StatementCache {
 public:
  explicit StatementCache(std::size_t capacity) : capacity_(capacity) {}

  // The entry of `key`, now the most recently used; nullptr when it is not cached.
  CachedStatement* find(std::string_view key);
  // Prepares `rewritten` (its insertion-ordered form where the engine takes it, else its
  // text) and caches it under `key`. A text of more than one statement, or of none, is
  // refused. nullptr with `why` filled when there is no statement.
  CachedStatement* add(Engine& db, const std::string& key, const RewrittenSql& rewritten,
                       PrepareFailure& why);
  // A statement to step for `c`: `c` itself, or a fresh one while `c` is in use. Empty with
  // `why` filled when the fresh one cannot be prepared.
  ActiveStatement use(Engine& db, CachedStatement& c, PrepareFailure& why);
  void clear();

 private:
  static constexpr int kRecent = 6;  // the most recently used entries find() compares first
  std::size_t capacity_;
  std::list<CachedStatement> entries_;  // most recently used first
  // Looked up by the caller's text as it comes, without a copy of it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::list<CachedStatement>::iterator, TextHash, std::equal_to<>>
      index_;
};

}  // namespace db
