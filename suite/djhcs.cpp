// Serial numbers from a counter row. Invariant: a number is answered only after this caller's
// compare-and-set moved the counter onto it, so no two callers answer the same number.
#include "suite/djhcs.h"

#include <cstdint>
#include <cstdio>

namespace suite {
namespace {

constexpr int64_t kLargest = 9999999999;
constexpr int kAttempts = 1000;

}  // namespace

base::Str djhcs(db::Transaction& t, const base::Str& djlx) {
  if (djlx.is_null() || djlx.empty()) return base::Str::null();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    int64_t last = 0;
    const int rc =
        t.select_into("select dqxh from xt_djhcs where djlx = ?", {base::Value(djlx)}, last);
    if (rc < 0) return base::Str::null();
    if (rc == 100) {
      // No counter yet: create it; a second client creating it first just makes us retry.
      t.execute("insert into xt_djhcs (djlx, dqxh) values (?, 0)", {base::Value(djlx)});
      continue;
    }
    if (last < 0 || last >= kLargest) return base::Str::null();
    const int64_t next = last + 1;
    if (t.execute("update xt_djhcs set dqxh = ? where djlx = ? and dqxh = ?",
                  {base::Value(static_cast<double>(next)), base::Value(djlx),
                   base::Value(static_cast<double>(last))}) != 0) {
      return base::Str::null();
    }
    if (t.SQLNRows != 1) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%010lld", static_cast<long long>(next));
    int32_t held = 0;
    if (t.select_into("select count(*) from gw_wjsx where xlh = ?", {base::Value(text)}, held) !=
        0) {
      return base::Str::null();
    }
    if (held == 0) return base::Str(text);
  }
  return base::Str::null();
}

base::Str djhcs(const base::Str& djlx) { return djhcs(db::execsql, djlx); }

}  // namespace suite
