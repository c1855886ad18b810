// The log-in through "nelt.ini", the program runner window and the user sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "password/password.h"
#include "runtime/globals.h"
#include "runtime/program_runner.h"
#include "runtime/single_line_edit.h"
#include "runtime/window_manager.h"
#include "suite/login.h"
#include "suite/w_qxgl.h"
#include "tests/suite/runtime_workspace.h"

namespace {

// Drives the log-in, the external program window and the user sheets through the scripted display
// on a fresh demo database. The log-in tests write nelt.ini, put name and password into the shared
// globals, and check the return code, the user context and both connections. The window tests open
// a window by its class name, type and click in it, and then read the database on a separate
// connection. Message boxes are announced with expect_message before the step that raises them.
class LogIn : public suite_test::RuntimeWorkspace {
 protected:
  // The log-in functions take no arguments; the name and password reach them through these
  // globals.
  void start(const char* user, const std::string& password) {
    rt::global("user_name") = base::Value(user);
    rt::global("user_pass") = base::Value(password);
  }
};

TEST_F(LogIn, ConnectsToTheIniDatabaseAndFillsTheUserContext) {
  write_ini("[database]\n" + database_keys());
  start("zhangli", test_support::test_passwords().user);
  EXPECT_EQ(suite::login_syb(), 0);
  EXPECT_EQ(rt::global("user_bmbm").as_str().str(), "0002");
  EXPECT_EQ(rt::global("user_gzfl").as_str().str(), "user");
  EXPECT_TRUE(db::sqlca.connected());
  EXPECT_TRUE(db::execsql.connected());
  // sqlca keeps its changes pending until a commit, while execsql commits each statement by
  // itself.
  EXPECT_FALSE(db::sqlca.AutoCommit);
  EXPECT_TRUE(db::execsql.AutoCommit);

  // The second log-in starts with both connections still open and replaces the first user's
  // context.
  start("admin", test_support::test_passwords().admin);
  EXPECT_EQ(suite::login_odbc(), 0);
  EXPECT_EQ(rt::global("user_gzfl").as_str().str(), "manager");
}

TEST_F(LogIn, RefusalsLeaveTheUserContextEmpty) {
  write_ini("[database]\n" + database_keys());
  start("admin", "wrong");
  EXPECT_EQ(suite::login_syb(), -2);
  start("nobody", "wrong");
  // An unknown user gets the same code as a wrong password, so the answer does not tell whether
  // the name exists.
  EXPECT_EQ(suite::login_syb(), -2);
  EXPECT_TRUE(rt::global("user_gzfl").as_str().empty());
  EXPECT_FALSE(db::sqlca.connected());
}

TEST_F(LogIn, AnUnreachableDatabaseStopsAfterSayingWhy) {
  write_ini("[database]\nfile=missing.db\n");
  // The probe makes the same failing connection first to obtain the database's own error text, so
  // the expected message does not depend on the engine's wording.
  db::Transaction probe("probe");
  probe.Database = "missing.db";
  probe.connect();
  display.expect_message("错误", "不能连接数据库：" + probe.SQLErrText);
  start("admin", test_support::test_passwords().admin);
  EXPECT_EQ(suite::login_syb(), -1);
  EXPECT_EQ(display.messages().back().box.icon, rt::Icon::StopSign);

  // Without a [database] section there is nothing to connect to, and the message says that no file
  // is named.
  write_ini("[application]\nzxtm=xtgl\n");
  display.expect_message("错误", "不能连接数据库：no database file is named");
  EXPECT_EQ(suite::login_syb(), -1);

  const std::string nowhere = (folder_ / "no-server").string();
  write_ini("[database]\nservername=" + nowhere + "\ndatabase=xtgl\n");
  db::Transaction server_probe("probe");
  server_probe.ServerName = nowhere;
  server_probe.Database = "xtgl";
  server_probe.connect();
  // Makes sure the error text names the server, so that the message compared below does too.
  ASSERT_NE(server_probe.SQLErrText.find(nowhere), std::string::npos) << server_probe.SQLErrText;
  display.expect_message("错误", "不能连接数据库：" + server_probe.SQLErrText);
  EXPECT_EQ(suite::login_odbc(), -1);
  EXPECT_FALSE(db::sqlca.connected() || db::execsql.connected());
}

TEST_F(LogIn, AServerDatabaseThatIsNotTheArchiveStopsSayingSo) {
  if (!database_->on_server()) GTEST_SKIP() << "needs the test server";
  // This database can be reached but has no tables, so the refusal comes from the check of its
  // contents and not from the connection.
  const test_support::ServerCopy empty(test_support::kWithoutTables);
  const db::schema::ServerDatabase& s = database_->server();
  write_ini("[database]\nservername=" + s.server + "\ndatabase=" + empty.where().database +
            "\ndbparm=" + s.dbparm + "\n");
  display.expect_message("错误", "不能连接数据库：database " + empty.where().database + " on " +
                                     s.server +
                                     " holds none of the program's tables: it is not a "
                                     "workspace database; it is left as it is");
  start("admin", test_support::test_passwords().admin);
  EXPECT_EQ(suite::login_syb(), -1);
  EXPECT_FALSE(db::sqlca.connected() || db::execsql.connected());
}

// Stands in for the real program runner: it keeps each command line and answers 0 at once, as if
// the program had already ended.
class RecordingRunner : public rt::ProgramRunner {
 public:
  int32_t run_and_wait(const std::string& command_line) override {
    lines.push_back(command_line);
    return 0;
  }
  std::vector<std::string> lines;
};

class RunExternal : public suite_test::RuntimeWorkspace {};

TEST_F(RunExternal, RunsTheCommandLineAndReturnsWhenItEnds) {
  RecordingRunner runner;
  rt::ProgramRunner* previous = rt::set_program_runner(&runner);
  // The quotes, the space and the semicolon show that the line reaches the runner unchanged.
  const std::string line = "\"/usr/bin/editor\" \"/tmp/a b; rm -rf x.txt\"";
  EXPECT_EQ(rt::OpenWithParm("w_run_extr", base::Str(line)), 1);
  // The previous runner is put back because the recording one is local to this test and its
  // pointer would dangle.
  rt::set_program_runner(previous);
  EXPECT_EQ(runner.lines, std::vector<std::string>{line});
  // The window has closed by itself once the program ended, and it leaves no reply.
  EXPECT_FALSE(rt::IsValid(rt::classes().global_window("w_run_extr")));
  EXPECT_FALSE(rt::message.ReplySet());
}

TEST_F(RunExternal, StartsTheProgramWithoutAShell) {
  // A real child, in the workspace folder: the file name holds shell syntax that a shell
  // would run as a second command.
  rt::OpenWithParm("w_run_extr", base::Str("\"/bin/touch\" \"ran; touch ran-shell\""));
  // touch received the quoted text as one argument and made one file of that name. The relative
  // name resolves in folder_, the current directory during the test.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "ran; touch ran-shell"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ran-shell"));
}

class UserSheets : public suite_test::RuntimeWorkspace {
 protected:
  suite::w_qxgl* open_users() { return open_as<suite::w_qxgl>("w_qxgl"); }
};

TEST_F(UserSheets, TheAdministratorSetsClassAndPassword) {
  log_in_as("admin", "manager");
  suite::w_qxgl* w = open_users();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->dw_1.RowCount(), 5);
  EXPECT_EQ(w->dw_1.GetItemString(2, "uname").str(), "zhangli");

