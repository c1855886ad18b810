/*
 * Pins the null rules of Str, whose null compares as neither equal nor unequal, and of Value,
 * whose equality needs the same kind and compares decimals by number.
 */
#include "base/value.h"

#include <gtest/gtest.h>

using base::Str;
using base::Value;

TEST(NullableString, NullIsNotEmptyAndNeverCompares) {
  Str n = Str::null();
  Str e = "";
  EXPECT_FALSE(Str().is_null());  // a default string is empty
  EXPECT_TRUE(Str().empty());
  EXPECT_TRUE(n.is_null());
  EXPECT_FALSE(e.is_null());
  EXPECT_FALSE(n == e);
  EXPECT_FALSE(n != e);
  EXPECT_FALSE(n == n);
  EXPECT_TRUE((Str("a") + n).is_null());
  EXPECT_EQ((Str("编辑") + "x").str(), "编辑x");
}

TEST(Value, KindsAndNulls) {
  EXPECT_TRUE(Value().is_null());
  EXPECT_EQ(Value::null(base::Kind::Long).kind(), base::Kind::Long);
  EXPECT_EQ(Value(int16_t{-5}).integer(), -5);
  EXPECT_EQ(Value(base::Decimal{150, 2}), Value(base::Decimal{15, 1}));
  EXPECT_FALSE(Value(int16_t{1}) == Value(int32_t{1}));
  // Far-apart scales compare without overflow.
  EXPECT_TRUE((base::Decimal{1, 0} > base::Decimal{1, 200}));
  // Bringing 1 to scale 200 would take 10^200, beyond every built-in integer, so the comparison
  // cannot simply align the scales.
  EXPECT_TRUE((base::Decimal{-1, 0} < base::Decimal{-1, 200}));
  EXPECT_FALSE((base::Decimal{1, 0} == base::Decimal{1, 200}));
}
