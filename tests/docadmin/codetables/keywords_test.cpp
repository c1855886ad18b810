// The keyword definitions sheet and its value-list dialog: the generated codes up to their
// limits with and without rows that still carry a code, the capacity rule, the saves through
// every way they end, the value list opened for a coded keyword, and the rights.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/convert.h"
#include "docadmin/codetables/w_gjcdy.h"
#include "docadmin/codetables/w_gjcdy_zhbm.h"
#include "runtime/menu.h"
#include "tests/docadmin/codetables/codetables_fixture.h"

namespace {

using codetables_test::Lines;
using codetables_test::Sheets;

// Drives the real keyword sheet and its value-list dialog against a database that the tests fill
// and read back with plain SQL. A case stores its rows, opens the window, works it through its
// functions or through clicks and typing on dw_1, then compares the list, the return values and
// the stored rows. Boxes, menu choices and modal dialogs are scripted on display before the step
// that raises them, so the order of those lines matters. Tables outlive one round of a loop, so a
// loop either refills them or relies on what the round before left.
class Keywords : public Sheets {
 protected:
  void SetUp() override {
    Sheets::SetUp();
    // A fatal failure in the base SetUp leaves that function only, so without this check the
    // insert would run on a half-prepared fixture.
    if (HasFatalFailure()) return;
    exec("insert into gw_bmgjclx (lxbm, lxmc) values ('zf', '字符'), ('bm', '编码')");
  }
  void keyword(const std::string& code, const std::string& type = "zf") {
    exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values (?, ?, ?)",
         {base::Value(code), base::Value("词" + code), base::Value(type)});
  }
  void keywords(int from, int to) {
    for (int n = from; n <= to; ++n) {
      std::string code = std::to_string(n);
      // Pads to five digits: 10 has two, so three zeros go in front and give 00010. A number of
      // six digits would make the unsigned count wrap and the string constructor throw.
      keyword(std::string(5 - code.size(), '0') + code);
    }
  }
  w_gjcdy& open_sheet() { return sheet<w_gjcdy>("w_gjcdy"); }
  // The code insertrow gives the next keyword.
  static std::string next_code(w_gjcdy& w) {
    // The added row stays in the list unsaved, so the caller has to save it or leave through
    // close_unsaved. After a refused add the next line would read the code of the row that was
    // already last.
    w.insertrow();
    return w.dw_1.GetItemString(w.dw_1.RowCount(), "gjcbm").str();
  }
  static int32_t row_of(const w_gjcdy& w, const std::string& code) {
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r) {
      if (w.dw_1.GetItemString(r, "gjcbm").str() == code) return r;
    }
    return 0;
  }
  // The sheet deletes its current row, so the row is made current first. ASSERT_GT leaves this
  // helper and not the test: after a missing code the caller runs on with nothing deleted.
  static void erase(w_gjcdy& w, const std::string& code) {
    ASSERT_GT(row_of(w, code), 0) << code;
    w.dw_1.SetRow(row_of(w, code));
    EXPECT_EQ(w.erase(), 0);
  }
  static rt::Menu& insert_command() { return suite::m_id->Item(2).Item(3); }
  Lines stored() {
    return column(
        "select gjcbm || ' ' || coalesce(gjcmc, '') || ' ' || coalesce(gjcsjlx, '') as r "
        "from gw_bmgjcbm order by gjcbm");
  }
};

