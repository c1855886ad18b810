// The custom-query list sheet w_szdzcx opened from the frame: the query-number counter, the
// list's writes (a deleted header takes its definition's rows with it) through every failing
// statement, the editor opened on the current row only, and the pop-up menu at the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "docadmin/register_docadmin.h"
#include "docshare/functions/pass_var_dzcx1.h"
#include "runtime/class_registry.h"
#include "runtime/window_manager.h"
#include "suite/opensheetwin.h"
#include "tests/docadmin/customquery/frame_fixture.h"

namespace {

// Exercises the list sheet's add, delete, save and open-editor calls on definitions whose rows are
// spread over gw_dzcx_sz and the six tables named here. A test stores its data, opens the sheet
// with sheet(), which also empties the statement log, and changes rows in memory; the database may
// change only on save or just before the editor opens. stored() pictures all seven tables for
// comparison, and writes() tells what was sent since the sheet was opened. Loops that reopen the
// sheet close it and clear the tables between rounds.
const char* const kDependants[] = {"gw_dzcx_xssz",     "gw_dzcx_tjsz",   "gw_dzcx_kdyfw_bm",
                                   "gw_dzcx_kdyfw_ry", "gw_dzcx_select", "gw_dzcx_where"};

class ListSheet : public customquery_test::Frame {
 protected:
  // The fixed time of day is not midnight, so the test of a new definition can tell whether the
  // time is cut off its date.
  ListSheet() : Frame(base::DateTime(base::Date(2026, 3, 4), base::Time(15, 16, 17))) {}

  // A stored definition with one row in each of its tables.
  void definition(int bh, const std::string& name) {
    exec("insert into gw_dzcx_sz (bh, cxmc, cxfs, bzr, xssx) values (?, ?, 'y', 'u1', 2000)",
         {base::Value(bh), base::Value(name)});
    exec("insert into gw_dzcx_xssz (cxbh, xssxh, xsnr) values (?, 1, '00001')", {base::Value(bh)});
    exec("insert into gw_dzcx_tjsz (cxbh, tjbh, tjzdm) values (?, 1, '00001')", {base::Value(bh)});
    exec("insert into gw_dzcx_kdyfw_bm (cxbh, bmbm) values (?, 'D1')", {base::Value(bh)});
    exec("insert into gw_dzcx_kdyfw_ry (cxbh, rybh) values (?, 'u1')", {base::Value(bh)});
    exec("insert into gw_dzcx_select (cxbh, ssb, yjbh) values (?, '1', 1)", {base::Value(bh)});
    exec("insert into gw_dzcx_where (cxbh, yjbh, ssb) values (?, 1, '1')", {base::Value(bh)});
  }

  void clear() {
    exec("delete from gw_dzcx_sz");
    for (const char* t : kDependants) exec(std::string("delete from ") + t);
  }

  w_szdzcx& sheet() {
    EXPECT_EQ(suite::opensheetwin("w_szdzcx", frame_, suite::kSheetCascaded), 1);
    auto* w = dynamic_cast<w_szdzcx*>(frame_->GetActiveSheet());
    EXPECT_NE(w, nullptr);
    // Drops what opening the sheet has sent, so that writes() reports only the actions of the
    // test.
    db::statement_log().clear();
    return *w;
  }

  std::string scalar(const std::string& sql) {
    base::Str v = base::Str::null();
    fixture_.select_into(sql, {}, v);
    return v.is_null() ? "<null>" : v.str();
  }
  // Every stored row of every definition table, as "table: numbers".
  std::vector<std::string> stored() {
    std::vector<std::string> out{
        "gw_dzcx_sz: " +
        joined("select bh || ' ' || coalesce(cxmc, '<null>') from gw_dzcx_sz order by bh", ", ")};
    for (const char* t : kDependants) {
      // Numbers repeat once per row, so a leftover row of a deleted definition shows up under its
      // table.
      out.push_back(std::string(t) + ": " +
                    joined(std::string("select cxbh from ") + t + " order by cxbh", ", "));
    }
    return out;
  }
  // What sqlca sent other than reads.
  static std::vector<std::string> writes() {
    std::vector<std::string> out;
    for (const db::LoggedStatement& s : sent("sqlca")) {
      // Tests for SELECT in capitals at the very start of the text; anything else, a commit
      // included, counts as a write.
      if (s.text.rfind("SELECT", 0) != 0) out.push_back(s.text);
    }
    return out;
  }
  static std::vector<int32_t> numbers(const w_szdzcx& w) {
    std::vector<int32_t> out;
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r) {
      out.push_back(w.dw_1.GetItem(r, "bh").long_value());
    }
    return out;
  }
};

