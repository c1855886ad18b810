// The one SQL string literal of text handed to other modules: whatever the value holds, it
// stays one literal; a typed literal is read back only when it is one complete literal; a
// name from data stands only when it is a plain identifier.
#include "docshare/functions/sql_literal.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlLiteral, EveryValueIsOneStringLiteral) {
  struct Case {
    const char* value;
    const char* literal;
    const char* double_quoted;
  } cases[] = {
      {"", "''", "\"\""},
      {"abc", "'abc'", "\"abc\""},
      {"it's", "'it''s'", "\"it's\""},
      {"'", "''''", "\"'\""},
      {"x' or '1'='1", "'x'' or ''1''=''1'", "\"x' or '1'='1\""},
      {" 中文 ", "' 中文 '", "\" 中文 \""},
      {"a\"b\\c;--", "'a\"b\\c;--'", "\"a\"\"b\\c;--\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(docshare::sql_string_literal(c.value), c.literal) << c.value;
    EXPECT_EQ(docshare::sql_double_quoted_literal(c.value), c.double_quoted) << c.value;
  }
}

TEST(SqlLiteral, ATypedLiteralIsReadOnlyWhenItIsOneCompleteLiteral) {
  struct Case {
    const char* text;
    const char* value;  // nullptr: not one literal
  } cases[] = {
      {"'0001'", "0001"},      {"''", ""},         {"'it''s'", "it's"},
      {"''''", "'"},           {"'a'", "a"},       {"'", nullptr},
      {"'''", nullptr},        {"'a'b'", nullptr}, {"a", nullptr},
      {"'a", nullptr},         {"a'", nullptr},    {"'a' ", nullptr},
      {"'x' or 'y'", nullptr},
  };
  for (const Case& c : cases) {
    const auto value = docshare::sql_string_value(c.text);
    if (c.value == nullptr) {
      EXPECT_FALSE(value.has_value()) << c.text;
    } else {
      ASSERT_TRUE(value.has_value()) << c.text;
      EXPECT_EQ(*value, c.value) << c.text;
      EXPECT_EQ(docshare::sql_string_literal(*value), c.text);
    }
  }
}

}  // namespace
