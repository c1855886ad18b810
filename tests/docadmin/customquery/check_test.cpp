// The editor's check of its conditions: every message, the condition numbered by its place in
// the grid, the contents that pass, a keyword whose definition is gone, and the header's
// classification switch turned off when no classification is chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/docadmin/customquery/compile_fixture.h"

namespace {

class Check : public customquery_test::Definition {
 protected:
  void SetUp() override {
    Definition::SetUp();
    if (HasFatalFailure()) return;
    exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('99900', '经办人', 'bm')");
    exec(
        "insert into gw_zhbmb (gjcbm, bm, bmnr) values ('00003', '0001', '急'), "
        "('99899', '0002', '末')");
    exec("insert into xt_user (ygbh, hzm, uname) values ('000001', '张三', 'u1')");
  }
};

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
  const char* syntax = "条件内容语法错误";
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
      if (!passes) display.expect_message(c.title, c.text);
      EXPECT_EQ(w.check(0), passes ? 0 : -1) << c.text;
    }
  });
}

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

}  // namespace
