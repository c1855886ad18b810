// The explorer variants beside the explorer: the same panes in each window's configuration
// (listing check, missing cells, refusal, pictures, drags), the browser's list drag that records
// nothing, their geometry and their opening on an empty classification table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docshare/variants/w_explorer_nomid.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using explorer_test::Explorer;
using Lines = std::vector<std::string>;

std::string place(const rt::GraphicObject& o) {
  return std::to_string(o.X.get()) + "," + std::to_string(o.Y.get()) + " " +
         std::to_string(o.Width.get()) + "x" + std::to_string(o.Height.get());
}

// The windows are opened and their panes fetched by name, so one test body can run over window
// classes that share no type but rt::Window.
class Variants : public Explorer {
 protected:
  static rt::Window& opened(const std::string& name) {
    EXPECT_EQ(rt::Open(name), 1);
    return *rt::classes().global_window(name);
  }
  static rt::TreeView& tree(rt::Window& w) { return w.control<rt::TreeView>("tv_1"); }
  static rt::ListView& list(rt::Window& w) { return w.control<rt::ListView>("lv_1"); }
};

TEST_F(Variants, EachWindowConfiguresTheSharedPanesItsOwnWay) {
  struct Case {
    const char* window;
    // When true, a click on a class outside the department's scope leaves the list as it was. When
    // false, that class's documents are listed.
    bool checks_classification;
    const char* sparse_row;  // the document with nothing but its serial number
    const char* refused;
    bool tree_drags;  // on exactly the left button, alone or with Ctrl
  };
  const Case cases[] = {
      {"w_explorer", true, "0000000002\t无\t无\t无\t无", "你没有调阅该文件的权限，也不能复制该文件",
       false},
      {"w_explorer_nomid", true, "0000000002\t无\t无\t无\t无",
       "你没有调阅该文件的权限，也不能复制该文件", false},
      {"w_flwjcx_bak", false, "0000000002\t \t \t \t ", "你没有调阅该文件的权限", true},
  };
  // Limits 001002001 to department D9, which puts it outside the scope of the test's user.
  exec("insert into gw_wjflkdyfw_bm (wjflbm, bmbm) values ('001002001', 'D9')");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    rt::Window& w = opened(c.window);
    rt::TreeView& tv = tree(w);
    rt::ListView& lv = list(w);
    EXPECT_EQ(item_of(tv, "001002").PictureIndex, 3);
    EXPECT_EQ(item_of(tv, "001002").SelectedPictureIndex, 4);

    tv.click(handle_of(tv, "001002"));
    ASSERT_EQ(lv.TotalItems(), 3);
    EXPECT_EQ(labels(lv)[1], c.sparse_row);
    tv.click(handle_of(tv, "001002001"));  // outside the user's department's scope
    // The three serials are those of 001002, clicked just before: the refused click has not
    // replaced them. The window without the check shows the one document of 001002001.
    const Lines expected = c.checks_classification ? Lines{"0000000001", "0000000002", "0000000003"}
                                                   : Lines{"0000000005"};
    EXPECT_EQ(serials(lv), expected);

    // Goes back to 001002 so that row 3 is the same document in each window, whichever list the
    // previous click left.
    tv.click(handle_of(tv, "001002"));
    display.expect_message("警告", c.refused);
    EXPECT_EQ(lv.doubleclicked(3), -1);  // archiver set, archive date missing
    EXPECT_TRUE(explorer_test::StandInDocument::opened().empty());

    const size_t shown = display.messages().size();
    // The flags must match exactly: Left and Left with Ctrl start a drag, while adding Shift to
    // Left does not, so a test of the left bit alone would fail here.
    for (const int32_t flags : {rt::kMouseLeft, rt::kMouseLeft | rt::kMouseCtrl,
                                rt::kMouseLeft | rt::kMouseShift, rt::kMouseRight}) {
      SCOPED_TRACE(flags);
      tv.mouse_move(flags, 0, 0);
      const bool accepted = flags == rt::kMouseLeft || flags == (rt::kMouseLeft | rt::kMouseCtrl);
      EXPECT_EQ(rt::DraggedObject() == &tv, c.tree_drags && accepted);
      // The drop also ends a drag that did start, so the next flags begin with nothing being
      // dragged.
      tv.drop(handle_of(tv, "002"));  // nothing takes it
    }
    // Dropping a class on another one must not bring up a question or an error in any of the
    // windows.
    EXPECT_EQ(display.messages().size(), shown);
    rt::Close(w);
  }
}

