// A custom query's rows under its number; see definition_rows.h.
#include "docadmin/customquery/definition_rows.h"

#include <vector>

#include "base/value.h"
#include "database/transaction.h"

namespace customquery {

namespace {

// The tables that carry a definition's rows under its number.
constexpr const char* kDependants[] = {
    "DELETE FROM gw_dzcx_xssz WHERE cxbh = ?",     "DELETE FROM gw_dzcx_tjsz WHERE cxbh = ?",
    "DELETE FROM gw_dzcx_kdyfw_bm WHERE cxbh = ?", "DELETE FROM gw_dzcx_kdyfw_ry WHERE cxbh = ?",
    "DELETE FROM gw_dzcx_select WHERE cxbh = ?",   "DELETE FROM gw_dzcx_where WHERE cxbh = ?"};

}  // namespace

// Keeps query numbers and the rows under them in step across the header table and its six
// dependants. Leftover rows count too: with headers up to 4 and a condition row under 7, the
// highest number is 7. write_headers updates the headers first and then clears the dependants of
// the deleted ones.
int32_t highest_query_number() {
  int32_t highest = 0;
  db::execsql.select_into(
      "select max(n) from (select max(bh) n from gw_dzcx_sz union all select max(cxbh) from "
      "gw_dzcx_xssz union all select max(cxbh) from gw_dzcx_tjsz union all select max(cxbh) "
      "from gw_dzcx_kdyfw_bm union all select max(cxbh) from gw_dzcx_kdyfw_ry union all "
      "select max(cxbh) from gw_dzcx_select union all select max(cxbh) from gw_dzcx_where) u",
      {}, highest);
  return highest;
}

bool write_headers(dw::DataStore& headers) {
  std::vector<base::Value> deleted;
  for (int32_t i = 1; i <= headers.DeletedCount(); ++i) {
    base::Value bh = headers.GetItem(i, "bh", dw::Buffer::Delete);
    // A deleted header without a number has no dependants to look for.
    if (!bh.is_null()) deleted.push_back(bh);
  }
  if (headers.Update(true, false) != 1) return false;
  for (const base::Value& bh : deleted) {
    for (const char* sql : kDependants) {
      // A negative answer alone counts as refusal, so a table with no rows for the number does not
      // stop the loop.
      if (db::sqlca.execute(sql, {bh}) < 0) return false;
    }
  }
  return true;
}

}  // namespace customquery
