// The internal-mail management sheet: the search and its refusal, the document window opened
// read-only, archiving and purging with their rollbacks, and the person picker on F2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/routing/w_nbyjcdgl.h"
#include "docshare/document/w_wjsxjnr.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "suite/pass_var_bm.h"
#include "tests/docadmin/routing/routing_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Drives the sheet by window name against a database seeded with five documents, so the tests
// depend on the exact rows set up here. A test opens the sheet, fills its fields and searches
// through the helpers, then runs process or erase, either directly or by name as a menu would. The
// outcome is checked twice: in the sheet's list, and through the fixture's own connection, which
// sees only committed data. Dialogs are scripted, so each expected answer must be registered
// before the call that raises it.
class MailSheet : public routing_test::Routing {
 protected:
  // A fatal failure in the base SetUp only returns from that function, hence the check before any
  // row is inserted.
  void SetUp() override {
    Routing::SetUp();
    if (HasFatalFailure()) return;
    exec(
        "insert into xt_user (ygbh, uname, hzm, bmbm) values ('E001', 'u1', '张三', '01'), "
        "('E002', 'u2', '李四', '01')");
    // Documents 1 and 2 share a day but not a time, which tests the end of a date range; 3 falls
    // on the next midnight. Document 4 already has an archiver and must never be listed, and 5
    // belongs to another creator.
    exec(
        "insert into gw_wjsx (xlh, wjm, cjrq, uname, wjlb, gdr, gdrq, zynr) values "
        "('0000000001', '通知', '2004-01-05 00:00:00', 'E002', '001', null, null, '甲'), "
        "('0000000002', '纪要', '2004-01-05 09:30:00', 'E002', '001', null, null, '乙'), "
        "('0000000003', '报告', '2004-01-06 00:00:00', 'E002', '001', null, null, null), "
        "('0000000004', '旧文', '2004-01-03 10:00:00', 'E002', '001', 'E001', "
        "'2004-02-01 00:00:00', null), "
        "('0000000005', '请示', '2004-01-05 00:00:00', 'E001', '001', null, null, null)");
    // One row per dependent table for both documents: whichever one a test archives or purges, the
    // other shows that nothing beyond the chosen serial was touched.
    for (const char* xlh : {"0000000001", "0000000002"}) {
      const db::Params p{base::Value(xlh)};
      exec("insert into gw_wjzt (xlh, cdxh, rybm, swrbm, jsbz) values (?, 1, 'E002', 'E001', 0)",
           p);
      exec("insert into gw_wjcsdx (xlh, csrbh, jsbz) values (?, 'E001', 0)", p);
      exec("insert into gw_wjhfxx (xlh, hfrbh) values (?, 'E001')", p);
      exec("insert into gw_mailbox_nb (xlh, ygbh) values (?, 'E001')", p);
      exec("insert into gw_czwjb (xlh, czwjxlh) values (?, '0000000004')", p);
      exec("insert into gw_wjnr (xlh, fjh, fjmc) values (?, '01', '正文')", p);
      exec("insert into gw_bmgjcnr (xlh, gjcbm, gjcnr_str) values (?, '00001', '会议')", p);
      exec("insert into gw_wjkdyfw_bm (xlh, bmbm) values (?, '01')", p);
    }
    db::statement_log().clear();
  }

