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

TEST(Workspace, RegistryTextEscapesQuotesAndBackslashes) {
  EXPECT_EQ(db::schema::reg_escape(R"(C:\a "b")"), R"(C:\\a \"b\")");
  EXPECT_EQ(db::schema::reg_escape("中文"), "中文");
}

}  // namespace
