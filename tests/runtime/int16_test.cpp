// 16-bit integer arithmetic: wrapping sums and truncating division.
#include "runtime/int16.h"

#include <gtest/gtest.h>

namespace {

// Values wrap modulo 65536: 40000 becomes 40000 - 65536 = -25536. Division drops the fraction
// toward zero: 1909 / 2 gives 954, and -5 / 2 gives -2, not -3.
TEST(Int16, WrapsAndTruncatesTowardZero) {
  EXPECT_EQ(rt::Int16(32767) + rt::Int16(1), -32768);
  EXPECT_EQ(rt::Int16(40000).value(), -25536);
  EXPECT_EQ(rt::Int16(-5) / rt::Int16(2), -2);
  EXPECT_EQ(rt::position_div(2330 - 402, 2), 964);
  EXPECT_EQ(rt::position_div(1909, 2), 954);
  EXPECT_EQ(rt::position_div(-5, 2), -2);
  EXPECT_EQ(rt::position_div(-2, 2), -1);
}

}  // namespace
