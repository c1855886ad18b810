// The secrecy-level sheet: its list, its save through every way it ends, its rights from the
// pop-up menu and by name, and the right click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "docadmin/codetables/w_wjmjbm.h"
#include "runtime/menu.h"
#include "tests/docadmin/codetables/codetables_fixture.h"

namespace {

using codetables_test::Lines;
using codetables_test::Sheets;

// Works the real secrecy-level sheet over a table that starts with two levels, 0 and 1. A case
// edits the open sheet through its functions or through typing and clicking in dw_1, saves or
// closes it, and compares the scripted box, the stored rows and the rows still in the list. The
// table is shared by the rounds of a loop, so the loops that store something put the two levels
// back at the start of a round.
class SecrecyLevels : public Sheets {
 protected:
  void SetUp() override {
    Sheets::SetUp();
    if (HasFatalFailure()) return;
    exec("insert into gw_bmwjmj (wjmjbm, wjmjmc) values ('0', '普通'), ('1', '秘密')");
  }
  w_wjmjbm& open_sheet() { return sheet<w_wjmjbm>("w_wjmjbm"); }
  Lines stored() { return column("select wjmjbm || ' ' || wjmjmc as r from gw_bmwjmj order by 1"); }
  // Reads the list and not the table, so rows added and not saved show up too; an untouched new
  // row comes out as a single blank.
  static Lines listed(const w_wjmjbm& w) {
    Lines out;
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r) {
      out.push_back(w.dw_1.GetItemString(r, "wjmjbm").str() + " " +
                    w.dw_1.GetItemString(r, "wjmjmc").str());
    }
    return out;
  }
};

TEST_F(SecrecyLevels, OpensWithEveryLevelAndTheAdministratorsItems) {
  w_wjmjbm& w = open_sheet();
  EXPECT_EQ(w.Title.get(), "文件密级编码");
  EXPECT_EQ((std::vector<int>{w.dw_1.X, w.dw_1.Y, w.dw_1.Width, w.dw_1.Height}),
            (std::vector<int>{41, 48, 1897, 988}));
  EXPECT_EQ(w.dw_1.DataObject(), "dw_wjmjbm");
  EXPECT_EQ(listed(w), (Lines{"0 普通", "1 秘密"}));
  ASSERT_TRUE(w.l_m);
  std::vector<bool> enabled;
  for (int i = 1; i <= 4; ++i) enabled.push_back(w.l_m->Item(i).Enabled.get());
  // Item 4 stays off although add, delete and save are all open to this user.
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false}));
}

