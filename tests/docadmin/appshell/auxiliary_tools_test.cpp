// The auxiliary tools: the document clean-up with its row target, the shared-conflict
// release and the keyword-value check, including the failure paths.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "database/fault_injector.h"
#include "docadmin/appshell/w_fzgj.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

// Drives the document clean-up, shared-conflict release and keyword-value lists of one window
// against the demo database, with message boxes answered in advance by the test display. The cases
// build on row_target, which turns the deleted row and the row count before the deletion into the
// row to make current. That is the same row number, or the new last row when the last one went: 2
// of 5 gives 2, 5 of 5 gives 4, and 1 of 1 gives 0, no row. The window tests log in before they
// open the window, and put any extra rows in the tables first, since the lists are filled on
// opening. After a click they compare list, tables and transaction state.
TEST(RowTarget, FollowsTheDeletedRow) {
  struct Case {
    int32_t row, count, target;
  } cases[] = {{2, 5, 2}, {5, 5, 4}, {1, 1, 0}, {1, 3, 1}, {3, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(w_fzgj::row_target(c.row, c.count), c.target) << c.row << " of " << c.count;
  }
}

class AuxiliaryTools : public shell_test::Shell {
 protected:
  w_fzgj* open_window() { return open_as<w_fzgj>("w_fzgj"); }
  // The table name is joined into the text because a parameter can stand only for a value. The
  // result starts at -1, so a zero has to come from the database.
  int count(const std::string& table, const char* xlh) {
    int32_t n = -1;
    read("select count(*) from " + table + " where xlh = ?", {base::Value(xlh)}, n);
    return n;
  }
  // Must match the window's wording to the character, including the two spaces after the number.
  std::string question(const char* xlh) {
    return std::string("确定删除文件号为： ") + xlh + "  的文件吗？";
  }
};

TEST_F(AuxiliaryTools, ListsEveryDocumentWithItsCreator) {
  log_in_as("admin", "manager");
  // No user has the code 999999, so the document must still be listed, with a null creator, as row
  // 9 after the demo's eight.
  exec("insert into gw_wjsx (xlh, wjm, uname) values ('0000000100', '无主文件', '999999')");
  w_fzgj* w = open_window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->WindowState.get(), rt::WindowState::Maximized);
  EXPECT_EQ(w->tab_fzgj.SelectedTab.get(), 1);
  ASSERT_EQ(w->dw_wjql.RowCount(), 9);
  EXPECT_EQ(w->dw_wjql.GetItemString(1, "xlh").str(), "0000000001");
  EXPECT_EQ(w->dw_wjql.GetItemString(1, "xt_user_hzm").str(), "王建国");
  EXPECT_TRUE(w->dw_wjql.GetItemString(9, "xt_user_hzm").is_null());
  // Documents without keyword values give one row each; values of unknown codes show no name.
  exec("insert into gw_bmgjcnr (xlh, gjcbm, gjcnr_str) values ('0000000006', '77777', 'x')");
  // The keyword-value list is read when the window opens, so a new instance is needed to see the
  // inserted value. The old pointer must not be used after this.
  w->close_box();
  w = open_window();
  const int32_t rows = w->dw_dmjc.RowCount();
  // Rows count from 1, which leaves 0 free to mean that the code was not found.
  int32_t found = 0;
  for (int32_t r = 1; r <= rows; ++r) {
    if (w->dw_dmjc.GetItemString(r, "gw_bmgjcnr_gjcbm") == "77777") found = r;
  }
  ASSERT_GT(found, 0);
  EXPECT_TRUE(w->dw_dmjc.GetItemString(found, "gw_bmgjcbm_gjcmc").is_null());
  // The ten demo values, the new one, and one row each for 0000000007, 0000000008, 0000000100.
  EXPECT_EQ(rows, 10 + 1 + 3);
}

