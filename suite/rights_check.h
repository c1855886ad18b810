// The rights model behind ckqx and ckgnjc: a row of xt_yhqx grants one function ("i" add,
// "d" delete, "s" save, "f" consult a template, "p" read a file in as a template) on one
// sheet ("*" every sheet) to a user or to a work class. The administrator's class "manager"
// holds every right; anything no row grants is refused. Reads only.
#pragma once

#include "base/value.h"
#include "database/transaction.h"

namespace suite {

// Whether work class `gzfl` is the administrator's: "manager" marks the administrator, exactly;
// another case of its letters is not it, and neither is an empty, unset or null class.
bool is_administrator(const base::Str& gzfl);

// Whether the user `uname` of work class `gzfl` may use function `op` on sheet `ckm`.
// A null or empty operation, and a failed look-up, answer false.
bool has_right(db::Transaction& t, const base::Str& uname, const base::Str& gzfl,
               const base::Str& ckm, const base::Str& op);

}  // namespace suite
