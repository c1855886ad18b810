// Prepared statements per caller text, lent out one use at a time.
#include "database/statement_cache.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <utility>

#include "database/value_codec.h"

namespace db {
namespace {

std::string unquote(std::string s) {
  if (s.size() >= 2 && (s[0] == '"' || s[0] == '[' || s[0] == '`'))
    return s.substr(1, s.size() - 2);
  return s;
}

PrepareFailure engine_failure(sqlite3* db, std::string executed) {
  return {sqlite3_extended_errcode(db), sqlite3_errmsg(db), std::move(executed)};
}

}  // namespace

ActiveStatement::ActiveStatement(CachedStatement& lent) : lent_(&lent) { lent_->busy = true; }

ActiveStatement::ActiveStatement(StatementPtr own) : own_(std::move(own)) {}

ActiveStatement::ActiveStatement(ActiveStatement&& o) noexcept
    : lent_(std::exchange(o.lent_, nullptr)), own_(std::move(o.own_)) {}

ActiveStatement::~ActiveStatement() {
  if (!lent_) return;
  sqlite3_reset(lent_->stmt.get());
  sqlite3_clear_bindings(lent_->stmt.get());
  lent_->busy = false;
}

CachedStatement* StatementCache::find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, it->second);
  return &entries_.front();
}

CachedStatement* StatementCache::add(sqlite3* db, const std::string& key,
                                     const RewrittenSql& rewritten, PrepareFailure& why) {
  StatementPtr st;
  const char* tail = nullptr;
  std::string text = rewritten.text;
  int rc = SQLITE_ERROR;
  if (!rewritten.ordered.empty()) {
    rc = prepare_statement(db, rewritten.ordered.c_str(), st, &tail, SQLITE_PREPARE_PERSISTENT);
    if (rc == SQLITE_OK) text = rewritten.ordered;
  }
  if (rc != SQLITE_OK)
    rc = prepare_statement(db, rewritten.text.c_str(), st, &tail, SQLITE_PREPARE_PERSISTENT);
  if (rc != SQLITE_OK) {
    why = engine_failure(db, rewritten.text);
    return nullptr;
  }
  if (!st) {
    why = {-1, "no statement in the text", ""};
    return nullptr;
  }
  if (tail && std::any_of(tail, tail + std::strlen(tail), [](char ch) {
        return !std::isspace(static_cast<unsigned char>(ch)) && ch != ';';
      })) {
    why = {-1, "more than one statement in one call", ""};
    return nullptr;
  }
  CachedStatement entry{key, text, unquote(rewritten.table), std::move(st), {}, false};
  int n = sqlite3_column_count(entry.stmt.get());
  for (int i = 0; i < n; ++i) {
    const char* d = sqlite3_column_decltype(entry.stmt.get(), i);
    entry.columns.push_back(column_from_decl(sqlite3_column_name(entry.stmt.get(), i), d ? d : ""));
  }
  entries_.push_front(std::move(entry));
  index_[key] = entries_.begin();
  while (entries_.size() > capacity_) {
    auto last = std::prev(entries_.end());
    if (last->busy) break;
    index_.erase(last->key);
    entries_.erase(last);
  }
  return &entries_.front();
}

ActiveStatement StatementCache::use(sqlite3* db, CachedStatement& c, PrepareFailure& why) {
  if (!c.busy) return ActiveStatement(c);
  StatementPtr fresh;
  if (prepare_statement(db, c.executed.c_str(), fresh) != SQLITE_OK) {
    why = engine_failure(db, c.executed);
    return {};
  }
  return ActiveStatement(std::move(fresh));
}

void StatementCache::clear() {
  index_.clear();
  entries_.clear();
}

}  // namespace db
