// Password hashes: salted, verifiable, never the password; and the tool that stores one.
#include "schema/password.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include "schema/schema.h"
#include "schema/sqlite_connection.h"
#include "temp_folder.h"

namespace {

using db::schema::check_password;
using db::schema::hash_password;

// Checks hashing and verifying on their own, then the generator of passwords, and last the
// command-line tool that writes a hash into a database.
TEST(PasswordHash, VerifiesOnlyTheRightPasswordAndIsSalted) {
  std::string h = hash_password("秘密 pass word");
  // "$y$" is the crypt prefix of yescrypt.
  EXPECT_EQ(h.rfind("$y$", 0), 0u) << h;
  EXPECT_EQ(h.find("秘密"), std::string::npos);
  EXPECT_EQ(h.find("pass"), std::string::npos);
  EXPECT_TRUE(check_password("秘密 pass word", h));
  // One extra space at the end, and below one changed last letter, show that the whole password
  // counts.
  EXPECT_FALSE(check_password("秘密 pass word ", h));
  EXPECT_FALSE(check_password("秘密 pass wore", h));
  EXPECT_FALSE(check_password("", h));
  EXPECT_NE(hash_password("秘密 pass word"), h);  // a fresh salt each time
}

TEST(PasswordHash, AMissingOrMalformedHashMatchesNothing) {
  // The same text serves as password and as hash, so a check that merely compared the two would
  // accept it.
  for (const char* bad : {"", "*", "*0", "secret", "$y$", "$1$abc$"})
    EXPECT_FALSE(check_password(bad, bad)) << bad;
  EXPECT_FALSE(check_password("", ""));
}

TEST(PasswordHash, GeneratedPasswordsAreLongAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string p = db::schema::generate_password();
    EXPECT_EQ(p.size(), 16u);
    // std::isalnum is undefined for negative values, which a plain char can have.
    for (char ch : p) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << p;
    seen.insert(p);
  }
  // The set drops duplicates, so 20 entries mean no repeats.
  EXPECT_EQ(seen.size(), 20u);
}

TEST(PasswordTool, StoresAHashThatVerifiesAndRefusesAnUnknownUser) {
  TempFolder tmp;
  auto file = db::schema::make_database(tmp.path(), db::schema::Content::demo);
  std::string tool = XTGL_PASSWD_TOOL;
  // The tool takes the database and the user as arguments and the password from the environment.
  std::string cmd = "XTGL_PASSWORD='new pw' " + tool + " " + file.string() + " zhangli 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  db::schema::SqliteConnection c(file, false);
  std::string h = c.text("SELECT mmhx FROM xt_user WHERE uname = 'zhangli'");
  EXPECT_TRUE(check_password("new pw", h));
  EXPECT_FALSE(check_password(db::schema::test_passwords().user, h));

  cmd = "XTGL_PASSWORD='x' " + tool + " " + file.string() + " nobody 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
