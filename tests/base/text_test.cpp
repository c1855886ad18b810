// Unit counting and the text functions on mixed Chinese and ASCII text.
#include "base/text.h"

#include <gtest/gtest.h>

namespace {

TEST(GbkLen, CountsOnePerAsciiTwoPerOther) {
  EXPECT_EQ(base::gbk_len(""), 0);
  EXPECT_EQ(base::gbk_len("abc"), 3);
  EXPECT_EQ(base::gbk_len("文件"), 4);
  EXPECT_EQ(base::gbk_len("a文b件c"), 7);
  EXPECT_EQ(base::gbk_len("\xC3\xA9"), 2);          // é, two bytes in UTF-8
  EXPECT_EQ(base::gbk_len("\xF0\x9F\x98\x80"), 2);  // outside the BMP
  // Stray bytes are one unit each and never swallow the next character.
  EXPECT_EQ(base::gbk_len("\xE6\x96"), 2);
  EXPECT_EQ(base::gbk_len("\xFF"
                          "a"),
            2);
  EXPECT_EQ(base::gbk_len("\xE6"
                          "ab"),
            3);
}

}  // namespace
