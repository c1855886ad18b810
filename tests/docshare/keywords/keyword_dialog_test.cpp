// The keyword-value dialog w_xzgjc opened by name as other modules open it: the list of the
// keywords along a document's path with its values, the value column's edit style following
// the current row, the warnings, and the confirm that replaces the document's values in one
// transaction (with every statement failing in turn) or the cancel that writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "docshare/keywords/w_xzgjc.h"
#include "tests/docshare/keywords/keywords_fixture.h"

namespace {

// Twice the 40 characters the value column's edit accepts, to show that a longer stored value
// passes through the list and the confirm uncut.
const std::string kLong(80, 'w');

class Dialog : public docshare_test::Keywords {
 protected:
  // Listed in this order: the definitions' order.
  void SetUp() override {
    Keywords::SetUp();
    keyword("00002", "密级", "bm");
    keyword("00001", "标题", "zf");
    keyword("00003", "日期", "rq");
    keyword("00004", "金额", "sz");
    keyword("00005", "类别", "BM");
    // Types are recognised in all lower or all upper case. This mixed one matches neither, so the
    // row is listed and can be edited but the confirm stores nothing for it.
    keyword("00006", "混合", "Zf");
    keyword("00008", "附注", "zf");
    bind("001", "00002", 0, 1);
    bind("001", "00001", 1, 2);
    bind("001", "00003", 0, 3);
    bind("001002", "00004", 0, 1);
    bind("001002", "00005", 0, 2);
    bind("001002", "00006", 0, 3);
    // Puts text into the list's own value column; the document stores no value for 00006, and the
    // row is expected to show this text.
    exec("update gw_gdgjc set lsgjc = 'from lsgjc' where gjcbm = '00006'");
    bind("002", "00008", 0, 1);
    code("00002", "0001", "秘密", 2);
    code("00002", "0002", "机密", 1);
    code("00005", "0101", "甲", 1);
    document("0000000001");
    value("0000000001", "00001", "gjcnr_str", kLong);
    value("0000000001", "00002", "gjcnr_str", "0001");
    value("0000000001", "00003", "gjcnr_datetime", base::DateTime{{2003, 9, 10}, {14, 30, 0, 0}});
    value("0000000001", "00004", "gjcnr_money", base::Dec("12.50"));
    // Bound only under 002, so it is not listed for path 001002; a confirm there still deletes it,
    // because all values of the document are replaced.
    value("0000000001", "00008", "gjcnr_str", "unbound");
    value("0000000002", "00001", "gjcnr_str", "other document");
    db::statement_log().clear();
  }

  // Opens the dialog with `parm` and acts on it as a person would.
  void open(const base::Str& parm, const std::function<void(w_xzgjc&)>& act) {
    // Registered before the open, since it runs while the dialog is up. The action has to close
    // the dialog itself, through a button or the close box.
    display.on_open("w_xzgjc", [&](rt::Window& w) { act(dynamic_cast<w_xzgjc&>(w)); });
    // A leftover from an earlier open: the dialog must work from `parm` instead. It also hands no
    // reply back, which is checked after it closes.
    rt::message.StringParm = "earlier";
    ASSERT_EQ(rt::OpenWithParm("w_xzgjc", parm), 1);
    EXPECT_FALSE(rt::message.ReplySet());
  }
  static std::vector<std::string> values(w_xzgjc& w) {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= w.dw_1.RowCount(); ++r) {
      const base::Str v = w.dw_1.GetItemString(r, "gw_gdgjc_lsgjc");
      out.push_back(w.dw_1.GetItemString(r, "gw_bmgjcbm_gjcbm").str() + "=" +
                    (v.is_null() ? "null" : v.str()));
    }
    return out;
  }
  // Reads "dddw dddw_zhbm" for a code list and "edit ?" for a plain edit, where no drop-down is
  // named.
  static std::string style(w_xzgjc& w) {
    return w.dw_1.Describe("gw_gdgjc_lsgjc.edit.style") + " " +
           w.dw_1.Describe("gw_gdgjc_lsgjc.dddw.name");
  }
  static std::vector<std::string> codes(w_xzgjc& w) {
    dw::DataStore* child = nullptr;
    if (w.dw_1.GetChild("gw_gdgjc_lsgjc", child) != 1) return {"no child"};
    std::vector<std::string> out;
    for (int32_t r = 1; r <= child->RowCount(); ++r)
      out.push_back(child->GetItemString(r, "bm").str() + " " +
                    child->GetItemString(r, "bmnr").str());
    return out;
  }