  // The reference belongs to the runtime, not to the test. The cast throws if the window
  // registered under this name has another class.
  static w_nbyjcdgl& sheet() {
    EXPECT_EQ(rt::Open("w_nbyjcdgl"), 1);
    return dynamic_cast<w_nbyjcdgl&>(*rt::classes().global_window("w_nbyjcdgl"));
  }
  // Rows count from 1, and the serials come in list order, so comparing them checks the sorting
  // too.
  static Lines serials(const w_nbyjcdgl& w) {
    Lines out;
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r)
      out.push_back(w.dw_1.GetItemString(r, "xlh").str());
    return out;
  }
  // Both dates are blanked first because the tests search repeatedly on one sheet and an old date
  // would turn a creator search into a range search. The function is expected to return 0 even
  // when it refuses the search.
  static void search(w_nbyjcdgl& w, const char* xlh, const char* cjr, const char* from = "",
                     const char* to = "") {
    w.sle_2.Text = xlh;
    w.sle_1.Text = cjr;
    w.em_1.Text = "";
    w.em_2.Text = "";
    if (*from) w.em_1.type(from);
    if (*to) w.em_2.type(to);
    EXPECT_EQ(w.call_function("retrievedw"), 0);
  }
  // The rows of each table that belong to `xlh`, as the second connection sees them.
  std::string rows_of(const char* xlh) {
    // One digit per table, in the order of the list below. "110001111" means that the rows in
    // gw_wjcsdx, gw_wjhfxx and gw_mailbox_nb are gone and the other six tables still hold theirs.
    // Reading by position needs counts below 10.
    std::string out;
    for (const char* table : {"gw_wjsx", "gw_wjzt", "gw_wjcsdx", "gw_wjhfxx", "gw_mailbox_nb",
                              "gw_czwjb", "gw_wjnr", "gw_bmgjcnr", "gw_wjkdyfw_bm"}) {
      out += scalar(std::string("select count(*) from ") + table + " where xlh = ?",
                    {base::Value(xlh)});
    }
    return out;
  }
  // If the serial is not listed, nothing is clicked and the current row stays as it was.
  static void choose(w_nbyjcdgl& w, const char* xlh) {
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r) {
      if (w.dw_1.GetItemString(r, "xlh") == xlh) w.dw_1.click(r, "xlh");
    }
  }
};

TEST_F(MailSheet, OpeningShowsAnEmptyListAndFindsTheArchiver) {
  w_nbyjcdgl& w = sheet();
  EXPECT_EQ(w.Title.get(), "内部邮件传递管理");
  EXPECT_EQ(w.dw_1.DataObject(), "dw_nbcdgl");
  EXPECT_EQ(w.dw_1.RowCount(), 0);
  // The number seeded for u1; archiving later writes it to gdr.
  EXPECT_EQ(w.ygbhh.str(), "E001");
  EXPECT_EQ(w.em_1.Mask.get(), "yyyy/mm/dd");
}

// A serial number decides alone; a creator counts with both dates or with none; the range
// ends at midnight of its last day.
TEST_F(MailSheet, TheSearchTakesTheSerialOrTheCreatorWithBothDates) {
  struct Case {
    const char *xlh, *cjr, *from, *to;
    const char* object;
    Lines found;
  };
  // From the 5th to the 5th finds only document 1, since 2 was created at 09:30, after that
  // midnight; ending on the 6th adds 2 and also 3, stamped exactly at midnight. In the first case
  // document 2 is found although E001 did not create it. A single date is ignored, not refused.
  const Case cases[] = {
      {"0000000002", "E001", "2004/01/05", "2004/01/06", "dw_nbcdgl", {"0000000002"}},
      {"0000000004", "", "", "", "dw_nbcdgl", {}},
      {"", "E002", "", "", "dw_nbcdgl3", {"0000000001", "0000000002", "0000000003"}},
      {"", "E002", "2004/01/05", "", "dw_nbcdgl3", {"0000000001", "0000000002", "0000000003"}},
      {"", "E002", "", "2004/01/05", "dw_nbcdgl3", {"0000000001", "0000000002", "0000000003"}},
      {"", "E002", "2004/01/05", "2004/01/05", "dw_nbcdgl1", {"0000000001"}},
      {"",
       "E002",
       "2004/01/05",
       "2004/01/06",
       "dw_nbcdgl1",
       {"0000000001", "0000000002", "0000000003"}},
      {"", "E002", "2004/01/06", "2004/01/05", "dw_nbcdgl1", {}},
      {"", " E002", "", "", "dw_nbcdgl3", {}},  // taken as typed
  };
  // One sheet serves every case, so each search must also replace the data object and rows left by
  // the one before.
  w_nbyjcdgl& w = sheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xlh) + "|" + c.cjr + "|" + c.from + "|" + c.to);
    search(w, c.xlh, c.cjr, c.from, c.to);
    EXPECT_EQ(w.dw_1.DataObject(), c.object);
    EXPECT_EQ(serials(w), c.found);
  }
  EXPECT_TRUE(display.messages().empty());
}

