// Units to pixels: adjacent objects stay adjacent, and degenerate sizes draw nothing.
#include "display/qt/unit_scale.h"

#include <gtest/gtest.h>

namespace {

using qtd::UnitScale;

TEST(UnitScale, NeighboursShareAnEdge) {
  // tree, splitter and list of the explorer stand side by side at 22+903, 922+15, 936+1317
  const QRect tree = UnitScale::rect(22, 160, 903, 1344);
  const QRect split = UnitScale::rect(925, 157, 11, 1347);
  const QRect list = UnitScale::rect(936, 157, 1317, 1347);
  EXPECT_EQ(tree.right() + 1, split.left());
  EXPECT_EQ(split.right() + 1, list.left());
}

TEST(UnitScale, RoundTripsWithinOnePixel) {
  for (int u : {0, 1, 4, 5, 402, 2311, -5, 32767}) {
    EXPECT_NEAR(UnitScale::units_x(UnitScale::px_x(u)), u, 5) << u;
    EXPECT_NEAR(UnitScale::units_y(UnitScale::px_y(u)), u, 4) << u;
  }
  EXPECT_EQ(UnitScale::px_x(-402), -UnitScale::px_x(402));
}

TEST(UnitScale, SizeBelowOneUnitIsEmpty) {
  EXPECT_TRUE(UnitScale::rect(10, 10, 0, 100).isEmpty());
  EXPECT_TRUE(UnitScale::rect(10, 10, -2, -1).isEmpty());
  EXPECT_TRUE(UnitScale::size(100, -1).isEmpty());
  EXPECT_EQ(UnitScale::rect(0, 0, 402, 112).size(), UnitScale::size(402, 112));
}

}  // namespace
