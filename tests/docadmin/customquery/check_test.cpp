// The editor's check of its conditions: every message, the condition numbered by its place in
// the grid, the contents that pass, a keyword whose definition is gone, the header's
// classification switch turned off when no classification is chosen, and the compile's
// predicate for every content that passes.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/convert.h"
#include "runtime/testing/scripted_display.h"
#include "tests/docadmin/customquery/compile_fixture.h"

namespace {

// Adds to the base definition what the code-list rules look up. Keyword 99899 finds its contents
// in gw_zhbmb, while 99900 is matched against the user table: 000001 passes for 99900 and is
// refused for 99899, and 0002 the other way round.
class Check : public customquery_test::Definition {
 protected:
  void SetUp() override {
    Definition::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this test
    // the inserts would run on a fixture that was not fully built.
    if (HasFatalFailure()) return;
    exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('99900', '经办人', 'bm')");
    exec(
        "insert into gw_zhbmb (gjcbm, bm, bmnr) values ('00003', '0001', '急'), "
        "('99899', '0002', '末')");
    exec("insert into xt_user (ygbh, hzm, uname) values ('000001', '张三', 'u1')");
  }
};

// One grid row. A nullptr stands for a part never filled in and "" for one that is present but
// empty, a difference the check's messages depend on. The constructor lets most cases leave out
// the connective, which is then "and".
struct Cond {
  Cond(const char* code, const char* op, const char* content, const char* glysf = "and")
      : code(code), op(op), content(content), glysf(glysf) {}
  const char* code;
  const char* op;
  const char* content;
  const char* glysf;
};

// The conditions of the grid in order, and the message of the first refusal ("" passes).
struct Case {
  std::vector<Cond> conditions;
  const char* title;
  const char* text;
};

// Replaces the grid's rows with the given conditions, so cases can follow each other in one
// editor. The tjbh values run 17, 24, 31 and so on, never equal to the row number; a message
// naming condition 2 can therefore only come from its place in the grid, not from its stored
// number.
void fill(rt::DataWindow& grid, const std::vector<Cond>& conditions) {
  grid.Reset();
  int32_t tjbh = 10;
  for (const Cond& c : conditions) {
    const int32_t row = grid.InsertRow(0);
    grid.SetItem(row, "cxbh", base::Value(int32_t{1}));
    grid.SetItem(row, "tjbh", base::Value(tjbh += 7));
    grid.SetItem(row, "tjzdm", base::Value(c.code));
    grid.SetItem(row, "ysf", base::Value(c.op));
    grid.SetItem(row, "tjnr", base::Value(c.content));
    grid.SetItem(row, "glysf", base::Value(c.glysf));
  }
}

TEST_F(Check, EachRuleRefusesWithItsMessageAndTheConditionsPlaceInTheGrid) {
  const char* e = "错误提示";
  // Only a malformed range after "between" is reported under this title; the other refusals share
  // the general one.
  const char* syntax = "条件内容语法错误";
  // Missing parts are reported in the order field, content, operator, connective: with both
  // content and operator null, the content is named. A field code without a definition, such as
  // 00077, counts as no field chosen. The content "@@@" skips the lookup and the date and number
  // tests, but not the operator rules, so "between" on a text field is refused even with it.
  const Case cases[] = {
      {{}, "", ""},
      // Missing parts, in their order; empty text is present; the last needs no connective.
      {{{nullptr, nullptr, nullptr}}, e, "第1个条件未选择条件字段名"},
      {{{"00012", nullptr, nullptr}}, e, "第1个条件内容为空"},
      {{{"00012", nullptr, ""}}, e, "第1个条件未选择条件运算符"},
      {{{"00012", "=", "a", nullptr}, {"00012", "=", "b", nullptr}},
       e,
       "第1个条件未选择与下一条件的关联符"},
      {{{"00012", "=", "", nullptr}}, "", ""},
      {{{"00012", "=", "a"}, {"00012", nullptr, "b"}, {"00012", "=", "c"}},
       e,
       "第2个条件未选择条件运算符"},
      {{{"00012", "=", "a"}, {"00077", "=", "b"}}, e, "第2个条件未选择条件字段名"},
      // The reserved character comes before the operator rules, whatever the type.
      {{{"00012", "between", "a\"b"}}, e, "第1个条件的条件内容中含有系统保留符\""},
      {{{"00009", "=", "\"1\""}}, e, "第1个条件的条件内容中含有系统保留符\""},
      // Code lists.
      {{{"00003", "like", "0001"}}, e, "第1个条件是编码型字段条件运算符不能选择《形如》"},
      {{{"00003", "between", "0001"}}, e, "第1个条件是编码型字段条件运算符不能选择《介于》"},
      {{{"00003", "=", "0009"}}, e, "第1个条件是编码型字段但其条件内容在相关编码表中未找到"},
      {{{"00003", "=", "0001"}, {"00003", ">", "0001"}, {"00003", "in", "x,'y"}}, "", ""},
      {{{"00003", "<>", "@@@"}}, "", ""},
      {{{"99899", "=", "0002"}}, "", ""},
      {{{"99899", "=", "000001"}}, e, "第1个条件是编码型字段但其条件内容在相关编码表中未找到"},
      {{{"99900", "=", "000001"}}, "", ""},
      {{{"99900", "=", "0002"}}, e, "第1个条件是编码型字段但其条件内容在相关编码表中未找到"},
      // Text.
      {{{"00012", "between", "a and b"}}, e, "第1个条件是字符型字段条件运算符不能选择《介于》"},
      {{{"00012", ">", "a"}}, e, "第1个条件是字符型字段条件运算符不能选择《大于》"},
      {{{"00012", "<", "a"}}, e, "第1个条件是字符型字段条件运算符不能选择《小于》"},
      {{{"00012", "between", "@@@"}}, e, "第1个条件是字符型字段条件运算符不能选择《介于》"},
      {{{"00012", "like", "%a'%"}, {"99901", "in", "x"}}, "", ""},
      // Dates.
      {{{"00007", "like", "2003/01/01"}}, e, "第1个条件是日期型字段条件运算符不能选择《形如》"},
      {{{"00007", "in", "2003/01/01"}}, e, "第1个条件是日期型字段条件运算符不能选择《包含于》"},
      {{{"00007", "=", "2003/13/01"}}, e, "第1个条件是日期型字段其条件内容不是有效的日期"},
      {{{"00007", "between", "2003/01/01 and 2003/12/31"}},
       syntax,
       "第1个条件是日期型字段且选择了《介于》条件运算符其正确语法应为：'yyyy/mm/dd' and "
       "'yyyy/mm/dd'"},
      {{{"00007", ">", "2003/01/31"},
        {"00007", "between", "'2003/01/01' and '2003/12/31'"},
        {"99902", "=", "@@@"}},
       "",
       ""},
      // Numbers.
      {{{"00009", "like", "1"}}, e, "第1个条件是数字型字段条件运算符不能选择《形如》"},
      {{{"00009", "in", "1,2"}}, e, "第1个条件是数字型字段条件运算符不能选择《包含于》"},
      {{{"00009", ">", "abc"}}, e, "第1个条件是数字型字段其条件内容不是有效的数字"},
      {{{"00009", "=", "1e5"}}, e, "第1个条件是数字型字段其条件内容不是有效的数字"},
      {{{"00009", "between", "1-5"}},
       syntax,
       "第1个条件是数字型字段且选择了《介于》条件运算符其正确语法应为：xxx and xxx"},
      {{{"00009", ">", " -1.5 "}, {"00009", "between", "1 and 5"}, {"99903", "<", "@@@"}}, "", ""},
  };
  edit([&](w_szdzcx_sxbj& w) {
    for (const Case& c : cases) {
      fill(w.dw_3, c.conditions);
      const bool passes = std::string(c.title).empty();
      // A box is announced only for a refusal, so a passing case also states that the check stays
      // silent.
      if (!passes) display.expect_message(c.title, c.text);
      EXPECT_EQ(w.check(0), passes ? 0 : -1) << c.text;
    }
  });
}

// Passing 0 checks the whole grid, a positive number just that row. Row 1 is wrong here as well,
// but checking row 2 reports row 2's fault and checking row 3 passes, so neither call looks at the
// other rows.
TEST_F(Check, OneRowIsCheckedAloneUnderItsOwnNumber) {
  edit([&](w_szdzcx_sxbj& w) {
    fill(w.dw_3, {{"00012", "between", "x"}, {"00009", "=", "x"}, {"00012", "=", "a"}});
    display.expect_message("错误提示", "第2个条件是数字型字段其条件内容不是有效的数字");
    EXPECT_EQ(w.check(2), -1);
    EXPECT_EQ(w.check(3), 0);
  });
}

TEST_F(Check, NoChosenClassificationTurnsTheRestrictionOff) {
  const struct {
    const char* flbm;
    const char* qdflf;
  } cases[] = {{nullptr, "0"}, {"", "0"}, {"   ", "0"}, {"001", "1"}};
  edit([&](w_szdzcx_sxbj& w) {
    for (const auto& c : cases) {
      // The switch is set back to "1" for each case, since the previous check may have turned it
      // off. A classification of blanks alone counts as none chosen.
      w.dw_1.SetItem(1, "flbm", base::Value(c.flbm));
      w.dw_1.SetItem(1, "qdflf", base::Value("1"));
      EXPECT_EQ(w.check(0), 0);
      EXPECT_EQ(w.dw_1.GetItemString(1, "qdflf").str(), c.qdflf) << (c.flbm ? c.flbm : "null");
    }
    // A refusal leaves the header alone.
    w.dw_1.SetItem(1, "flbm", base::Value(""));
    fill(w.dw_3, {{"00012", ">", "a"}});
    display.expect_message("错误提示", "第1个条件是字符型字段条件运算符不能选择《大于》");
    EXPECT_EQ(w.check(0), -1);
    EXPECT_EQ(w.dw_1.GetItemString(1, "qdflf").str(), "1");
  });
}

// The stored pieces' dialect as their readers take it: '...' and "..." are literals (a quote
// inside written twice), a number stands bare, a name may carry its table's alias.
std::vector<std::string> tokens(std::string_view piece, bool& ok) {
  // Literals keep their quotes and numbers get a leading "#", so the first character tells the
  // kinds apart: '5' stays '5', a bare 5 becomes #5. The flag ok turns false on an unclosed
  // literal or a character outside the dialect, and the tokens returned are then incomplete.
  std::vector<std::string> out;
  ok = true;
  const auto digit = [&](size_t i) {
    return i < piece.size() && piece[i] >= '0' && piece[i] <= '9';
  };
  const auto word = [&](size_t i) {
    return i < piece.size() && (std::isalnum(static_cast<unsigned char>(piece[i])) != 0 ||
                                piece[i] == '_' || piece[i] == '.');
  };
  for (size_t i = 0; i < piece.size();) {
    const char c = piece[i];
    const size_t start = i;
    if (c == ' ') {
      ++i;
      continue;
    }
    if (c == '\'' || c == '"') {
      // Starts behind the opening quote and ends on the closing one. A doubled quote is stepped
      // over as content, so 'a''b' is one token of six characters and not two literals side by
      // side.
      for (++i;; ++i) {
        if (i >= piece.size()) {
          ok = false;
          return out;
        }
        if (piece[i] != c) continue;
        if (i + 1 < piece.size() && piece[i + 1] == c) {
          ++i;
          continue;
        }
        break;
      }
      out.emplace_back(piece.substr(start, ++i - start));
    } else if (digit(i) ||
               ((c == '-' || c == '+' || c == '.') &&
                (digit(i + 1) || (i + 1 < piece.size() && piece[i + 1] == '.' && digit(i + 2))))) {
      // A sign or a dot begins a number only if a digit follows, perhaps after a dot, so -.5
      // becomes #-.5. Exponents are not read: 1e5 would split into #1 and the word e5, which no
      // predicate accepts.
      if (c == '-' || c == '+') ++i;
      while (digit(i)) ++i;
      if (i < piece.size() && piece[i] == '.') ++i;
      while (digit(i)) ++i;
      out.push_back("#" + std::string(piece.substr(start, i - start)));
    } else if (std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_') {
      while (word(i)) ++i;
      // A dot belongs to the word, which keeps a column such as bb.gjcbm in one token together
      // with its alias.
      out.emplace_back(piece.substr(start, i - start));
    } else if (c == '<' && i + 1 < piece.size() && piece[i + 1] == '>') {
      // Tested before the single characters, or "<>" would come out as "<" and ">".
      out.emplace_back("<>");
      i += 2;
    } else if (std::string_view("=<>(),").find(c) != std::string_view::npos) {
      out.emplace_back(1, c);
      ++i;
    } else {
      ok = false;  // a character no piece may hold
      return out;
    }
  }
  return out;
}

// Whether `piece` is one predicate: "(", optionally bb.gjcbm='code' and, then a column, and an
// operator with one value, "in" with a list of values or "between" two values, then ")". The
// readers take a piece as C text, which ends at a NUL.
bool one_predicate(std::string_view piece) {
  // If a NUL sat inside a literal, the cut would remove the closing quote and the piece would fail
  // as unclosed.
  piece = piece.substr(0, piece.find('\0'));
  bool ok = false;
  const std::vector<std::string> t = tokens(piece, ok);
  size_t i = 0;
  // Moves on only when the token matches, so a failed test leaves the position for the next
  // alternative. The increment ends the condition because its result is never zero, hence true.
  const auto is = [&](const char* text) { return i < t.size() && t[i] == text && ++i; };
  const auto value = [&] {
    if (i >= t.size() || (t[i][0] != '\'' && t[i][0] != '"' && t[i][0] != '#')) return false;
    ++i;
    return true;
  };
  const auto column = [&] {
    if (i >= t.size() || (t[i].rfind("aa.", 0) != 0 && t[i].rfind("bb.", 0) != 0)) return false;
    ++i;
    return true;
  };
  if (!ok || !is("(")) return false;
  // The keyword restriction is optional, but once bb.gjcbm has been read, its value and the "and"
  // must follow. In the first good example below, the column tested next is bb.gjcnr_str.
  if (is("bb.gjcbm") && !(is("=") && value() && is("and"))) return false;
  if (!column()) return false;
  if (is("in")) {
    if (!is("(") || !value()) return false;
    while (is(","))
      if (!value()) return false;
    if (!is(")")) return false;
  } else if (is("between")) {
    if (!value() || !is("and") || !value()) return false;
  } else if (is("=") || is("<>") || is("<") || is(">") || is("like")) {
    if (!value()) return false;
  } else {
    return false;
  }
  // The closing parenthesis must also be the last token; this is what rejects a piece that goes on
  // with "or (1=1)".
  return is(")") && i == t.size();
}

// Answers every box and keeps the last one's text.
class AnyAnswer : public rt::testing::ScriptedDisplay {
 public:
  int message_box(const rt::MessageBoxRequest& request) override {
    last = request.title + " / " + request.text;
    return 1;
  }
  std::string last;
};

// Tries every content under each pairing of field and operator, collects those the check accepts,
// then compiles them together and parses each stored piece. A content that passes the check but
// breaks out of its literal or its parentheses shows up here, named with its field and operator.
TEST_F(Check, EveryContentItLetsThroughCompilesToOnePredicate) {
  const char* codes[] = {"00012", "00003", "00007", "00009", "99901", "99902", "99903", "99904"};
  const char* ops[] = {"=", "<>", "<", ">", "like", "in", "between"};
  const char* typed[] = {
      // Values of every kind, quotes and lists.
      "", " ", "'", "''", "it's", "%ABC%", "5", " -1.5 ", "+.5", "1e5", "0001", "000001",  //
      "2003/01/01", "'2003/01/01'", "a,b", "'0001','0002'", "'a,b',c", ",",                //
      // Ranges, and separators inside quotes or at the edges.
      "1 and 10", "'1 and 10'", "1 and ", " and ", "and", "1 and 2 and 3",  //
      "'2003/01/01' and '2003/12/31'", "2003/01/01' and '2003/12/31",       //
      "2003/01/01 and 2003/12/31", "' and '", "'x'' and ''y'",              //
      "'2003/01/01' and '2003/12/31' and '",                                //
      // Text that reads as SQL.
      "1 and 2) or (1=1", "x') or ('1'='1", "5 or 1=1", "a;b--", "a\nb"};
  std::vector<std::string> contents(std::begin(typed), std::end(typed));
  // The lengths are given because construction from a plain C string would stop at the NUL.
  contents.emplace_back("a\0b", 3);
  contents.emplace_back("1\0 and 2", 8);
  struct Accepted {
    const char* code;
    const char* op;
    std::string content;
  };
  std::vector<Accepted> accepted;
  const auto name = [](const Accepted& a) {
    return std::string(a.code) + " " + a.op + " [" + a.content + "]";
  };
  edit([&](w_szdzcx_sxbj& w) {
    for (const char* code : codes) {
      for (const char* op : ops) {
        for (const std::string& content : contents) {
          const Accepted c{code, op, content};
          fill(w.dw_3, {{code, op, ""}});
          // The content is set separately because Cond holds C strings, which would cut it at an
          // embedded NUL.
          w.dw_3.SetItem(1, "tjnr", base::Value(content));
          // A new one for each content, so its text is empty unless this very check showed a box.
          AnyAnswer boxes;
          if (w.check(0) == 0) {
            EXPECT_EQ(boxes.last, "") << name(c);
            accepted.push_back(c);
          } else {
            EXPECT_NE(boxes.last.find("第1个条件"), std::string::npos) << name(c) << boxes.last;
          }
        }
      }
    }
    // Every accepted condition at once, in that order, through the compile.
    std::vector<Cond> all;
    // The connective defaults to "and" for all of them, so none is refused for lacking one.
    for (const Accepted& a : accepted) all.emplace_back(a.code, a.op, "");
    fill(w.dw_3, all);
    for (size_t n = 0; n < accepted.size(); ++n)
      w.dw_3.SetItem(static_cast<int32_t>(n + 1), "tjnr", base::Value(accepted[n].content));
    ASSERT_EQ(w.compile(1), w_szdzcx_sxbj::Compiled::Done);
    EXPECT_TRUE(db::sqlca.commit());
  });
  db::RowSet pieces;
  // The order by sxh pairs piece n with accepted condition n, and the size check below it
  // guarantees one piece per condition before the loop indexes both.
  ASSERT_EQ(fixture_.retrieve("select yjnr from gw_dzcx_where order by sxh", {}, pieces), 0);
  ASSERT_EQ(pieces.rows.size(), accepted.size());
  for (size_t n = 0; n < accepted.size(); ++n) {
    const std::string piece = base::String(pieces.rows[n][0]).str();
    EXPECT_TRUE(one_predicate(piece)) << name(accepted[n]) << " -> " << piece;
  }
  // The readers' rule itself: one literal per value, nothing around the predicate.
  for (const char* good : {R"((bb.gjcbm='00003' and bb.gjcnr_str in ('a''b',-.5,"x""y")))",
                           "(aa.cjrq between '2003/01/01' and '2003/12/31')"})
    EXPECT_TRUE(one_predicate(good)) << good;
  // In turn: the doubled quotes join both dates into a single literal, so "between" finds no
  // "and"; tokens are left after the predicate; a literal is not closed; a comma follows the
  // finished list.
  for (const char* bad : {"(aa.cjrq between '2003/01/01'' and ''2003/12/31')",
                          "(aa.wjm = 'a') or (1=1)", "(aa.wjm = 'a)", "(aa.wjm in ('a'),)"})
    EXPECT_FALSE(one_predicate(bad)) << bad;
}

}  // namespace