TEST_F(AuxiliaryTools, DeletesTheDocumentWithItsPartsAndMovesTheCurrentRow) {
  log_in_as("admin", "manager");
  w_fzgj* w = open_window();
  ASSERT_NE(w, nullptr);
  w->dw_wjql.click(1);
  // The answer has to be queued before the button is clicked, because the box comes up inside the
  // click.
  display.expect_message("注意！！！", question("0000000001"));
  // The button is clicked with row 0, so the document to delete comes from the current row set by
  // click(1).
  w->dw_wjql.click_button(0, "b_delete");
  for (const char* table : {"gw_wjsx", "gw_wjzt", "gw_wjnr", "gw_bmgjcnr"}) {
    EXPECT_EQ(count(table, "0000000001"), 0) << table;
  }
  EXPECT_EQ(count("gw_gdwj_cdqk", "0000000001"), 1);  // outside the tool's scope
  ASSERT_EQ(w->dw_wjql.RowCount(), 7);
  // Row 1 of 8 went, so row 1 stays current and now holds the next document.
  EXPECT_EQ(w->dw_wjql.GetRow(), 1);
  EXPECT_EQ(w->dw_wjql.GetItemString(1, "xlh").str(), "0000000002");
  EXPECT_FALSE(db::sqlca.pending());
  const auto& box = display.messages().back().box;
  EXPECT_EQ(box.icon, rt::Icon::Question);
  EXPECT_EQ(box.buttons, rt::Buttons::OKCancel);
  // The second button, Cancel, is the default, so a bare Enter deletes nothing.
  EXPECT_EQ(box.default_button, 2);

  // Row 7 is now the last one; with it gone the current row falls back to 6, as row_target(7, 7)
  // gives.
  w->dw_wjql.click(7);
  display.expect_message("注意！！！", question("0000000008"));
  w->dw_wjql.click_button(0, "b_delete");
  EXPECT_EQ(count("gw_wjzt", "0000000008"), 0);
  EXPECT_EQ(w->dw_wjql.RowCount(), 6);
  EXPECT_EQ(w->dw_wjql.GetRow(), 6);

  // The keyword-value list is not read again.
  int32_t listed = 0;
  for (int32_t r = 1; r <= w->dw_dmjc.RowCount(); ++r) {
    if (w->dw_dmjc.GetItemString(r, "gw_wjsx_xlh") == "0000000001") ++listed;
  }
  // The three values of the deleted document are gone from gw_bmgjcnr, yet their rows still stand
  // in this list, which keeps what it read on opening.
  EXPECT_EQ(listed, 3);
}

TEST_F(AuxiliaryTools, CancelDeletesNothing) {
  log_in_as("admin", "manager");
  w_fzgj* w = open_window();
  w->dw_wjql.click(3);
  // The last argument picks the second button, Cancel, where the other tests leave the answer at
  // OK.
  display.expect_message("注意！！！", question("0000000003"), 2);
  w->dw_wjql.click_button(0, "b_delete");
  EXPECT_EQ(count("gw_wjsx", "0000000003"), 1);
  EXPECT_EQ(w->dw_wjql.RowCount(), 8);
  EXPECT_EQ(w->dw_wjql.GetRow(), 3);
}

