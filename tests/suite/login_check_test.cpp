// The log-in's user check and connection against the demo database.
#include "suite/login_check.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "database/fault_injector.h"
#include "database/statement_log.h"
#include "password/password.h"
#include "tests/suite/workspace_fixture.h"

namespace {

using suite_test::Workspace;

// Checks the two halves of a log-in: check_user, which answers a code with the user's bmbm and
// gzfl, and the functions that connect sqlca and execsql. The workspace's database is either a
// file or a copy on a test server, and tests that fit only one kind skip themselves on the other.
// The connection tests share one rule: both transactions end up connected or neither does. A
// database that lacks the program's tables is refused with a message that says so and is left
// unchanged.
class LoginCheck : public Workspace {
 protected:
  // Stores `password`'s hash for `uname`: through the password tool's function in the file, by
  // a statement on the server.
  void set_password(const char* uname, const char* password) {
    if (!database_->on_server()) {
      ASSERT_TRUE(db::schema::set_password(database_->file(), uname, password));
      return;
    }
    // The hash is computed here and bound as a parameter, so the server receives no plain
    // password.
    exec("update xt_user set mmhx = ? where uname = ?",
         {base::Value(pw::hash_password(password)), base::Value(uname)});
  }
  // The log-in's choice of the test's server copy.
  suite::ServerChoice server_choice() const {
    const db::schema::ServerDatabase& s = database_->server();
    return {s.server, s.port, s.database, s.logid, s.dbparm};
  }
};

TEST_F(LoginCheck, AnswersByNameAndPassword) {
  connect();
  const auto pw = test_support::test_passwords();
  exec("update xt_user set gzfl = '' where uname = 'liming'");
  // Both users get a correct password, so that kLoginNoRight can come only from their gzfl.
  set_password("liming", "liming-pw");
  exec("update xt_user set gzfl = null where uname = 'zhaomin'");
  set_password("zhaomin", "zhaomin-pw");
  // Several refused entries are one step away from a good one: another user's password, a trailing
  // space, capitals in the name. Each answer other than kLoginOk must also leave bmbm and gzfl
  // empty, even for liming, whose password is right.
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
  const std::string secret = test_support::test_passwords().admin;
  suite::check_user(db::execsql, "admin", secret);
  suite::check_user(db::execsql, "admin", "wrong-secret");
  const auto entries = db::statement_log().entries();
  // Without entries the loop below would pass having checked nothing.
  ASSERT_FALSE(entries.empty());
  for (const auto& e : entries) {
    EXPECT_EQ(e.text.find(secret), std::string::npos);
    // Parameters are looked at as well as the text, because a bound value does not appear in the
    // statement.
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
      suite::check_user(db::execsql, "admin", test_support::test_passwords().admin);
  db::faults().clear();
  // A failed query has a code of its own; answered as kLoginRefused it would look like a wrong
  // password. The database's message is passed on unchanged.
  EXPECT_EQ(r.code, suite::kLoginStop);
  EXPECT_EQ(r.error, "disk I/O error");
}

TEST_F(LoginCheck, ConnectsBothTransactionsOrNeither) {
  if (database_->on_server()) GTEST_SKIP() << "connects the workspace's database file";
  std::string error;
  ASSERT_TRUE(suite::connect_workspace(db::sqlca, db::execsql, database_->file(), error)) << error;
  EXPECT_TRUE(db::sqlca.connected());
  EXPECT_TRUE(db::execsql.connected());
  // sqlca leaves committing to its caller, while each statement on execsql commits by itself.
  EXPECT_FALSE(db::sqlca.AutoCommit);
  EXPECT_TRUE(db::execsql.AutoCommit);

  EXPECT_FALSE(suite::connect_workspace(db::sqlca, db::execsql, "missing.db", error));
  EXPECT_FALSE(error.empty());
  // SQLite's default way of opening creates a file that does not exist, so a refused name must
  // also leave no file.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing.db"));
  EXPECT_FALSE(suite::connect_workspace(db::sqlca, db::execsql, "", error));
}

TEST_F(LoginCheck, ConnectsBothTransactionsToTheServerOrNeither) {
  if (!database_->on_server()) GTEST_SKIP() << "needs the test server";
  std::string error;
  ASSERT_TRUE(suite::connect_server(db::sqlca, db::execsql, server_choice(), error)) << error;
  EXPECT_TRUE(db::sqlca.connected());
  EXPECT_TRUE(db::execsql.connected());
  EXPECT_FALSE(db::sqlca.AutoCommit);
  EXPECT_TRUE(db::execsql.AutoCommit);
  EXPECT_EQ(suite::check_user(db::execsql, "admin", test_support::test_passwords().admin).code,
            suite::kLoginOk);

  // Only the database name is wrong, so the error must come from that. The two transactions are
  // still connected from above, and the failed attempt must leave both disconnected.
  suite::ServerChoice missing = server_choice();
  missing.database += "_missing";
  EXPECT_FALSE(suite::connect_server(db::sqlca, db::execsql, missing, error));
  EXPECT_NE(error.find(missing.database), std::string::npos) << error;
  EXPECT_FALSE(db::sqlca.connected() || db::execsql.connected());
}

// The tables count where the statements' unqualified names reach them: an empty schema of the
// user's own, first on the search path, leaves them in public; a table moved off the path is
// missing.
TEST_F(LoginCheck, FindsTheServerArchiveTablesAlongTheSearchPath) {
  if (!database_->on_server()) GTEST_SKIP() << "needs the test server";
  exec("create schema authorization current_user");
  std::string error;
  ASSERT_TRUE(suite::connect_server(db::sqlca, db::execsql, server_choice(), error)) << error;
  EXPECT_EQ(suite::check_user(db::execsql, "admin", test_support::test_passwords().admin).code,
            suite::kLoginOk);
  // Both let go before the table is altered: alter table needs an exclusive lock and would wait
  // for an open transaction that has used the table.
  db::sqlca.disconnect();
  db::execsql.disconnect();

  exec("create schema elsewhere");
  exec("alter table gw_dzcx_zjgx set schema elsewhere");
  EXPECT_FALSE(suite::connect_server(db::sqlca, db::execsql, server_choice(), error));
  // The semicolon right after the name shows that the list of tables ends there and no other is
  // reported.
  EXPECT_NE(error.find("lacks the program's tables gw_dzcx_zjgx;"), std::string::npos) << error;
  EXPECT_FALSE(db::sqlca.connected() || db::execsql.connected());
}

// What a log-in sees of a server database that is not the archive: a refusal saying so, before
// any statement of its own, and the database as it was.
TEST_F(LoginCheck, RefusesAServerDatabaseThatIsNotItsArchiveLeavingItAsItWas) {
  if (!database_->on_server()) GTEST_SKIP() << "needs the test server";
  const test_support::ServerCopy empty(test_support::kWithoutTables),
      other(test_support::kWithoutTables);
  const auto run_on = [](const test_support::ServerCopy& copy, const char* sql) {
    db::Transaction t("fixture", db::Commit::Auto);
    copy.point_at(t);
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
    ASSERT_EQ(t.execute(sql), 0) << t.SQLErrText;
  };
  run_on(other, "create table notes (t text)");
  exec("drop table gw_dzcx_zjgx");
  struct Case {
    const char* what;
    suite::ServerChoice where;
    const char* says;
  } cases[] = {
      {"an empty database", server_choice(), "holds none of the program's tables"},
      {"another program's database", server_choice(), "holds none of the program's tables"},
      {"a table short", server_choice(),
       "lacks the program's tables gw_dzcx_zjgx; it is left as it is"},
  };
  // All cases start from the workspace's server choice. The first two are pointed at the copies,
  // while the third keeps the workspace's own database, from which the table was dropped.
  cases[0].where.database = empty.where().database;
  cases[1].where.database = other.where().database;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counts over a connection of its own, apart from the two transactions being refused. An
    // attempt that created tables would show as a higher count afterwards.
    const auto tables = [&] {
      db::Transaction t("probe", db::Commit::Auto);
      db::schema::point_at(
          t, {c.where.servername, c.where.port, c.where.database, c.where.logid, c.where.dbparm});
      int64_t n = -1;
      if (t.connect() == 0)
        t.select_into("SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = 'public'", {},
                      n);
      return n;
    };
    const int64_t before = tables();
    std::string error;
    EXPECT_FALSE(suite::connect_server(db::sqlca, db::execsql, c.where, error));
    EXPECT_NE(error.find("database " + c.where.database + " on " + c.where.servername),
              std::string::npos)
        << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_FALSE(db::sqlca.connected() || db::execsql.connected());
    EXPECT_EQ(tables(), before);
  }
}

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void run_sql(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(LoginCheck, RefusesAFileThatIsNotItsDatabaseLeavingItAsItWas) {
  if (database_->on_server()) GTEST_SKIP() << "checks database files; the server holds none";
  // SQLite accepts a zero-length file as a database without tables, so opening alone would not
  // reject the first case; the tables must be looked for.
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* says;
  } cases[] = {
      {"an empty file", [](const std::string& f) { std::ofstream{f}; },
       "holds none of the program's tables"},
      {"another program's database",
       [](const std::string& f) { run_sql(f, "create table notes(t text)"); },
       "holds none of the program's tables"},
      {"a table short",
       [this](const std::string& f) {
         std::filesystem::copy_file(database_->file(), f);
         // The delete journal mode keeps all changes in the main file with no -wal file beside it,
         // so the bytes read afterwards are complete.
         run_sql(f, "pragma journal_mode=delete; drop table gw_dzcx_zjgx");
       },
       "lacks the program's tables gw_dzcx_zjgx; it is left as it is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = (folder_ / "other.db").string();
    // std::filesystem::copy_file reports an error when the target exists, and create table would
    // fail on a leftover, so each case starts without the file.
    std::filesystem::remove(file);
    c.make(file);
    const std::string before = bytes_of(file);
    std::string error;
    EXPECT_FALSE(suite::connect_workspace(db::sqlca, db::execsql, file, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(bytes_of(file), before);
    EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    EXPECT_FALSE(db::sqlca.connected() || db::execsql.connected());
  }
}

// In a child process that is not root, since root may write anything.
TEST_F(LoginCheck, SaysWhichFileOrFolderCannotBeWritten) {
  if (database_->on_server()) GTEST_SKIP() << "checks a database file's permissions";
  // The threadsafe style runs the test binary again for each child, which then goes through SetUp
  // and the permission calls itself before it reaches the checked block.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each case takes write permission from one of the two and leaves it on the other (0555 with
  // 0666, then 0777 with 0444), so the message must name the right one. says is a regular
  // expression matched against the child's stderr.
  struct Case {
    const char* what;
    std::filesystem::perms folder, file;
    const char* says;
  } cases[] = {
      {"a read-only folder", std::filesystem::perms(0555), std::filesystem::perms(0666),
       "the folder .*xtgl-suite.* cannot be written.*write permission on that folder"},
      {"a read-only file", std::filesystem::perms(0777), std::filesystem::perms(0444),
       "the database file .*xtgl.db cannot be written.*write permission on it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::permissions(folder_, c.folder);
    std::filesystem::permissions(database_->file(), c.file);
    // The child exits with 0 when the connection was refused, 1 when it was made and 3 when root
    // could not be given up. The group goes first, because after setuid the process may no longer
    // change it. _exit ends the child without running destructors or exit handlers.
    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
          std::string error;
          const bool connected =
              suite::connect_workspace(db::sqlca, db::execsql, database_->file(), error);
          std::fprintf(stderr, "%s\n", error.c_str());
          _exit(connected ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), c.says);
  }
  // Removing a folder's contents needs write permission on it, so it is given back before the
  // workspace is cleaned up.
  std::filesystem::permissions(folder_, std::filesystem::perms(0700));
  std::filesystem::permissions(database_->file(), std::filesystem::perms(0644));
}

}  // namespace
