// The unit-counting text functions on mixed Chinese and ASCII text: counts, cuts that would
// split a character, null propagation, and stray bytes that are not UTF-8.
#include "base/text.h"

#include <gtest/gtest.h>

namespace {

using base::Str;

TEST(GbkLen, CountsOnePerAsciiTwoPerOther) {
  EXPECT_EQ(base::gbk_len(""), 0);
  EXPECT_EQ(base::gbk_len("abc"), 3);
  EXPECT_EQ(base::gbk_len("文件"), 4);
  EXPECT_EQ(base::gbk_len("a文b件c"), 7);
  EXPECT_EQ(base::gbk_len("\xC3\xA9"), 2);          // é, two bytes in UTF-8
  EXPECT_EQ(base::gbk_len("\xF0\x9F\x98\x80"), 2);  // outside the BMP
  EXPECT_EQ(base::gbk_len("，"), 2);                // full-width sign
  // Stray bytes are one unit each and never swallow the next character.
  EXPECT_EQ(base::gbk_len("\xE6\x96"), 2);
  EXPECT_EQ(base::gbk_len("\xFF"
                          "a"),
            2);
  EXPECT_EQ(base::gbk_len("\xE6"
                          "ab"),
            3);
  EXPECT_EQ(base::gbk_len("\xC0\x80"), 2);  // overlong NUL: two stray bytes
}

struct Cut {
  const char* what;
  Str got;
  const char* want;
};

TEST(TextCuts, NeverSplitACharacter) {
  const Str s = "ab文件c";  // units: a1 b2 文3-4 件5-6 c7
  const Cut cases[] = {
      {"Left whole", base::Left(s, 4), "ab文"},
      {"Left through half", base::Left(s, 3), "ab"},
      {"Left beyond", base::Left(s, 99), "ab文件c"},
      {"Left zero", base::Left(s, 0), ""},
      {"Left negative", base::Left(s, -1), ""},
      {"Right whole", base::Right(s, 3), "件c"},
      {"Right through half", base::Right(s, 4), "件c"},
      {"Right beyond", base::Right(s, 99), "ab文件c"},
      {"Mid from char start", base::Mid(s, 3, 2), "文"},
      {"Mid from second half", base::Mid(s, 4, 3), "件"},
      {"Mid length cuts a half", base::Mid(s, 3, 3), "文"},
      {"Mid to the end", base::Mid(s, 5), "件c"},
      {"Mid beyond", base::Mid(s, 8), ""},
      {"Mid start 0", base::Mid(s, 0, 2), ""},
      {"Left of the date check", base::Left(" 2003年09月", 10), " 2003年09"},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.got.same(Str(c.want))) << c.what << ": " << c.got.str();
}

TEST(TextSearch, PositionsCountUnits) {
  EXPECT_EQ(base::Pos("文件abc", "abc"), 5);
  EXPECT_EQ(base::Pos("文件abc文件", "文件", 2), 8);
  EXPECT_EQ(base::Pos("ab", "c"), 0);
  EXPECT_EQ(base::Pos("ab", ""), 0);
  EXPECT_EQ(base::Pos("aXa", "a", 2), 3);
  EXPECT_EQ(base::LastPos("c:\"文 件\".doc\" x", "\""), 14);
  EXPECT_EQ(base::LastPos("abc", "\""), 0);
  // A search text that is only part of a character never matches inside it.
  EXPECT_EQ(base::Pos("文", "\x96"), 0);
  EXPECT_EQ(base::LastPos("文", "\x87"), 0);
}

TEST(TextEdit, TrimCaseFillReplace) {
  const Cut cases[] = {
      {"Trim", base::Trim("  文 件 "), "文 件"},
      {"Trim keeps tabs", base::Trim("\ta "), "\ta"},
      {"LeftTrim", base::LeftTrim("  x "), "x "},
      {"RightTrim", base::RightTrim("  x "), "  x"},
      {"Upper", base::Upper("odbc文件z"), "ODBC文件Z"},
      {"Lower", base::Lower("SYBASE文"), "sybase文"},
      {"Fill ascii", base::Fill("ab", 5), "ababa"},
      {"Fill drops a half", base::Fill("文", 3), "文"},
      {"Fill mixed", base::Fill("a文", 5), "a文a"},
      {"Fill empty", base::Fill("", 5), ""},
      {"Space", base::Space(3), "   "},
      {"Replace", base::Replace("ab文件c", 3, 2, "XY"), "abXY件c"},
      {"Replace half keeps char", base::Replace("ab文件c", 4, 3, "-"), "ab文-c"},
      {"Replace halves only", base::Replace("ab文件c", 4, 2, "-"), "ab文-件c"},
      {"Replace insert", base::Replace("abc", 2, 0, "文"), "a文bc"},
      {"Replace appends", base::Replace("abc", 9, 1, "d"), "abcd"},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.got.same(Str(c.want))) << c.what << ": " << c.got.str();
}

TEST(TextEdit, TrimmedTakesOnlyItsSet) {
  struct Case {
    std::string_view in, set, want;
  };
  const Case cases[] = {
      {"  a b  ", " ", "a b"}, {"\ta ", " ", "\ta"}, {" \ta\r\n", " \t\r", "a\r\n"},
      {"   ", " ", ""},        {"", " ", ""},        {"x", " ", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(base::trimmed(c.in, c.set), c.want) << c.in;
}

TEST(TextNull, NullInNullOut) {
  const Str n = Str::null();
  EXPECT_TRUE(base::Left(n, 2).is_null());
  EXPECT_TRUE(base::Right(n, 2).is_null());
  EXPECT_TRUE(base::Mid(n, 1).is_null());
  EXPECT_TRUE(base::Trim(n).is_null());
  EXPECT_TRUE(base::Upper(n).is_null());
  EXPECT_TRUE(base::Fill(n, 3).is_null());
  EXPECT_TRUE(base::Replace("abc", 1, 1, n).is_null());
  EXPECT_EQ(base::Len(n), 0);
  EXPECT_EQ(base::Pos(n, "a"), 0);
  // "" is not null, and stays not null through every cut.
  EXPECT_FALSE(base::Left("", 3).is_null());
  EXPECT_FALSE(base::Mid("abc", 9).is_null());
}

}  // namespace
