// The process-wide statement log; guarded by a mutex so a test may read it from any thread.
#include "database/statement_log.h"

#include <algorithm>

#include "base/ascii.h"

namespace db {

// Does not ask enabled(); the caller does so first and is spared building the entry.
void StatementLog::add(LoggedStatement s) {
  std::lock_guard lock(m_);
  entries_.push_back(std::move(s));
}

// A copy made under the lock, so the caller can walk it while other threads add.
std::vector<LoggedStatement> StatementLog::entries() const {
  std::lock_guard lock(m_);
  return entries_;
}

void StatementLog::clear() {
  std::lock_guard lock(m_);
  entries_.clear();
  refusals_ = 0;
}

std::size_t StatementLog::refusals() const {
  std::lock_guard lock(m_);
  return refusals_;
}

void StatementLog::add_refusal() {
  std::lock_guard lock(m_);
  ++refusals_;
}

std::size_t StatementLog::count(std::string_view pattern, std::string_view connection) const {
  std::lock_guard lock(m_);
  return std::count_if(entries_.begin(), entries_.end(), [&](const LoggedStatement& s) {
    return (connection.empty() || s.connection == connection) &&
           base::contains_icase(s.text, pattern);
  });
}

// Built on the first call, so global transactions that keep a reference to it from their
// constructors find it ready whatever the order of static initialisation.
StatementLog& statement_log() {
  static StatementLog log;
  return log;
}

}  // namespace db
