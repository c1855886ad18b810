// The log-in's user check and connection against the demo database.
#include "suite/login_check.h"

#include <gtest/gtest.h>

#include "database/fault_injector.h"
#include "database/statement_log.h"
#include "tests/suite/workspace_fixture.h"

namespace {

using suite_test::Workspace;

class LoginCheck : public Workspace {};

TEST_F(LoginCheck, AnswersByNameAndPassword) {
  connect();
  const auto pw = db::schema::test_passwords();
  exec("update xt_user set gzfl = '' where uname = 'liming'");
  ASSERT_TRUE(db::schema::set_password(database_, "liming", "liming-pw"));
  exec("update xt_user set gzfl = null where uname = 'zhaomin'");
  ASSERT_TRUE(db::schema::set_password(database_, "zhaomin", "zhaomin-pw"));
  struct Case {
    const char* user;
    std::string password;
    int code;
    const char* bmbm;
    const char* gzfl;
  } cases[] = {
      {"admin", pw.admin, suite::kLoginOk, "0001", "manager"},
      {"zhangli", pw.user, suite::kLoginOk, "0002", "user"},
      {"admin", pw.user, suite::kLoginRefused, "", ""},
      {"admin", pw.admin + " ", suite::kLoginRefused, "", ""},
      {"ADMIN", pw.admin, suite::kLoginRefused, "", ""},
      {"nobody", pw.admin, suite::kLoginRefused, "", ""},
      {"liuyang", "", suite::kLoginRefused, "", ""},  // no stored hash
      {"liming", "liming-pw", suite::kLoginNoRight, "", ""},
      {"zhaomin", "zhaomin-pw", suite::kLoginNoRight, "", ""},
      {"", "", suite::kLoginRefused, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    const suite::UserCheck r = suite::check_user(db::execsql, c.user, c.password);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.bmbm.str(), c.bmbm);
    EXPECT_EQ(r.gzfl.str(), c.gzfl);
  }
}

TEST_F(LoginCheck, PasswordReachesNoStatement) {
  connect();
  db::statement_log().clear();
  const std::string secret = db::schema::test_passwords().admin;
  suite::check_user(db::execsql, "admin", secret);
  suite::check_user(db::execsql, "admin", "wrong-secret");
  const auto entries = db::statement_log().entries();
  ASSERT_FALSE(entries.empty());
  for (const auto& e : entries) {
    EXPECT_EQ(e.text.find(secret), std::string::npos);
    for (const auto& p : e.params) {
      EXPECT_NE(p.text(), secret);
      EXPECT_NE(p.text(), "wrong-secret");
    }
  }
}

TEST_F(LoginCheck, FailedLookUpStops) {
  connect();
  db::faults().fail_matching("from xt_user", -1, "disk I/O error");
  const suite::UserCheck r =
      suite::check_user(db::execsql, "admin", db::schema::test_passwords().admin);
  db::faults().clear();
  EXPECT_EQ(r.code, suite::kLoginStop);
  EXPECT_EQ(r.error, "disk I/O error");
}

TEST_F(LoginCheck, ConnectsBothTransactionsOrNeither) {
  std::string error;
  ASSERT_TRUE(suite::connect_workspace(db::sqlca, db::execsql, database_, error)) << error;
  EXPECT_TRUE(db::sqlca.connected());
  EXPECT_TRUE(db::execsql.connected());
  EXPECT_FALSE(db::sqlca.AutoCommit);
  EXPECT_TRUE(db::execsql.AutoCommit);

  EXPECT_FALSE(suite::connect_workspace(db::sqlca, db::execsql, "missing.db", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.db"));
  EXPECT_FALSE(suite::connect_workspace(db::sqlca, db::execsql, "", error));
}

}  // namespace