TEST_F(ListSheet, OpensFromTheFrameMenuWithEveryHeaderAndTheHighestNumber) {
  definition(3, "甲");
  definition(7, "乙");
  ASSERT_TRUE(frame_->MenuID()->find("m_d定制查询设置")->select());
  auto* w = dynamic_cast<w_szdzcx*>(frame_->GetActiveSheet());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Title.get(), "设置定制查询");
  EXPECT_EQ(w->dw_1.RowCount(), 2);
  // The counter starts at the highest stored number, not at the number of rows.
  EXPECT_EQ(w->zdbh, 7);
  EXPECT_EQ(w->dw_1.display_text(1, "cxfs"), "月查询");
}

// Each case: stored numbers, then the actions ('+' add, 'dN' make row N current and delete),
// and the numbers the list holds afterwards.
TEST_F(ListSheet, NumbersFollowAdditionsAndDeletionsAtOnce) {
  struct Case {
    std::vector<int> stored;
    std::vector<std::string> actions;
    std::vector<int32_t> after;
    int32_t zdbh;
  };
  // In the fourth case 7 is deleted and the next addition gets 7 again, not 4, although only 3 is
  // left. In the fifth the deleted 3 is not the highest, so the gap stays and the new row gets 8.
  for (const Case& c : {
           Case{{}, {"+"}, {1}, 1},
           Case{{}, {"+", "+"}, {1, 2}, 2},
           Case{{3, 7}, {"+"}, {3, 7, 8}, 8},
           Case{{3, 7}, {"d2", "+"}, {3, 7}, 7},
           Case{{3, 7}, {"d1", "+"}, {7, 8}, 8},
           Case{{3, 7}, {"+", "d3"}, {3, 7}, 7},
       }) {
    clear();
    for (int bh : c.stored) definition(bh, "q");
    w_szdzcx& w = sheet();
    for (const std::string& a : c.actions) {
      if (a == "+") {
        EXPECT_EQ(w.call_function("insertrow"), 0);
      } else {
        // The text after the letter is the row to make current, so "d2" deletes row 2; that is a
        // position in the list, not a query number.
        w.dw_1.SetRow(std::stoi(a.substr(1)));
        EXPECT_EQ(w.call_function("erase"), 0);
      }
    }
    EXPECT_EQ(numbers(w), c.after);
    EXPECT_EQ(w.zdbh, c.zdbh);
    // Adding and deleting work in memory and send nothing until a save.
    EXPECT_TRUE(writes().empty());
    // Discards the unsaved rows, so that the sheet closes with no changes pending.
    w.dw_1.Reset();
    rt::Close(w);
  }
}

// Rows left under a number without its header (written elsewhere) keep that number from being
// handed out again, whichever table holds them.
TEST_F(ListSheet, ANumberThatRowsStillCarryIsNotHandedOut) {
  for (const char* row :
       {"gw_dzcx_xssz (cxbh, xssxh) values (9, 1)", "gw_dzcx_tjsz (cxbh, tjbh) values (9, 1)",
        "gw_dzcx_kdyfw_bm (cxbh, bmbm) values (9, 'D1')",
        "gw_dzcx_kdyfw_ry (cxbh, rybh) values (9, 'u1')", "gw_dzcx_select (cxbh) values (9)",
        "gw_dzcx_where (cxbh) values (9)"}) {
    clear();
    // The header with number 3 makes sure that the 9 can only come from the row without a header.
    definition(3, "q");
    exec(std::string("insert into ") + row);
    w_szdzcx& w = sheet();
    EXPECT_EQ(w.zdbh, 9) << row;
    rt::Close(w);
  }
  clear();
  // Even with no header at all the remaining row counts: the 5 found here makes the first new
  // number 6.
  exec("insert into gw_dzcx_where (cxbh) values (5)");
  w_szdzcx& w = sheet();
  w.call_function("insertrow");
  EXPECT_EQ(numbers(w), std::vector<int32_t>{6});
}