TEST_F(MailSheet, ASearchWithoutSerialOrCreatorIsRefusedAndKeepsTheList) {
  w_nbyjcdgl& w = sheet();
  // Fills the list first, so that a kept list can be told from an empty one.
  search(w, "", "E002");
  display.expect_message("提示", "《文件序列号》或《创建人编号》其中之一必须有内容");
  search(w, "", "", "2004/01/05", "2004/01/06");
  EXPECT_EQ(serials(w), (Lines{"0000000001", "0000000002", "0000000003"}));
}

TEST_F(MailSheet, ADoubleClickOpensTheDocumentForReading) {
  w_nbyjcdgl& w = sheet();
  search(w, "", "E002");
  // Row 0 stands for a double click outside the rows.
  w.dw_1.double_click(0);
  EXPECT_EQ(rt::classes().global_window("w_wjsxjnr"), nullptr);
  w.dw_1.double_click(2, "wjm");
  auto* doc = dynamic_cast<w_wjsxjnr*>(rt::classes().global_window("w_wjsxjnr"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->rece.wj_xlh.str(), "0000000002");
  EXPECT_EQ(doc->rece.dyfs, 1);
  EXPECT_EQ(w.dw_1.GetRow(), 2);
}

TEST_F(MailSheet, ArchivingEndsTheCirculationAndSearchesAgain) {
  w_nbyjcdgl& w = sheet();
  search(w, "", "E002");
  choose(w, "0000000001");
  display.expect_message("提示", "确实要将该文件归档吗？", 2);  // No
  EXPECT_EQ(w.call_function("process"), 0);
  EXPECT_EQ(rows_of("0000000001"), "111111111");
  EXPECT_EQ(scalar("select gdr from gw_wjsx where xlh = '0000000001'"), "<null>");

  // The last argument is the button pressed: 1 confirms, 2 declines.
  display.expect_message("提示", "确实要将该文件归档吗？", 1);
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(scalar("select gdr || ' ' || gdrq from gw_wjsx where xlh = '0000000001'"),
            "E001 2026-01-05 09:30:00");
  // Routing steps, references, attachments, keywords and scope stay.
  EXPECT_EQ(rows_of("0000000001"), "110001111");
  EXPECT_EQ(rows_of("0000000002"), "111111111");
  // The creator is still in its field, so the repeated search drops document 1 now that it has an
  // archiver.
  EXPECT_EQ(serials(w), (Lines{"0000000002", "0000000003"}));
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(MailSheet, PurgingRemovesTheDocumentWithItsRoutingRecords) {
  w_nbyjcdgl& w = sheet();
  search(w, "", "E002");
  choose(w, "0000000002");
  display.expect_message("提示", "是否确定要删除", 2);
  EXPECT_EQ(w.call_function("erase"), 0);
  EXPECT_EQ(rows_of("0000000002"), "111111111");

  display.expect_message("提示", "是否确定要删除", 1);
  // Emptied here so that the loop below does not see the SELECT of the first search.
  db::statement_log().clear();
  EXPECT_EQ(w.erase(), 0);
  // Its keyword values and consult scope stay.
  EXPECT_EQ(rows_of("0000000002"), "000000011");
  EXPECT_EQ(rows_of("0000000001"), "111111111");
  EXPECT_EQ(serials(w), (Lines{"0000000001", "0000000003"}));
  // The match is case-sensitive, so the lower-case counts issued by rows_of cannot trip it.
  for (const auto& s : db::statement_log().entries()) {
    EXPECT_EQ(s.text.find("SELECT"), std::string::npos) << s.text;  // no new search
  }
}

TEST_F(MailSheet, WithAnEmptyListNothingIsAsked) {
  w_nbyjcdgl& w = sheet();
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(w.erase(), 0);
  // No such serial is seeded: the list is now empty after a search rather than before one.
  search(w, "0000000009", "");
  EXPECT_EQ(w.process(), 0);
  EXPECT_EQ(w.erase(), 0);
  EXPECT_TRUE(display.messages().empty());
}

// Every statement of an archive or a purge, and its commit, may fail: then nothing is changed
// for a second connection, the error is shown and the list row is as it was.
TEST_F(MailSheet, AFailedArchiveOrPurgeChangesNothing) {
  struct Case {
    bool archive;
    const char* pattern;
  };
  // All thirteen cases reuse document 1, which works only because each failure is fully rolled
  // back.
  const Case cases[] = {
      {true, "UPDATE gw_wjsx"},
      {true, "FROM gw_wjcsdx"},
      {true, "FROM gw_wjhfxx"},
      {true, "FROM gw_mailbox_nb"},
      {true, "COMMIT"},
      {false, "FROM gw_wjsx"},
      {false, "FROM gw_wjzt"},
      {false, "FROM gw_wjcsdx"},
      {false, "FROM gw_wjhfxx"},
      {false, "FROM gw_czwjb"},
      {false, "FROM gw_mailbox_nb"},
      {false, "FROM gw_wjnr"},
      {false, "COMMIT"},
  };
  w_nbyjcdgl& w = sheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.archive ? "archive " : "purge ") + c.pattern);
    search(w, "", "E002");
    choose(w, "0000000001");
    // Added after the search, whose own reading the pattern could otherwise hit. Limiting it to
    // sqlca keeps the checking connection working.
    db::faults().add({.pattern = c.pattern, .connection = "sqlca", .text = "disk I/O error"});
    display.expect_message("提示", c.archive ? "确实要将该文件归档吗？" : "是否确定要删除", 1);
    display.expect_message("错误", "数据库操作错！disk I/O error");
    EXPECT_EQ(c.archive ? w.process() : w.erase(), 0);
    display.verify();
    db::faults().clear();
    EXPECT_EQ(rows_of("0000000001"), "111111111");
    EXPECT_EQ(serials(w), (Lines{"0000000001", "0000000002", "0000000003"}));
    EXPECT_TRUE(w.dw_1.GetItemString(1, "gdr").is_null());
    // A modified or deleted row left in the buffers could be written by a later update.
    EXPECT_EQ(w.dw_1.ModifiedCount() + w.dw_1.DeletedCount(), 0);
    EXPECT_FALSE(db::sqlca.pending());
  }
}

