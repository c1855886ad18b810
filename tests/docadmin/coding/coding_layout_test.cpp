// The coding sheet's layout and tree events: the records its constructors leave, the tree and
// the list on resize, the splitter, the tree's own drag, clicks and right clicks, and the
// pictures of the current item on expanding and collapsing.
#include <gtest/gtest.h>

#include <string>

#include "runtime/control.h"
#include "runtime/display.h"
#include "tests/docadmin/coding/coding_fixture.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using coding_test::Coding;
using coding_test::Lines;
using explorer_test::fields;
using explorer_test::geometry;

// Each test opens its own sheet on the classification tree that SetUp fills, then compares
// geometry strings of the form "x,y widthxheight".
class CodingLayout : public Coding {
 protected:
  // With `move` false the bar stays where it is and `x` has no effect on the result.
  void drag_bar(rt::StaticText& bar, int32_t x, bool move = true) {
    explorer_test::drag_bar(display, bar, x, move);
  }
};

TEST_F(CodingLayout, TheTreesRecordIsItsOwnAndTheBarIsBlackFromTheStart) {
  w_wjflbm& w = sheet();
  // The first two numbers are the gaps kept to the window's right and bottom edges: at 2011x1628,
  // 2011 - 27 - 850 = 1134 and 1628 - 124 - 1344 = 160. The trailing "-v" lets the tree grow in
  // height only, while the list's "hv" covers both directions.
  EXPECT_EQ(fields(w.layout.record), "1134 160 850 -1 1344 -1 -v");
  EXPECT_EQ(fields(w.layout.record1), "64 160 1065 -1 1344 -1 hv");
  EXPECT_EQ(w.layout.record.i_wparent, &w);
  EXPECT_EQ(w.layout.record1.i_wparent, &w);
  EXPECT_EQ(w.st_1.BackColor.get(), 0);
  EXPECT_EQ(w.st_1.Pointer.get(), "SizeWE!");
  EXPECT_EQ(geometry(w.tv_1), "27,124 850x1344");
  // The bar overlaps both panes at first: the tree ends at 27 + 850 = 877 and the list starts at
  // 882, both within 873 to 887.
  EXPECT_EQ(geometry(w.st_1), "873,124 14x1348");
  EXPECT_EQ(geometry(w.lv_1), "882,124 1065x1344");
}

TEST_F(CodingLayout, TheTreeFollowsTheHeightAndTheListBothWays) {
  struct Case {
    int16_t width, height;
    const char *tree, *list;
  };
  // The sizes run on one sheet, in order. At 2500x2000 the list gets 2500 - 882 - 64 = 1554 by
  // 2000 - 124 - 160 = 1716. The smaller sizes before and after it must give the minimum sizes, so
  // shrinking also undoes the growth.
  const Case cases[] = {
      {1500, 1000, "27,124 850x1344", "882,124 1065x1344"},
      {2500, 2000, "27,124 850x1716", "882,124 1554x1716"},
      {2011, 1628, "27,124 850x1344", "882,124 1065x1344"},
  };
  w_wjflbm& w = sheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    w.user_resize(c.width, c.height);
    EXPECT_EQ(geometry(w.tv_1), c.tree);
    EXPECT_EQ(geometry(w.lv_1), c.list);
    EXPECT_EQ(geometry(w.st_1), "873,124 14x1348");  // the bar is never resized
    EXPECT_TRUE(w.redraw());
  }
}

TEST_F(CodingLayout, TheSplitterSharesTheWidthWithinThePanes) {
  w_wjflbm& w = sheet();
  // A colour unlike the bar's black shows that the bar takes the window's own colour on release.
  w.BackColor = 12345;
  display.set_pointer_position(600, 300);
  w.st_1.mouse_move(0, 0, 0);  // no button held: nothing moves
  EXPECT_EQ(w.st_1.X.get(), 873);
  drag_bar(w.st_1, 0, false);
  EXPECT_EQ(w.st_1.BackColor.get(), 12345);
  // The panes now meet the bar at 873: the tree is 873 - 27 = 846 wide, the list starts at 873 +
  // 13 = 886 and keeps its right edge at 1947.
  EXPECT_EQ(geometry(w.tv_1), "27,124 846x1344");
  EXPECT_EQ(geometry(w.lv_1), "886,124 1061x1344");
  EXPECT_EQ(geometry(w.st_1), "873,124 13x1348");
  display.set_key(rt::Key::LeftButton, true);
  w.st_1.mouse_down(1, 0, 0);
  EXPECT_EQ(w.st_1.BackColor.get(), 0);  // black again while pressed
  w.st_1.mouse_up(0, 0, 0);

  struct Case {
    int32_t pointer;
    const char *tree, *list;
  };
  // For 1200 the tree is 1200 - 27 = 1173 wide and the list starts at 1213, leaving 1947 - 1213 =
  // 734. A pane may shrink to width 0 but never below.
  const Case cases[] = {
      {1200, "27,124 1173x1344", "1213,124 734x1344"},
      {-50, "27,124 0x1344", "40,124 1907x1344"},     // held at the tree's x
      {5000, "27,124 1907x1344", "1947,124 0x1344"},  // held at the list's right edge - 13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    drag_bar(w.st_1, c.pointer);
    EXPECT_EQ(geometry(w.tv_1), c.tree);
    EXPECT_EQ(geometry(w.lv_1), c.list);
  }
  // The list gets its minimum width again from its new x.
  drag_bar(w.st_1, 1200);
  // From x 1213 only 2011 - 1213 - 64 = 734 would fit, so the minimum of 1065 wins and the list
  // runs past the window's edge.
  w.user_resize(2011, 1628);
  EXPECT_EQ(geometry(w.lv_1), "1213,124 1065x1344");
}