// The next code is one above the highest found in the definitions and in the tables that can still
// carry a keyword's code. With definition 00041 and a value row under 00050 the highest is 50, so
// 00051 comes next. A custom query that holds wjm instead of a code does not count.
TEST_F(Keywords, TheNextCodeFollowsTheHighestOfTheDefinitionsAndTheirCarriers) {
  struct Case {
    std::string name;
    std::vector<std::string> definitions;
    std::string carrier;  // a statement adding a carrier row, "" for none
    std::string next;
  };
  // 32767 and 65535 are the last values of signed and unsigned 16-bit numbers, so the count has to
  // go on to 32768 and 65536 instead of wrapping. 99900 and 99950 are passed over: beside them
  // 00041 still leads to 00042.
  const std::vector<Case> cases = {
      {"an empty table", {}, "", "00001"},
      {"past 16 bits", {"32767"}, "", "32768"},
      {"past 16 bits unsigned", {"65535"}, "", "65536"},
      {"the last code", {"99898"}, "", "99899"},
      {"reserved codes beside", {"00041", "99900", "99950"}, "", "00042"},
      {"a value list of a deleted keyword",
       {"00041"},
       "insert into gw_zhbmb (gjcbm, bm, bmnr, bmsx) values ('00050', '0001', 'x', 1)",
       "00051"},
      {"a binding", {}, "insert into gw_gdgjc (gjcbm, wjlb) values ('00007', '001')", "00008"},
      {"a custom query's column",
       {"00003"},
       "insert into gw_dzcx_xssz (cxbh, xssxh, xsnr) values (1, 1, '00060')",
       "00061"},
      {"a custom query's other content",
       {"00003"},
       "insert into gw_dzcx_xssz (cxbh, xssxh, xsnr) values (1, 1, 'wjm')",
       "00004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* t : {"gw_bmgjcbm", "gw_zhbmb", "gw_gdgjc", "gw_dzcx_xssz"}) {
      // Carriers of the round before would raise the count. If the value row under 00050 stayed,
      // the binding of 00007 would be answered with 00051 and not 00008.
      exec(std::string("delete from ") + t);
    }
    for (const std::string& d : c.definitions) keyword(d);
    if (!c.carrier.empty()) exec(c.carrier);
    w_gjcdy& w = open_sheet();
    EXPECT_EQ(next_code(w), c.next);
    close_unsaved(w);
  }
}

