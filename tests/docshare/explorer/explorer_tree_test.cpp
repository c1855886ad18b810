// The explorer's classification tree: the eager fill through the level lists, the pictures
// and their switching on the selected item, and the code shown on a right click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/globals.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

using explorer_test::Explorer;
using Lines = std::vector<std::string>;

int statements_on(const std::string& connection) {
  int n = 0;
  for (auto& s : db::statement_log().entries()) n += s.connection == connection;
  return n;
}

TEST_F(Explorer, FillsEveryLevelDepthFirstWithTheLevelPictures) {
  rt::global("ztbm") = base::Value("999");  // handed to the level-1 list, which ignores it
  w_explorer& w = explorer();
  EXPECT_EQ(w.Title.get(), "文件浏览器");
  EXPECT_EQ(tree(w.tv_1), (Lines{"001 公文 1/2", "  001002 发文 3/4", "    001002001 通知 5/6",
                                 "      001002001001 会议 7/8", "        001002001001001 纪要 9/10",
                                 "  001001 收文 3/4", "002 档案 1/2", "  002001 合同 3/4"}));
  EXPECT_EQ(w.tv_1.pictures().front(), "yjwj1.gif");
  EXPECT_EQ(w.tv_1.pictures().back(), "wj2.gif");
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0), -1);
  // One query for level 1 and one per item of levels 1 to 4, all on sqlca.
  EXPECT_EQ(statements_on("sqlca"), 1 + 7);
  EXPECT_EQ(statements_on("execsql"), 0);
  EXPECT_EQ(w.panes.level, 1);
  EXPECT_EQ(w.cb_1.X.get(), 954);
  // The shared record ends holding what the fill wrote for its last item.
  EXPECT_EQ(w.panes.test.Label, "合同");
  EXPECT_EQ(w.panes.test.Data, base::Value("002001"));
  EXPECT_EQ(w.panes.test.PictureIndex, 3);
  EXPECT_EQ(w.panes.test.SelectedPictureIndex, 4);
  EXPECT_EQ(w.panes.test.Level, 0);
  EXPECT_EQ(w.panes.test.ItemHandle, 0);
}

TEST_F(Explorer, AnEmptyFirstLevelGivesAnEmptyTreeWithoutDeeperQueries) {
  exec("delete from gw_bmwjlb");
  db::statement_log().clear();
  w_explorer& w = explorer();
  EXPECT_TRUE(tree(w.tv_1).empty());
  EXPECT_EQ(statements_on("sqlca"), 1);
  EXPECT_EQ(w.cb_1.X.get(), 954);
  EXPECT_EQ(w.call_function("new"), 0);
  EXPECT_EQ(display.messages().size(), 0u);
  w.click("cb_1");  // closes without a question, leaving nothing pending
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(Explorer, ExpandAndCollapseSwitchThePicturesOfTheSelectedItem) {
  struct Case {
    std::string selected;  // "" for none
    std::string changed;   // the item expanded or collapsed
    bool expand;
    std::string selected_after, changed_after;
  };
  const Case cases[] = {
      {"001", "001", true, "2/2", "2/2"},
      {"001002001", "001002001", true, "5/5", "5/5"},
      {"001002001", "001002001", false, "4/4", "4/4"},
      {"001002", "002", true, "5/5", "1/2"},  // the selected item changes, not the other
      {"", "001", true, "", "1/2"},           // nothing selected: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected + " / " + c.changed);
    w_explorer& w = explorer();
    if (!c.selected.empty()) w.tv_1.keyboard_select(handle_of(w.tv_1, c.selected));
    const rt::TreeHandle h = handle_of(w.tv_1, c.changed);
    if (!c.expand) w.tv_1.ExpandItem(h);
    c.expand ? w.tv_1.user_expand(h) : w.tv_1.user_collapse(h);
    const auto pictures = [&](const std::string& code) {
      rt::TreeViewItem item = item_of(w.tv_1, code);
      return std::to_string(item.PictureIndex) + "/" + std::to_string(item.SelectedPictureIndex);
    };
    if (!c.selected.empty()) {
      EXPECT_EQ(pictures(c.selected), c.selected_after);
    }
    EXPECT_EQ(pictures(c.changed), c.changed_after);
    rt::Close(w);
  }
}

TEST_F(Explorer, RightClickShowsTheCodeAndSelectsNothing) {
  w_explorer& w = explorer();
  w.tv_1.keyboard_select(handle_of(w.tv_1, "001"));
  display.expect_message("显示编码", "《通知》的编码：001002001");
  const int beeps = display.beeps();
  w.tv_1.right_click(handle_of(w.tv_1, "001002001"));
  EXPECT_EQ(display.beeps(), beeps + 1);  // the sheet beeps once as the box deactivates it
  EXPECT_EQ(w.tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0), handle_of(w.tv_1, "001"));
  EXPECT_EQ(w.panes.kmbm.str(), "001002001");
  w.tv_1.right_click(0);  // names no item: no box
}

}  // namespace
