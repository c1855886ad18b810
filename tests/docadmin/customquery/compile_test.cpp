// The editor's compile: the stored select and where pieces as exact text (other modules paste
// them into their statements), result columns by type and their limits, the kinds and running
// numbers, the connective of the condition before, and the refusals and failures: a document
// column that is not a plain name, a keyword without a definition, a failing statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/convert.h"
#include "tests/docadmin/customquery/compile_fixture.h"
#include "tests/support/first_column.h"

namespace {

using Compiled = w_szdzcx_sxbj::Compiled;

// Builds definition 1 row by row in the database, runs the editor's compile(1) on it and compares
// the rows this leaves in gw_dzcx_select and gw_dzcx_where as text. A test stores its columns and
// conditions first, then calls the compile helper, which opens the editor through the inherited
// edit, commits what was written and lets edit cancel the window. The readers selects, wheres and
// predicates then query the tables from outside the editor. Tests that compile repeatedly delete
// stored rows between runs, and a message must be announced before the run that shows it.
class Compile : public customquery_test::Definition {
 protected:
  // Compiles definition 1 in the editor, commits what it wrote and runs `after` on the editor.
  Compiled compile(const std::function<void(w_szdzcx_sxbj&)>& after = {}) {
    // If the editor never opens, the result stays Failed, so a test that expects Done or Refused
    // cannot pass on a compile that did not run.
    Compiled out = Compiled::Failed;
    edit([&](w_szdzcx_sxbj& e) {
      out = e.compile(1);
      // Committed whatever the result was and before edit cancels the editor, so pieces written
      // ahead of a refusal or failure stay in the tables and can be counted.
      EXPECT_TRUE(db::sqlca.commit());
      // Runs inside the open editor, because edit cancels the window as soon as this function
      // returns.
      if (after) after(e);
    });
    return out;
  }

