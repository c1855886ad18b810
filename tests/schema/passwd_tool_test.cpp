// The tool that stores a password hash for a user of a database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "password/password.h"
#include "schema/schema.h"
#include "schema/sqlite_connection.h"
#include "temp_folder.h"
#include "tests/support/test_passwords.h"

namespace {

using pw::check_password;

// Runs the password tool as a separate process on a demo database, then reads the stored hash back
// and verifies it.
TEST(PasswordTool, StoresAHashThatVerifiesAndRefusesAnUnknownUser) {
  TempFolder tmp;
  auto file = db::schema::make_database(tmp.path(), db::schema::Content::Demo,
                                        test_support::test_passwords());
  std::string tool = XTGL_PASSWD_TOOL;
  // The password travels in an environment variable set for this one command, quoted because of
  // its space. This form needs a POSIX shell.
  std::string cmd = "XTGL_PASSWORD='new pw' " + tool + " " + file.string() + " zhangli 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  db::schema::SqliteConnection c(file, false);
  std::string h = c.text("SELECT mmhx FROM xt_user WHERE uname = 'zhangli'");
  EXPECT_TRUE(check_password("new pw", h));
  // The old password must stop working, so the hash was replaced.
  EXPECT_FALSE(check_password(test_support::test_passwords().user, h));

  cmd = "XTGL_PASSWORD='x' " + tool + " " + file.string() + " nobody 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
