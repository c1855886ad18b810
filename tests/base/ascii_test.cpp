// The one case and identifier rule: only ASCII letters fold; the bytes of UTF-8 text and the
// signs beside the letters in the code table compare as they are.
#include "base/ascii.h"

#include <gtest/gtest.h>

namespace {

struct Pair {
  const char* a;
  const char* b;
  bool yes;
};

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  const Pair cases[] = {
      // a, b, equal but for case
      {"", "", true},
      {"Gw_WJSX", "gw_wjsx", true},
      {"abc", "abcd", false},
      {"@[`{", "@[`{", true},
      {"@", "`", false},
      {"[", "{", false},
      {"\xC3\x89", "\xC3\xA9", false},
      {"文件A", "文件a", true},
      {"文件", "文仵", false},
  };
  for (const auto& c : cases) EXPECT_EQ(base::iequal(c.a, c.b), c.yes) << c.a << " / " << c.b;
  EXPECT_EQ(base::lowered("SELECT 文件 FROM Gw_@Z["), "select 文件 from gw_@z[");
}

TEST(AsciiCase, ContainsIgnoresCaseOnly) {
  const Pair cases[] = {
      // haystack, needle, found
      {"UPDATE gw_wjsx SET", "update GW_WJSX", true},
      {"update", "", true},
      {"", "", true},
      {"", "a", false},
      {"upd", "update", false},
      {"insert into 文件", "INTO 文件", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(base::contains_icase(c.a, c.b), c.yes) << c.a << " / " << c.b;
}

TEST(AsciiIdentifier, LettersDigitsUnderscoreOnly) {
  struct Case {
    const char* s;
    bool ok;
  };
  const Case cases[] = {
      {"gw_wjsx", true}, {"_x1", true},  {"X", true},           {"", false},
      {"1x", false},     {"a b", false}, {"a$b", false},        {"a.b", false},
      {"名称", false},   {"a;", false},  {"wjm ", false},       {" wjm", false},
      {"a-b", false},    {"a'b", false}, {"(select 1)", false}, {"x;drop table y", false},
  };
  for (const auto& c : cases) EXPECT_EQ(base::is_identifier(c.s), c.ok) << c.s;
}

}  // namespace
