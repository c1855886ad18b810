// GBK ⇄ UTF-8 and the decoding of a file's bytes that may be either.
#include "base/encoding.h"

#include <gtest/gtest.h>

namespace {

const char kGbk[] =
    "\xCE\xC4\xBC\xFE"
    "abc\xA3\xAC";  // 文件abc， in GBK

TEST(Encoding, GbkRoundTrip) {
  EXPECT_EQ(base::gbk_to_utf8(kGbk), "文件abc，");
  EXPECT_EQ(base::utf8_to_gbk("文件abc，"), kGbk);
  EXPECT_EQ(base::gbk_to_utf8(""), "");
  EXPECT_FALSE(base::gbk_to_utf8("\xCE").has_value());              // cut in half
  EXPECT_FALSE(base::utf8_to_gbk("\xF0\x9F\x98\x80").has_value());  // no GBK form
  EXPECT_FALSE(base::utf8_to_gbk("\xCE\xC4").has_value());          // not UTF-8
}

TEST(Encoding, DecodeTakesUtf8AsItIsAndElseGbk) {
  EXPECT_EQ(base::decode_text("[application]\nbmcd=3\n"), "[application]\nbmcd=3\n");
  EXPECT_EQ(base::decode_text("zxthzm=文件管理"), "zxthzm=文件管理");
  EXPECT_EQ(base::decode_text("\xEF\xBB\xBFk=v"), "k=v");
  EXPECT_EQ(base::decode_text(std::string("zxthzm=") + kGbk), "zxthzm=文件abc，");
  // A byte that is neither becomes U+FFFD; the rest still reads.
  EXPECT_EQ(base::decode_text("\xCE\xC4\xFF"
                              "a\xCE"),
            "文\xEF\xBF\xBD"
            "a\xEF\xBF\xBD");
  EXPECT_EQ(base::decode_text(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