  w->dw_1.type(5, "gzfl", "manager");
  w->dw_1.type(5, "bmbm", "0001");
  w->click("cb_2");
  base::Str gzfl, bmbm;
  // Reading on a separate connection shows that the save was committed.
  ASSERT_EQ(read("select gzfl, bmbm from xt_user where ygbh = '000005'", {}, gzfl, bmbm), 0);
  EXPECT_EQ(gzfl.str(), "manager");
  EXPECT_EQ(bmbm.str(), "0001");
  EXPECT_FALSE(db::sqlca.pending());

  // The click makes row 5 current, which decides whose password is set.
  w->dw_1.click(5);
  w->sle_1.type("new secret");
  display.expect_message("提示", "口令已设置");
  w->click("cb_1");
  EXPECT_TRUE(w->sle_1.Text.get().empty());
  base::Str hash;
  ASSERT_EQ(read("select mmhx from xt_user where ygbh = '000005'", {}, hash), 0);
  // The stored value must not contain the password itself, yet check_password must accept the
  // password against it.
  EXPECT_EQ(hash.str().find("new secret"), std::string::npos);
  EXPECT_TRUE(pw::check_password("new secret", hash.str()));
}

TEST_F(UserSheets, FailedSavesAreReportedAndNothingStaysPending) {
  log_in_as("admin", "manager");
  suite::w_qxgl* w = open_users();
  ASSERT_NE(w, nullptr);
  w->dw_1.type(2, "gzfl", "manager");
  // Here the update itself fails; the edit must be rolled back, so the class in the database is
  // still "user" afterwards.
  db::faults().fail_matching("update xt_user", -1, "disk full");
  display.expect_message("错误", "数据库操作错！disk full");
  w->click("cb_2");
  db::faults().clear();
  EXPECT_FALSE(db::sqlca.pending());
  base::Str gzfl;
  read("select gzfl from xt_user where ygbh = '000002'", {}, gzfl);
  EXPECT_EQ(gzfl.str(), "user");

  w->dw_1.click(2);
  w->sle_1.type("x");
  // This time the update goes through and the commit fails, which must also leave nothing pending
  // on sqlca.
  db::faults().fail_matching("commit", -1, "locked");
  display.expect_message("错误", "数据库操作错！locked");
  w->click("cb_1");
  db::faults().clear();
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(UserSheets, OnlyTheAdministratorGetsTheUserList) {
  // "Manager" shows that the class is compared with its case; the empty and the null class are
  // refused as well.
  for (const char* role : {"user", "Manager", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(role != nullptr ? role : "null");
    log_in_as("zhangli", role);
    display.expect_message("警告", "本窗口只能由系统管理员使用");
    EXPECT_EQ(open_users(), nullptr);
    // log_in_as connects both transactions anew in each round, so they are disconnected here
    // first.
    db::sqlca.disconnect();
    db::execsql.disconnect();
  }
  connect();
  rt::Window* w = nullptr;
  // The user is still zhangli with the null class of the last round, and this sheet opens all the
  // same; its button closes it.
  EXPECT_EQ(rt::Open(w, "w_qxgl_fxt"), 1);
  w->click("cb_1");
  EXPECT_FALSE(rt::IsValid(w));
}

}  // namespace
