// Password hashes: salted, verifiable, never the password; and random passwords.
#include "password/password.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

using pw::check_password;
using pw::hash_password;

TEST(PasswordHash, VerifiesOnlyTheRightPasswordAndIsSalted) {
  std::string h = hash_password("秘密 pass word");
  // rfind with position 0 tests only the start of the string. "$y$" is the crypt prefix of
  // yescrypt.
  EXPECT_EQ(h.rfind("$y$", 0), 0u) << h;
  EXPECT_EQ(h.find("秘密"), std::string::npos);
  EXPECT_EQ(h.find("pass"), std::string::npos);
  EXPECT_TRUE(check_password("秘密 pass word", h));
  // A trailing space or one changed last letter must fail, so input is neither trimmed nor cut
  // short.
  EXPECT_FALSE(check_password("秘密 pass word ", h));
  EXPECT_FALSE(check_password("秘密 pass wore", h));
  EXPECT_FALSE(check_password("", h));
  EXPECT_NE(hash_password("秘密 pass word"), h);  // a fresh salt each time
}

TEST(PasswordHash, AMissingOrMalformedHashMatchesNothing) {
  // Each bad hash serves as its own password, because crypt reports failure with strings such as
  // "*0": comparing its result with the stored text alone could match.
  for (const char* bad : {"", "*", "*0", "secret", "$y$", "$1$abc$"})
    EXPECT_FALSE(check_password(bad, bad)) << bad;
  EXPECT_FALSE(check_password("", ""));
}

TEST(PasswordHash, GeneratedPasswordsAreLongAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    std::string p = pw::generate_password();
    EXPECT_EQ(p.size(), 16u);
    // isalnum is undefined for negative values, which a plain char may hold.
    for (char ch : p) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << p;
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