// The deletions are still unsaved when the next code is asked for, so the table alone cannot give
// the answer: the sheet has to follow its own deletions. Deleting 00010 frees that code again,
// while deleting 00005 leaves the highest alone and 00011 follows.
TEST_F(Keywords, DeletingTheHighestStepsBackOnlyWhenNothingCarriesIt) {
  struct Case {
    std::string name;
    int highest;  // definitions 00001 up to it
    std::vector<std::string> erased;
    std::string carrier;  // a statement adding a carrier row, "" for none
    std::string next;
  };
  // Deleting 00010 and then 00009 steps back twice and gives 00009. Two cases do not step back: a
  // list emptied of its single keyword 00001 goes on with 00002, and 00010 still held by a
  // document goes on with 00011.
  const std::vector<Case> cases = {
      {"the highest", 10, {"00010"}, "", "00010"},
      {"one below the highest", 10, {"00005"}, "", "00011"},
      {"the two highest", 10, {"00010", "00009"}, "", "00009"},
      {"a lower one, then the highest", 10, {"00005", "00010"}, "", "00010"},
      {"the only one", 1, {"00001"}, "", "00002"},
      {"the highest, still carried by a document",
       10,
       {"00010"},
       "insert into gw_bmgjcnr (xlh, gjcbm, gjcnr_str) values ('0000000001', '00010', 'a')",
       "00011"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("delete from gw_bmgjcbm");
    exec("delete from gw_bmgjcnr");
    keywords(1, c.highest);
    if (!c.carrier.empty()) exec(c.carrier);
    w_gjcdy& w = open_sheet();
    for (const std::string& e : c.erased) erase(w, e);
    EXPECT_EQ(next_code(w), c.next);
    close_unsaved(w);
  }
}

// 99899 is the last code the sheet hands out, so a keyword with that code fills it although the
// list has just two rows. The notice is scripted three times: for the two openings and for the
// refused add, which still returns 0.
TEST_F(Keywords, AFullSheetAddsNothingUntilItsHighestKeywordGoes) {
  keyword("00001");
  keyword("99899");
  const std::string full = "关键词已达到最大容量，您必须删除一部分关键词，才能添加新的关键词";
  display.expect_message("提示", full);
  w_gjcdy& w = open_sheet();
  EXPECT_EQ(w.zdh.str(), "99899");
  EXPECT_FALSE(insert_command().Enabled.get());
  display.expect_message("提示", full);
  open_sheet();  // another sheet active, then this one again
  // Switched on by hand so that the check after user_activate can fail: activation itself has to
  // turn the command off again.
  insert_command().Enabled = true;
  w.user_activate();
  EXPECT_FALSE(insert_command().Enabled.get());
  display.expect_message("提示", full);
  EXPECT_EQ(w.call_function("insertrow"), 0);
  EXPECT_EQ(w.dw_1.RowCount(), 2);

  erase(w, "99899");
  EXPECT_TRUE(insert_command().Enabled.get());
  EXPECT_EQ(next_code(w), "99899");
  display.expect_message("信息", "保存成功！！！");
  w.dw_1.type(2, "gjcmc", "新");
  EXPECT_EQ(w.save(), 0);
  // The deleted and the added keyword share the code 99899, so the save has to remove the old row
  // before it writes the new one. The line ends in a blank because no type was typed.
  EXPECT_EQ(stored(), (Lines{"00001 词00001 zf", "99899 新 "}));
}

// A binding in gw_gdgjc still uses the code, so deleting its keyword does not step zdh back and
// adding stays off. The notice is scripted for the opening; the deletion raises none.
TEST_F(Keywords, AFullSheetStaysFullWhileItsHighestCodeIsCarried) {
  keyword("99899");
  exec("insert into gw_gdgjc (gjcbm, wjlb) values ('99899', '001')");
  display.expect_message("提示",
                         "关键词已达到最大容量，您必须删除一部分关键词，才能添加新的关键词");
  w_gjcdy& w = open_sheet();
  erase(w, "99899");
  EXPECT_EQ(w.zdh.str(), "99899");
  EXPECT_FALSE(insert_command().Enabled.get());
}

// A refused save answers -1 and leaves the table as before. The question on closing is then
// answered once with 1, Yes, and once with 2, No, to see the same edits stored or dropped.
TEST_F(Keywords, SavesThroughEveryWayItEnds) {
  struct Case {
    std::string name;
    std::string fault;    // the statement refused, "" for none
    std::string message;  // "" for none
    int32_t answer;
    Lines stored;
    int closing;   // the answer to the question when the sheet closes; 0 not asked
    Lines closed;  // what is stored after the sheet has closed
  };
  const Lines before = {"00001 词00001 zf", "00002 词00002 zf"};
  // The deleted highest code goes to the new keyword, whose row follows the deletion.
  const Lines after = {"00001 词00001 zf", "00002 新 bm"};
  for (const Case& c : {Case{"stored", "", "保存成功！！！", 0, after, 0, after},
                        Case{"the update refused", "gw_bmgjcbm", "保存失败！！！injected fault", -1,
                             before, 1, after},
                        Case{"the commit refused", "COMMIT", "保存失败！！！injected fault", -1,
                             before, 2, before}}) {
    SCOPED_TRACE(c.name);
    exec("delete from gw_bmgjcbm");
    keywords(1, 2);
    w_gjcdy& w = open_sheet();
    erase(w, "00002");
    w.insertrow();
    w.dw_1.type(2, "gjcmc", "新");
    w.dw_1.type(2, "gjcsjlx", "bm");
    if (!c.fault.empty()) db::faults().fail_matching(c.fault, -1, "injected fault");
    display.expect_message("信息", c.message);
    EXPECT_EQ(w.save(), c.answer);
    // Cleared before the sheet closes, otherwise the save that Yes starts would be refused as
    // well.
    db::faults().clear();
    EXPECT_EQ(stored(), c.stored);
    // A refused save keeps the edits for another try, which closing the sheet offers.
    EXPECT_EQ(w.dw_1.ModifiedCount() + w.dw_1.DeletedCount(), c.answer == 0 ? 0 : 2);
    if (c.closing != 0) display.expect_message("注意", "修改的记录要保存吗？", c.closing);
    if (c.closing == 1) display.expect_message("信息", "保存成功！！！");
    rt::Close(w);
    EXPECT_EQ(stored(), c.closed);
  }
}

// A keyword has to be current, have a type, be of type 'bm' and be saved before its value list
// opens. The test fails these conditions one after another and then meets them all; open_xj saves
// the pending row itself, which is where the save boxes come from.
TEST_F(Keywords, TheValueListOpensForASavedCodedKeywordOnly) {
  w_gjcdy& empty = open_sheet();
  EXPECT_EQ(empty.open_xj(), 100);  // no current row
  rt::Close(empty);
  keyword("00001", "zf");
  w_gjcdy& w = open_sheet();
  w.dw_1.SetRow(1);
  w.dw_1.double_click(1);  // another type: nothing
  w.insertrow();
  w.dw_1.SetRow(2);
  display.expect_message("错误", "无关键词类型，不能编辑相关编码");
  EXPECT_EQ(w.open_xj(), 0);
  w.dw_1.type(2, "gjcmc", "密级");
  w.dw_1.type(2, "gjcsjlx", "bm");

  // A refused save opens nothing.
  db::faults().fail_matching("gw_bmgjcbm", -1, "injected fault");
  display.expect_message("信息", "保存失败！！！injected fault");
  EXPECT_EQ(w.open_xj(), 0);
  db::faults().clear();
  EXPECT_TRUE(display.modal_runs().empty());

  std::string shown;
  display.expect_message("信息", "保存成功！！！");
  // The handler runs while the dialog is open and has to close it, here with cb_2, or the modal
  // run would not end. It fills shown by reference, which outlives the double click.
  display.on_open("w_gjcdy_zhbm", [&](rt::Window& d) {
    shown = dynamic_cast<w_gjcdy_zhbm&>(d).st_2.Text.get();
    d.click("cb_2");
  });
  w.dw_1.double_click(2);
  EXPECT_EQ(shown, "密级");
  EXPECT_EQ(display.modal_runs(), (Lines{"w_gjcdy_zhbm"}));
}

// Item 2 follows the row under the pointer, item 4 the type of the current row. A click outside
// the rows leaves row 2 current, so delete goes off while the value list stays on. The rounds
// build on each other, as row 0 keeps the current row of the click before.
TEST_F(Keywords, ARightClickSetsTheItemsByTheRowAndItsType) {
  keyword("00001", "zf");
  keyword("00002", "bm");
  w_gjcdy& w = open_sheet();
  struct Case {
    int32_t row;  // under the pointer
    int32_t current;
    bool erase, values;
  };
  w.dw_1.SetRow(1);
  for (const Case& c : {Case{2, 2, true, true}, Case{0, 2, false, true}, Case{1, 1, true, false},
                        Case{0, 1, false, false}}) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    display.expect_popmenu(0);
    w.dw_1.right_click(c.row);
    EXPECT_EQ(w.dw_1.GetRow(), c.current);
    EXPECT_EQ(w.l_m->Item(2).Enabled.get(), c.erase);
    EXPECT_EQ(w.l_m->Item(4).Enabled.get(), c.values);
  }
  EXPECT_EQ(display.popups().back().origin, frame_);
}

