// The explorer sheet with the rights check in the frame: its activation (the rights check and
// the Edit entries' wording, skipped where the menu lacks them), its functions without
// datastores, its maintenance through every failing statement, and its pane layout.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/fault_injector.h"
#include "runtime/message.h"
#include "runtime/single_line_edit.h"
#include "tests/docshare/variants/variants_fixture.h"

namespace {

using variants_test::Lines;
using variants_test::Sheet;

// Packs position and size into one string such as "22,125 848x1344", so a single comparison covers
// all four numbers and a failure prints them together.
std::string place(const rt::GraphicObject& o) {
  return std::to_string(o.X.get()) + "," + std::to_string(o.Y.get()) + " " +
         std::to_string(o.Width.get()) + "x" + std::to_string(o.Height.get());
}

TEST_F(Sheet, EachActivationRunsTheRightsCheckAndRelabelsTheEditEntries) {
  // The rights check looks this user up. No row gives it a right on the sheet yet, so the third
  // Edit entry comes up disabled.
  rt::global("user_gzfl") = base::Value("user");  // no right on the sheet
  w_flwjcx_bak& w = sheet();
  EXPECT_EQ(w.w_m.str(), "w_flwjcx_bak");
  EXPECT_FALSE(edit().Item(3).Enabled.get());
  EXPECT_EQ(edit().Item(3).ToolbarItemText.get(), "增加新的文件分类");
  EXPECT_EQ(edit().Item(8).ToolbarItemText.get(), "编辑文件分类属性");

  // Both labels are overwritten first. Otherwise the wording left by the opening would satisfy the
  // checks below even if the second activation did nothing.
  edit().Item(3).ToolbarItemText = "插入";
  edit().Item(8).ToolbarItemText = "处理";
  exec("insert into xt_yhqx (sqlx, sqdx, ckm, gndm) values ('u', 'u1', 'w_flwjcx_bak', 'i')");
  // Opening another sheet takes the front from w, so that user_activate brings w back and the
  // check runs again, now finding the row just inserted.
  w_flwjcx_bak& other = sheet();
  w.user_activate();
  EXPECT_TRUE(edit().Item(3).Enabled.get());
  EXPECT_EQ(edit().Item(3).ToolbarItemText.get(), "增加新的文件分类");
  EXPECT_EQ(edit().Item(8).ToolbarItemText.get(), "编辑文件分类属性");
  rt::Close(other);
}

TEST_F(Sheet, AnActivationSkipsTheEntriesTheMenuLacks) {
  w_flwjcx_bak& w = sheet();
  // suite::m_id is shared by the whole program and short_menu lives only in this test, so the
  // frame's menu is kept here and put back at the end. Otherwise the pointer would outlive the
  // menu it names.
  rt::Menu* frame_menu = suite::m_id;
  rt::Menu short_menu;
  short_menu.add("m_file", "文件");
  rt::Menu& short_edit = short_menu.add("m_edit", "编辑");
  // Four entries are enough for Item(3) but not for Item(8): the activation has to relabel the one
  // that exists and pass over the other.
  for (const char* name : {"a", "b", "c", "d"}) short_edit.add(name, name);
  // The cast gives both elements of the braced list the type rt::Menu*. A bare nullptr beside
  // &short_menu would leave the loop without a common element type.
  for (rt::Menu* menu : {static_cast<rt::Menu*>(nullptr), &short_menu}) {
    suite::m_id = menu;
    EXPECT_EQ(w.activate(), 0);
  }
  EXPECT_EQ(short_edit.Item(3).ToolbarItemText.get(), "增加新的文件分类");
  suite::m_id = frame_menu;
}

TEST_F(Sheet, WithoutDatastoresTheFunctionsDoNothing) {
  // Constructing the window directly runs none of its opening, so each function has to cope with
  // datastores that do not exist and send no statement on either transaction.
  w_flwjcx_bak w;  // created, never opened
  EXPECT_EQ(w.call_function("new"), 0);
  EXPECT_EQ(w.call_function("insertrow"), 0);
  // 100 is the answer without datastores. On an opened sheet with no item selected the same
  // function answers -1, as the maintenance test below expects.
  EXPECT_EQ(w.call_function("process"), 100);
  EXPECT_EQ(w.call_function("erase"), 0);
  EXPECT_EQ(w.panes.listview_d(base::Str("001002"), 2), 0);
  EXPECT_EQ(w.lv_1.TotalItems(), 0);
  EXPECT_TRUE(sent("sqlca").empty());
  EXPECT_TRUE(sent("execsql").empty());
}

// Each case opens a fresh sheet, makes one statement of the delete fail and compares the tree, the
// list and the five tables with what they were. After the loop the same delete runs without a
// fault, which shows that the failures came from the faults and not from the data.
TEST_F(Sheet, ADeleteThatFailsAnywhereLeavesTreeListAndTablesUnchanged) {
  struct Case {
    const char* where;
    std::function<void()> fault;
    // False only where the very first statement fails: the question quotes the number of files, so
    // without that count it cannot be asked and only the error message is expected.
    bool asked = true;  // the count before the question was read
  };
  // Builds the fault for one SQL pattern but does not arm it. The arming happens when the loop
  // calls the returned function.
  const auto matching = [](const char* pattern) {
    return [pattern] { db::faults().fail_matching(pattern, -1, "refused"); };
  };
  const Case cases[] = {
      {"first statement", [] { db::faults().fail_nth(1, -1, "refused"); }, false},
      {"third statement", [] { db::faults().fail_nth(3, -1, "refused"); }},
      {"gw_bmwjlb", matching("DELETE FROM gw_bmwjlb")},
      {"gw_bmfl2", matching("DELETE FROM gw_bmfl2")},
      {"gw_bmfl3", matching("DELETE FROM gw_bmfl3")},
      {"gw_bmfl4", matching("DELETE FROM gw_bmfl4")},
      {"gw_bmfl5", matching("DELETE FROM gw_bmfl5")},
      {"commit", matching("COMMIT")},
  };
  const char* const question =
      "将删除该分类及其下级分类，其下的5份文件将不再显示在任何分类中，确定删除吗？";
  // The row counts of the five levels, one digit each.
  const auto counts = [this] {
    // One digit for each table works while every table holds fewer than ten rows. "12100" then
    // reads as 1, 2, 1, 0 and 0 rows.
    std::string out;
    for (const char* t : {"gw_bmwjlb", "gw_bmfl2", "gw_bmfl3", "gw_bmfl4", "gw_bmfl5"})
      out += scalar(std::string("select count(*) from ") + t);
    return out;
  };
  const std::string stored = counts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    w_flwjcx_bak& w = sheet();
    const Lines before = tree(w.tv_1);
    // The click fills the list with the three documents of 001002, then the keyboard selection
    // makes 001 the class to delete. After the failure those three rows must still be there.
    w.tv_1.click(handle_of(w.tv_1, "001002"));
    w.tv_1.keyboard_select(handle_of(w.tv_1, "001"));
    // The fault is armed after the sheet is open and the item selected, so nothing those steps run
    // can trip it or use up the count of fail_nth.
    c.fault();
    // Messages are announced before the call that shows them, in the order they appear: the
    // question, answered with 1, then the error with the injected text.
    if (c.asked) display.expect_message("提示", question, 1);
    display.expect_message("错误", "数据库操作错！refused");
    EXPECT_EQ(w.call_function("erase"), -1);
    EXPECT_EQ(tree(w.tv_1), before);
    EXPECT_EQ(w.lv_1.TotalItems(), 3);
    EXPECT_EQ(counts(), stored);
    // A delete that stops halfway must also end its transaction; otherwise the earlier deletes
    // would stay pending and go out with the next commit.
    EXPECT_FALSE(db::sqlca.pending());
    // The faults would otherwise still be armed when the next case opens its sheet.
    db::faults().clear();
    rt::Close(w);
  }
  w_flwjcx_bak& w = sheet();
  w.tv_1.keyboard_select(handle_of(w.tv_1, "001"));
  display.expect_message("提示", question, 1);
  EXPECT_EQ(w.call_function("erase"), 0);
  // Deleting 001 takes its whole branch, so only 002 and its child are left in the tree.
  EXPECT_EQ(tree(w.tv_1), (Lines{"002 档案 1/2", "  002001 合同 3/4"}));
  EXPECT_EQ(joined("select wjlxdm from gw_bmwjlb", ","), "002");
  // These digits add up to four rows while the tree shows two lines, so the tree alone would not
  // tell what stayed in the tables.
  EXPECT_EQ(counts(), "12100");  // 002009001 has no parent
}