TEST_F(SecrecyLevels, SavesWhatChangedAndNothingElse) {
  struct Case {
    std::string name;
    std::function<void(w_wjmjbm&)> edit;
    std::string message;  // "" for none
    Lines stored, listed;
  };
  // A new row counts as changed once something is typed into it. Left empty it is neither stored
  // nor reported, yet it stays in the list as a blank line.
  const std::vector<Case> cases = {
      {"no change", [](w_wjmjbm&) {}, "", {"0 普通", "1 秘密"}, {"0 普通", "1 秘密"}},
      {"an empty added row",
       [](w_wjmjbm& w) { w.insertrow(); },
       "",
       {"0 普通", "1 秘密"},
       {"0 普通", "1 秘密", " "}},
      {"a new code",
       [](w_wjmjbm& w) {
         w.insertrow();
         w.dw_1.type(3, "wjmjbm", "2");
         w.dw_1.type(3, "wjmjmc", "机密");
       },
       "保存成功！！！",
       {"0 普通", "1 秘密", "2 机密"},
       {"0 普通", "1 秘密", "2 机密"}},
      {"a level deleted and its code entered again",
       [](w_wjmjbm& w) {
         w.dw_1.SetRow(2);
         w.erase();
         w.insertrow();
         // The old code 1 is deleted and typed again within one save, so the deletion has to reach
         // the table before the insert; the other way round the unique code would collide.
         w.dw_1.type(2, "wjmjbm", "1");
         w.dw_1.type(2, "wjmjmc", "内部");
       },
       "保存成功！！！",
       {"0 普通", "1 内部"},
       {"0 普通", "1 内部"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("delete from gw_bmwjmj");
    exec("insert into gw_bmwjmj (wjmjbm, wjmjmc) values ('0', '普通'), ('1', '秘密')");
    w_wjmjbm& w = open_sheet();
    c.edit(w);
    // Emptied after the edit so that sent() shows the save's statements alone; with nothing to
    // store there must be none.
    db::statement_log().clear();
    if (!c.message.empty()) display.expect_message("信息", c.message);
    EXPECT_EQ(w.save(), 0);
    if (c.message.empty()) {
      EXPECT_TRUE(sent("sqlca").empty());
    }
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(listed(w), c.listed);
    EXPECT_EQ(w.dw_1.ModifiedCount() + w.dw_1.DeletedCount(), 0);
    rt::Close(w);
  }
}

TEST_F(SecrecyLevels, ARefusedSaveRollsBackAndKeepsTheChanges) {
  struct Case {
    std::string name;
    std::string code;   // typed into the new row
    std::string fault;  // the statement refused, "" for none
    std::string message;
  };
  for (const Case& c :
       {Case{"a code already stored", "1", "",
             "保存失败！！！已有文件密级编码相同的记录，不能重复。UNIQUE constraint failed: "
             "gw_bmwjmj.wjmjbm"},
        Case{"the update refused", "2", "gw_bmwjmj", "保存失败！！！injected fault"},
        Case{"the commit refused", "2", "COMMIT", "保存失败！！！injected fault"}}) {
    SCOPED_TRACE(c.name);
    w_wjmjbm& w = open_sheet();
    w.insertrow();
    w.dw_1.type(3, "wjmjbm", c.code);
    w.dw_1.type(3, "wjmjmc", "机密");
    if (!c.fault.empty()) db::faults().fail_matching(c.fault, -1, "injected fault");
    display.expect_message("信息", c.message);
    // This save returns 0 even when it is refused, so the refusal is read from the box, the
    // ROLLBACK and the unchanged table. The typed row stays pending for another try.
    EXPECT_EQ(w.save(), 0);
    EXPECT_EQ(sent("sqlca").back().text, "ROLLBACK");
    EXPECT_EQ(stored(), (Lines{"0 普通", "1 秘密"}));
    EXPECT_EQ(w.dw_1.ModifiedCount(), 1);
    db::faults().clear();
    close_unsaved(w);
  }
}

TEST_F(SecrecyLevels, EachFunctionKeepsItsRightFromThePopupAndByName) {
  struct Case {
    std::string rights;
    std::vector<bool> items;
    Lines stored;
  };
  for (const Case& c : {Case{"", {false, false, false, false}, {"0 普通", "1 秘密"}},
                        Case{"d", {false, true, false, false}, {"0 普通", "1 秘密"}},
                        Case{"ds", {false, true, true, false}, {"1 秘密"}},
                        Case{"is", {true, false, true, false}, {"0 普通", "1 秘密"}}}) {
    SCOPED_TRACE("rights '" + c.rights + "'");
    exec("delete from gw_bmwjmj");
    exec("insert into gw_bmwjmj (wjmjbm, wjmjmc) values ('0', '普通'), ('1', '秘密')");
    user_with_rights("w_wjmjbm", c.rights);
    w_wjmjbm& w = open_sheet();
    ASSERT_TRUE(w.l_m);
    std::vector<bool> items;
    for (int i = 1; i <= 4; ++i) items.push_back(w.l_m->Item(i).Enabled.get());
    EXPECT_EQ(items, c.items);
    // Every road, whether its item is enabled or not: the pop-up's add and delete on the first
    // row, then the save by name.
    const bool stores =
        c.rights.find('s') != std::string::npos && c.rights.find('d') != std::string::npos;
    // A box is due when both d and s are given. With is, the added row is empty and does not count
    // as a change, so the save has nothing to store; with d alone the deletion stays pending.
    if (stores) display.expect_message("信息", "保存成功！！！");
    display.expect_popmenu(1);
    w.dw_1.right_click(1);
    display.expect_popmenu(2);
    w.dw_1.right_click(1);
    EXPECT_EQ(w.call_function("save"), 0);
    EXPECT_EQ(stored(), c.stored);
    // A deletion that could not be saved is asked about on closing.
    if (c.rights == "d") {
      close_unsaved(w);
    } else {
      rt::Close(w);
    }
  }
}

// The question comes for pending changes, and its answer decides: 2 drops them, 1 runs the save,
// whose own box follows. The sheet closes either way, even when the save is refused because code 1
// is already stored.
TEST_F(SecrecyLevels, ClosingAsksOnceBeforeUnsavedRowsAreDropped) {
  const char* const saved = "保存成功！！！";
  const char* const refused =
      "保存失败！！！已有文件密级编码相同的记录，不能重复。UNIQUE constraint failed: "
      "gw_bmwjmj.wjmjbm";
  struct Case {
    std::string name;
    std::function<void(w_wjmjbm&)> edit;
    int answer;           // to the question; 0 when it is not asked
    const char* message;  // the save's, after Yes
    Lines stored;
  };
  const std::vector<Case> cases = {
      {"no change", [](w_wjmjbm&) {}, 0, nullptr, {"0 普通", "1 秘密"}},
      {"a name typed, No",
       [](w_wjmjbm& w) { w.dw_1.type(2, "wjmjmc", "内部"); },
       2,
       nullptr,
       {"0 普通", "1 秘密"}},
      {"a name typed, Yes",
       [](w_wjmjbm& w) { w.dw_1.type(2, "wjmjmc", "内部"); },
       1,
       saved,
       {"0 普通", "1 内部"}},
      {"a row deleted, Yes",
       [](w_wjmjbm& w) {
         w.dw_1.SetRow(1);
         w.erase();
       },
       1,
       saved,
       {"1 秘密"}},
      // The save's failure is told and the sheet closes all the same.
      {"a code stored twice, Yes",
       [](w_wjmjbm& w) {
         w.insertrow();
         w.dw_1.type(3, "wjmjbm", "1");
       },
       1,
       refused,
       {"0 普通", "1 秘密"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("delete from gw_bmwjmj");
    exec("insert into gw_bmwjmj (wjmjbm, wjmjmc) values ('0', '普通'), ('1', '秘密')");
    w_wjmjbm& w = open_sheet();
    c.edit(w);
    if (c.answer != 0) display.expect_message("注意", "修改的记录要保存吗？", c.answer);
    if (c.message != nullptr) display.expect_message("信息", c.message);
    rt::Close(w);
    EXPECT_FALSE(rt::IsValid(&w));
    EXPECT_EQ(stored(), c.stored);
  }
  ASSERT_FALSE(display.messages().empty());
  // The first box of the test is the question from the round that answers No, as the round before
  // it raised none. Its default button is the second, No.
  const auto& box = display.messages().front().box;
  EXPECT_EQ(box.icon, rt::Icon::Exclamation);
  EXPECT_EQ(box.buttons, rt::Buttons::YesNo);
  EXPECT_EQ(box.default_button, 2);
}

// A click outside the rows reports row 0 and leaves row 1 current; a click on row 2 moves the
// current row there. Both clicks pop up the sheet's own menu with the frame as its origin.
TEST_F(SecrecyLevels, ARightClickPopsTheMenuAtTheFramesPointer) {
  w_wjmjbm& w = open_sheet();
  w.dw_1.SetRow(1);
  display.set_pointer_position(300, 200);
  display.expect_popmenu(0);
  w.dw_1.right_click(0);
  EXPECT_EQ(w.dw_1.GetRow(), 1);  // outside the rows: the current row stays
  display.expect_popmenu(0);
  w.dw_1.right_click(2);
  EXPECT_EQ(w.dw_1.GetRow(), 2);
  ASSERT_EQ(display.popups().size(), 2u);
  EXPECT_EQ(display.popups()[0].menu, w.l_m.get());
  EXPECT_EQ(display.popups()[0].origin, frame_);
}

}  // namespace