  // Serial number and keyword code, then text|money|datetime with "-" for null. A test that must
  // not change the table compares against this list.
  const std::vector<std::string> kBefore = {"0000000001 00001 " + kLong + "|-|-",
                                            "0000000001 00002 0001|-|-",
                                            "0000000001 00003 -|-|2003-09-10 14:30:00",
                                            "0000000001 00004 -|12.5|-",
                                            "0000000001 00008 unbound|-|-",
                                            "0000000002 00001 other document|-|-"};
};

TEST_F(Dialog, ListsThePathsKeywordsWithTheDocumentsValues) {
  open("0000000001,001002", [](w_xzgjc& w) {
    EXPECT_EQ(w.Title.get(), "选择关键词");
    EXPECT_EQ(w.Width.get(), 2053);
    EXPECT_EQ(w.Height.get(), 1408);
    EXPECT_EQ(w.cb_1.Text.get(), "确    认");
    EXPECT_EQ(w.cb_2.Text.get(), "取    消");
    EXPECT_EQ(w.str_xlh.str(), "0000000001");
    EXPECT_EQ(w.str_wjlb.str(), "001002");
    // Values of different types all become text in one column: the date loses its time of day and
    // 12.50 reads 12.5. A keyword without a stored value shows empty text.
    EXPECT_EQ(values(w),
              (std::vector<std::string>{"00002=0001", "00001=" + kLong, "00003=2003/09/10",
                                        "00004=12.5", "00005=", "00006=from lsgjc"}));
    // The status shows that the value was put into the row after the retrieval and did not come
    // with it.
    EXPECT_EQ(w.dw_1.GetItemStatus(1, "gw_gdgjc_lsgjc"), dw::ItemStatus::DataModified);
    // The open's retrieval made row 1 current: its code list is the column's drop-down.
    EXPECT_EQ(style(w), "dddw dddw_zhbm");
    // Sorted by the codes' last argument, 1 before 2, so 0002 comes first.
    EXPECT_EQ(codes(w), (std::vector<std::string>{"0002 机密", "0001 秘密"}));
    w.close_box();
  });
  EXPECT_EQ(stored(), kBefore);

  // The parameter is serial number, comma, classification code. Document 0000000002 shows 00008
  // empty because the stored "unbound" belongs to the other document.
  struct Case {
    const char* parm;
    std::vector<std::string> listed;
  } cases[] = {
      {"0000000001,001", {"00002=0001", "00001=" + kLong, "00003=2003/09/10"}},
      {"001", {"00002=", "00001=", "00003="}},  // no comma: no serial number
      {"0000000002,002", {"00008="}},
      {"0000000001,0010", {}},
      {"0000000001,00", {}},
      {"0000000001,", {}},
  };
  for (const Case& c : cases) {
    db::statement_log().clear();
    open(c.parm, [&](w_xzgjc& w) {
      EXPECT_EQ(values(w), c.listed) << c.parm;
      w.cb_2.clicked();
    });
    // A classification that is empty or not made of three-digit levels lists nothing, and the
    // database is not asked at all.
    if (c.listed.empty()) {
      EXPECT_TRUE(sent("sqlca").empty()) << c.parm;
    }
  }
  EXPECT_EQ(stored(), kBefore);
}

TEST_F(Dialog, TheValueColumnFollowsTheCurrentRowsType) {
  open("0000000001,001002", [](w_xzgjc& w) {
    // Moving to another row is what restyles the column; the style belongs to the whole column, so
    // it changes for all rows at once.
    w.dw_1.SetRow(3);
    EXPECT_EQ(style(w), "edit ?");
    EXPECT_EQ(w.dw_1.Describe("gw_gdgjc_lsgjc.edit.limit"), "40");
    EXPECT_EQ(w.dw_1.Describe("gw_gdgjc_lsgjc.edit.autoselect"), "yes");
    w.dw_1.SetRow(5);  // upper-case BM is a code list too
    EXPECT_EQ(style(w), "dddw dddw_zhbm");
    EXPECT_EQ(w.dw_1.Describe("gw_gdgjc_lsgjc.dddw.allowedit"), "yes");
    EXPECT_EQ(codes(w), std::vector<std::string>{"0101 甲"});
    EXPECT_EQ(w.dw_1.GetItemString(1, "gw_gdgjc_lsgjc").str(), "0001");  // cells keep their text
    w.dw_1.SetRow(6);                                                    // mixed case: a plain edit
    EXPECT_EQ(style(w), "edit ?");
    w.dw_1.SetRow(1);
    EXPECT_EQ(codes(w), (std::vector<std::string>{"0002 机密", "0001 秘密"}));
    w.cb_2.clicked();
  });
}

