// The demo workspace: "nelt.ini" with the keys the start-up reads and our own two (the
// database file, the registry file), the demo database and the registry file; an existing
// workspace is left alone, and a database without "nelt.ini" is never overwritten.
#include "schema/workspace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "password/password.h"
#include "schema/sqlite_connection.h"
#include "temp_folder.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Workspace, HoldsTheIniTheDatabaseAndTheRegistry) {
  TempFolder tmp;
  auto ws = tmp.path() / "ws";
  ASSERT_TRUE(db::schema::make_workspace(ws, {"a-pw", "u-pw"}));

  std::string ini = read(ws / "nelt.ini");
  for (const char* line : {"[application]\n", "\nbmcd=4\n", "\nzxtm=02\n",
                           "\nzxthzm=", "\ndwmc=", "[database]\ndbms=SYBASE\nfile=xtgl.db\n",
                           "[xtgl]\nregistry=xtgl.reg\n"})
    EXPECT_THAT(ini, HasSubstr(line));

  db::schema::SqliteConnection c(ws / "xtgl.db", false);
  EXPECT_TRUE(pw::check_password("a-pw", c.text("SELECT mmhx FROM xt_user WHERE uname = 'admin'")));
  EXPECT_TRUE(
      pw::check_password("u-pw", c.text("SELECT mmhx FROM xt_user WHERE uname = 'zhangli'")));

  std::string reg = read(ws / "xtgl.reg");
  EXPECT_THAT(reg, StartsWith("; xtgl registry\n"));
  auto temp = (fs::absolute(ws).lexically_normal() / "temp" / "temp001.txt").string();
  EXPECT_THAT(reg, HasSubstr("[HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001]\n\"temp\"=\"" +
                             db::schema::reg_escape(temp) + "\"\n"));
  EXPECT_TRUE(fs::is_directory(ws / "temp"));
}

TEST(Workspace, AnExistingWorkspaceIsLeftAlone) {
  TempFolder tmp;
  ASSERT_TRUE(db::schema::make_workspace(tmp.path(), {"a", "u"}));
  auto before = fs::last_write_time(tmp.path() / "xtgl.db");
  EXPECT_FALSE(db::schema::make_workspace(tmp.path(), {"other", "other"}));
  EXPECT_EQ(fs::last_write_time(tmp.path() / "xtgl.db"), before);
  db::schema::SqliteConnection c(tmp.path() / "xtgl.db", false);
  EXPECT_TRUE(pw::check_password("a", c.text("SELECT mmhx FROM xt_user WHERE uname = 'admin'")));
}

TEST(Workspace, ADatabaseWithoutIniIsNeverReplaced) {
  TempFolder tmp;
  { std::ofstream(tmp.path() / "xtgl.db") << "someone's work"; }
  EXPECT_THROW(db::schema::make_workspace(tmp.path(), {"a", "u"}), std::runtime_error);
  EXPECT_EQ(read(tmp.path() / "xtgl.db"), "someone's work");
  EXPECT_FALSE(fs::exists(tmp.path() / "nelt.ini"));
}

// A second workspace on a server database that already holds an archive refuses in words,
// loads nothing over the archive and leaves no folder behind.
TEST(Workspace, AServerDatabaseHoldingAnArchiveIsNeverLoadedOver) {
  if (!test_support::test_server()) GTEST_SKIP() << "XTGL_TEST_DB names no test server";
  TempFolder tmp;
  test_support::TestDatabase archive(tmp.path(), test_support::kWithoutTables);
  ASSERT_TRUE(db::schema::make_workspace(tmp.path() / "first", {"a", "u"}, &archive.server()));
  EXPECT_THAT(read(tmp.path() / "first" / "nelt.ini"),
              HasSubstr("servername=" + archive.server().server + "\n"));

  auto second = tmp.path() / "second";
  try {
    db::schema::make_workspace(second, {"other", "other"}, &archive.server());
    ADD_FAILURE() << "the second workspace was made";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("already holds tables"));
  }
  EXPECT_FALSE(fs::exists(second));

  db::Transaction t("check");
  archive.point_at(t);
  ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
  std::string hash;
  ASSERT_EQ(t.select_into("SELECT mmhx FROM xt_user WHERE uname = 'admin'", {}, hash), 0);
  EXPECT_TRUE(pw::check_password("a", hash));
}

TEST(Workspace, RegistryTextEscapesQuotesAndBackslashes) {
  EXPECT_EQ(db::schema::reg_escape(R"(C:\a "b")"), R"(C:\\a \"b\")");
  EXPECT_EQ(db::schema::reg_escape("中文"), "中文");
}

}  // namespace
