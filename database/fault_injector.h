// Fault injection for tests: makes chosen statements fail as if the database had refused them,
// so every rollback path can be exercised. A failed statement is not run at all; its
// transaction gets the planned SQLCode, SQLDBCode and SQLErrText. Statements counted are the
// ones the statement log records (COMMIT and ROLLBACK included, as "COMMIT" and "ROLLBACK").
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace db {

struct Fault {
  std::string pattern;     // case-insensitive substring of the caller's text; empty = any
  std::string connection;  // the transaction's name; empty = any
  int skip = 0;            // matching statements let through before the first failure
  int times = 1;           // how many matching statements then fail; -1 = all of them
  int sqlcode = -1;        // -1, or 100 to make e.g. an UPDATEBLOB match no row
  int dbcode = -1;         // SQLDBCode
  std::string text = "injected fault";  // SQLErrText
};

class FaultInjector {
 public:
  // Fails the n-th statement from now (1 = the next one), on any connection.
  void fail_nth(int n, int dbcode, std::string text);
  // Fails statements whose text contains `pattern`.
  void fail_matching(std::string pattern, int dbcode, std::string text, int times = 1);
  void add(Fault f);
  void clear();

  // Whether any fault is armed: with none, a statement need not build a Fault to check.
  bool armed() const { return armed_ != 0; }
  // Called by the layer for each statement: the fault to apply, if any.
  bool check(std::string_view connection, std::string_view text, Fault& out);

 private:
  struct Armed {
    Fault f;
    int seen = 0;
    int fired = 0;
  };
  std::mutex m_;
  std::vector<Armed> faults_;
  // faults_.size(), read without the lock: with nothing armed a statement takes no lock.
  std::atomic<std::size_t> armed_{0};
};

// The process-wide injector.
FaultInjector& faults();

}  // namespace db