TEST_F(Dialog, WarnsOfDatesAndNumbersThatDoNotRead) {
  // 1900-01-01 is a real date but is also what an unreadable date is stored as, so it is refused
  // like "abc". Code values are not checked against their list here.
  struct Case {
    int32_t row;
    const char* typed;
    const char* warning;  // nullptr: none
  } cases[] = {
      {3, "abc", "日期格式不对"}, {3, "1900-01-01", "日期格式不对"}, {3, "", "日期格式不对"},
      {3, "2003/09/10", nullptr}, {3, "2003/09/10 08:30", nullptr},  // judged by its first 10 bytes
      {4, "12a", "数字格式不对"}, {4, "", "数字格式不对"},           {4, "1e3", "数字格式不对"},
      {4, "12.5", nullptr},       {2, "anything", nullptr},          {1, "not a code", nullptr},
      {6, "abc", nullptr},
  };
  // Six warnings in table order, queued before the dialog opens because they appear while it is
  // running.
  for (const Case& c : cases) {
    if (c.warning) display.expect_message("错误！", c.warning);
  }
  open("0000000001,001002", [&](w_xzgjc& w) {
    for (const Case& c : cases) {
      w.dw_1.type(c.row, "gw_gdgjc_lsgjc", c.typed);
      // Leaving the cell is what sets off the check; the warning does not undo the entry.
      w.dw_1.leave_cell();
      EXPECT_EQ(w.dw_1.GetItemString(c.row, "gw_gdgjc_lsgjc").str(), c.typed);  // kept
    }
    w.cb_2.clicked();
  });
  EXPECT_EQ(stored(), kBefore);
}

TEST_F(Dialog, ConfirmReplacesTheDocumentsValues) {
  open("0000000001,001002", [](w_xzgjc& w) {
    w.dw_1.SetItem(1, "gw_gdgjc_lsgjc", base::Str("0002"));
    w.dw_1.SetItem(3, "gw_gdgjc_lsgjc", base::Str("2004/01/02"));
    w.dw_1.SetItem(5, "gw_gdgjc_lsgjc", base::Str("0101"));
    w.dw_1.SetItem(6, "gw_gdgjc_lsgjc", base::Str("mixed"));
    w.dw_1.type(4, "gw_gdgjc_lsgjc", "7.25");  // still in the edit: the confirm takes it
    w.cb_1.clicked();
    EXPECT_FALSE(w.is_open());
  });
  // 00006 has no row because of its mixed-case type, and the unlisted 00008 is gone. The row of
  // the other document is untouched.
  EXPECT_EQ(stored(), (std::vector<std::string>{
                          "0000000001 00001 " + kLong + "|-|-", "0000000001 00002 0002|-|-",
                          "0000000001 00003 -|-|2004-01-02 00:00:00", "0000000001 00004 -|7.25|-",
                          "0000000001 00005 0101|-|-", "0000000002 00001 other document|-|-"}));
  EXPECT_FALSE(db::sqlca.pending());

  // Empty, wrong and missing values still get their rows; nothing listed leaves nothing.
  open("0000000001,001002", [](w_xzgjc& w) {
    // Rows follow the list, not the codes: row 1 is 00002, stored as null, and row 2 is 00001,
    // stored as empty text. The unreadable date becomes 1900-01-01 and the unreadable number 0.
    w.dw_1.SetItem(1, "gw_gdgjc_lsgjc", base::Str::null());
    w.dw_1.SetItem(2, "gw_gdgjc_lsgjc", base::Str(""));
    w.dw_1.SetItem(3, "gw_gdgjc_lsgjc", base::Str("no date"));
    w.dw_1.SetItem(4, "gw_gdgjc_lsgjc", base::Str("x"));
    w.cb_1.clicked();
  });
  EXPECT_EQ(stored(), (std::vector<std::string>{
                          "0000000001 00001 |-|-", "0000000001 00002 -|-|-",
                          "0000000001 00003 -|-|1900-01-01 00:00:00", "0000000001 00004 -|0|-",
                          "0000000001 00005 0101|-|-", "0000000002 00001 other document|-|-"}));
  // Nothing is bound under 003, so the confirm deletes the document's values and has none to
  // insert.
  open("0000000001,003", [](w_xzgjc& w) { w.cb_1.clicked(); });
  EXPECT_EQ(stored(), std::vector<std::string>{"0000000002 00001 other document|-|-"});
}

