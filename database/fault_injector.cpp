// Armed faults are checked in the order they were added; the first that fires wins. A fault
// that has fired its `times` is dropped.
#include "database/fault_injector.h"

#include "base/ascii.h"

namespace db {

void FaultInjector::fail_nth(int n, int dbcode, std::string text) {
  Fault f;
  // `skip` counts the statements let through: n = 3 skips two, and 0 or less acts as 1 does.
  f.skip = n > 0 ? n - 1 : 0;
  f.dbcode = dbcode;
  f.text = std::move(text);
  add(std::move(f));
}

void FaultInjector::fail_matching(std::string pattern, int dbcode, std::string text, int times) {
  Fault f;
  f.pattern = std::move(pattern);
  f.dbcode = dbcode;
  f.text = std::move(text);
  f.times = times;
  add(std::move(f));
}

void FaultInjector::add(Fault f) {
  std::lock_guard lock(m_);
  faults_.push_back(Armed{std::move(f)});
  armed_ = faults_.size();
}

void FaultInjector::clear() {
  std::lock_guard lock(m_);
  faults_.clear();
  armed_ = 0;
}

bool FaultInjector::check(std::string_view connection, std::string_view text, Fault& out) {
  if (armed_ == 0) return false;
  std::lock_guard lock(m_);
  bool hit = false;
  for (auto& a : faults_) {
    if (!a.f.connection.empty() && a.f.connection != connection) continue;
    if (!base::contains_icase(text, a.f.pattern)) continue;
    // Counted even when an earlier fault has already hit, so later faults keep their place: with
    // fail_nth(1) and fail_nth(2) armed, the second skips statement one and fires on statement
    // two.
    if (a.seen++ < a.f.skip) continue;
    if (hit) continue;
    hit = true;
    out = a.f;
    ++a.fired;
  }
  // Dropped after the loop, since erasing inside it would disturb the iteration; a negative
  // `times` keeps the fault until clear().
  std::erase_if(faults_, [](const Armed& a) { return a.f.times >= 0 && a.fired >= a.f.times; });
  armed_ = faults_.size();
  return hit;
}

FaultInjector& faults() {
  static FaultInjector injector;
  return injector;
}

}  // namespace db