TEST_F(ListSheet, ANewDefinitionCarriesTheAuthorTheOrderAndToday) {
  w_szdzcx& w = sheet();
  w.call_function("insertrow");
  // Adding a row does not make it the current one, so the editor cannot be opened on it before it
  // is selected.
  EXPECT_EQ(w.dw_1.GetRow(), 0);
  EXPECT_EQ(w.dw_1.GetItemString(1, "bzr").str(), "u1");
  EXPECT_EQ(w.dw_1.GetItem(1, "xssx").long_value(), 2000);
  // The clock stands at 15:16:17, but the creation date is kept with the time at zero.
  EXPECT_EQ(w.dw_1.GetItem(1, "bzrq").datetime(),
            base::DateTime(base::Date(2026, 3, 4), base::Time(0, 0, 0)));
  display.expect_message("提示", "保存成功");
  EXPECT_EQ(w.call_function("save"), 0);
  EXPECT_EQ(scalar("select bzr || ' ' || xssx || ' ' || bzrq from gw_dzcx_sz"),
            "u1 2000 2026-03-04 00:00:00");
}

TEST_F(ListSheet, ASavedDeletionTakesTheDefinitionsRowsAndANumberHandedOutAgainFindsNone) {
  definition(3, "甲");
  definition(7, "乙");
  w_szdzcx& w = sheet();
  // Row 2 is number 7. Once it is deleted, the added row takes 7 again, so a single save has to
  // remove the old definition and store a new one under the same number.
  w.dw_1.SetRow(2);
  w.call_function("erase");
  w.call_function("insertrow");
  w.dw_1.SetItem(2, "cxmc", base::Value("新"));
  display.expect_message("提示", "保存成功");
  EXPECT_EQ(w.call_function("save"), 0);
  // Number 7 appears with its new name in the header table and in none of the others. Had the old
  // rows stayed, the new definition would have taken over columns and conditions it never had.
  EXPECT_EQ(stored(), (std::vector<std::string>{"gw_dzcx_sz: 3 甲, 7 新", "gw_dzcx_xssz: 3",
                                                "gw_dzcx_tjsz: 3", "gw_dzcx_kdyfw_bm: 3",
                                                "gw_dzcx_kdyfw_ry: 3", "gw_dzcx_select: 3",
                                                "gw_dzcx_where: 3"}));
}

// Every statement of the list's write fails once in turn: the database keeps the definitions
// as before, the changes stay pending, and the next save writes them.
TEST_F(ListSheet, EveryFailingStatementOfAWriteLeavesTheDatabaseAndKeepsTheChanges) {
  definition(3, "甲");
  definition(7, "乙");
  const std::vector<std::string> before = stored();
  // Four header and commit statements and six deletions make ten patterns, each tried through save
  // and through opening the editor, so twenty rounds.
  std::vector<std::string> patterns{"DELETE FROM gw_dzcx_sz", "INSERT INTO gw_dzcx_sz",
                                    "UPDATE gw_dzcx_sz", "COMMIT"};
  for (const char* t : kDependants) patterns.push_back(std::string("DELETE FROM ") + t);
  for (const bool editor : {false, true}) {
    for (const std::string& p : patterns) {
      SCOPED_TRACE(p + (editor ? " before the editor" : " in save"));
      w_szdzcx& w = sheet();
      // Deleting row 2, adding a row and renaming row 1 put a DELETE, an INSERT and an UPDATE into
      // one write, so each pattern finds a statement to fail.
      w.dw_1.SetRow(2);
      w.call_function("erase");
      w.call_function("insertrow");
      w.dw_1.SetItem(1, "cxmc", base::Value("改"));
      // The added row is not current by itself, and without a current row open_xj would return
      // before writing anything.
      w.dw_1.SetRow(2);
      db::faults().fail_matching(p, -7, "refused");
      if (editor) {
        display.expect_message("提示", "有错误发生，不能编辑定制查询属性");
        // The failure is returned as -1 here and the editor stays closed, whereas save below
        // returns 0 in both outcomes and reports the failure by its message alone.
        EXPECT_EQ(w.call_function("open_xj"), -1);
        EXPECT_TRUE(display.modal_runs().empty());
      } else {
        display.expect_message("错误", "保存出错refused");
        EXPECT_EQ(w.call_function("save"), 0);
      }
      EXPECT_EQ(stored(), before);
      // No transaction may stay open after the failure, or a later commit could store part of the
      // refused write.
      EXPECT_FALSE(db::sqlca.pending());
      display.expect_message("提示", "保存成功");
      // The fault strikes once, so the same pending changes go through now without being entered
      // again.
      EXPECT_EQ(w.call_function("save"), 0);
      // The new 7 was not given a name, hence null, and the rows of the old 7 have gone with it.
      EXPECT_EQ(stored()[0], "gw_dzcx_sz: 3 改, 7 <null>");
      EXPECT_EQ(stored()[1], "gw_dzcx_xssz: 3");
      db::faults().clear();
      rt::Close(w);
      // The successful save changed the data, so both definitions are rebuilt to match the picture
      // in before for the next round.
      clear();
      definition(3, "甲");
      definition(7, "乙");
    }
  }
}