TEST_F(Sheet, AddingAndEditingGoThroughTheSharedMaintenance) {
  w_flwjcx_bak& w = sheet();
  // The name window is modal and would hold up insertrow, so its input is prepared beforehand:
  // this handler types the name and presses the button as soon as the window opens.
  display.on_open("w_flmc", [](rt::Window& d) {
    d.control<rt::SingleLineEdit>("sle_1").type("新");
    d.click("cb_1");
  });
  w.tv_1.keyboard_select(handle_of(w.tv_1, "002001"));
  // Answering 1 adds the new class below the selected 002001 instead of beside it, which gives
  // 002001001. The table stores that code in two parts, sjbm '002001' and bm '001'.
  display.expect_message("提示", "是增加子级分类吗？", 1);
  EXPECT_EQ(w.call_function("insertrow"), 0);
  EXPECT_EQ(item_of(w.tv_1, "002001001").Label, "新");
  EXPECT_EQ(scalar("select bmnr from gw_bmfl3 where sjbm = '002001' and bm = '001'"), "新");

  display.on_open("w_flsxbj", [](rt::Window& editor) {
    // The sheet passes its datastore and row through the message object. The handler changes that
    // row directly, as the editor would, and closes the window so that process can go on.
    auto* p = rt::message.PowerObjectParmAs<pass_var_flbm1>();
    ASSERT_NE(p, nullptr);
    p->jj->SetItem(p->currentrow, "bmnr", base::Value("改名"));
    rt::Close(editor);
  });
  w.tv_1.keyboard_select(handle_of(w.tv_1, "001002"));
  EXPECT_EQ(w.call_function("process"), 0);
  EXPECT_EQ(item_of(w.tv_1, "001002").Label, "改名");
  // With nothing selected process fails before it opens the editor, which is why only two modal
  // windows are counted at the end.
  w.tv_1.SelectItem(0);
  EXPECT_EQ(w.call_function("process"), -1);
  EXPECT_EQ(display.modal_runs(), (Lines{"w_flmc", "w_flsxbj"}));
}

