// Look-up of one right in xt_yhqx; see rights_check.h for the model.
#include "suite/rights_check.h"

#include <cstdint>

namespace suite {

bool is_administrator(const base::Str& gzfl) { return !gzfl.is_null() && gzfl.str() == "manager"; }

bool has_right(db::Transaction& t, const base::Str& uname, const base::Str& gzfl,
               const base::Str& ckm, const base::Str& op) {
  // This test comes first, so the administrator is answered without touching the database.
  if (is_administrator(gzfl)) return true;
  if (op.is_null() || op.empty()) return false;
  int32_t n = 0;
  // The values bind in the order of the question marks: operation, sheet, user, work class. One
  // matching row is enough, so a grant to the class with ckm '*' allows the operation on every
  // sheet; a failed query refuses.
  const int rc = t.select_into(
      "select count(*) from xt_yhqx where gndm = ? and (ckm = ? or ckm = '*') and "
      "((sqlx = 'u' and sqdx = ?) or (sqlx = 'r' and sqdx = ?))",
      {base::Value(op), base::Value(ckm), base::Value(uname), base::Value(gzfl)}, n);
  return rc == 0 && n > 0;
}

}  // namespace suite
