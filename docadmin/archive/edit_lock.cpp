// The edit lock; see edit_lock.h.
#include "docadmin/archive/edit_lock.h"

namespace edit_lock {

namespace {

bool names_document(const base::Str& xlh) { return !xlh.is_null() && !xlh.str().empty(); }

}  // namespace

int take(db::Transaction& t, const base::Str& xlh) {
  if (!names_document(xlh)) return 1;
  // The key decides, not a look first: on the server two sessions can both see no row, and
  // the second's insert then meets the first's on the key, which means held.
  if (t.execute("INSERT INTO gw_wjsd (xlh) VALUES (?) ON CONFLICT DO NOTHING",
                {base::Value(xlh)}) != 0) {
    return -1;
  }
  return t.SQLNRows == 1 ? 1 : 0;
}

void release(const base::Str& xlh) {
  if (!names_document(xlh)) return;
  db::execsql.execute("DELETE FROM gw_wjsd WHERE xlh = ?", {base::Value(xlh)});
}

}  // namespace edit_lock