TEST_F(CodingLayout, TheTreeDragsItselfOnTheLeftButtonAloneOrWithCtrl) {
  w_wjflbm& w = sheet();
  const Lines before = tree(w.tv_1);
  db::statement_log().clear();
  // The flags are matched as whole values: 3, 5, 13 and 17 contain the left button's 1 as well,
  // yet start no drag.
  for (int32_t flags : {1, 9, 3, 5, 13, 17, 8, 0}) {
    SCOPED_TRACE(flags);
    w.tv_1.mouse_move(flags, 0, 0);
    EXPECT_EQ(rt::DraggedObject(), flags == 1 || flags == 9 ? &w.tv_1 : nullptr);
    // Released anywhere, nothing takes it.
    for (rt::Control* over : std::initializer_list<rt::Control*>{&w.tv_1, &w.st_1, &w.lv_1}) {
      if (rt::DraggedObject() != nullptr) over->drop(handle_of(w.tv_1, "002"));
    }
    // Ends a drag that is still running, so that the next flags start from none.
    w.tv_1.Drag(rt::DragMode::End);
  }
  EXPECT_EQ(tree(w.tv_1), before);
  EXPECT_TRUE(sent("execsql").empty());
  EXPECT_TRUE(sent("sqlca").empty());
}

TEST_F(CodingLayout, ARightClickPopsTheMenuAtTheFramesPointerAndSelectsNothing) {
  w_wjflbm& w = sheet();
  select(w, "001002");
  display.set_pointer_position(700, 450);
  display.expect_popmenu(4);
  // The message names the current item 001002, although the click lands on 002.
  display.expect_message("显示编码", "《发文》的编码：001002");
  w.tv_1.right_click(handle_of(w.tv_1, "002"));  // on another item
  display.expect_popmenu(0);
  w.tv_1.right_click(0);  // on no item
  ASSERT_EQ(display.popups().size(), 2u);
  EXPECT_EQ(display.popups()[0].menu, w.l_m.get());
  EXPECT_EQ(display.popups()[0].origin, frame_);
  EXPECT_EQ(display.popups()[0].x, 700);
  EXPECT_EQ(display.popups()[0].y, 450);
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0), handle_of(w.tv_1, "001002"));
  // Without its pop-up menu (the ancestor's open refused), a right click shows nothing.
  w.l_m.reset();
  w.tv_1.right_click(handle_of(w.tv_1, "002"));
  EXPECT_EQ(display.popups().size(), 2u);
}

TEST_F(CodingLayout, ExpandingOrCollapsingSwitchesTheCurrentItemsPictures) {
  w_wjflbm& w = sheet();
  // The name and the answer are queued first because insertrow asks for both while it runs.
  name("新");
  display.expect_message("提示", "是增加子级分类吗？", 1);
  select(w, "002");
  ASSERT_EQ(w.call_function("insertrow"), 0);  // 002002, pictures 1/2
  struct Case {
    std::string current, expanded;
    bool expand;
    int picture;
  };
  // In the last two cases the parent 002 is expanded while its child 002002 is current: the
  // child's pictures change and the parent's stay.
  const Case cases[] = {
      {"001", "001", true, 2},        {"001", "001", false, 1},   {"001002", "001002", true, 5},
      {"001002", "001002", false, 4}, {"002002", "002", true, 2}, {"002002", "002", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current + (c.expand ? " expanded" : " collapsed"));
    select(w, c.current);
    // Taken before the event, to compare the expanded item's picture afterwards.
    const rt::TreeViewItem other = item_of(w.tv_1, c.expanded);
    if (c.expand) {
      w.tv_1.user_expand(handle_of(w.tv_1, c.expanded));
    } else {
      w.tv_1.user_collapse(handle_of(w.tv_1, c.expanded));
    }
    const rt::TreeViewItem item = item_of(w.tv_1, c.current);
    EXPECT_EQ(item.PictureIndex, c.picture);
    EXPECT_EQ(item.SelectedPictureIndex, c.picture);
    if (c.expanded != c.current) {
      EXPECT_EQ(item_of(w.tv_1, c.expanded).PictureIndex, other.PictureIndex);
    }
  }
}

}  // namespace
