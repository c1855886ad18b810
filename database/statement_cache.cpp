// Prepared statements per caller text, lent out one use at a time.
#include "database/statement_cache.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <iterator>
#include <utility>

namespace db {
namespace {

std::string unquote(std::string s) {
  if (s.size() >= 2 && (s[0] == '"' || s[0] == '[' || s[0] == '`'))
    return s.substr(1, s.size() - 2);
  return s;
}

PrepareFailure engine_failure(const Engine& db, std::string executed) {
  const Refusal kind = db.refusal();
  return {db.error_code(), worded_refusal(kind, "", db.error_text("")), std::move(executed)};
}

}  // namespace

ActiveStatement::ActiveStatement(CachedStatement& lent) : lent_(&lent) {
  assert(!lent_->busy);  // a cached statement in use is never re-entered
  lent_->busy = true;
}

ActiveStatement::ActiveStatement(EngineStatementPtr own) : own_(std::move(own)) {}

ActiveStatement::ActiveStatement(ActiveStatement&& o) noexcept
    : lent_(std::exchange(o.lent_, nullptr)), own_(std::move(o.own_)) {}

ActiveStatement::~ActiveStatement() {
  if (!lent_) return;
  lent_->stmt->reset();
  lent_->busy = false;
}

CachedStatement* StatementCache::find(std::string_view key) {
  // A text run again at once (a loop's look-up, a retrieve after its check) is the front one,
  // and a text run in turn with a few others (the levels of a tree's fill) one of the next
  // few: those are compared before the text is hashed, most of them by length alone.
  auto it = entries_.begin();
  for (int n = 0; n < kRecent && it != entries_.end(); ++n, ++it) {
    if (it->key.size() != key.size() || it->key != key) continue;
    if (n > 0) entries_.splice(entries_.begin(), entries_, it);
    return &entries_.front();
  }
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return &entries_.front();
}

CachedStatement* StatementCache::add(Engine& db, const std::string& key,
                                     const RewrittenSql& rewritten, PrepareFailure& why) {
  EngineStatementPtr st;
  std::size_t used = 0;
  std::string text = rewritten.text;
  bool prepared = false;
  if (!rewritten.ordered.empty()) {
    prepared = db.prepare(rewritten.ordered, Lifetime::Cached, st, &used);
    if (prepared) text = rewritten.ordered;
  }
  if (!prepared) prepared = db.prepare(rewritten.text, Lifetime::Cached, st, &used);
  if (!prepared) {
    why = engine_failure(db, rewritten.text);
    return nullptr;
  }
  if (!st) {
    why = {-1, "no statement in the text", ""};
    return nullptr;
  }
  const std::string_view tail = std::string_view(text).substr(std::min(used, text.size()));
  if (std::any_of(tail.begin(), tail.end(), [](char ch) {
        return !std::isspace(static_cast<unsigned char>(ch)) && ch != ';';
      })) {
    why = {-1, "more than one statement in one call", ""};
    return nullptr;
  }
  CachedStatement entry{key, text, unquote(rewritten.table), std::move(st), {}, false, {}, {}};
  entry.columns = entry.stmt->columns();
  entry.param_columns = rewritten.param_columns;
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

ActiveStatement StatementCache::use(Engine& db, CachedStatement& c, PrepareFailure& why) {
  if (!c.busy) return ActiveStatement(c);
  EngineStatementPtr fresh;
  if (!db.prepare(c.executed, Lifetime::Once, fresh)) {
    why = engine_failure(db, c.executed);
    return {};
  }
  return ActiveStatement(std::move(fresh));
}

void StatementCache::clear() {
  // An entry in use is never dropped.
  assert(std::none_of(entries_.begin(), entries_.end(),
                      [](const CachedStatement& c) { return c.busy; }));
  index_.clear();
  entries_.clear();
}

}  // namespace db
