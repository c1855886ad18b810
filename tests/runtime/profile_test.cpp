// Ini files in UTF-8 and GBK: sections and keys without case, defaults for what is missing.
#include "runtime/profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "base/encoding.h"

namespace {

class Profile : public ::testing::Test {
 protected:
  void write(const std::string& bytes) {
    // Binary mode writes the CR LF ends and the GBK bytes exactly as given, and truncation removes
    // what an earlier write left.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  void TearDown() override { std::remove(path.c_str()); }
  std::string path = ::testing::TempDir() + "profile_test.ini";
};

// The entries cover different forms: spaces around the equals sign, a value outside ASCII, and
// zxtm, which is present with an empty value.
const char* const kIni =
    "; start-up settings\r\n"
    "[Application]\r\n"
    "bmcd = 3\r\n"
    "dwmc=文档管理中心\r\n"
    "[database]\r\n"
    "DBMS=embedded\r\n"
    "zxtm=\r\n";

TEST_F(Profile, ReadsUtf8AndGbkAlike) {
  for (bool gbk : {false, true}) {
    // The same text is stored in either encoding with nothing in the file to announce which, and
    // the answers must be the same UTF-8 strings.
    write(gbk ? base::utf8_to_gbk(kIni).value() : std::string(kIni));
    EXPECT_EQ(rt::ProfileString(path, "application", "BMCD", "x"), "3") << gbk;
    EXPECT_EQ(rt::ProfileString(path, "application", "dwmc", ""), "文档管理中心") << gbk;
    EXPECT_EQ(rt::ProfileString(path, "database", "dbms", ""), "embedded") << gbk;
  }
}

TEST_F(Profile, MissingFileSectionOrKeyAnswersTheDefault) {
  EXPECT_EQ(rt::ProfileString(path, "application", "bmcd", "dflt"), "dflt");
  write(kIni);
  EXPECT_EQ(rt::ProfileString(path, "nosection", "bmcd", "dflt"), "dflt");
  EXPECT_EQ(rt::ProfileString(path, "database", "bmcd", "dflt"), "dflt");
  // A key that is present but empty answers its empty value; the default is for keys that are
  // missing.
  EXPECT_EQ(rt::ProfileString(path, "database", "zxtm", "dflt"), "");
}

TEST_F(Profile, SetProfileStringReplacesOrAdds) {
  write(kIni);
  ASSERT_EQ(rt::SetProfileString(path, "database", "zxtm", "01"), 1);
  // Neither the section nor the key exists yet, so both are added.
  ASSERT_EQ(rt::SetProfileString(path, "xtgl", "registry", "my.reg"), 1);
  EXPECT_EQ(rt::ProfileString(path, "database", "zxtm", ""), "01");
  EXPECT_EQ(rt::ProfileString(path, "xtgl", "registry", ""), "my.reg");
  EXPECT_EQ(rt::ProfileString(path, "application", "dwmc", ""), "文档管理中心");
  // A line break would split the entry over two lines of the file, so the value is refused.
  EXPECT_EQ(rt::SetProfileString(path, "xtgl", "k", "line\nbreak"), -1);
}

}  // namespace
