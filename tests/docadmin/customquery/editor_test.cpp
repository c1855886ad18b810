// The definition editor w_szdzcx_sxbj opened from the list sheet: its pages and controls, the
// open steps (shared header row, title, hidden fields, rows by query number, the highest
// condition number), add and delete by page and scope list, and cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "runtime/class_registry.h"
#include "runtime/window_manager.h"
#include "suite/opensheetwin.h"
#include "tests/docadmin/customquery/frame_fixture.h"

namespace {

// Opens the definition editor on rows of the list and checks its controls directly, first as they
// stand on opening, then after adding, deleting and cancelling. The setup stores a full definition
// 4, which is the list's first row, and a sparse definition 9, the second. The work happens inside
// the callback given to edit, which cancels the editor afterwards, so rows added or deleted there
// are not stored. Page and scope list are chosen by setting tabpage and jd instead of clicking.
class Editor : public customquery_test::Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    if (HasFatalFailure()) return;
    exec("insert into xt_user (ygbh, hzm, uname) values ('000001', '张三', 'u1')");
    exec(
        "insert into gw_dzcx_sz (bh, cxmc, cxfs, qdflf, bzr) values "
        "(4, '月报', 'y', '1', 'u1'), (9, '随查', null, null, 'u1')");
    // The numbers are stored out of order, with 7 between 2 and 5, so the highest cannot be taken
    // from the row stored last. The 30 of definition 9 must not count for definition 4.
    exec(
        "insert into gw_dzcx_tjsz (cxbh, tjbh, glysf) values (4, 2, 'and'), (4, 7, 'or'), "
        "(4, 5, 'and'), (9, 30, 'and')");
    exec("insert into gw_dzcx_xssz (cxbh, xssxh, xskd) values (4, 1, 300), (4, 2, 200)");
    exec("insert into gw_dzcx_kdyfw_bm (cxbh, bmbm) values (4, 'D1')");
    exec("insert into gw_dzcx_kdyfw_ry (cxbh, rybh) values (4, '000001'), (4, '000002')");
  }
};

TEST_F(Editor, OpensOnTheListsRowWithItsPagesAndRows) {
  edit(1, [](w_szdzcx_sxbj& e) {
    EXPECT_EQ(e.Title.get(), "编辑定制查询属性---月报");
    std::vector<std::string> labels;
    for (rt::TabPage* p : {&e.tabpage_sx, &e.tabpage_lie, &e.tabpage_tj, &e.tabpage_z,
                           &e.tabpage_kzxfw, &e.tabpage_yl}) {
      labels.push_back(p->Text.get());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"基本属性", "显示列定义", "限制条件", "排序",
                                                "可执行范围", "预览"}));
    EXPECT_FALSE(e.cb_3.Enabled.get());
    EXPECT_FALSE(e.cb_4.Enabled.get());
    EXPECT_EQ(e.dw_1.GetRow(), 1);
    EXPECT_EQ(e.dw_1.display_text(1, "cxfs"), "按月查询");
    EXPECT_EQ(e.dw_1.display_text(1, "bzr"), "张三");
    EXPECT_EQ(e.dw_1.Describe("t_1.visible jzrqzd.visible t_5.visible flbm.visible"), "1\n1\n1\n1");
    EXPECT_EQ(e.dw_2.RowCount(), 2);
    EXPECT_EQ(e.dw_3.RowCount(), 3);
    EXPECT_EQ(e.tjxh_max, 7);
    EXPECT_EQ(e.dw_5.RowCount(), 1);
    EXPECT_EQ(e.dw_6.RowCount(), 2);
    EXPECT_EQ(e.tabpage, 1);
    EXPECT_EQ(e.jd, 1);
    EXPECT_EQ(e.xskdd, 10);
    EXPECT_EQ(e.dw_4.RowCount(), 0);
  });
  // With neither cxfs nor qdflf stored, definition 9 hides the four fields that definition 4
  // shows.
  edit(2, [](w_szdzcx_sxbj& e) {
    EXPECT_EQ(e.Title.get(), "编辑定制查询属性---随查");
    EXPECT_EQ(e.dw_1.Describe("t_1.visible jzrqzd.visible t_5.visible flbm.visible"), "0\n0\n0\n0");
    EXPECT_EQ(e.tjxh_max, 30);
    EXPECT_EQ(e.dw_2.RowCount(), 0);
  });
}