TEST_F(ListSheet, TheEditorOpensOnTheCurrentRowAfterTheWriteAndNeverWithoutOne) {
  w_szdzcx& w = sheet();
  // No current row: nothing written, no editor.
  w.call_function("insertrow");
  EXPECT_EQ(w.call_function("open_xj"), 0);
  EXPECT_TRUE(writes().empty());
  EXPECT_TRUE(display.modal_runs().empty());
  // A double-click outside the rows does nothing either.
  w.dw_1.double_click(0);
  EXPECT_TRUE(display.modal_runs().empty());
  // A double-click on the new row commits it before the editor, even if that is cancelled.
  pass_var_dzcx1 got;
  display.on_open("w_szdzcx_sxbj", [&got](rt::Window& e) {
    // The values are copied while the editor is open, because the cancel on the next line closes
    // it.
    got = dynamic_cast<w_szdzcx_sxbj&>(e).rece;
    e.click("cb_2");
  });
  // The click makes row 1 current, which the double-click needs to open the editor.
  w.dw_1.click(1);
  w.dw_1.double_click(1);
  EXPECT_EQ(display.modal_runs(), std::vector<std::string>{"w_szdzcx_sxbj"});
  // The editor is handed the address of the list's own data window and a row number, not a copy of
  // the row, so both windows work on the same header.
  EXPECT_EQ(got.jcsx, &w.dw_1);
  EXPECT_EQ(got.currentrow, 1);
  // The new row is in the database although the editor was cancelled, since the list writes before
  // it opens the editor.
  EXPECT_EQ(scalar("select count(*) from gw_dzcx_sz where bh = 1"), "1");
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(ListSheet, TheMenuActsOnTheRowUnderThePointerAndShowsAtTheFramesPointer) {
  definition(3, "甲");
  definition(7, "乙");
  w_szdzcx& w = sheet();
  display.set_pointer_position(120, 340);
  // The answer 0 closes the menu without choosing an entry, which leaves just the row selection
  // and the enabled states to check.
  display.expect_popmenu(0);
  w.dw_1.right_click(2);
  EXPECT_EQ(w.dw_1.GetRow(), 2);
  EXPECT_TRUE(w.l_m->Item(2).Enabled.get());
  EXPECT_TRUE(w.l_m->Item(4).Enabled.get());
  display.expect_popmenu(0);
  // A right-click outside the rows keeps row 2 current but disables entries 2 and 4, so the menu
  // cannot act on a row the pointer is not on.
  w.dw_1.right_click(0);
  EXPECT_EQ(w.dw_1.GetRow(), 2);
  EXPECT_FALSE(w.l_m->Item(2).Enabled.get());
  EXPECT_FALSE(w.l_m->Item(4).Enabled.get());
  ASSERT_EQ(display.popups().size(), 2u);
  // The menu is placed relative to the frame and not to the sheet.
  EXPECT_EQ(display.popups()[1].origin, frame_);
  // Entry 2 deletes the row under the pointer.
  display.expect_popmenu(2);
  // Row 2 is still current at this point, so that 3 disappears and 7 stays proves that the
  // right-click moves the current row before the entry runs.
  w.dw_1.right_click(1);
  EXPECT_EQ(numbers(w), std::vector<int32_t>{7});
}

}  // namespace
