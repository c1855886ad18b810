// The explorer family's parts composed as a window other than the explorer and the chooser
// composes them: values of its own for the panes, events it leaves alone, and a
// reclassifying drag whose list's begin-drag records nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "docshare/explorer/explorer_panes.h"
#include "docshare/explorer/reclassifying_drag.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// A window built from the shared panes and drag, with handlers only for a tree click and a list
// double-click. Right-click and begin-drag are left unwired, which the tests below rely on.
class w_parts : public rt::Window {
 public:
  w_parts() {
    tv_1.clicked = [this](rt::TreeHandle h) { panes.list_classification(h); };
    // A permitted document's serial number goes into chosen instead of opening a window, so a
    // refused double-click leaves chosen empty.
    lv_1.doubleclicked = [this](int32_t index) {
      return panes.consult(index, [this](const base::Str& xlh) { chosen.push_back(xlh.str()); });
    };
  }

  rt::TreeView tv_1{this, "tv_1"};
  rt::ListView lv_1{this, "lv_1"};
  // Declared after tv_1 and lv_1 because members are built in declaration order and the panes take
  // both controls; drag in turn needs panes.
  docshare::ExplorerPanes panes{*this, tv_1, lv_1, values()};
  docshare::ReclassifyingDrag drag{panes};
  Lines chosen;

  int32_t open() override {
    panes.open();
    return 0;
  }

 private:
  static docshare::ExplorerPanes::Values values() {
    docshare::ExplorerPanes::Values v;
    v.pictures = {"Library!", "LibraryList!", "Library!", "LibraryList!"};
    // Level 1 gets pictures 1/2 and deeper levels 3/3, so 001 shows 1/2 and 001002 shows 3/3.
    v.level_pictures = [](int16_t n) {
      return n == 1 ? std::pair<int16_t, int16_t>(1, 2) : std::pair<int16_t, int16_t>(3, 3);
    };
    v.columns = {{"部门名", 400}, {"人员汉字名", 500}};
    // A single blank, so a row's missing texts differ from the explorer's "无".
    v.missing = " ";
    v.refused = "你没有调阅该文件的权限";
    return v;
  }
};

class ExplorerParts : public explorer_test::Explorer {
 protected:
  void SetUp() override {
    Explorer::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be checked here
    // before going on.
    if (HasFatalFailure()) return;
    XTGL_WINDOW(w_parts);
  }
  static w_parts& parts() {
    EXPECT_EQ(rt::Open("w_parts"), 1);
    return dynamic_cast<w_parts&>(*rt::classes().global_window("w_parts"));
  }
};

TEST_F(ExplorerParts, ThePanesTakeTheWindowsOwnValues) {
  // Limits 001002 to department D9; the click below still lists it, as w_parts calls
  // list_classification directly.
  exec("insert into gw_wjflkdyfw_bm (wjflbm, bmbm) values ('001002', 'D9')");
  w_parts& w = parts();
  EXPECT_EQ(w.tv_1.pictures(), (Lines{"Library!", "LibraryList!", "Library!", "LibraryList!"}));
  EXPECT_EQ(tree(w.tv_1), (Lines{"001 公文 1/2", "  001002 发文 3/3", "    001002001 通知 3/3",
                                 "      001002001001 会议 3/3", "        001002001001001 纪要 3/3",
                                 "  001001 收文 3/3", "002 档案 1/2", "  002001 合同 3/3"}));
  ASSERT_EQ(w.lv_1.TotalColumns(), 2);
  EXPECT_EQ(w.lv_1.columns()[0].header, "部门名");
  EXPECT_EQ(w.lv_1.columns()[1].width, 500);

  w.tv_1.right_click(handle_of(w.tv_1, "001"));  // not wired: no code box
  EXPECT_EQ(w.panes.kmbm.str(), "");
  w.tv_1.click(handle_of(w.tv_1, "001002"));  // listed without the classification check
  EXPECT_EQ(labels(w.lv_1),
            (Lines{"0000000001\t年度报告\t张三\t2003年09月23日\t总结", "0000000002\t \t \t \t ",
                   "0000000003\t草稿\t李四\t2004年01月05日\t待归档"}));
  display.expect_message("警告", "你没有调阅该文件的权限");
  w.lv_1.double_click(3);  // archiver set, archive date missing
  EXPECT_TRUE(w.chosen.empty());
}

// The drag starts and the question is answered Yes, but i_index is still 0, so no list row is
// named and document 0000000001 keeps its classification 001002.
TEST_F(ExplorerParts, ADragWhoseBeginDragIsNotRecordedAsksAndMovesNothing) {
  w_parts& w = parts();
  w.tv_1.click(handle_of(w.tv_1, "001002"));
  w.lv_1.begin_drag(1);
  w.lv_1.mouse_move(rt::kMouseLeft | rt::kMouseCtrl, 0, 0);
  ASSERT_EQ(rt::DraggedObject(), &w.lv_1);
  display.expect_message("提示", "是否要改变被拖动文件所属分类？", 1);
  w.tv_1.drop(handle_of(w.tv_1, "002"));
  EXPECT_EQ(w.drag.i_index, 0);
  EXPECT_EQ(w.lv_1.TotalItems(), 3);
  EXPECT_EQ(scalar("select wjlb from gw_wjsx where xlh = '0000000001'"), "001002");
  EXPECT_FALSE(db::sqlca.pending());
}

}  // namespace