TEST_F(Editor, AddAndDeleteActByThePageAndTheScopeList) {
  edit(1, [](w_szdzcx_sxbj& e) {
    // Pages 1, 4 and 6 change nothing.
    for (int16_t page : {1, 4, 6}) {
      e.tabpage = page;
      // Gives delete a current row, so that a deletion on the wrong page would show in the total.
      e.dw_2.SetRow(1);
      e.cb_3.clicked();
      e.cb_4.clicked();
    }
    // The stored rows unchanged: 2 columns, 3 conditions, 1 department and 2 persons make 8.
    EXPECT_EQ(e.dw_2.RowCount() + e.dw_3.RowCount() + e.dw_5.RowCount() + e.dw_6.RowCount(), 8);
    e.tabpage = 2;
    e.cb_3.clicked();
    EXPECT_EQ(e.dw_2.RowCount(), 3);
    EXPECT_EQ(e.dw_2.GetItem(3, "cxbh").long_value(), 4);
    // A new column starts with the width held in xskdd, which is 10 on opening.
    EXPECT_EQ(e.dw_2.GetItem(3, "xskd").long_value(), 10);
    // Conditions: the highest is deleted, yet its number is not handed out again.
    e.tabpage = 3;
    // Row 3 holds number 7, the highest.
    e.dw_3.SetRow(3);
    e.cb_4.clicked();
    e.cb_3.clicked();
    e.cb_3.clicked();
    EXPECT_EQ(e.dw_3.RowCount(), 4);
    for (int32_t r : {3, 4}) {
      // The counter stays at 7 after the deletion, so the two new rows get 8 and 9, which is 5 + r
      // for rows 3 and 4.
      EXPECT_EQ(e.dw_3.GetItem(r, "tjbh").long_value(), 5 + r);
      EXPECT_EQ(e.dw_3.GetItemString(r, "glysf").str(), "and");
      EXPECT_TRUE(e.dw_3.GetItemString(r, "tjlx").is_null());
    }
    EXPECT_EQ(e.tjxh_max, 9);
    // Run scope: departments until the persons list is chosen.
    e.tabpage = 5;
    e.cb_3.clicked();
    EXPECT_EQ(e.dw_5.RowCount(), 2);
    // On page 5 jd selects the list that add and delete work on: 1 for departments, 2 for persons.
    e.jd = 2;
    e.cb_3.clicked();
    EXPECT_EQ(e.dw_6.RowCount(), 3);
    EXPECT_EQ(e.dw_6.GetItem(3, "cxbh").long_value(), 4);
    e.dw_6.SetRow(1);
    e.cb_4.clicked();
    EXPECT_EQ(e.dw_6.RowCount(), 2);
    // Deleting a person leaves the departments as they were.
    EXPECT_EQ(e.dw_5.RowCount(), 2);
  });
}

TEST_F(Editor, CancelKeepsAHeaderEditAsTheListsPendingChangeAndDropsTheRest) {
  w_szdzcx& list = edit(1, [](w_szdzcx_sxbj& e) {
    e.dw_1.SetItem(1, "cxmc", base::Value("改名"));
    e.tabpage = 3;
    e.cb_3.clicked();
  });
  // The editor's header shares its row with the list, so the new name outlives the cancelled
  // window and counts there as one modified row.
  EXPECT_EQ(list.dw_1.GetItemString(1, "cxmc").str(), "改名");
  EXPECT_EQ(list.dw_1.ModifiedCount(), 1);
  std::string stored;
  fixture_.select_into("select cxmc from gw_dzcx_sz where bh = 4", {}, stored);
  // The database still has the old name, since cancelling wrote nothing.
  EXPECT_EQ(stored, "月报");
  int32_t conditions = 0;
  fixture_.select_into("select count(*) from gw_dzcx_tjsz where cxbh = 4", {}, conditions);
  // The condition added before the cancel is gone, which leaves the three stored ones.
  EXPECT_EQ(conditions, 3);
  display.expect_message("提示", "保存成功");
  // Saving the list writes the header change that the editor left behind.
  list.save();
  fixture_.select_into("select cxmc from gw_dzcx_sz where bh = 4", {}, stored);
  EXPECT_EQ(stored, "改名");
}

}  // namespace
