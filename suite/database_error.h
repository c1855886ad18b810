// What a window tells a person when the database refuses a change, and the two ways a change
// on one connection ends after a refusal: rolled back with the refused statement's text shown,
// or a refused commit shown.
//
// Invariant: the text shown is the refusal's own, read before a rollback can replace it.
#pragma once

#include <string>

#include "database/transaction.h"

namespace suite {

// "数据库操作错！" followed by the database's `text`.
void database_error(const std::string& text);
// A statement of `t`'s pending change was refused: rolls the change back and shows why.
void roll_back_with_error(db::Transaction& t);
// Commits `t`'s change; a refused commit is shown. Whether the change is committed.
bool commit_or_error(db::Transaction& t);
// A failure box's own `text`, then the database's `reason` on a line of its own when there is
// one, so a full disk or a lost server reads differently from a bad entry.
std::string with_reason(const std::string& text, const std::string& reason);

}  // namespace suite