TEST_F(Sheet, EachPaneFollowsTheSheetByItsOwnRecord) {
  w_flwjcx_bak& w = sheet();
  EXPECT_EQ(place(w.st_1) + " " + place(w.tv_1) + " " + place(w.lv_1),
            "870,125 15x1341 22,125 848x1344 881,125 1075x1344");
  struct Case {
    int16_t width, height;
    const char *tree, *bar, *list;
  };
  // Only the list follows the width, and all three panes follow the height. From 2011x1629 to
  // 2411x1829 the list gains 400 (1075 to 1475) and each height gains 200. At 1811x1529 the same
  // rule would give the list 875, but no pane shrinks below its first size.
  const Case cases[] = {
      {2011, 1629, "848x1344", "15x1341", "1075x1344"},
      {2411, 1829, "848x1544", "15x1541", "1475x1544"},
      {1811, 1529, "848x1344", "15x1341", "1075x1344"},
      {900, 1629, "848x1344", "15x1341", "1075x1344"},
  };
  using explorer_test::size;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The counter runs on over the sheet's life, so each case measures from its own start.
    const int redraws = w.redraw_calls();
    w.user_resize(c.width, c.height);
    EXPECT_EQ(size(w.tv_1), c.tree);
    EXPECT_EQ(size(w.st_1), c.bar);
    EXPECT_EQ(size(w.lv_1), c.list);
    EXPECT_EQ(w.redraw_calls(), redraws + 2);
    // A pane left with drawing switched off would keep its right size and still show nothing, so
    // the flag is checked on each one.
    for (const rt::GraphicObject* pane :
         {static_cast<rt::GraphicObject*>(&w.tv_1), static_cast<rt::GraphicObject*>(&w.lv_1),
          static_cast<rt::GraphicObject*>(&w.st_1)}) {
      EXPECT_TRUE(pane->redraw());
    }
  }
}

TEST_F(Sheet, TheSplitterSharesTheWidthWithinThePanes) {
  w_flwjcx_bak& w = sheet();
  w.user_resize(2011, 1629);
  struct Case {
    int32_t pointer;    // 0: released where it was pressed
    const char* panes;  // tree width, list x and width, bar x and width
  };
  // The cases share one sheet, each starting where the last drag ended. The outer edges stay at 22
  // and 1956: with the bar at 600 the tree gets 600 - 22 = 578, the list starts at 600 + 13 = 613
  // and gets 1956 - 613 = 1343. A pointer at 3000 stops the bar at 1956 - 13 = 1943, and one at
  // -100 stops it at 22.
  const Case cases[] = {
      {0, "848 883 1073 870 13"},      {600, "578 613 1343 600 13"},  {600, "578 613 1343 600 13"},
      {1500, "1478 1513 443 1500 13"}, {3000, "1921 1956 0 1943 13"}, {-100, "0 35 1921 22 13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    display.set_key(rt::Key::LeftButton, true);
    w.st_1.mouse_down(1, 0, 0);
    // Without a move the bar stays at 870, yet the release still lays out the panes: the bar
    // narrows from 15 to 13 and the list moves from 881 to 883.
    if (c.pointer != 0) {
      display.set_pointer_position(c.pointer, 300);
      w.st_1.mouse_move(1, 0, 0);
    }
    display.set_key(rt::Key::LeftButton, false);
    w.st_1.mouse_up(0, 0, 0);
    EXPECT_EQ(std::to_string(w.tv_1.Width.get()) + " " + std::to_string(w.lv_1.X.get()) + " " +
                  std::to_string(w.lv_1.Width.get()) + " " + std::to_string(w.st_1.X.get()) + " " +
                  std::to_string(w.st_1.Width.get()),
              c.panes);
  }
  // After a release at 1500 the list's width comes back to its minimum at the next resize.
  display.set_key(rt::Key::LeftButton, true);
  display.set_pointer_position(1500, 300);
  w.st_1.mouse_move(1, 0, 0);
  display.set_key(rt::Key::LeftButton, false);
  w.st_1.mouse_up(0, 0, 0);
  w.user_resize(2011, 1629);
  EXPECT_EQ(place(w.lv_1), "1513,125 1075x1344");
  // The resize restores the list's width but leaves the bar as the drag left it, at 1500 and 13
  // wide.
  EXPECT_EQ(place(w.st_1), "1500,125 13x1341");
}

}  // namespace
