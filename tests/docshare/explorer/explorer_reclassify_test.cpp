// Reclassification by drag and drop: only the administrator, with exactly the left button and
// Ctrl, may drag a listed document onto a tree item; a confirmed drop moves it and commits at
// once; a refused move is rolled back and discarded, and a drop never acts on the record of
// an earlier drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fault_injector.h"
#include "runtime/globals.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using explorer_test::Explorer;
using Lines = std::vector<std::string>;

constexpr int32_t kLeftAndCtrl = 9;

class Reclassify : public Explorer {
 protected:
  // The explorer with 发文 (001002) selected and listed.
  w_explorer& listed() {
    w_explorer& w = explorer();
    w.tv_1.click(handle_of(w.tv_1, "001002"));
    return w;
  }
  // The administrator drags list item `index` and releases it over tree item `code`.
  void drag(w_explorer& w, int32_t index, const std::string& code) {
    w.lv_1.begin_drag(index);
    w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
    ASSERT_EQ(rt::DraggedObject(), &w.lv_1);
    w.tv_1.drop(handle_of(w.tv_1, code));
  }
  std::string wjlb(const std::string& xlh) {
    return scalar("select wjlb from gw_wjsx where xlh = ?", {base::Value(xlh)});
  }
};

TEST_F(Reclassify, OnlyTheAdministratorWithLeftAndCtrlStartsTheDrag) {
  struct Case {
    const char* user;  // nullptr: null
    int32_t flags;
    bool select;
    bool listed;
    bool drags;
  };
  const Case cases[] = {
      {"manager", 9, true, true, true},   {"manager", 1, true, true, false},
      {"manager", 13, true, true, false}, {"manager", 11, true, true, false},
      {"user", 9, true, true, false},     {nullptr, 9, true, true, false},
      {"manager", 9, false, true, false}, {"manager", 9, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags) + (c.user ? c.user : "null"));
    rt::global("user_gzfl") = c.user ? base::Value(c.user) : base::Value::null();
    w_explorer& w = explorer();
    if (c.listed) w.tv_1.click(handle_of(w.tv_1, "001002"));
    if (!c.select) w.tv_1.SelectItem(0);
    w.lv_1.mouse_move(c.flags, 10, 10);
    EXPECT_EQ(rt::DraggedObject() == &w.lv_1, c.drags);
    w.lv_1.Drag(rt::DragMode::End);
    rt::Close(w);
  }
}

TEST_F(Reclassify, AConfirmedDropMovesTheDocumentAndCommits) {
  w_explorer& w = listed();
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 2);
  drag(w, 1, "002001");  // No
  EXPECT_EQ(wjlb("0000000001"), "001002");

  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  drag(w, 1, "002");
  EXPECT_EQ(wjlb("0000000001"), "002");
  EXPECT_FALSE(db::sqlca.pending());
  EXPECT_EQ(serials(w.lv_1), (Lines{"0000000002", "0000000003"}));
  EXPECT_EQ(w.panes.wjsx->RowCount(), 2);  // the source classification read again
  EXPECT_EQ(w.drag.drag_xlh.str(), "0000000001");

  // Onto the source item, or where no item lies: nothing is asked.
  drag(w, 1, "001002");
  w.lv_1.begin_drag(1);
  w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
  w.tv_1.drop(0);
  EXPECT_EQ(serials(w.lv_1), (Lines{"0000000002", "0000000003"}));
}

TEST_F(Reclassify, TheRightItemLeavesASortedList) {
  w_explorer& w = listed();
  w.lv_1.column_click(1);
  w.lv_1.column_click(1);  // 3, 2, 1
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  drag(w, 3, "001001");
  EXPECT_EQ(wjlb("0000000001"), "001001");
  EXPECT_EQ(serials(w.lv_1), (Lines{"0000000003", "0000000002"}));
}