// The letters i, d and s open add, delete and save. Add returns 0 with or without its right, so
// the row count has to tell, while save returns -1 without its right.
TEST_F(Keywords, EachFunctionKeepsItsRight) {
  struct Case {
    std::string rights;
    std::vector<bool> items;
    int32_t rows_after_insert, rows_after_erase;
    int32_t save;
  };
  for (const Case& c : {Case{"", {false, false, false, false}, 1, 1, -1},
                        Case{"i", {true, false, false, false}, 2, 2, -1},
                        Case{"d", {false, true, false, false}, 1, 0, -1},
                        Case{"s", {false, false, true, false}, 1, 1, 0}}) {
    SCOPED_TRACE("rights '" + c.rights + "'");
    exec("delete from gw_bmgjcbm");
    keyword("00001");
    user_with_rights("w_gjcdy", c.rights);
    w_gjcdy& w = open_sheet();
    std::vector<bool> items;
    for (int i = 1; i <= 4; ++i) items.push_back(w.l_m->Item(i).Enabled.get());
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(w.call_function("insertrow"), 0);
    EXPECT_EQ(w.dw_1.RowCount(), c.rows_after_insert);
    w.dw_1.SetRow(1);
    display.expect_popmenu(2);  // the pop-up's delete, enabled or not
    w.dw_1.right_click(1);
    EXPECT_EQ(w.dw_1.RowCount(), c.rows_after_erase);
    EXPECT_EQ(w.call_function("save"), c.save);
    EXPECT_EQ(stored(), (Lines{"00001 词00001 zf"}));
    // A row added or deleted and not saved is asked about on closing.
    if (c.rows_after_insert != 1 || c.rows_after_erase != 1) {
      close_unsaved(w);
    } else {
      rt::Close(w);
    }
  }
}

