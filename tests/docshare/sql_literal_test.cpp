// The one SQL string literal of text handed to other modules: whatever the value holds, it
// stays one literal.
#include "docshare/functions/sql_literal.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlLiteral, EveryValueIsOneStringLiteral) {
  struct Case {
    const char* value;
    const char* literal;
  } cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"it's", "'it''s'"},
      {"'", "''''"},
      {"x' or '1'='1", "'x'' or ''1''=''1'"},
      {" 中文 ", "' 中文 '"},
      {"a\"b\\c;--", "'a\"b\\c;--'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(docshare::sql_string_literal(c.value), c.literal) << c.value;
}

}  // namespace
