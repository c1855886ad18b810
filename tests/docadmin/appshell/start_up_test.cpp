// The start-up from "nelt.ini" and the command line: each outcome of the failure table, the
// connection kinds, and the globals it leaves.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "database/transaction.h"
#include "runtime/globals.h"
#include "suite/globals.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

// Starts the application with a chosen ini text and command line, then reads back the message
// boxes, the open window and the globals. The first test runs a table of cases through one
// fixture, so its loop has to undo files, windows and connections itself. The other tests start
// once and look at the globals, two of them with an empty command line so that no login takes
// part. An ini file must be written before the start, and an expected box announced before it.
class StartUp : public shell_test::Shell {
 protected:
  // The dbms line closes this text's own part of the [database] section, so the keys from
  // database_keys() fall into that same section.
  std::string ini_with_dbms(const std::string& dbms) const {
    return "[application]\nzxtm=xtgl\n[database]\ndbms=" + dbms + "\n" + database_keys();
  }
};

TEST_F(StartUp, OutcomesFollowIniAndCommandLine) {
  const std::string admin = "admin " + test_support::test_passwords().admin;
  const std::string user = "zhangli " + test_support::test_passwords().user;
  struct Box {
    const char* title;
    const char* text;
    rt::Icon icon;
  };
  const Box bad_ini{"错误", "该程序初始化文件出错！！！", rt::Icon::StopSign};
  const Box bad_line{"错误", "应用程序启动参数错1", rt::Icon::StopSign};
  const Box refused{"错误", "用户名或口令参数错", rt::Icon::Information};
  const Box no_right{"错误", "您没有使用本程序权限", rt::Icon::Information};
  // The dbms cases fix the matching rule: "sybase" counts anywhere in the text and in any letter
  // case, "odbc" only as the whole text. "ODBC32" and an empty dbms expect neither a box nor a
  // window, so the start ends silently.
  struct Case {
    const char* what;
    std::optional<std::string> ini;  // none: no "nelt.ini"
    std::string line;
    std::optional<Box> box;
    const char* opens;  // the one window left open, or nullptr
    // SQL run before the start. The loop does not undo it, so the case that empties zhangli's gzfl
    // stands last; a later login as zhangli would be refused too.
    const char* setup = nullptr;
  } cases[] = {
      {"no ini, empty line", std::nullopt, "", bad_ini, nullptr},
      {"no zxtm", "[database]\ndbms=SYBASE\nfile=xtgl.db\n", admin, bad_ini, nullptr},
      {"empty zxtm", "[application]\nzxtm=\n[database]\ndbms=SYBASE\n", admin, bad_ini, nullptr},
      {"empty line", ini(), "", std::nullopt, "w_yfjc_comm1"},
      {"blanks only", ini(), "    ", std::nullopt, "w_yfjc_comm1"},
      {"one word", ini(), "admin", bad_line, nullptr},
      {"administrator", ini(), admin, std::nullopt, "w_xtgl_mid"},
      {"blanks around", ini(), "  " + admin + "  ", std::nullopt, "w_xtgl_mid"},
      {"user", ini(), user, std::nullopt, "w_xtgl_mid"},
      {"sybase in lower case", ini_with_dbms("sybase"), admin, std::nullopt, "w_xtgl_mid"},
      {"sybase inside a longer text", ini_with_dbms("our Sybase workspace"), admin, std::nullopt,
       "w_xtgl_mid"},
      {"odbc in mixed case", ini_with_dbms("OdBc"), admin, std::nullopt, "w_xtgl_mid"},
      {"odbc with more around it", ini_with_dbms("ODBC32"), admin, std::nullopt, nullptr},
      {"no dbms", ini_with_dbms(""), admin, std::nullopt, nullptr},
      {"wrong password", ini(), "admin wrong", refused, nullptr},
      {"unknown user", ini(), "nobody " + test_support::test_passwords().admin, refused, nullptr},
      {"no work class", ini(), user, no_right, nullptr,
       "update xt_user set gzfl = '' where uname = 'zhangli'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's file, otherwise a case without an ini would start from the old
    // one.
    std::filesystem::remove(folder_ / "nelt.ini");
    if (c.ini) write_ini(*c.ini);
    if (c.setup) exec(c.setup);
    if (c.box) display.expect_message(c.box->title, c.box->text);
    // Messages pile up over the cases, so each case compares with the count before its own start.
    const std::size_t shown = display.messages().size();
    start(c.line);
    display.verify();
    if (c.box) {
      ASSERT_EQ(display.messages().size(), shown + 1);
      EXPECT_EQ(display.messages().back().box.icon, c.box->icon);
    } else {
      EXPECT_EQ(display.messages().size(), shown);
    }
    EXPECT_EQ(app->opened_window(), c.opens != nullptr);
    if (c.opens) {
      ASSERT_EQ(open_windows().size(), 1u);
      EXPECT_EQ(open_windows()[0]->ClassName(), c.opens);
    } else {
      EXPECT_TRUE(open_windows().empty());
    }
    // Some cases end before any connection is made, hence the checks before disconnecting.
    rt::WindowManager::get().close_all();
    if (db::sqlca.connected()) db::sqlca.disconnect();
    if (db::execsql.connected()) db::execsql.disconnect();
  }
}

TEST_F(StartUp, TheFrameOpensIntoWinInsWithTheUserContext) {
  start_as_user();
  ASSERT_NE(suite::win_ins, nullptr);
  EXPECT_EQ(suite::win_ins->ClassName(), "w_xtgl_mid");
  EXPECT_EQ(global("user_name"), "zhangli");
  EXPECT_EQ(global("user_pass"), test_support::test_passwords().user);
  EXPECT_EQ(global("user_bmbm"), "0002");
  EXPECT_EQ(global("user_gzfl"), "user");
  EXPECT_EQ(global("db_env"), "SYBASE");
  EXPECT_EQ(suite::app, app.get());
}

TEST_F(StartUp, PasswordIsTheRestAfterTheFirstBlank) {
  write_ini(ini());
  display.expect_message("错误", "用户名或口令参数错");
  // The outer blanks are dropped, leaving "admin", three blanks and "two words". The first blank
  // ends the name and the other two stay in the password. Both globals are set although the login
  // is refused.
  start("  admin   two words  ");
  EXPECT_EQ(global("user_name"), "admin");
  EXPECT_EQ(global("user_pass"), "  two words");
}

TEST_F(StartUp, StartValuesHoldBeforeTheCommandLineIsExamined) {
  write_ini("[application]\nbmcd=12\ndwmc=示范单位\nzxtm=xtgl\nzxthzm=文档管理\n");
  start("");
  EXPECT_EQ(rt::global("bmcd").integer(), 12);
  // The ini key dwmc arrives in the global dwmcc, with one more letter.
  EXPECT_EQ(global("dwmcc"), "示范单位");
  EXPECT_EQ(global("zxthzm"), "文档管理");
  EXPECT_EQ(global("ini_file"), "nelt.ini");
  EXPECT_EQ(global("win_type"), "w_xtgl_mid");
  EXPECT_EQ(global("mkm"), "xtgl");
  EXPECT_EQ(global("toolkey"), "00");
  EXPECT_EQ(global("ztbm"), "01");
  EXPECT_EQ(global("djlx"), "w");
  EXPECT_EQ(rt::global("bmjs_max").integer(), 6);
  EXPECT_EQ(rt::global("sheetwin_max").integer(), 0);
  EXPECT_EQ(global("str_regkey"), "HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\");
  EXPECT_EQ(app->appname, "xtgl");
  EXPECT_EQ(app->toolbarframetitle, "系统工具栏");
  EXPECT_TRUE(global("user_name").empty());
  EXPECT_FALSE(db::sqlca.connected());
}

TEST_F(StartUp, BmcdThatIsNoNumberGivesZero) {
  // zxtm has to be present, as without it the start would stop at the ini error box.
  write_ini("[application]\nbmcd=abc\nzxtm=xtgl\n");
  start("");
  EXPECT_EQ(rt::global("bmcd").integer(), 0);
}

}  // namespace
