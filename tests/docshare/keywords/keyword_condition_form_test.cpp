// The keyword condition form u_dw_gjc_tj placed in a test window: its build and layout, the
// operator, connective and code lists it fills, check with its numbered messages, and the
// parts getdata hands out as SQL text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/docshare/keywords/keywords_fixture.h"

namespace {

// Seeds seven definitions and three codes but no bindings; which conditions a form gets, and in
// which order, is decided by the bind calls of the individual test.
class ConditionForm : public docshare_test::Keywords {
 protected:
  void SetUp() override {
    Keywords::SetUp();
    keyword("00001", "标题", "zf");
    keyword("00003", "日期", "rq");
    keyword("00005", "备注", "zf");
    // The upper-case type matches none of the types the build knows: such a keyword keeps its
    // scratch row, and with it a condition number, but gets no fields.
    keyword("00007", "大写", "ZF");
    keyword("00002", "密级", "bm");
    keyword("00004", "金额", "sz");
    keyword("00009", "空表", "bm");
    // The last argument runs against the code order, so a list sorted by it can be told from an
    // unsorted one; this form is expected to show 0001 first.
    code("00002", "0001", "秘密", 2);
    code("00002", "0002", "机密", 1);
    code("00009", "0003", "其他", 1);
  }
  u_dw_gjc_tj& form() { return window().dw_3; }
  std::string d(const std::string& path) { return form().Describe(path); }
  // The rows of a drop-down, "shown=stored" each.
  std::vector<std::string> list_of(const std::string& column, const char* shown, const char* data) {
    std::vector<std::string> out;
    dw::DataStore* child = nullptr;
    // A missing drop-down comes back as an ordinary list entry, so the caller's comparison fails
    // with a readable text and the null child is not touched.
    if (form().GetChild(column, child) != 1) return {"no child"};
    for (int32_t r = 1; r <= child->RowCount(); ++r) {
      // Null becomes "-", which makes a blank entry read "-=-" and keeps it apart from an empty
      // string.
      const base::Str s = child->GetItemString(r, shown), v = child->GetItemString(r, data);
      out.push_back((s.is_null() ? "-" : s.str()) + "=" + (v.is_null() ? "-" : v.str()));
    }
    return out;
  }
  void enter(const std::string& column, const base::Str& text) { form().SetItem(1, column, text); }
};

// Walks one built form line by line. The scratch row decides the vertical place, while field
// numbers and tab orders count only rows that got fields.
TEST_F(ConditionForm, LaysOutOneLinePerScratchRow) {
  bind("001", "00001", 1, base::Value());
  bind("001", "00003", 0, base::Value());
  bind("001002", "00005", 0, base::Value());
  bind("001002", "00007", 0, base::Value());
  bind("001002", "00002", 0, base::Value());
  ASSERT_EQ(form().create_dw("001002", ""), 0);
  EXPECT_FALSE(db::sqlca.pending());
  EXPECT_EQ(d("datawindow.color"), "80269524");  // edit_enabled left false
  // Each scratch row takes 120 units: row 1 is at y 4, row 2 at 124, row 3 at 244 and row 5 at 4 +
  // 4 * 120 = 484. A condition uses three tab stops, so the lines start at 10, 40, 70 and 100; the
  // skipped row 4 uses up none.
  struct Line {
    const char* lj;
    const char* tj;
    const char* v;
    const char* label;
    int y;
    int tab;
    const char* width;  // "" for a code list: the generated width stays
  } lines[] = {
      {"zflj1", "zftj1", "s1", "标题", 4, 10, "1500"},
      {"rqlj1", "rqtj1", "d1", "日期", 124, 40, "500"},
      {"zflj2", "zftj2", "s2", "备注", 244, 70, "1500"},
      {"bmlj1", "bmtj1", "b1", "密级", 484, 100, ""},  // the "ZF" row left y 364 empty
  };
  // bz holds the value field's name, the link from a scratch row to its column on the form. It
  // stays null for the row whose type is unknown.
  std::vector<std::string> bz;
  for (int32_t r = 1; r <= form().gjc_zjgx->RowCount(); ++r) {
    const base::Str s = form().gjc_zjgx->GetItemString(r, "bz");
    bz.push_back(s.is_null() ? "-" : s.str());
  }
  EXPECT_EQ(bz, (std::vector<std::string>{"s1", "d1", "s2", "-", "b1"}));
  for (const Line& l : lines) {
    SCOPED_TRACE(l.v);
    const std::string L = l.lj, O = l.tj, V = l.v, y = std::to_string(l.y);
    EXPECT_EQ(d(L + ".x") + " " + d(L + ".width") + " " + d(L + ".y") + " " + d(L + ".height"),
              "5 175 " + y + " 70");
    // The labels are two Chinese characters, counted as two units each: 4 * 28 = 112. The operator
    // then starts at 112 + 220 = 332.
    EXPECT_EQ(
        d(V + "_t.x") + " " + d(V + "_t.width") + " " + d(V + "_t.y") + " " + d(V + "_t.height"),
        "195 112 " + y + " 70");
    EXPECT_EQ(d(O + ".x") + " " + d(O + ".width") + " " + d(O + ".y") + " " + d(O + ".height"),
              "332 180 " + y + " 70");
    EXPECT_EQ(d(V + ".x") + " " + d(V + ".y"), "542 " + y);
    if (*l.width) {
      EXPECT_EQ(d(V + ".width") + " " + d(V + ".height"), std::string(l.width) + " 70");
    }
    // Tab order within a line runs connective, operator, value, in steps of 10.
    EXPECT_EQ(d(L + ".tabsequence") + " " + d(O + ".tabsequence") + " " + d(V + ".tabsequence"),
              std::to_string(l.tab) + " " + std::to_string(l.tab + 10) + " " +
                  std::to_string(l.tab + 20));
    EXPECT_EQ(d(V + "_t.text"), l.label);
    // Two one-digit answers joined: alignment 0 and background mode 1.
    EXPECT_EQ(d(V + "_t.alignment") + d(V + "_t.background.mode"), "01");
    // The connective and operator columns have labels of their own, which must stay hidden because
    // the line shows just the keyword's name.
    EXPECT_EQ(d(L + "_t.visible") + " " + d(O + "_t.visible"), "false false");
    // Describe answers "?" for a property that has no value set, so the connective list has no
    // scroll bar setting while the operator list has one.
    EXPECT_EQ(d(L + ".dddw.name") + " " + d(L + ".dddw.displaycolumn") + " " +
                  d(L + ".dddw.datacolumn") + " " + d(L + ".dddw.vscrollbar"),
              "ddww_gjclx lxmc lxbm ?");
    EXPECT_EQ(d(O + ".dddw.name") + " " + d(O + ".dddw.displaycolumn") + " " +
                  d(O + ".dddw.datacolumn") + " " + d(O + ".dddw.vscrollbar"),
              "dddw_tjbm lxmc lxbm yes");
    EXPECT_EQ(d(V + ".dddw.name"), *l.width ? "?" : "dddw_zhbmb");
    // Even the date value is char(80), not a date type, because one field may hold several values
    // separated by commas, such as "2003/01/01,2003/12/31".
    EXPECT_EQ(d(L + ".coltype") + " " + d(V + ".coltype"),
              std::string("char(80) ") + (*l.width ? "char(80)" : "char(4)"));
  }
  EXPECT_EQ(
      d("b1.dddw.displaycolumn") + " " + d("b1.dddw.datacolumn") + " " + d("b1.dddw.vscrollbar"),
      "bmnr bm yes");
  // Four lines of three fields each; the row with the unknown type adds no column.
  EXPECT_EQ(form().definition().columns.size(), 12u);
  ASSERT_EQ(form().RowCount(), 1);
  for (const auto& c : form().definition().columns)
    EXPECT_TRUE(form().GetItem(1, c.name).is_null()) << c.name;

  // Editing enabled: the same tab orders, no form colour.
  form().edit_enabled = true;
  ASSERT_EQ(form().create_dw("001002", ""), 0);
  EXPECT_EQ(d("datawindow.color"), "?");
  EXPECT_EQ(d("bmtj1.tabsequence"), "110");
}

TEST_F(ConditionForm, FillsTheOperatorConnectiveAndCodeLists) {
  // The binding order numbers the fields per type: 00001 becomes s1 and 00005, bound last, s2;
  // 00002 and 00009 become b1 and b2. 00007 gets none.
  for (const char* k : {"00001", "00004", "00003", "00002", "00009", "00007", "00005"})
    bind("001", k, 0, base::Value());
  ASSERT_EQ(form().create_dw("001", ""), 0);
  const std::vector<std::string> connectives = {"并且=and", "或者=or", "排除=not"};
  // Entries read shown=stored, so "等于==" is the text 等于 with the stored operator "=".
  const std::vector<std::string> compare = {"等于==", "大于=>", "小于=<", "不等于=<>",
                                            "在...之间=between"};
  for (const char* lj : {"zflj1", "szlj1", "rqlj1", "bmlj1", "bmlj2", "zflj2"})
    EXPECT_EQ(list_of(lj, "lxmc", "lxbm"), connectives) << lj;
  EXPECT_EQ(list_of("zftj1", "lxmc", "lxbm"), (std::vector<std::string>{"等于==", "好像=like"}));
  EXPECT_EQ(list_of("zftj2", "lxmc", "lxbm"), list_of("zftj1", "lxmc", "lxbm"));
  // Numbers and dates share the five comparisons. Text is offered only "=" and "like", and a code
  // list only "=".
  EXPECT_EQ(list_of("sztj1", "lxmc", "lxbm"), compare);
  EXPECT_EQ(list_of("rqtj1", "lxmc", "lxbm"), compare);
  EXPECT_EQ(list_of("bmtj1", "lxmc", "lxbm"), std::vector<std::string>{"等于=="});
  EXPECT_EQ(list_of("b1", "bmnr", "bm"), (std::vector<std::string>{"秘密=0001", "机密=0002"}));
  EXPECT_EQ(list_of("b2", "bmnr", "bm"), std::vector<std::string>{"其他=0003"});

  // A code list without codes, or whose retrieval fails: one blank entry, and still built.
  exec("delete from gw_zhbmb where gjcbm = '00009'");
  // Keyword 00002 still has its codes, so the blank entry of b1 can come only from the failed
  // retrieval; b2 has no codes left either way.
  db::faults().fail_matching("gw_zhbmb.gjcbm = ?", -1, "injected");
  ASSERT_EQ(form().create_dw("001", ""), 0);
  EXPECT_EQ(list_of("b1", "bmnr", "bm"), std::vector<std::string>{"-=-"});
  EXPECT_EQ(list_of("b2", "bmnr", "bm"), std::vector<std::string>{"-=-"});
  EXPECT_EQ(list_of("sztj1", "lxmc", "lxbm"), compare);  // filled anew, not added to

  // Choosing an entry stores its data value whole.
  dw::DataStore* child = nullptr;
  ASSERT_EQ(form().GetChild("sztj1", child), 1);
  // Entry 5 is "between", the longest stored operator. It is read back as condition 2 because
  // getdata counts scratch rows, where the number keyword is second, and not fields of one type.
  form().SetItem(1, "sztj1", child->GetItemString(5, "lxbm"));
  EXPECT_EQ(form().getdata(2, "bj").str(), "between");
}

// create_dw answers 0 for a built form, 100 when there is nothing to show and -1 for a
// classification code it cannot split into levels.
TEST_F(ConditionForm, AnswersOfTheBuild) {
  bind("001", "00001", 0, base::Value());
  // A scratch row left over from before, to see which calls clear it. With both arguments null
  // nothing is sent and it stays; the next call, which has a serial number, removes it although
  // the answer is 100 again.
  exec("insert into gw_gjc_zjgx2 (ygbh, gjcbm) values ('000001', '00009')");
  EXPECT_EQ(form().create_dw(base::Str::null(), base::Str::null()), 100);
  EXPECT_TRUE(sent("execsql").empty());
  EXPECT_EQ(form().getrowcount(), 0);
  EXPECT_EQ(scratch_rows().size(), 1u);

  EXPECT_EQ(form().create_dw("", "0000000001"), 100);
  EXPECT_TRUE(scratch_rows().empty());
  // Levels are three digits long, so lengths 1, 2, 4 and 5 are refused.
  for (const char* wjlb : {"0", "00", "0010", "00100"}) {
    EXPECT_EQ(form().create_dw(wjlb, ""), -1) << wjlb;
    EXPECT_EQ(form().getrowcount(), 0);
  }
  EXPECT_EQ(form().create_dw("002", ""), 100);  // nothing bound

  ASSERT_EQ(form().create_dw("001", ""), 0);
  // The second part is the row's order number, null here because the binding's last argument is
  // null.
  EXPECT_EQ(scratch_rows(), std::vector<std::string>{"00001 -"});
  form().SetItem(1, "s1", base::Str("typed"));
  ASSERT_EQ(form().create_dw("001", ""), 0);  // a new form: nothing typed survives
  EXPECT_TRUE(form().GetItem(1, "s1").is_null());
  EXPECT_EQ(form().create_dw("002", ""), 100);  // the form stays, its conditions are gone
  EXPECT_EQ(d("s1_t.text"), "标题");
  EXPECT_EQ(form().getrowcount(), 0);
  EXPECT_EQ(form().getdata(1, "tjz").str(), "none");

  // No upper limit on the code: one insert per prefix.
  db::statement_log().clear();
  // Eighteen digits make six levels. Keywords are bound at the first one alone, which is enough
  // for the answer 0, yet the other five prefixes get their insert too.
  EXPECT_EQ(form().create_dw("001002003004005006", ""), 0);
  int inserts = 0;
  // rfind with position 0 tests whether the text starts with "insert"; the resulting bool adds 0
  // or 1.
  for (const auto& s : sent("execsql")) inserts += s.text.rfind("insert", 0) == 0;
  EXPECT_EQ(inserts, 6);
}

// Ten text keywords take the field numbers into two digits, and the tenth name carries characters
// that have a meaning inside DataWindow syntax.
TEST_F(ConditionForm, ManyKeywordsAndNamesThatHoldQuotes) {
  for (int i = 1; i <= 10; ++i) {
    const std::string code = "0010" + std::to_string(i % 10);
    keyword(i == 10 ? "00110" : code, i == 10 ? "it's ~t 名" : "名" + std::to_string(i), "zf");
    bind("003", i == 10 ? "00110" : code, 0, base::Value());
  }
  ASSERT_EQ(form().create_dw("003", ""), 0);
  EXPECT_EQ(form().gjc_zjgx->GetItemString(10, "bz").str(), "s10");
  // The tilde is the escape character there, so an unescaped "~t" would come back as a tab; the
  // label must read exactly as the keyword's name does.
  EXPECT_EQ(d("s10_t.text"), "it's ~t 名");
  // Latin characters, blanks and the tilde count one unit and the Chinese character two: 8 + 2 =
  // 10.
  EXPECT_EQ(d("s10_t.width"), std::to_string(28 * 10));
  EXPECT_EQ(d("s10_t.alignment"), "0");
  EXPECT_EQ(d("zftj10.x"), std::to_string(28 * 10 + 220));
  EXPECT_EQ(list_of("zflj10", "lxmc", "lxbm").size(), 3u);
  EXPECT_EQ(list_of("zftj10", "lxmc", "lxbm").size(), 2u);
}

// Fixes the order of six conditions, so that a condition's number in the tables below is its
// scratch row, the argument of check and getdata, and the number named in a message.
class ConditionCheck : public ConditionForm {
 protected:
  // Conditions 1 text, 2 number, 3 date, 4 code list, 5 the other code list, 6 no type.
  void SetUp() override {
    ConditionForm::SetUp();
    for (const char* k : {"00001", "00004", "00003", "00002", "00009", "00007"})
      bind("001", k, 0, base::Value());
    ASSERT_EQ(form().create_dw("001", ""), 0);
    // Drops the statements of the build, so tests can assert that check or getdata sent nothing.
    db::statement_log().clear();
  }
  // Sets the columns back to null, including the operator, so no input of one case reaches the
  // next.
  void clear() {
    for (const auto& c : form().definition().columns) form().SetItem(1, c.name, base::Value());
  }
};

// The texts begin after the number: check puts "第" and the condition's number in front, giving
// "第2个条件条件为..." for condition 2.
const std::string kBetween = "个条件条件为<在...之间>,只能有2个条件值";
const std::string kIn = "个条件条件为<在...之中>,必须有2个或2个以上的条件值";
const std::string kLike = "个条件条件为<好像>,不能有多个条件值";
const std::string kFirst = "个条件条件值录入错误：，不能在第一个字符位置";
const std::string kLast = "个条件条件值录入错误：，不能在结尾位置";
const std::string kDate = "个条件条件值录入错误：有不是日期格式的值";
const std::string kNumber = "个条件条件值录入错误：有不是数字格式的值";
const std::string kCode = "个条件条件值录入错误：有不存在的编码值";

// Rules apply in order: the number of values the operator allows, then a comma at the start, then
// one at the end, then the type. "1," counts as two values, so "between" accepts it and the end
// rule refuses it; a lone "," is reported as a leading comma.
TEST_F(ConditionCheck, RulesPerOperatorAndType) {
  // An empty part between commas, or a value of blanks, passes as text but is no number. Exponents
  // and hexadecimal are refused as numbers, a sign and surrounding blanks are not. Dates are
  // written year first and must exist, so 2003/02/30 fails.
  struct Case {
    int16_t n;
    const char* op;  // nullptr: none picked
    const char* value;
    const std::string* rule;  // nullptr: passes
  } cases[] = {
      {2, "between", "1,2", nullptr},
      {2, "between", "1", &kBetween},
      {2, "between", "1,2,3", &kBetween},
      {2, "between", ",1,2", &kBetween},  // the operator rule comes first
      {2, "between", "1,", &kLast},
      {1, "like", "a,b", &kLike},
      {1, "like", "a%", nullptr},
      {1, "=", "a,b", nullptr},
      {1, "=", ",a", &kFirst},
      {1, "=", ",", &kFirst},
      {1, "in", "a", &kIn},
      {1, "in", "a,b", nullptr},
      {2, nullptr, "1,,2", &kNumber},
      {1, nullptr, "1,,2", nullptr},
      {2, "=", "   ", &kNumber},
      {1, "=", "   ", nullptr},
      {2, "=", "1e5", &kNumber},
      {2, "=", " -1.5 ", nullptr},
      {2, "<>", "0x10", &kNumber},
      {3, "between", "2003/01/01,2003-12-31", nullptr},
      {3, "=", "2003/02/30", &kDate},
      {3, "=", "01/02/2003", &kDate},
      {4, "=", "0001", nullptr},
      {4, nullptr, "0001,0002", nullptr},
      {4, "=", "0003", &kCode},  // another keyword's code
      {5, "=", "0003", nullptr},
      {4, "=", "0001,9999", &kCode},
  };
  // Indexed by condition number; entry 0 is a filler. Condition 6 is left out because it has no
  // fields to enter anything in.
  const char* const op_field[] = {"", "zftj1", "sztj1", "rqtj1", "bmtj1", "bmtj2"};
  const char* const value_field[] = {"", "s1", "n1", "d1", "b1", "b2"};
  for (const Case& c : cases) {
    clear();
    enter(op_field[c.n], c.op ? base::Str(c.op) : base::Str::null());
    enter(value_field[c.n], c.value);
    // Zero means all conditions. With the other values empty, it must give the same answer and
    // message as naming the condition itself.
    for (int16_t jls : {c.n, int16_t{0}}) {
      if (c.rule) display.expect_message("错误提示", "第" + std::to_string(c.n) + *c.rule);
      EXPECT_EQ(form().check(jls), c.rule ? -1 : 0) << jls << " " << c.value;
    }
  }
}

// An operator without a value leaves a condition unexamined, so "like" alone passes.
TEST_F(ConditionCheck, WhichConditionsAreExamined) {
  EXPECT_EQ(form().getrowcount(), 6);
  enter("zftj1", "like");
  EXPECT_EQ(form().check(0), 0);  // every value empty: nothing to check, nothing read
  EXPECT_TRUE(sent("execsql").empty());
  EXPECT_EQ(form().check(7), -1);  // beyond the conditions: no message
  EXPECT_EQ(form().check(6), 0);   // the row without a type has no field

  enter("s1", "a,b");
  enter("n1", "x");
  // Conditions 1 and 2 are both wrong here, but checking all of them stops at the first failure
  // and shows one message.
  display.expect_message("错误提示", "第1" + kLike);
  EXPECT_EQ(form().check(0), -1);
  EXPECT_EQ(form().check(3), 0);  // an empty condition passes whatever the others hold
  display.expect_message("错误提示", "第2" + kNumber);
  EXPECT_EQ(form().check(2), -1);
  EXPECT_EQ(form().GetItemString(1, "s1").str(), "a,b");  // nothing reset

  form().create_dw("009", "");
  // With no conditions left, checking all passes trivially, while condition 1 is now beyond the
  // end.
  EXPECT_EQ(form().check(0), 0);
  EXPECT_EQ(form().check(1), -1);
}

// Text, date and code values come back as quoted literals, one per comma-separated part, with
// inner apostrophes doubled. Numbers are handed out unquoted as typed, which is why each part must
// be a plain number and "1;delete" answers "error".
TEST_F(ConditionCheck, PartsAreSqlTextForTheCaller) {
  // An empty text value gives the literal '' but null gives empty text. An unset connective
  // defaults to "and", an unset operator stays null. Number 0 answers the count of conditions
  // whatever part is asked for, a number outside 1 to 6 answers "none", and a part name in the
  // wrong case answers "error".
  struct Case {
    int16_t jls;
    base::Str sjlx;
    base::Str value;  // what the form holds in `field` (none: nothing entered)
    const char* field;
    base::Str answer;
  } cases[] = {
      {1, "tjz", "abc", "s1", "'abc'"},
      {1, "tjz", "a,b,c", "s1", "'a','b','c'"},
      {1, "tjz", "a, b", "s1", "'a',' b'"},
      {1, "tjz", "a,", "s1", "'a',''"},
      {1, "tjz", ",a", "s1", "'','a'"},
      {1, "tjz", "it's", "s1", "'it''s'"},
      {1, "tjz", "x' or '1'='1", "s1", "'x'' or ''1''=''1'"},
      {1, "tjz", "0,1,2,3,4,5,6,7,8,9", "s1", "'0','1','2','3','4','5','6','7','8','9'"},
      {1, "tjz", "", "s1", "''"},
      {1, "tjz", base::Str::null(), "s1", ""},
      {3, "tjz", "2003/01/01,2003/12/31", "d1", "'2003/01/01','2003/12/31'"},
      {3, "tjz", "", "d1", "''"},
      {4, "tjz", "0001", "b1", "'0001'"},
      {4, "tjz", base::Str::null(), "b1", ""},
      {2, "tjz", "12", "n1", "12"},
      {2, "tjz", "1,5", "n1", "1,5"},
      {2, "tjz", " -1.5,2", "n1", " -1.5,2"},
      {2, "tjz", "12a", "n1", "error"},
      {2, "tjz", "1e5", "n1", "error"},
      {2, "tjz", "1;delete", "n1", "error"},
      {2, "tjz", "", "n1", ""},
      {2, "tjz", base::Str::null(), "n1", ""},
      {1, "lj", base::Str::null(), "zflj1", "and"},
      {1, "lj", "or", "zflj1", "or"},
      {1, "bj", base::Str::null(), "zftj1", base::Str::null()},
      {2, "bj", "between", "sztj1", "between"},
      {1, "gjclx", "-", "", "s"},
      {2, "gjclx", "-", "", "n"},
      {3, "gjclx", "-", "", "d"},
      {4, "gjclx", "-", "", "b"},
      {4, "gjcbm", "-", "", "00002"},
      {6, "gjcbm", "-", "", "00007"},
      {6, "gjclx", "-", "", base::Str::null()},
      {6, "tjz", "-", "", ""},
      {1, "LJ", "-", "", "error"},
      {1, "Tjz", "-", "", "error"},
      {1, "", "-", "", "error"},
      {1, base::Str::null(), "-", "", "error"},
      {0, "tjz", "-", "", "6"},
      {0, "", "-", "", "6"},
      {0, "whatever", "-", "", "6"},
      {6, "lj", "-", "", "and"},
      {7, "lj", "-", "", "none"},
      {7, "gjcbm", "-", "", "none"},
      {-1, "tjz", "-", "", "none"},
  };
  for (const Case& c : cases) {
    clear();
    // An empty field name marks the cases that enter nothing; their "-" value is not used.
    if (*c.field) enter(c.field, c.value);
    const base::Str got = form().getdata(c.jls, c.sjlx);
    // Compared with same because null and empty text are different answers: an unset operator is
    // null, an empty number is "".
    EXPECT_TRUE(got.same(c.answer)) << c.jls << " " << c.sjlx.str() << " '" << c.value.str()
                                    << "': " << (got.is_null() ? "null" : got.str());
  }
  EXPECT_TRUE(sent("execsql").empty());
}

// Number 0 still answers the count, now "0", so a caller can tell an empty form before asking for
// parts.
TEST_F(ConditionCheck, AFormWithoutConditions) {
  EXPECT_EQ(form().create_dw("", ""), 100);
  EXPECT_EQ(form().getdata(0, "tjz").str(), "0");
  for (const char* part : {"lj", "bj", "tjz", "gjcbm", "gjclx"})
    EXPECT_EQ(form().getdata(1, part).str(), "none");
}

}  // namespace
