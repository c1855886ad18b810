// The coding sheet as it opens and becomes active: the whole tree with its pictures, the empty
// list, the pop-up items by right, the frame's wording, the full code on request, and the
// rights kept by the functions whoever calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/menu.h"
#include "tests/docadmin/coding/coding_fixture.h"

namespace {

using coding_test::Coding;
using coding_test::Lines;

// The added 000 comes out last and 001002 stands before 001001, so the tree follows the order of
// the rows and not of the codes. First-level items carry pictures 1/2 and all deeper ones 3/3,
// which index the list of four pictures checked just before.
TEST_F(Coding, OpensWithTheWholeTreeInRowOrderAndAnEmptyList) {
  exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('000', '前置')");
  w_wjflbm& w = sheet();
  EXPECT_EQ(w.Title.get(), "文件分类编码");
  EXPECT_EQ((std::vector<int>{w.X, w.Y, w.Width, w.Height}), (std::vector<int>{22, 3, 2011, 1628}));
  EXPECT_EQ(w.tv_1.pictures(), (Lines{"Library!", "LibraryList!", "Library!", "LibraryList!"}));
  EXPECT_EQ(tree(w.tv_1),
            (Lines{"001 公文 1/2", "  001002 发文 3/3", "    001002001 通知 3/3",
                   "      001002001001 会议 3/3", "        001002001001001 纪要 3/3",
                   "  001001 收文 3/3", "002 档案 1/2", "  002001 合同 3/3", "000 前置 1/2"}));
  // No item is current after opening, so a function that works on the selection must cope with
  // having none until the user picks one.
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0), -1);
  ASSERT_EQ(w.lv_1.TotalColumns(), 2);
  EXPECT_EQ(w.lv_1.columns()[0].header, "部门名");
  EXPECT_EQ(w.lv_1.columns()[0].width, 400);
  EXPECT_EQ(w.lv_1.columns()[1].header, "人员汉字名");
  EXPECT_EQ(w.lv_1.columns()[1].width, 500);
  EXPECT_EQ(w.lv_1.TotalItems(), 0);
  EXPECT_EQ(w.lv_1.View.get(), rt::ListViewView::Report);
  w.tv_1.click(handle_of(w.tv_1, "001002"));  // a click lists nothing
  EXPECT_EQ(w.lv_1.TotalItems(), 0);
  EXPECT_EQ(w.call_function("new"), 0);
}

// The statement clears only gw_bmwjlb; whatever the deeper tables hold has no root to hang from
// and must not surface. The pop-up still has to exist, with its editing and show-code items
// enabled.
TEST_F(Coding, AnEmptyFirstLevelOpensAnEmptyTree) {
  exec("delete from gw_bmwjlb");
  w_wjflbm& w = sheet();
  EXPECT_EQ(w.tv_1.item_count(), 0);
  ASSERT_TRUE(w.l_m);
  EXPECT_TRUE(w.l_m->Item(3).Enabled.get());
  EXPECT_TRUE(w.l_m->Item(4).Enabled.get());
  // save answers 0 although process finds nothing to edit.
  EXPECT_EQ(w.call_function("save"), 0);
}

TEST_F(Coding, PopupItemsFollowTheRightsAskedAtOpen) {
  struct Case {
    std::string rights;
    bool insert, erase;
  };
  for (const Case& c : {Case{"", false, false}, Case{"d", false, true}, Case{"i", true, false},
                        Case{"id", true, true}}) {
    SCOPED_TRACE("rights '" + c.rights + "'");
    // Rights left from the previous case would add to the next one's, so they are wiped first.
    // They must be in place before the sheet opens, because the pop-up's items are set from them
    // at that point.
    exec("delete from xt_yhqx");
    user_with_rights(c.rights);
    w_wjflbm& w = sheet();
    ASSERT_TRUE(w.l_m);
    std::vector<std::string> texts;
    std::vector<bool> enabled;
    for (int i = 1; i <= 4; ++i) {
      texts.push_back(w.l_m->Item(i).Text.get());
      enabled.push_back(w.l_m->Item(i).Enabled.get());
    }
    EXPECT_EQ(texts, (Lines{"增加", "删除", "编辑属性", "显示编码"}));
    EXPECT_EQ(enabled, (std::vector<bool>{c.insert, c.erase, true, true}));
    rt::Close(w);
  }
}

TEST_F(Coding, WithoutTheRightInsertAndDeleteDoNothingFromEveryRoad) {
  user_with_rights("");
  w_wjflbm& w = sheet();
  const Lines before = rows();
  // The log is cleared only after the sheet has opened, so the final check that no "execsql" was
  // sent covers just the commands tried below.
  db::statement_log().clear();
  rt::Menu& edit = suite::m_id->Item(2);
  EXPECT_FALSE(edit.Item(3).Enabled.get());  // the rights check refuses the frame's commands
  EXPECT_FALSE(edit.Item(4).Enabled.get());
  select(w, "001002");
  // No name dialog and no question: nothing expected shows.
  edit.Item(3).clicked();
  edit.Item(4).clicked();
  EXPECT_EQ(w.call_function("insertrow"), 0);
  EXPECT_EQ(w.call_function("erase"), 0);
  // Two pop-up choices are queued, insert and then delete, one for each of the right clicks that
  // follow.
  display.expect_popmenu(1);
  display.expect_popmenu(2);
  w.tv_1.right_click(handle_of(w.tv_1, "001002"));
  w.tv_1.right_click(handle_of(w.tv_1, "001002"));
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(tree(w.tv_1).size(), 8u);
  EXPECT_TRUE(sent("execsql").empty());
}

TEST_F(Coding, EachActivationGivesTheFrameCommandsTheSheetsWording) {
  w_wjflbm& w = sheet();
  rt::Menu& edit = suite::m_id->Item(2);
  EXPECT_EQ(edit.Item(3).ToolbarItemText.get(), "新增");
  EXPECT_EQ(edit.Item(8).ToolbarItemText.get(), "编辑属性");

  w_wjflbm& other = sheet();
  // The frame's menu is shared by both sheets, so the wording is spoiled by hand while the second
  // one is open. Activating the first again must restore it, which shows that the texts are set on
  // each activation and not just at open.
  edit.Item(3).ToolbarItemText = "插入";
  edit.Item(8).ToolbarItemText = "处理";
  w.user_activate();
  EXPECT_EQ(edit.Item(3).ToolbarItemText.get(), "新增");
  EXPECT_EQ(edit.Item(8).ToolbarItemText.get(), "编辑属性");
  rt::Close(other);
}

TEST_F(Coding, TheFullCodeIsShownForTheCurrentItemOnly) {
  w_wjflbm& w = sheet();
  struct Case {
    std::string selected, message;
  };
  for (const Case& c :
       {Case{"001", "《公文》的编码：001"}, Case{"001002", "《发文》的编码：001002"},
        Case{"001002001001001", "《纪要》的编码：001002001001001"}}) {
    select(w, c.selected);
    display.expect_message("显示编码", c.message);
    EXPECT_EQ(w.call_function("open_xj"), 0);
    EXPECT_EQ(w.panes.kmbm.str(), c.selected);
  }
  // Nothing selected: nothing shown, not the item read last.
  select(w, "");
  EXPECT_EQ(w.call_function("open_xj"), 0);
  // The click lands on 002, yet no message is expected: popping up the menu does not make the item
  // under the pointer current, so show-code still finds no selection.
  display.expect_popmenu(4);
  w.tv_1.right_click(handle_of(w.tv_1, "002"));
}

}  // namespace
