// The edit lock of a document in the archiving sheet: a row of gw_wjsd means held, no row
// free. It records no owner, and the schema deletes the row with its document.
//
// Invariant: taking is one INSERT that gives way on the key, so of two sheets taking the same
// free document at once exactly one gets it and the other finds it held; nothing here touches
// gw_wjsx.
#pragma once

#include "base/value.h"
#include "database/transaction.h"

namespace edit_lock {

// Takes the lock of `xlh` on `t` (execsql: at once; sqlca: with its commit). Answers 1
// taken, 0 held already, -1 a database error (its text in t.SQLErrText). An empty serial
// names no document: nothing is written and the answer is 1.
int take(db::Transaction& t, const base::Str& xlh);

// Frees the lock of `xlh` on execsql; an empty serial frees nothing. Reports nothing.
void release(const base::Str& xlh);

}  // namespace edit_lock
