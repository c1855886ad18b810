// The log-in functions; see login.h. Both kinds reach the workspace's embedded database.
#include "suite/login.h"

#include <string>

#include "database/transaction.h"
#include "runtime/globals.h"
#include "runtime/profile.h"
#include "runtime/system_functions.h"
#include "suite/login_check.h"

namespace suite {
namespace {

int16_t log_in() {
  const std::string database = rt::ProfileString("nelt.ini", "database", "file", "");
  std::string error;
  if (!connect_workspace(db::sqlca, db::execsql, database, error)) {
    rt::MessageBox("错误", "不能连接数据库：" + error, rt::Icon::StopSign);
    return kLoginStop;
  }
  const UserCheck check =
      check_user(db::execsql, rt::global("user_name").as_str(), rt::global("user_pass").as_str());
  if (check.code == kLoginStop) {
    rt::MessageBox("错误", "不能读取用户信息：" + check.error, rt::Icon::StopSign);
  }
  if (check.code != kLoginOk) {
    db::sqlca.disconnect();
    db::execsql.disconnect();
    return static_cast<int16_t>(check.code);
  }
  rt::global("user_bmbm") = base::Value(check.bmbm);
  rt::global("user_gzfl") = base::Value(check.gzfl);
  return kLoginOk;
}

}  // namespace

int16_t login_syb() { return log_in(); }
int16_t login_odbc() { return log_in(); }

}  // namespace suite