TEST_F(Reclassify, TheSelectedItemIsTheSourceEvenWhenTheListShowsAnother) {
  exec("insert into gw_wjflkdyfw_bm (wjflbm, bmbm) values ('001002001', 'D9')");
  w_explorer& w = listed();
  w.tv_1.click(handle_of(w.tv_1, "001002001"));  // refused: selected, not listed
  ASSERT_EQ(w.lv_1.TotalItems(), 3);
  drag(w, 1, "001002001");  // onto the source: nothing is asked
  EXPECT_EQ(w.lv_1.TotalItems(), 3);

  // Onto the listed classification: the document's own code again, and it leaves the list.
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  drag(w, 1, "001002");
  EXPECT_EQ(wjlb("0000000001"), "001002");
  EXPECT_EQ(serials(w.lv_1), (Lines{"0000000002", "0000000003"}));
  // wjsx now holds the selected classification's documents: later drops find no row.
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  drag(w, 1, "002");
  EXPECT_EQ(wjlb("0000000002"), "001002");
  EXPECT_EQ(w.lv_1.TotalItems(), 2);
}

TEST_F(Reclassify, ARefusedMoveIsRolledBackAndNeverSentAgain) {
  w_explorer& w = listed();
  db::faults().fail_matching("UPDATE gw_wjsx", -1, "update refused");
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  drag(w, 1, "002");
  EXPECT_EQ(wjlb("0000000001"), "001002");
  EXPECT_EQ(w.lv_1.TotalItems(), 3);
  EXPECT_EQ(w.panes.wjsx->ModifiedCount(), 0);

  // The next move writes only its own document.
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  drag(w, 2, "002001");
  EXPECT_EQ(wjlb("0000000002"), "002001");
  EXPECT_EQ(wjlb("0000000001"), "001002");

  // A failed COMMIT counts as a refused move.
  db::faults().fail_matching("COMMIT", -1, "commit refused");
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  drag(w, 1, "002");
  EXPECT_EQ(wjlb("0000000001"), "001002");
  EXPECT_EQ(w.lv_1.TotalItems(), 2);
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(Reclassify, ADropWithoutARecordedDragAsksAndChangesNothing) {
  w_explorer& w = listed();
  // No begin-drag at all since opening.
  w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  w.tv_1.drop(handle_of(w.tv_1, "002"));
  EXPECT_EQ(w.lv_1.TotalItems(), 3);

  // A drag released elsewhere leaves its record; the next drag has no begin-drag of its own.
  w.lv_1.begin_drag(1);
  w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
  w.lv_1.Drag(rt::DragMode::End);
  w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  w.tv_1.drop(handle_of(w.tv_1, "002"));
  EXPECT_EQ(wjlb("0000000001"), "001002");
  EXPECT_EQ(w.lv_1.TotalItems(), 3);
}

TEST_F(Reclassify, TheBeginDragMayFollowTheMoveThatStartsTheDrag) {
  // The Qt display's order: the press, the move that starts drag mode, then the begin-drag.
  w_explorer& w = listed();
  w.lv_1.click(2);
  w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
  w.lv_1.begin_drag(2);
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  w.tv_1.drop(handle_of(w.tv_1, "002"));
  EXPECT_EQ(wjlb("0000000002"), "002");
  EXPECT_EQ(serials(w.lv_1), (Lines{"0000000001", "0000000003"}));

  // That drag's record is not the next one's: released elsewhere, then a press beside the
  // items (no begin-drag) and a drop on the tree.
  w.lv_1.click(1);
  w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
  w.lv_1.begin_drag(1);
  w.lv_1.Drag(rt::DragMode::Cancel);
  w.lv_1.click(0);
  w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  w.tv_1.drop(handle_of(w.tv_1, "002"));
  EXPECT_EQ(wjlb("0000000001"), "001002");
  EXPECT_EQ(w.lv_1.TotalItems(), 2);

  // A begin-drag of a press that started no drag (the left button alone) is not taken either.
  w.lv_1.click(1);
  w.lv_1.mouse_move(1, 0, 0);
  w.lv_1.begin_drag(1);
  w.lv_1.click(0);
  w.lv_1.mouse_move(kLeftAndCtrl, 0, 0);
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  w.tv_1.drop(handle_of(w.tv_1, "002001"));
  EXPECT_EQ(wjlb("0000000001"), "001002");
}

}  // namespace