TEST_F(Variants, TheBrowsersListDragAsksAndMovesNothingWhateverTheAnswer) {
  // 1 and 2 are the two answers to the question. Both must leave the list, the stored class and
  // the transaction alone, so the answer has no effect in this window.
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer);
    rt::Window& w = opened("w_explorer_nomid");
    rt::TreeView& tv = tree(w);
    rt::ListView& lv = list(w);
    tv.click(handle_of(tv, "001002"));
    // The drag needs both steps: the row is taken first, then the mouse moves with Left and Ctrl
    // held.
    lv.begin_drag(1);
    lv.mouse_move(rt::kMouseLeft | rt::kMouseCtrl, 0, 0);
    ASSERT_EQ(rt::DraggedObject(), &lv);
    display.expect_message("提示", "是否要改变被拖动文件所属分类？", answer);
    tv.drop(handle_of(tv, "002"));
    EXPECT_EQ(lv.TotalItems(), 3);
    EXPECT_EQ(scalar("select wjlb from gw_wjsx where xlh = '0000000001'"), "001002");
    EXPECT_FALSE(db::sqlca.pending());
    rt::Close(w);
  }
}

TEST_F(Variants, TheBrowsersGeometryAndCentredButton) {
  // The checks below read members of the concrete class, which the plain rt::Window reference does
  // not offer.
  auto& w = dynamic_cast<w_explorer_nomid&>(opened("w_explorer_nomid"));
  EXPECT_EQ(w.Title.get(), "归档文件浏览器");
  EXPECT_EQ(w.Width.get(), 2330);
  EXPECT_EQ(w.Height.get(), 1805);
  EXPECT_TRUE(w.ClientEdge.get());
  EXPECT_FALSE(w.ToolbarVisible.get());
  // The button is centred by the window's width: (2330 - 402) / 2 = 964.
  EXPECT_EQ(place(w.cb_1), "964,1485 402x112");
  EXPECT_EQ(w.cb_1.TextSize.get(), -9);
  EXPECT_EQ(place(w.tv_1), "18,138 1079x1293");
  EXPECT_EQ(place(w.st_1), "1097,138 15x1293");
  EXPECT_EQ(place(w.lv_1), "1104,138 1145x1293");
  w.user_resize(2630, 2005);
  // The window grew by 300 and 200: the button moves to (2630 - 402) / 2 = 1114 and down by 200,
  // the list takes the whole 300 (1145 to 1445), and the tree grows only in height.
  EXPECT_EQ(place(w.cb_1), "1114,1685 402x112");
  EXPECT_EQ(place(w.lv_1), "1104,138 1445x1493");
  EXPECT_EQ(place(w.tv_1), "18,138 1079x1493");
}

TEST_F(Variants, WithoutClassificationsEachOpensEmpty) {
  // Only the top level is emptied. Without a root to hang from, classes of the lower tables must
  // not show up in the tree either.
  exec("delete from gw_bmwjlb");
  for (const char* name : {"w_explorer_nomid", "w_flwjcx_bak"}) {
    SCOPED_TRACE(name);
    rt::Window& w = opened(name);
    EXPECT_EQ(tree(w).FindItem(rt::TreeNavigation::RootTreeItem, 0), -1);
    EXPECT_EQ(list(w).TotalItems(), 0);
    EXPECT_TRUE(display.messages().empty());
    rt::Close(w);
  }
}

}  // namespace