  std::vector<std::string> rows(const std::string& sql) {
    return test_support::whole_rows(fixture_, sql);
  }
  // Ordering by rowid gives the order of insertion, so an expected list also fixes the order in
  // which compile writes its pieces.
  std::vector<std::string> selects() {
    return rows(
        "select cxbh, ssb, yjbh, sqlnr, dyjgzd, qhf, bz from gw_dzcx_select order by rowid");
  }
  std::vector<std::string> wheres() {
    return rows("select cxbh, yjbh, yjnr, ssb, ljc, sxh from gw_dzcx_where order by rowid");
  }
  std::vector<std::string> predicates() {
    return rows("select yjnr from gw_dzcx_where order by rowid");
  }
  // dw_2's type and result column of every row, "xsllx jgbzdm".
  static std::vector<std::string> assigned(w_szdzcx_sxbj& e) {
    std::vector<std::string> out;
    // Data window rows count from 1, so RowCount itself is the last row to read.
    for (int32_t r = 1; r <= e.dw_2.RowCount(); ++r) {
      const base::Str t = e.dw_2.GetItemString(r, "xsllx");
      const base::Str c = e.dw_2.GetItemString(r, "jgbzdm");
      // Null is spelled out to keep a result column that was not assigned apart from one that
      // holds an empty string.
      out.push_back((t.is_null() ? "<null>" : t.str()) + " " + (c.is_null() ? "<null>" : c.str()));
    }
    return out;
  }
};

TEST_F(Compile, ConditionsBecomePredicatesWhoseValuesAreOneLiteralEach) {
  // A keyword condition tests both the keyword code and the value column of its type; a document
  // column is tested directly as aa. plus its name. The operators in and between split the content
  // into items, the others take it as one value. Numbers stay bare for a numeric keyword only:
  // 00009 > 5 ends in a bare 5, while the numeric document column 99903 > 5 gives "5".
  const struct {
    const char* code;
    const char* op;
    const char* content;
    const char* yjnr;
  } cases[] = {
      // The forms the check's messages and value lists lead to stand as typed.
      {"00012", "like", "%ABC%", R"((bb.gjcbm='00012' and bb.gjcnr_str like "%ABC%"))"},
      {"00007", "between", "'2003/01/01' and '2003/12/31'",
       "(bb.gjcbm='00007' and bb.gjcnr_datetime between '2003/01/01' and '2003/12/31')"},
      {"00009", ">", "5", "(bb.gjcbm='00009' and bb.gjcnr_money > 5)"},
      {"00003", "in", "'0001','0002'", "(bb.gjcbm='00003' and bb.gjcnr_str in ('0001','0002'))"},
      {"00012", "=", "", R"((bb.gjcbm='00012' and bb.gjcnr_str = ""))"},
      {"00009", "between", "1 and 10", "(bb.gjcbm='00009' and bb.gjcnr_money between 1 and 10)"},
      {"00003", "<>", "0001", R"((bb.gjcbm='00003' and bb.gjcnr_str <> "0001"))"},
      {"00007", "=", "2003/05/01", R"((bb.gjcbm='00007' and bb.gjcnr_datetime = "2003/05/01"))"},
      // Items without quotes are quoted, numbers stay bare, blanks around an item go.
      {"00003", "in", " 0001 , x y,'a''b' ",
       "(bb.gjcbm='00003' and bb.gjcnr_str in (0001,'x y','a''b'))"},
      {"00007", "between", "2003/01/01 and 2003/12/31",
       "(bb.gjcbm='00007' and bb.gjcnr_datetime between '2003/01/01' and '2003/12/31')"},
      {"00009", "between", " -1.5 and x",
       "(bb.gjcbm='00009' and bb.gjcnr_money between -1.5 and 'x')"},
      // A quoted item that is not one complete literal is quoted whole.
      {"00003", "in", "'a'b', c", "(bb.gjcbm='00003' and bb.gjcnr_str in ('''a''b'', c'))"},
      {"00003", "in", "x') or ('1'='1",
       "(bb.gjcbm='00003' and bb.gjcnr_str in ('x'') or (''1''=''1'))"},
      {"00009", "between", "0 and 1) or (1=1",
       "(bb.gjcbm='00009' and bb.gjcnr_money between 0 and '1) or (1=1')"},
      // Quotes inside a double-quoted value and a number that is no number.
      {"00012", "=", "it's", R"((bb.gjcbm='00012' and bb.gjcnr_str = "it's"))"},
      {"00012", "=", "a\"b", R"((bb.gjcbm='00012' and bb.gjcnr_str = "a""b"))"},
      {"00009", "=", "5 or 1=1", "(bb.gjcbm='00009' and bb.gjcnr_money = '5 or 1=1')"},
      // Document columns.
      {"99901", "=", "报告", R"((aa.wjm = "报告"))"},
      {"99901", "in", "'a','b'", "(aa.wjm in ('a','b'))"},
      {"99902", "between", "'2003/01/01' and '2003/12/31'",
       "(aa.cjrq between '2003/01/01' and '2003/12/31')"},
      {"99903", ">", "5", R"((aa.ys > "5"))"},
  };
  int tjbh = 0;
  std::vector<std::string> expected;
  // All cases go into one definition and one compile. The condition number rises with the table,
  // so case n must come back as the nth predicate.
  for (const auto& c : cases) {
    condition(++tjbh, c.code, c.op, c.content);
    expected.push_back(c.yjnr);
  }
  EXPECT_EQ(compile(), Compiled::Done);
  EXPECT_EQ(predicates(), expected);
}

TEST_F(Compile, WherePiecesCountByKindAndCarryTheConnectiveOfTheConditionBefore) {
  // The gaps in the numbers 3, 8, 9, 20 and 21 show that sxh repeats the condition's own number,
  // while yjbh counts from 1 within each kind.
  condition(3, "00012", "=", "a", "or");
  condition(8, "99901", "=", "b", "not");
  condition(9, "00009", "=", "1", "and");
  condition(20, "99952", "=", "@@@", "or");  // a marker needs no column name
  // The last connective reaches no piece, since no condition follows, so null has no effect here.
  condition(21, "00007", "=", "@@@", nullptr);
  EXPECT_EQ(compile(), Compiled::Done);
  // The connective moves down one row: the "or" of condition 3 appears with piece 8, and the "not"
  // of 8 with piece 9. The first piece has nothing before it and takes "and". Kind 1 is a document
  // column, 2 a keyword and 3 a marker, which is stored as it stands.
  EXPECT_EQ(wheres(), (std::vector<std::string>{
                          R"(1 | 1 | (bb.gjcbm='00012' and bb.gjcnr_str = "a") | 2 | and | 3)",
                          R"(1 | 1 | (aa.wjm = "b") | 1 | or | 8)",
                          "1 | 2 | (bb.gjcbm='00009' and bb.gjcnr_money = 1) | 2 | not | 9",
                          "1 | 1 | @@@ | 3 | and | 20",
                          "1 | 2 | @@@ | 3 | or | 21",
                      }));
  EXPECT_EQ(selects(), std::vector<std::string>{});
  int column_look_ups = 0;
  // The log is emptied just before the editor opens, so this counts one compile. Of the two
  // document-column conditions 99901 is looked up, while 99952 holds a marker and is not.
  for (const db::LoggedStatement& s : sent("sqlca"))
    column_look_ups += s.text.find("select bz") != std::string::npos;
  EXPECT_EQ(column_look_ups, 1);
}

TEST_F(Compile, DisplayColumnsTakeResultColumnsByTypeAndPiecesByKind) {
  column(1, "00012", "0");
  column(2, "00007", "0");
  column(3, "00003", "0");
  column(4, "00009", "1");
  EXPECT_EQ(
      compile([](w_szdzcx_sxbj& e) {
        // Text and code columns draw on the same s counter, hence s1 in row 1 and s2 in row 3;
        // dates count with d and numbers with m.
        EXPECT_EQ(assigned(e), (std::vector<std::string>{"zf s1", "rq d1", "bm s2", "sz m1"}));
      }),
      Compiled::Done);
  // Here yjbh runs from 1 to 4 across the types, because all four are keyword columns and so of
  // one kind. The 1 in the last piece is the sfqh stored with column 4.
  EXPECT_EQ(selects(), (std::vector<std::string>{
                           "1 | 2 | 1 | bb.gjcnr_str | s1 | 0 | 00012",
                           "1 | 2 | 2 | bb.gjcnr_datetime | d1 | 0 | 00007",
                           "1 | 2 | 3 | bb.gjcnr_str | s2 | 0 | 00003",
                           "1 | 2 | 4 | bb.gjcnr_money | m1 | 1 | 00009",
                       }));
  EXPECT_EQ(wheres(), std::vector<std::string>{});
}

TEST_F(Compile, ADocumentColumnIsAKindOnePieceNamedByItsColumn) {
  column(1, "00012");
  column(2, "99902");
  column(3, "00003");
  column(4, "00009");
  EXPECT_EQ(compile(), Compiled::Done);
  // The document column has a piece count of its own, so the keyword pieces around it are numbered
  // 1, 2, 3 without a gap. Its keyword code stays null.
  EXPECT_EQ(selects(), (std::vector<std::string>{
                           "1 | 2 | 1 | bb.gjcnr_str | s1 | 0 | 00012",
                           "1 | 1 | 1 | aa.cjrq | d1 | 0 | <null>",
                           "1 | 2 | 2 | bb.gjcnr_str | s2 | 0 | 00003",
                           "1 | 2 | 3 | bb.gjcnr_money | m1 | 0 | 00009",
                       }));
}

TEST_F(Compile, ADefinitionWithoutColumnsOrConditionsWritesNoPiece) {
  EXPECT_EQ(compile(), Compiled::Done);
  EXPECT_EQ(selects(), std::vector<std::string>{});
  EXPECT_EQ(wheres(), std::vector<std::string>{});
}

TEST_F(Compile, EachKindOfResultColumnStopsAtItsLimit) {
  // Document columns are mixed in because they use up the same limits as keywords: 99901 and 99904
  // count as characters or codes, 99902 as a date, 99903 as a number.
  const struct {
    const char* other;               // a column of another kind, which takes nothing
    std::vector<const char*> codes;  // one display column each, the last one over the limit
    const char* last;                // the result column of the last one allowed
    const char* message;
  } cases[] = {
      {"00009",
       {"00012", "00003", "00012", "00003", "99901", "00012", "00003", "99904", "00012", "00003",
        "00012"},
       "s10",
       "最多只能有10个字符或编码型显示列"},
      {"00003",
       {"00007", "99902", "00007", "00007", "00007", "00007"},
       "d5",
       "最多只能有5个日期型显示列"},
      {"00012",
       {"00009", "00009", "00009", "99903", "00009", "00009", "00009", "00009", "00009", "00009",
        "00009"},
       "m10",
       "最多只能有10个数字型显示列"},
  };
  for (const auto& c : cases) {
    exec("delete from gw_dzcx_xssz");
    exec("delete from gw_dzcx_select");
    int n = 0;
    column(++n, c.other);
    for (const char* code : c.codes) column(++n, code);
    display.expect_message("提示", c.message);
    EXPECT_EQ(compile([&](w_szdzcx_sxbj& e) {
                // The column over the limit is the last row, so the row before it must hold the
                // highest result column, for example d5 ahead of the sixth date.
                const int32_t over = e.dw_2.RowCount();
                EXPECT_EQ(e.dw_2.GetItemString(over - 1, "jgbzdm").str(), c.last) << c.message;
                EXPECT_TRUE(e.dw_2.GetItemString(over, "jgbzdm").is_null()) << c.message;
              }),
              Compiled::Refused);
    // The column of the other kind is written and the last code is not, so the two cancel out: for
    // dates 1 + 5 pieces equal the 6 codes.
    EXPECT_EQ(selects().size(), c.codes.size()) << c.message;
    // One column fewer compiles.
    exec("delete from gw_dzcx_xssz where xssxh = ?", {base::Value(n)});
    // The refused run's pieces were committed by the helper and would otherwise stay beside those
    // of the second run.
    exec("delete from gw_dzcx_select");
    EXPECT_EQ(compile(), Compiled::Done) << c.message;
  }
}

TEST_F(Compile, ADocumentColumnWithoutAPlainColumnNameFails) {
  for (const char* code : {"99950", "99951", "99952"}) {
    for (bool as_condition : {false, true}) {
      exec("delete from gw_dzcx_xssz");
      exec("delete from gw_dzcx_tjsz");
      if (as_condition) {
        // An ordinary value is needed: with the @@@ marker no column name is looked up and the
        // same keyword compiles.
        condition(1, code, "=", "x");
      } else {
        column(1, code);
      }
      display.expect_message("错误提示", "关键词编码中属性字段定义有错");
      EXPECT_EQ(compile(), Compiled::Failed) << code;
      // Nothing may be stored, which is also why the next round needs no clearing of the piece
      // tables.
      EXPECT_EQ(selects().size() + wheres().size(), 0u) << code;
    }
  }
}

TEST_F(Compile, AKeywordWithoutADefinitionRefusesAndTakesNoOtherRowsType) {
  column(1, "00009");
  column(2, "00077");  // its definition was deleted after it was chosen
  display.expect_message("错误提示", "关键词编码中属性字段定义有错");
  EXPECT_EQ(compile([](w_szdzcx_sxbj& e) {
              // Row 2 must end without type and result column; if the type of row 1 were carried
              // over, it would become sz m2.
              EXPECT_EQ(assigned(e), (std::vector<std::string>{"sz m1", "<null> <null>"}));
            }),
            Compiled::Refused);
  // The piece of row 1 was written before the refusal and stays.
  EXPECT_EQ(selects().size(), 1u);

  exec("delete from gw_dzcx_xssz");
  exec("delete from gw_dzcx_select");
  condition(1, "00009", "=", "1");
  condition(2, "00077", "=", "2");
  display.expect_message("错误提示", "关键词编码中属性字段定义有错");
  // The message is the one for a malformed column name, but here the result is Refused and not
  // Failed.
  EXPECT_EQ(compile(), Compiled::Refused);
  EXPECT_EQ(wheres().size(), 1u);
}

TEST_F(Compile, AFailingStatementShowsTheDatabaseMessage) {
  // Both kinds appear as column and as condition, so that a single definition reaches all four
  // statements below.
  column(1, "00012");
  column(2, "99901");
  condition(1, "00012", "=", "a");
  condition(2, "99901", "=", "b");
  // A keyword piece is inserted with bz and a document piece without it; the closing bracket after
  // qhf tells the two patterns apart.
  for (const char* pattern :
       {"insert into gw_dzcx_select (cxbh, ssb, yjbh, sqlnr, dyjgzd, qhf, bz)",
        "insert into gw_dzcx_select (cxbh, ssb, yjbh, sqlnr, dyjgzd, qhf)",
        "select bz from gw_bmgjcbm", "insert into gw_dzcx_where"}) {
    db::Fault fault;
    fault.pattern = pattern;
    fault.connection = "sqlca";
    fault.text = "磁盘已满";
    db::faults().add(fault);
    // The fault's own text is appended to the fixed message, which is how the user gets to see the
    // database's reason.
    display.expect_message("错误", "数据库出错，保存失败！！！磁盘已满");
    EXPECT_EQ(compile(), Compiled::Failed) << pattern;
    // The fault goes before the next one is added, so that each round fails at its own statement.
    db::faults().clear();
    // Pieces written ahead of the failing statement were committed by the helper and must not
    // reach the next round.
    exec("delete from gw_dzcx_select");
    exec("delete from gw_dzcx_where");
  }
}

}  // namespace