class ValueList : public Keywords {
 protected:
  void SetUp() override {
    Keywords::SetUp();
    if (HasFatalFailure()) return;
    keyword("00002", "bm");
  }
  void value(const std::string& bm, int order) {
    exec("insert into gw_zhbmb (gjcbm, bm, bmnr, bmsx) values ('00002', ?, ?, ?)",
         {base::Value(bm), base::Value("值" + bm), base::Value(order)});
  }
  // Opens the dialog on keyword 00002 and hands it to `act`, which must close it.
  void dialog(const std::function<void(w_gjcdy_zhbm&)>& act) {
    display.on_open("w_gjcdy_zhbm", [act](rt::Window& d) { act(dynamic_cast<w_gjcdy_zhbm&>(d)); });
    // The dialog is modal, so this returns after the handler has run and the window has closed.
    // That lets the handlers capture the test's locals by reference.
    rt::OpenWithParm("w_gjcdy_zhbm", base::Str("00002"));
  }
  static std::string added(w_gjcdy_zhbm& d) {
    EXPECT_EQ(d.insertrow(), 0);
    const int32_t r = d.dw_1.RowCount();
    return d.dw_1.GetItemString(r, "bm").str() + " " +
           base::String(d.dw_1.GetItemNumber(r, "bmsx")).str();
  }
  // Pass a code that is listed: nothing checks it here, and without a match the row that was
  // current before is the one deleted.
  static void erase(w_gjcdy_zhbm& d, const std::string& bm) {
    for (int32_t r = 1; r <= d.dw_1.RowCount(); ++r) {
      if (d.dw_1.GetItemString(r, "bm").str() == bm) d.dw_1.SetRow(r);
    }
    EXPECT_EQ(d.erase(), 0);
  }
  Lines values() {
    return column(
        "select bm || ' ' || coalesce(bmnr, '') || ' ' || bmsx as r from gw_zhbmb "
        "where gjcbm = '00002' order by bm");
  }
};

