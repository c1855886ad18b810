// The database-error message and the rollback and commit that report it; see
// database_error.h.
#include "suite/database_error.h"

#include "runtime/system_functions.h"

namespace suite {

void database_error(const std::string& text) { rt::MessageBox("错误", "数据库操作错！" + text); }

void roll_back_with_error(db::Transaction& t) {
  const std::string text = t.SQLErrText;
  t.rollback();
  database_error(text);
}

bool commit_or_error(db::Transaction& t) {
  if (t.commit()) return true;
  database_error(t.SQLErrText);
  return false;
}

std::string with_reason(const std::string& text, const std::string& reason) {
  return reason.empty() ? text : text + "\n" + reason;
}

}  // namespace suite