TEST_F(AuxiliaryTools, AFailedDeletionUndoesTheWholeDocument) {
  log_in_as("admin", "manager");
  // Every table the purge touches holds rows for the document (a routing step added, as the
  // demo has none for it); a failure leaves them all.
  exec(
      "insert into gw_wjzt (xlh, cdxh, rybm, swrbm, jsbz) values "
      "('0000000001', 1, '000001', '000002', 0)");
  const char* tables[] = {"gw_wjsx", "gw_wjzt", "gw_wjnr", "gw_bmgjcnr"};
  std::map<std::string, int> before;
  for (const char* table : tables) {
    before[table] = count(table, "0000000001");
    // A table without rows for the document would compare 0 with 0 later and prove nothing about
    // the rollback.
    ASSERT_GT(before[table], 0) << table;
  }
  w_fzgj* w = open_window();
  w->dw_wjql.click(1);
  // The faults strike inside the purge and at the commit, so rows already deleted in the same
  // transaction have to come back in each case.
  for (const char* failing : {"delete from gw_wjnr", "delete from gw_bmgjcnr", "commit"}) {
    SCOPED_TRACE(failing);
    display.expect_message("注意！！！", question("0000000001"));
    db::faults().fail_matching(failing, -1, "disk full");
    display.expect_message("错误", "数据库操作错！disk full");
    w->dw_wjql.click_button(0, "b_delete");
    // Cleared in each pass so that the next one fails only at its own statement.
    db::faults().clear();
    for (const char* table : tables) {
      EXPECT_EQ(count(table, "0000000001"), before[table]) << table;
    }
    EXPECT_EQ(w->dw_wjql.RowCount(), 8);
    // The row is clicked once, before the loop; the later passes rely on a failure leaving row 1
    // current.
    EXPECT_EQ(w->dw_wjql.GetRow(), 1);
    // The transaction must be over even when the commit itself was what failed.
    EXPECT_FALSE(db::sqlca.pending());
  }
}

TEST_F(AuxiliaryTools, TheListButtonsDoNothingWithoutACurrentRow) {
  log_in_as("admin", "manager");
  exec("delete from gw_bmgjcnr");
  exec("delete from gw_wjnr");
  exec("delete from gw_wjzt");
  exec("delete from gw_wjsx");
  w_fzgj* w = open_window();
  EXPECT_EQ(w->dw_wjql.RowCount(), 0);
  w->dw_wjql.click_button(0, "b_delete");
  w->dw_dmjc.click_button(0, "b_delete");
  // Neither the question nor an error box may appear when there is no row to act on.
  EXPECT_TRUE(display.messages().empty());
}

TEST_F(AuxiliaryTools, ReleasingTheSharedConflictEmptiesTheResultTable) {
  log_in_as("admin", "manager");
  w_fzgj* w = open_window();
  w->tab_fzgj.select_tab(2);
  w->click("cb_gxct");
  int32_t n = -1;
  read("select count(*) from gw_zhjg", {}, n);
  EXPECT_EQ(n, 0);
}

TEST_F(AuxiliaryTools, CodeCheckDeletesOneValue) {
  log_in_as("admin", "manager");
  w_fzgj* w = open_window();
  rt::DataWindow& list = w->dw_dmjc;
  const int32_t rows = list.RowCount();
  ASSERT_EQ(list.GetItemString(2, "gw_bmgjcnr_gjcbm").str().empty(), false);
  // Taken before the deletion, since row 2 holds another value afterwards.
  const base::Str gjcbm = list.GetItemString(2, "gw_bmgjcnr_gjcbm");
  list.click(2);
  list.click_button(0, "b_delete");
  int32_t n = -1;
  read("select count(*) from gw_bmgjcnr where xlh = '0000000001' and gjcbm = ?",
       {base::Value(gjcbm)}, n);
  EXPECT_EQ(n, 0);
  // The document had three values, so two remain. No question is queued for this list, unlike the
  // document list.
  EXPECT_EQ(count("gw_bmgjcnr", "0000000001"), 2);
  EXPECT_EQ(list.RowCount(), rows - 1);

  // A document without values: only the list row goes.
  list.click(rows - 1);
  const base::Str xlh = list.GetItemString(rows - 1, "gw_wjsx_xlh");
  EXPECT_TRUE(list.GetItemString(rows - 1, "gw_bmgjcnr_gjcbm").is_null());
  list.click_button(0, "b_delete");
  EXPECT_EQ(list.RowCount(), rows - 2);
  EXPECT_EQ(count("gw_wjsx", xlh.c_str()), 1);

  // A failed deletion keeps the row.
  list.click(1);
  db::faults().fail_matching("delete from gw_bmgjcnr", -1, "locked");
  display.expect_message("错误", "数据库操作错！locked");
  list.click_button(0, "b_delete");
  db::faults().clear();
  EXPECT_EQ(list.RowCount(), rows - 2);
}

}  // namespace