TEST_F(MailSheet, F2InTheCreatorFieldPicksAPerson) {
  w_nbyjcdgl& w = sheet();
  w.sle_1.Text = "E009";
  // The handler plays the user once the picker opens, so it is set before the key press. F3 must
  // leave it unused.
  display.on_open("w_choose_bm", [](rt::Window& picker) {
    auto* request = rt::message.PowerObjectParmAs<suite::pass_var_bm>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->sqlsyn.str(), "select ygbh,hzm from xt_user");
    // Two heading assignments separated by a tab.
    EXPECT_EQ(request->dwform.str(), "ygbh_t.text='员工编号'\thzm_t.text='员工姓名'");
    EXPECT_EQ(request->return_colname.str(), "ygbh");
    rt::CloseWithReturn(picker, "E002");
  });
  w.sle_1.press_key(rt::Key::F3);
  EXPECT_TRUE(display.modal_runs().empty());
  w.sle_1.press_key(rt::Key::F2);
  EXPECT_EQ(w.sle_1.Text.get(), "E002");
  // Closed without a choice: the field keeps its text.
  display.on_open("w_choose_bm", [](rt::Window& picker) { picker.close_box(); });
  w.sle_1.press_key(rt::Key::F2);
  EXPECT_EQ(w.sle_1.Text.get(), "E002");
}

}  // namespace
