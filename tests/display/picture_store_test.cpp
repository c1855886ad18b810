// Every picture a window names exists and draws; an unknown one draws nothing.
#include "display/qt/picture_store.h"

#include <gtest/gtest.h>

#include <QImage>

#include "display/qt/font_chooser.h"

namespace {

using qtd::PictureStore;

// Stops at the first pixel whose alpha is above zero, so a picture of the right size that is fully
// transparent still counts as empty. A null pixmap gives an image of height 0, the loops never run
// and the result is false.
bool has_ink(const QPixmap& pm) {
  const QImage img = pm.toImage();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > 0) return true;
  return false;
}

TEST(PictureStore, EveryNamedPictureDrawsAtBothSizes) {
  for (const char* name :
       {"yjwj1.gif",  "yjwj2.gif",  "ejwj1.gif",    "ejwj2.gif",    "sjwj1.gif",
        "sjwj2.gif",  "sijwj1.gif", "sijwj2.gif",   "wj1.gif",      "wj2.gif",
        "wj3.gif",    "Library!",   "LibraryOpen!", "LibraryList!", "NotFound!",
        "Custom038!", "Custom039!", "Custom076!",   "Update!",      "Exclamation!"}) {
    for (int size : {16, 32}) {
      const QPixmap pm = PictureStore::pixmap(name, size);
      // A null pixmap has size 0x0 and fails here, which ends the whole test at the first missing
      // name.
      ASSERT_EQ(pm.size(), QSize(size, size)) << name;
      EXPECT_TRUE(has_ink(pm)) << name;
    }
  }
  // the selected picture of a level looks different from the plain one
  EXPECT_NE(PictureStore::pixmap("yjwj1.gif").toImage(),
            PictureStore::pixmap("yjwj2.gif").toImage());
}

TEST(PictureStore, UnknownNameDrawsNothing) {
  EXPECT_TRUE(PictureStore::pixmap("nosuch.gif").isNull());
  EXPECT_TRUE(PictureStore::pixmap("").isNull());
  // A cursor has no null form to test for, so an unknown name is expected to give the plain arrow.
  EXPECT_EQ(PictureStore::cursor("nosuch!").shape(), Qt::ArrowCursor);
  EXPECT_EQ(PictureStore::cursor("SizeWE!").shape(), Qt::SizeHorCursor);
}

TEST(FontChooser, PrefersTheFirstKnownCjkFaceAndFallsBack) {
  // The expected face stands last in this list, so the choice follows the chooser's own ranking
  // and not the order of the names passed in.
  EXPECT_EQ(
      qtd::FontChooser::cjk_family_from({"DejaVu Sans", "Noto Sans CJK SC", "WenQuanYi Micro Hei"}),
      "WenQuanYi Micro Hei");
  EXPECT_EQ(qtd::FontChooser::cjk_family_from({"Droid Sans Fallback"}), "Droid Sans Fallback");
  EXPECT_TRUE(qtd::FontChooser::cjk_family_from({"DejaVu Sans"}).isEmpty());
  // a face that is not installed still gets the CJK face behind it
  const QFont f = qtd::FontChooser::font("宋体", 11, 700);
  EXPECT_EQ(f.pointSize(), 11);
  EXPECT_EQ(f.weight(), QFont::Bold);
  // The family depends on the fonts of the machine, so without a CJK face this check is skipped.
  if (!qtd::FontChooser::cjk_family().isEmpty()) {
    EXPECT_TRUE(f.families().contains(qtd::FontChooser::cjk_family()));
  }
}

}  // namespace