TEST_F(Dialog, EveryFailingStatementOfTheConfirmKeepsTheValues) {
  // The deletion, the five inserts and the commit, on sqlca.
  for (int n = 1; n <= 7; ++n) {
    db::Fault f;
    f.connection = "sqlca";
    // Lets the first n - 1 statements through, so statement n is the one that fails.
    f.skip = n - 1;
    f.text = "injected " + std::to_string(n);
    display.expect_message("erro", f.text);
    open("0000000001,001002", [&](w_xzgjc& w) {
      // Added once the dialog is open; otherwise the statements of its retrieval would be counted
      // and fail first.
      db::faults().add(f);
      w.cb_1.clicked();
      // The dialog closes after a failure too, so what was typed is lost while the stored values
      // stay.
      EXPECT_FALSE(w.is_open());
    });
    db::faults().clear();
    EXPECT_EQ(stored(), kBefore) << n;
    EXPECT_FALSE(db::sqlca.pending());
  }

  // A keyword bound at two levels is listed twice; its second insert fails.
  bind("001002", "00001", 0, 4);
  display.expect_message(
      "erro",
      "已有文件序列号、关键词编码相同的记录，不能重复。UNIQUE constraint failed: "
      "gw_bmgjcnr.xlh, gw_bmgjcnr.gjcbm");
  open("0000000001,001002", [](w_xzgjc& w) {
    ASSERT_EQ(w.dw_1.RowCount(), 7);
    EXPECT_EQ(w.dw_1.GetItemString(2, "gw_bmgjcbm_gjcbm").str(), "00001");
    EXPECT_EQ(w.dw_1.GetItemString(3, "gw_bmgjcbm_gjcbm").str(), "00001");
    EXPECT_EQ(w.dw_1.GetItemString(3, "gw_gdgjc_lsgjc").str(), kLong);
    w.cb_1.clicked();
  });
  EXPECT_EQ(stored(), kBefore);
}

TEST_F(Dialog, AFailedRetrievalIsNeverConfirmed) {
  db::faults().fail_matching("FROM gw_bmgjcbm , gw_gdgjc", -1, "list refused");
  display.expect_message("erro", "list refused");
  open("0000000001,001002", [](w_xzgjc& w) {
    EXPECT_EQ(w.dw_1.RowCount(), 0);
    // Cleared after the open, so what is looked at below is the confirm alone.
    db::statement_log().clear();
    w.cb_1.clicked();
  });
  // An empty list that was really retrieved makes the confirm delete the document's values; after
  // a failed retrieval the same confirm must send nothing.
  EXPECT_TRUE(sent("sqlca").empty());
  db::faults().clear();
  display.expect_message("erro", "数据库操作错！");
  // Five digits do not make whole levels, so this list was not retrieved either and the confirm
  // answers with a message.
  open("0000000001,00100", [](w_xzgjc& w) { w.cb_1.clicked(); });
  EXPECT_EQ(stored(), kBefore);
}

TEST_F(Dialog, CancelAndTheCloseBoxWriteNothing) {
  for (bool close_box : {false, true}) {
    open("0000000001,001002", [&](w_xzgjc& w) {
      // An unsaved change, so that leaving without a confirm has something to discard.
      w.dw_1.SetItem(2, "gw_gdgjc_lsgjc", base::Str("edited"));
      db::statement_log().clear();
      if (close_box) {
        w.close_box();
      } else {
        w.cb_2.clicked();
      }
      EXPECT_FALSE(w.is_open());
    });
    EXPECT_TRUE(sent("sqlca").empty());
    EXPECT_EQ(stored(), kBefore);
  }
}

}  // namespace
