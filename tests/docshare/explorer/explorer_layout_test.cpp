// The explorer family's pane layout in the explorer's and in the chooser's configuration: the
// resize records the constructors leave, the panes and the close button on resize, and the
// splitter bar, whose release is kept within the panes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using explorer_test::at;
using explorer_test::Explorer;
using explorer_test::fields;
using explorer_test::size;

class Layout : public Explorer {
 protected:
  void drag_bar(rt::StaticText& bar, int32_t x, bool move = true) {
    explorer_test::drag_bar(display, bar, x, move);
  }
  // Opens the chooser and hands it to `act`; "关闭" closes it afterwards.
  void in_chooser(const std::function<void(w_explorer_nomid_xz&)>& act) {
    display.on_open("w_explorer_nomid_xz", [&](rt::Window& w) {
      act(dynamic_cast<w_explorer_nomid_xz&>(w));
      w.click("cb_1");
    });
    ASSERT_EQ(rt::Open("w_explorer_nomid_xz"), 1);
  }
};

TEST_F(Layout, TheExplorersTreeIsSizedByTheRecordTheBarLeft) {
  w_explorer& w = explorer();
  EXPECT_EQ(fields(w.layout.record), "1374 339 15 -1 1347 -1 -v");
  EXPECT_EQ(fields(w.layout.record1), "58 339 1317 -1 1347 -1 hv");
  EXPECT_EQ(w.layout.record.i_wparent, &w);
  EXPECT_EQ(w.layout.b_y1, 243);  // the window's y + 243
  // The first resize, at the creation size, already ran in the opening.
  EXPECT_EQ(size(w.tv_1), "903x1347");
  EXPECT_EQ(at(w.cb_1), "954,1600");
}

TEST_F(Layout, TheExplorersPanesAndButtonFollowTheWindow) {
  struct Case {
    int16_t width, height;
    const char *tree, *bar, *list, *button;
  };
  const Case cases[] = {
      {2311, 1843, "903x1347", "15x1347", "1317x1347", "954,1600"},
      {3000, 2400, "903x1901", "15x1904", "2006x1904", "1299,2157"},
      {2400, 1900, "903x1401", "15x1404", "1406x1404", "999,1657"},
      {1800, 1500, "903x1347", "15x1347", "1317x1347", "699,1257"},
      {300, 1843, "903x1347", "15x1347", "1317x1347", "-51,1600"},
  };
  w_explorer& w = explorer();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const int redraws = w.redraw_calls();
    w.user_resize(c.width, c.height);
    EXPECT_EQ(size(w.tv_1), c.tree);
    EXPECT_EQ(size(w.st_1), c.bar);
    EXPECT_EQ(size(w.lv_1), c.list);
    EXPECT_EQ(at(w.cb_1), c.button);
    EXPECT_EQ(at(w.lv_1), "936,157");
    EXPECT_EQ(w.redraw_calls(), redraws + 2);
    EXPECT_TRUE(w.redraw());
  }
  // Only the upper edge moves: the panes change, the button stays.
  w.Y = 100;
  w.user_resize(2311, 1743);
  EXPECT_EQ(at(w.cb_1), "954,1600");
}

TEST_F(Layout, TheExplorersSplitterSharesTheWidthAndStaysWithinThePanes) {
  w_explorer& w = explorer();
  w.BackColor = 12345;
  display.set_key(rt::Key::LeftButton, true);
  w.st_1.mouse_down(1, 0, 0);
  EXPECT_EQ(w.st_1.BackColor.get(), 0);
  display.set_key(rt::Key::LeftButton, false);
  display.set_pointer_position(600, 300);
  w.st_1.mouse_move(0, 0, 0);  // the button is up: nothing moves
  EXPECT_EQ(w.st_1.X.get(), 922);
  w.st_1.mouse_up(0, 0, 0);
  EXPECT_EQ(w.st_1.BackColor.get(), 12345);
  EXPECT_EQ(size(w.tv_1), "900x1347");
  EXPECT_EQ(at(w.lv_1) + " " + size(w.lv_1), "935,157 1318x1347");
  EXPECT_EQ(size(w.st_1), "13x1347");

  struct Case {
    int32_t pointer;
    const char *bar, *tree, *list;
  };
  const Case cases[] = {
      {500, "500", "478", "513 1740"},    {500, "500", "478", "513 1740"},
      {-100, "22", "0", "35 2218"},       {3000, "2240", "2218", "2253 0"},
      {1500, "1500", "1478", "1513 740"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    drag_bar(w.st_1, c.pointer);
    EXPECT_EQ(std::to_string(w.st_1.X.get()), c.bar);
    EXPECT_EQ(std::to_string(w.tv_1.Width.get()), c.tree);
    EXPECT_EQ(std::to_string(w.lv_1.X.get()) + " " + std::to_string(w.lv_1.Width.get()), c.list);
    EXPECT_EQ(w.lv_1.X + w.lv_1.Width, 2253);
  }
  // The records stay: the list gets its minimum width from its new x, the bar keeps 13.
  w.user_resize(2311, 1843);
  EXPECT_EQ(size(w.lv_1), "1317x1347");
  EXPECT_EQ(size(w.st_1), "13x1347");
}

TEST_F(Layout, TheChoosersPanesKeepRecordsOfTheirOwn) {
  in_chooser([&](w_explorer_nomid_xz& w) {
    EXPECT_EQ(fields(w.layout.record), "1214 378 1079 -1 1290 -1 -v");
    EXPECT_EQ(fields(w.layout.record2), "1199 378 15 -1 1290 -1 -v");
    EXPECT_EQ(fields(w.layout.record1), "62 378 1145 -1 1290 -1 hv");
    EXPECT_EQ(w.layout.b_y1, 317);
    EXPECT_EQ(at(w.cb_1), "954,1485");
    struct Case {
      int16_t width, height;
      const char *tree, *bar, *list, *button;
    };
    const Case cases[] = {
        {2311, 1802, "1079x1290", "15x1290", "1145x1290", "954,1485"},
        {2600, 2000, "1079x1488", "15x1488", "1434x1488", "1099,1683"},
        {2000, 1500, "1079x1290", "15x1290", "1145x1290", "799,1183"},
    };
    w.Y = 400;  // a moved window: the button keeps its distance from the lower edge alone
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
      w.user_resize(c.width, c.height);
      EXPECT_EQ(size(w.tv_1), c.tree);
      EXPECT_EQ(size(w.st_1), c.bar);
      EXPECT_EQ(size(w.lv_1), c.list);
      EXPECT_EQ(at(w.cb_1), c.button);
      EXPECT_EQ(at(w.st_2) + " " + size(w.st_2), "44,48 713x74");
    }
    w.user_resize(2311, 1802);
    drag_bar(w.st_1, 0, false);
    EXPECT_EQ(size(w.tv_1) + " " + size(w.st_1), "1079x1290 13x1290");
    EXPECT_EQ(at(w.lv_1) + " " + size(w.lv_1), "1110,134 1139x1290");
    drag_bar(w.st_1, 600);
    EXPECT_EQ(std::to_string(w.tv_1.Width.get()) + " " + at(w.lv_1) + " " + size(w.lv_1),
              "582 613,134 1636x1290");
    w.user_resize(2311, 1802);
    EXPECT_EQ(size(w.st_1) + " " + size(w.lv_1), "13x1290 1636x1290");
  });
}

}  // namespace