// Code and order number grow from their own highest. Values 0001 with order 5 and 0003 with order
// 2 give 0004 and 6. Deleting the highest code 0003 frees the code but not its order: beside 0001
// with order 1 and a deleted 0003 with order 2, the next row is 0003 with 3.
TEST_F(ValueList, CodesFollowTheHighestOfTheListAndTheDocumentsValues) {
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, int>> stored;
    std::string document;  // a code a document holds, "" for none
    std::vector<std::string> erased;
    std::string next;
  };
  const std::vector<Case> cases = {
      {"no values", {}, "", {}, "0001 1"},
      {"gaps and orders", {{"0001", 5}, {"0003", 2}}, "", {}, "0004 6"},
      {"the highest deleted", {{"0001", 1}, {"0003", 2}}, "", {"0003"}, "0003 3"},
      {"another deleted", {{"0001", 1}, {"0003", 2}}, "", {"0001"}, "0004 3"},
      {"the only one deleted", {{"0001", 1}}, "", {"0001"}, "0001 2"},
      {"a document's code above", {{"0001", 1}}, "0007", {}, "0008 2"},
      {"the highest still carried", {{"0001", 1}, {"0003", 2}}, "0003", {"0003"}, "0004 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    exec("delete from gw_zhbmb");
    exec("delete from gw_bmgjcnr");
    for (const auto& [bm, order] : c.stored) value(bm, order);
    if (!c.document.empty()) {
      exec("insert into gw_bmgjcnr (xlh, gjcbm, gjcnr_str) values ('0000000001', '00002', ?)",
           {base::Value(c.document)});
    }
    dialog([&](w_gjcdy_zhbm& d) {
      EXPECT_EQ(d.st_2.Text.get(), "词00002");
      for (const std::string& e : c.erased) erase(d, e);
      EXPECT_EQ(added(d), c.next);
      d.click("cb_2");
    });
  }
}

TEST_F(ValueList, AFullListAddsNothing) {
  value("9999", 1);
  dialog([&](w_gjcdy_zhbm& d) {
    display.expect_message("提示", "本关键词的编码已满，不能再增加新的编码。");
    EXPECT_EQ(d.insertrow(), 0);
    EXPECT_EQ(d.dw_1.RowCount(), 1);
    d.click("cb_2");
  });
}

TEST_F(ValueList, ConfirmStoresAndCloses_CancelDropsAndARefusalIsReported) {
  value("0001", 1);
  value("0002", 2);
  struct Case {
    std::string name;
    std::string button;
    std::string fault;  // "" for none
    Lines stored;
  };
  const Lines before = {"0001 值0001 1", "0002 值0002 2"};
  // The table is not refilled between rounds, so the one round that stores has to come last: the
  // first three must find and leave both values.
  for (const Case& c : {Case{"cancelled", "cb_2", "", before},
                        Case{"the update refused", "cb_1", "gw_zhbmb", before},
                        Case{"the commit refused", "cb_1", "COMMIT", before},
                        Case{"stored", "cb_1", "", {"0002 值0002 2", "0003 红 3"}}}) {
    SCOPED_TRACE(c.name);
    dialog([&](w_gjcdy_zhbm& d) {
      erase(d, "0001");
      d.insertrow();
      d.dw_1.type(2, "bmnr", "红");
      if (!c.fault.empty()) {
        db::faults().fail_matching(c.fault, -1, "injected fault");
        display.expect_message("错误", "保存编码失败！！！");
      }
      d.click(c.button);
    });
    db::faults().clear();
    EXPECT_EQ(values(), c.stored);
  }
}

// Choosing item 2 on row 2 deletes 0002 and not the first row, because the click makes the row
// under the pointer current before the choice is carried out. The menu's origin is the dialog
// itself, where the keyword sheet uses the frame.
TEST_F(ValueList, ARightClickMakesTheRowCurrentAndEnablesDeleteOnARowOnly) {
  value("0001", 1);
  value("0002", 2);
  dialog([&](w_gjcdy_zhbm& d) {
    display.expect_popmenu(0);
    d.dw_1.right_click(0);
    EXPECT_FALSE(d.l_m->Item(2).Enabled.get());
    EXPECT_TRUE(d.l_m->Item(1).Enabled.get());
    display.expect_popmenu(2);
    d.dw_1.right_click(2);
    EXPECT_EQ(d.dw_1.RowCount(), 1);
    EXPECT_EQ(d.dw_1.GetItemString(1, "bm").str(), "0001");
    EXPECT_EQ(display.popups().back().origin, &d);
    d.click("cb_1");
  });
  EXPECT_EQ(values(), (Lines{"0001 值0001 1"}));
}

}  // namespace
