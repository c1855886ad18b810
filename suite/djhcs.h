// djhcs: the next document serial number of a kind ("w" documents), ten digits.
#pragma once

#include "base/value.h"
#include "database/transaction.h"

namespace suite {

// Takes the next number from the counter row of `djlx` in xt_djhcs on `t` (execsql: it takes
// effect at once) and answers it as ten digits, skipping numbers that a document in gw_wjsx
// already holds. Two clients on one database never get the same number: the counter moves by
// a compare-and-set that only one of them can win. Answers null when the counter cannot be
// read or moved, or is used up.
base::Str djhcs(db::Transaction& t, const base::Str& djlx);

// The same on execsql, as the sheets call it.
base::Str djhcs(const base::Str& djlx);

}  // namespace suite
