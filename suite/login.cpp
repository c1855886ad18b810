// The log-in functions; see login.h. Both kinds reach the shared server when nelt.ini names
// one, and the workspace's embedded database otherwise.
#include "suite/login.h"

#include <cstring>
#include <string>

#include "database/transaction.h"
#include "runtime/globals.h"
#include "runtime/profile.h"
#include "runtime/system_functions.h"
#include "suite/login_check.h"

namespace suite {
namespace {

bool connect(std::string& error) {
  auto ini = [](const char* key) { return rt::ProfileString("nelt.ini", "database", key, ""); };
  const std::string server = ini("servername");
  if (server.empty()) return connect_workspace(db::sqlca, db::execsql, ini("file"), error);
  return connect_server(db::sqlca, db::execsql,
                        {server, ini("port"), ini("database"), ini("logid"), ini("dbparm")}, error);
}

int16_t log_in() {
  std::string error;
  if (!connect(error)) {
    rt::MessageBox("错误", "不能连接数据库：" + error, rt::Icon::StopSign);
    return kLoginStop;
  }
  base::Str password = rt::global("user_pass").as_str();
  const UserCheck check = check_user(db::execsql, rt::global("user_name").as_str(), password);
  // That was a copy of user_pass: it does not outlive the check.
  explicit_bzero(const_cast<char*>(password.str().data()), password.str().size());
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
