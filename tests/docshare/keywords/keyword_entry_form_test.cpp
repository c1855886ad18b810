// The keyword entry form u_dw_gjc placed in a test window: the keyword list it gathers over
// the scratch rows, the form it generates for paths of one to five levels, and its save with
// the mandatory rule, its commit and every write failing in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/docshare/keywords/keywords_fixture.h"

namespace {

const char* const kPath[] = {"", "001", "001002", "001002003", "001002003004", "001002003004005"};

class EntryForm : public docshare_test::Keywords {
 protected:
  // Keywords of every type along one five-level path, with names that show the width rule
  // and one holding a quote and a tilde; 00007 has an upper-case type, 00008 is bound nowhere.
  void SetUp() override {
    Keywords::SetUp();
    keyword("00001", "标题", "zf");
    keyword("00002", "密级", "bm");
    keyword("00003", "abc日期", "rq");
    keyword("00009", "空表", "bm");
    keyword("00004", "金额数值", "sz");
    keyword("00005", "O'Neil~x", "zf");
    keyword("00006", "备注", "zf");
    keyword("00007", "大写", "ZF");
    keyword("00008", "附注", "zf");
    bind(kPath[1], "00001", 1, 2);
    bind(kPath[1], "00002", 0, 1);
    bind(kPath[2], "00003", base::Value(), 1);
    bind(kPath[2], "00009", 0, 2);
    bind(kPath[3], "00004", 2, 1);
    bind(kPath[4], "00005", 0, 1);
    bind(kPath[5], "00006", 0, 1);
    bind(kPath[5], "00007", 0, 2);
    code("00002", "0001", "秘密", 2);
    code("00002", "0002", "机密", 1);
    document("0000000001");
    db::statement_log().clear();
  }
  u_dw_gjc& form() { return window().dw_2; }
  std::string d(const std::string& path) { return form().Describe(path); }
};

struct Field {
  int level;  // the first path length that shows it
  const char* gjcbm;
  const char* field;
  const char* label;
  int width;                // the label's
  const char* field_width;  // "" when the generated width stays
  const char* mask;
  const char* format;
  const char* dddw;
  bool marked;
};

// In display order; tab orders 10, 20, ... in this order.
const Field kFields[] = {
    {1, "00002", "b1", "密级", 128, "", "?", "?", "dddw_zhbmb", false},
    {1, "00001", "s1", "标题", 128, "1500", "?", "?", "?", true},
    {2, "00003", "d1", "abc日期", 224, "500", "yyyy/mm/dd", "yyyy/mm/dd", "?", false},
    {2, "00009", "b2", "空表", 128, "", "?", "?", "dddw_zhbmb", false},
    {3, "00004", "n1", "金额数值", 256, "450", "##########.00", "#,###,###,###.00", "?", true},
    {4, "00005", "s2", "O'Neil~x", 256, "1500", "?", "?", "?", false},
    {5, "00006", "s3", "备注", 128, "1500", "?", "?", "?", false},
};

TEST_F(EntryForm, GeneratesOneFieldPerKeywordOfEveryPathLength) {
  for (int level = 1; level <= 5; ++level) {
    for (const bool editing : {true, false}) {
      SCOPED_TRACE(std::string(kPath[level]) + (editing ? " editing" : " consult"));
      form().edit_enabled = editing;
      ASSERT_EQ(form().create_dw(kPath[level], base::Str::null()), 0);
      EXPECT_EQ(d("datawindow.color"), editing ? "?" : "80269524");
      int tab = 10;
      int shown = 0;
      for (const Field& f : kFields) {
        const std::string F = f.field, L = F + "_t";
        if (f.level > level) {
          EXPECT_EQ(d(F + ".x"), "!") << F;
          continue;
        }
        ++shown;
        const int32_t row = form().gjc_zjgx->find_eq({{"gjcbm", base::Str(f.gjcbm)}}, 1, 99);
        EXPECT_EQ(form().gjc_zjgx->GetItemString(row, "bz").str(), F);
        EXPECT_EQ(d(L + ".text"), f.label);
        EXPECT_EQ(d(L + ".x"), "5");
        EXPECT_EQ(d(L + ".width"), std::to_string(f.width));
        EXPECT_EQ(d(L + ".y"), d(F + ".y")) << F;
        EXPECT_EQ(d(F + ".x"), std::to_string(f.width + 30));
        if (*f.field_width) {
          EXPECT_EQ(d(F + ".width"), f.field_width);
        }
        EXPECT_EQ(d(F + ".editmask.mask"), f.mask) << F;
        EXPECT_EQ(d(F + ".format"), f.format) << F;
        EXPECT_EQ(d(F + ".dddw.name"), f.dddw) << F;
        EXPECT_EQ(d(L + ".background.mode"), f.marked ? "0" : "1") << F;
        EXPECT_EQ(d(L + ".color"), f.marked ? "134217857" : "?") << F;
        EXPECT_EQ(d(F + ".tabsequence"), editing ? std::to_string(tab) : "0") << F;
        EXPECT_EQ(d(F + ".background.color"), editing ? "?" : "80269524") << F;
        EXPECT_TRUE(form().GetItem(1, F).is_null()) << F;
        tab += 10;
      }
      EXPECT_EQ(form().definition().columns.size(), static_cast<size_t>(shown));
      EXPECT_EQ(form().RowCount(), 1);
      EXPECT_FALSE(db::sqlca.pending());
    }
  }
  // The upper-case type gets no field and no name, and takes no running number.
  const int32_t upper = form().gjc_zjgx->find_eq({{"gjcbm", base::Str("00007")}}, 1, 99);
  ASSERT_GT(upper, 0);
  EXPECT_TRUE(form().gjc_zjgx->GetItemString(upper, "bz").is_null());
  EXPECT_EQ(d("s4.x"), "!");
  EXPECT_EQ(d("s1.coltype") + " " + d("b1.coltype") + " " + d("d1.coltype") + " " + d("n1.coltype"),
            "char(80) char(4) datetime decimal(2)");
  EXPECT_NE(std::find(display.pointer_history().begin(), display.pointer_history().end(),
                      rt::Pointer::HourGlass),
            display.pointer_history().end());
}

TEST_F(EntryForm, ShowsTheStoredValuesAndTheCodeLists) {
  value("0000000001", "00001", "gjcnr_str", "A题");
  value("0000000001", "00002", "gjcnr_str", "0001");
  value("0000000001", "00003", "gjcnr_datetime", base::DateTime{{2003, 9, 10}, {14, 30, 0, 0}});
  value("0000000001", "00004", "gjcnr_money", base::Dec("12.5"));
  value("0000000001", "00007", "gjcnr_str", "不显示");
  value("0000000001", "00008", "gjcnr_str", "extra");
  value("0000000002", "00006", "gjcnr_str", "another document");
  ASSERT_EQ(form().create_dw(kPath[5], "0000000001"), 0);
  EXPECT_EQ(form().GetItemString(1, "s1").str(), "A题");
  EXPECT_EQ(form().GetItemString(1, "b1").str(), "0001");
  EXPECT_EQ(form().display_text(1, "b1"), "秘密");
  EXPECT_EQ(form().display_text(1, "d1"), "2003/09/10");
  EXPECT_EQ(form().display_text(1, "n1"), "12.50");
  EXPECT_TRUE(form().GetItem(1, "s3").is_null());

  // The value of a keyword bound nowhere on the path: a field of its own at the end, unmarked,
  // in the list only.
  dw::DataStore& list = *form().gjc_zjgx;
  ASSERT_EQ(list.RowCount(), 9);
  EXPECT_EQ(list.GetItemString(9, "gjcbm").str(), "00008");
  EXPECT_EQ(list.GetItemString(9, "gjchzm").str(), "附注");
  EXPECT_TRUE(list.GetItem(9, "sfbl").is_null());
  EXPECT_TRUE(list.GetItem(9, "gjcsx").is_null());
  EXPECT_EQ(list.GetItemString(9, "bz").str(), "s4");
  EXPECT_EQ(form().GetItemString(1, "s4").str(), "extra");
  EXPECT_EQ(d("s4_t.text"), "附注");
  EXPECT_EQ(d("s4_t.background.mode"), "1");
  EXPECT_EQ(d("s4.tabsequence"), "80");
  EXPECT_EQ(scratch_rows().size(), 8u);

  dw::DataStore* child = nullptr;
  ASSERT_EQ(form().GetChild("b1", child), 1);
  ASSERT_EQ(child->RowCount(), 2);  // as the database returns them
  EXPECT_EQ(child->GetItemString(1, "bm").str(), "0001");
  ASSERT_EQ(form().GetChild("b2", child), 1);
  ASSERT_EQ(child->RowCount(), 1);  // no code: one blank entry
  EXPECT_TRUE(child->GetItem(1, "bm").is_null());
}

TEST_F(EntryForm, KeywordListOrderAndTheAnswersThatBuildNothing) {
  keyword("00011", "P", "zf");
  keyword("00012", "Q", "zf");
  keyword("00013", "R", "zf");
  bind("005", "00011", 0, 2);
  bind("005", "00012", 0, 1);
  bind("005006", "00013", 0, 1);
  bind("005006", "00011", 0, 3);  // bound at two levels: listed twice
  value("0000000001", "00011", "gjcnr_str", "p");
  ASSERT_EQ(form().create_dw("005006", "0000000001"), 0);
  EXPECT_EQ(scratch_rows(),
            (std::vector<std::string>{"00011 1002", "00012 1001", "00013 2001", "00011 2003"}));
  std::vector<std::string> order;
  for (int32_t r = 1; r <= form().gjc_zjgx->RowCount(); ++r)
    order.push_back(form().gjc_zjgx->GetItemString(r, "bz").str() + "=" +
                    form().gjc_zjgx->GetItemString(r, "gjcbm").str());
  EXPECT_EQ(order, (std::vector<std::string>{"s1=00012", "s2=00011", "s3=00013", "s4=00011"}));
  EXPECT_EQ(form().GetItemString(1, "s2").str(), "p");  // only the first row of the code
  EXPECT_TRUE(form().GetItem(1, "s4").is_null());

  // Nothing to show: the form keeps what the last build made; the list is new and empty.
  db::statement_log().clear();
  EXPECT_EQ(form().create_dw(base::Str::null(), ""), 100);
  EXPECT_TRUE(sent("execsql").empty());
  EXPECT_TRUE(sent("sqlca").empty());
  EXPECT_EQ(scratch_rows().size(), 4u);
  EXPECT_EQ(form().gjc_zjgx->RowCount(), 0);
  EXPECT_EQ(d("s1_t.text"), "Q");
  for (const char* wjlb : {"0050", "00", "00500"}) {
    EXPECT_EQ(form().create_dw(wjlb, "0000000001"), -1) << wjlb;
    EXPECT_TRUE(scratch_rows().empty());
  }
  EXPECT_EQ(form().create_dw("009", "0000000009"), 100);  // nothing bound, nothing stored
  EXPECT_EQ(d("s1_t.text"), "Q");

  // No classification: the stored values alone, in the order the database returns them.
  value("0000000001", "00013", "gjcnr_str", "r");
  value("0000000001", "00001", "gjcnr_str", "t");
  ASSERT_EQ(form().create_dw("", "0000000001"), 0);
  EXPECT_TRUE(scratch_rows().empty());
  ASSERT_EQ(form().gjc_zjgx->RowCount(), 3);
  EXPECT_EQ(form().gjc_zjgx->GetItemString(2, "gjcbm").str(), "00013");
  EXPECT_EQ(form().GetItemString(1, "s2").str(), "r");
}

TEST_F(EntryForm, AnUnknownLoginBuildsUnderTheEmptyEmployeeNumber) {
  exec("insert into gw_gjc_zjgx2 (ygbh, gjcbm) values ('', '00099')");
  log_in("nobody", "D1");
  ASSERT_EQ(form().create_dw(kPath[1], ""), 0);
  EXPECT_EQ(form().gjc_zjgx->RowCount(), 2);
  EXPECT_EQ(form().gjc_zjgx->GetItemString(1, "ygbh").str(), "");
}

class EntryFormSave : public EntryForm {
 protected:
  // A three-level form with a value in every field; s1 and n1 are marked, only s1 (sfbl 1)
  // is mandatory.
  void SetUp() override {
    EntryForm::SetUp();
    value("0000000001", "00004", "gjcnr_money", base::Dec("1"));
    exec("update gw_bmgjcnr set gjcnr_str = 'kept' where gjcbm = '00004'");
    ASSERT_EQ(form().create_dw(kPath[3], "0000000001"), 0);
    fill();
    db::statement_log().clear();
  }
  void fill() {
    form().SetItem(1, "s1", base::Str("标题一"));
    form().SetItem(1, "b1", base::Str("0002"));
    form().SetItem(1, "d1", base::DateTime{{2004, 2, 29}, {}});
    form().SetItem(1, "n1", base::Dec("3.25"));
  }
  const std::vector<std::string> kSaved = {
      "0000000001 00001 标题一|-|-", "0000000001 00002 0002|-|-",
      "0000000001 00003 -|-|2004-02-29 00:00:00", "0000000001 00004 kept|3.25|-",
      "0000000001 00009 -|-|-"};
};

TEST_F(EntryFormSave, WritesEveryKeywordAndCommitsWhatTheCallerWrote) {
  exec("insert into gw_wjsx (xlh) values ('0000000002')");
  db::sqlca.execute("update gw_wjsx set wjm = 'caller' where xlh = '0000000002'");
  EXPECT_EQ(form().save("0000000001"), 0);
  EXPECT_EQ(stored(), kSaved);
  EXPECT_FALSE(db::sqlca.pending());
  base::Str wjm;
  fixture_.select_into("select wjm from gw_wjsx where xlh = '0000000002'", {}, wjm);
  EXPECT_EQ(wjm.str(), "caller");
  EXPECT_EQ(form().ModifiedCount(), 1);  // the save leaves the form's state alone

  // Again: every row is there now, so each is updated.
  form().SetItem(1, "s1", base::Str("   "));  // blanks are a value
  db::statement_log().clear();
  EXPECT_EQ(form().save("0000000001"), 0);
  for (const auto& s : sent("sqlca")) EXPECT_EQ(s.text.find("insert"), std::string::npos) << s.text;
  EXPECT_EQ(stored().at(0), "0000000001 00001    |-|-");
}

TEST_F(EntryFormSave, AnswersThatWriteNothing) {
  db::sqlca.execute("insert into gw_wjsx (xlh) values ('0000000003')");
  struct Case {
    bool editing;
    base::Str xlh;
    int16_t answer;
    size_t statements;
  } cases[] = {
      {false, "0000000001", 0, 0},
      {true, base::Str::null(), 100, 0},
      {true, "", 100, 1},
      {true, "0000000009", 100, 1},
  };
  for (const Case& c : cases) {
    form().edit_enabled = c.editing;
    db::statement_log().clear();
    EXPECT_EQ(form().save(c.xlh), c.answer);
    EXPECT_EQ(sent("sqlca").size(), c.statements);
    EXPECT_TRUE(db::sqlca.pending());  // the caller's write is neither committed nor undone
  }
  db::sqlca.rollback();
  EXPECT_EQ(stored().size(), 1u);
}

TEST_F(EntryFormSave, AMandatoryKeywordWithoutAValueUndoesEverything) {
  for (const base::Str& missing : {base::Str::null(), base::Str("")}) {
    db::sqlca.execute("insert into gw_wjsx (xlh) values ('0000000003')");
    form().SetItem(1, "s1", missing);
    EXPECT_EQ(form().save("0000000001"), -10000);
    EXPECT_FALSE(db::sqlca.pending());
    EXPECT_EQ(stored().size(), 1u);  // b1 was written before s1, and is gone
  }
  // Marked (sfbl 2) but not mandatory, and empty otherwise: written as null.
  fill();
  form().SetItem(1, "n1", base::Value::null(base::Kind::Decimal));
  form().SetItem(1, "b1", base::Value::null());
  EXPECT_EQ(form().save("0000000001"), 0);
  EXPECT_EQ(stored().at(1), "0000000001 00002 -|-|-");
  EXPECT_EQ(stored().at(3), "0000000001 00004 kept|-|-");
}

TEST_F(EntryFormSave, EveryFailingStatementAnswersNegativeAndLeavesTheValues) {
  const std::vector<std::string> before = stored();
  ASSERT_EQ(form().save("0000000001"), 0);
  const std::vector<db::LoggedStatement> statements = sent("sqlca");
  ASSERT_EQ(statements.size(), 12u);  // count, then count and write per keyword, commit
  for (size_t n = 1; n <= statements.size(); ++n) {
    exec("delete from gw_bmgjcnr");
    value("0000000001", "00004", "gjcnr_money", base::Dec("1"));
    exec("update gw_bmgjcnr set gjcnr_str = 'kept' where gjcbm = '00004'");
    const std::string& text = statements[n - 1].text;
    db::faults().fail_nth(static_cast<int>(n), -7, "injected");
    const int16_t answer = form().save("0000000001");
    db::faults().clear();
    EXPECT_FALSE(db::sqlca.pending()) << text;
    if (text.rfind("select", 0) == 0) {
      // A count that fails is not tested: the document counts as missing, a value row as
      // absent (its insert then meets the stored row).
      EXPECT_TRUE(answer == 100 || answer == -1 || answer == 0) << text << " " << answer;
      if (answer != 0) {
        EXPECT_EQ(stored(), before) << text;
      }
      continue;
    }
    EXPECT_EQ(answer, -1) << text;
    EXPECT_EQ(stored(), before) << text;
  }
  for (const char* pattern : {"insert into gw_bmgjcnr", "update gw_bmgjcnr", "COMMIT"}) {
    db::faults().fail_matching(pattern, -7, "injected");
    EXPECT_EQ(form().save("0000000001"), -1) << pattern;
    db::faults().clear();
    EXPECT_EQ(stored(), before) << pattern;
  }
}

}  // namespace
