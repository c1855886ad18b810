// The demo workspace: "nelt.ini" with the keys the start-up reads and our own two (the
// database file, the registry file), the demo database and the registry file; an existing
// workspace is left alone, and a database without "nelt.ini" is never overwritten.
#include "schema/workspace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/transaction.h"
#include "password/password.h"
#include "runtime/file_functions.h"
#include "runtime/registry_store.h"
#include "schema/sqlite_connection.h"
#include "temp_folder.h"
#include "tests/support/test_database.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Makes workspaces in temporary folders and checks the files, stored passwords and permissions
// that result. Text files are compared as raw bytes through read(), while the database is asked
// over a connection of the test's own. Making a workspace where one exists returns false and
// leaves the database as it was, but a lone database file or a server database with tables in it
// makes the call throw. The permission test goes on to work in the workspace, because files
// created later must be private too.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Workspace, HoldsTheIniTheDatabaseAndTheRegistry) {
  TempFolder tmp;
  auto ws = tmp.path() / "ws";
  ASSERT_TRUE(db::schema::make_workspace(ws, {"a-pw", "u-pw"}));

  std::string ini = read(ws / "nelt.ini");
  // A leading newline ties a key to the start of its line, and a trailing one ties down the whole
  // value. The keys zxthzm and dwmc are checked by name alone, since their text ends at the equals
  // sign.
  for (const char* line : {"[application]\n", "\nbmcd=4\n", "\nzxtm=02\n",
                           "\nzxthzm=", "\ndwmc=", "[database]\ndbms=SYBASE\nfile=xtgl.db\n",
                           "[xtgl]\nregistry=xtgl.reg\n"})
    EXPECT_THAT(ini, HasSubstr(line));

  db::schema::SqliteConnection c(ws / "xtgl.db", false);
  // mmhx holds a hash, so the password is verified against it instead of compared as text. The
  // first password given belongs to admin, the second to the ordinary user.
  EXPECT_TRUE(pw::check_password("a-pw", c.text("SELECT mmhx FROM xt_user WHERE uname = 'admin'")));
  EXPECT_TRUE(
      pw::check_password("u-pw", c.text("SELECT mmhx FROM xt_user WHERE uname = 'zhangli'")));

  std::string reg = read(ws / "xtgl.reg");
  EXPECT_THAT(reg, StartsWith("; xtgl registry\n"));
  // The registry must hold the absolute, normalised path, whatever form the workspace path was
  // given in. It is escaped as registry text before the comparison.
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
  // The file time alone could miss a rewrite within one clock tick; the first password still being
  // accepted closes that gap.
  EXPECT_TRUE(pw::check_password("a", c.text("SELECT mmhx FROM xt_user WHERE uname = 'admin'")));
}

TEST(Workspace, ADatabaseWithoutIniIsNeverReplaced) {
  TempFolder tmp;
  { std::ofstream(tmp.path() / "xtgl.db") << "someone's work"; }
  // The stream above was a temporary and is already closed, so its text is on disk when
  // make_workspace looks.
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
  // The server database starts without tables, so this first call fills it and gives the second
  // one something to refuse.
  ASSERT_TRUE(db::schema::make_workspace(tmp.path() / "first", {"a", "u"}, &archive.server()));
  EXPECT_THAT(read(tmp.path() / "first" / "nelt.ini"),
              HasSubstr("servername=" + archive.server().server + "\n"));

  auto second = tmp.path() / "second";
  // The exception is caught by hand so that its message can be examined; ADD_FAILURE covers the
  // case where nothing is thrown.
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
  // Had the second call loaded its data, the password here would be "other".
  EXPECT_TRUE(pw::check_password("a", hash));
}

// Every path under `dir`, and `dir` itself, whose mode gives group or others any permission.
std::vector<std::string> open_to_others(const fs::path& dir) {
  std::vector<std::string> out;
  const auto check = [&](const fs::path& p) {
    struct stat st {};
    // 077 covers the read, write and execute bits of group and others: 0600 leaves 0 and passes,
    // 0644 leaves 044 and is listed. A path that lstat cannot read is listed too, so it can't slip
    // through unnoticed.
    if (::lstat(p.c_str(), &st) != 0 || (st.st_mode & 077) != 0) out.push_back(p.string());
  };
  check(dir);
  for (const auto& e : fs::recursive_directory_iterator(dir)) check(e.path());
  return out;
}

// Made by the tools under the usual umask, and then worked in (the database's journals, the
// registry rewritten, a temporary copy), a workspace is its owner's alone.
TEST(Workspace, IsPrivateToItsOwnerWhateverTheUmask) {
  TempFolder tmp;
  const fs::path ws = tmp.path() / "ws", archive = tmp.path() / "archive";
  // The umask is set inside the shell command and reaches only the tool started there. Under 022
  // new files would usually come out as 0644 and folders as 0755, so privacy has to come from the
  // tools themselves.
  const std::string env = "umask 022; XTGL_ADMIN_PASSWORD=a XTGL_USER_PASSWORD=u ";
  ASSERT_EQ(std::system((env + XTGL_MKWORKSPACE_TOOL + " " + ws.string() + " >/dev/null").c_str()),
            0);
  ASSERT_EQ(std::system(
                (env + XTGL_MKARCHIVE_TOOL + " " + archive.string() + " 30 50 >/dev/null").c_str()),
            0);
  EXPECT_THAT(open_to_others(ws), ::testing::IsEmpty());
  EXPECT_THAT(open_to_others(archive), ::testing::IsEmpty());

  // From here the files are made by the test process itself, which the shell's umask did not
  // touch. The mask belongs to the whole process, so the old one is put back below.
  const mode_t old_mask = ::umask(022);
  db::Transaction session("session");
  session.Database = (ws / db::schema::kDatabaseFile).string();
  ASSERT_EQ(session.connect(), 0) << session.SQLErrText;
  // Setting the column to itself changes no data but is still a write, which brings the journal
  // files into being.
  ASSERT_EQ(session.execute("UPDATE xt_user SET hzm = hzm"), 0) << session.SQLErrText;
  ASSERT_TRUE(session.commit());
  {
    rt::RegistryStore registry((ws / db::schema::kRegistryFile).string());
    ASSERT_EQ(registry.set("HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001", "path", "x"), 1);
  }
  const int32_t h = rt::FileOpenPrivate((ws / "temp" / "temp001.txt").string());
  ASSERT_GT(h, 0);
  rt::FileClose(h);
  ::umask(old_mask);
  // SQLite normally removes these two files when the last connection closes, so the check and the
  // scan after it come before disconnect. Their presence shows that the scan really covers them.
  EXPECT_TRUE(fs::exists(session.Database + "-wal"));
  EXPECT_TRUE(fs::exists(session.Database + "-shm"));
  EXPECT_THAT(open_to_others(ws), ::testing::IsEmpty());
  session.disconnect();
}

TEST(Workspace, RegistryTextEscapesQuotesAndBackslashes) {
  // As raw strings: C:\a "b" becomes C:\\a \"b\", with one backslash added before each backslash
  // and quote. Chinese text passes unchanged.
  EXPECT_EQ(db::schema::reg_escape(R"(C:\a "b")"), R"(C:\\a \"b\")");
  EXPECT_EQ(db::schema::reg_escape("中文"), "中文");
}

}  // namespace
