// Find and the expression language: the cases the scripts use, null logic, tilde escapes,
// search ranges, invalid expressions, and the bounds on nesting and on counts.
#include "datawindow/expression.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "datawindow/syntax_parser.h"
#include "dw_fixture.h"

namespace {

class Find : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ds.Create("column zxtm char(4)\ncolumn dyyym char(20)\ncolumn n long\n"
                        "column d datetime\n"),
              1);
    struct Row {
      const char* zxtm;
      const char* dyyym;
      base::Value n;
    } rows[] = {{"01", "w_a", base::Value(int32_t{5})},
                {"01", "w_b", base::Value::null(base::Kind::Long)},
                {"02", "it's", base::Value(int32_t{-3})},
                {nullptr, "w_a~", base::Value(int32_t{0})}};
    for (const auto& r : rows) {
      int i = ds.InsertRow(0);
      ds.SetItem(i, "zxtm", r.zxtm ? base::Value(r.zxtm) : base::Value::null());
      ds.SetItem(i, "dyyym", r.dyyym);
      ds.SetItem(i, "n", r.n);
    }
    ds.SetItem(1, "d", base::DateTime{{2003, 9, 23}, {}});
  }
  dw::DataStore ds;
};

TEST_F(Find, FirstMatchingRowByCase) {
  struct Case {
    const char* expr;
    int32_t found;
  } cases[] = {
      {"zxtm='01'", 1},
      {"zxtm='01' and dyyym='w_b'", 2},
      {"dyyym = 'it~'s'", 3},  // a quote inside a literal
      {"dyyym='w_a~~'", 4},    // a tilde
      {"zxtm=\"02\"", 3},
      {"zxtm='03'", 0},
      {"zxtm='01 '", 0},  // exact: a trailing blank matters
      {"n > 0", 1},
      {"n < 0 or zxtm = '01'", 1},
      {"not (n >= 0)", 3},
      {"n = 0", 4},
      {"isnull(zxtm)", 4},
      {"isnull(n) and zxtm='01'", 2},
      {"zxtm <> '01'", 3},  // a null zxtm is not "not 01" either
      {"len(dyyym) = 4 and left(dyyym, 2) = 'it'", 3},
      {"upper(dyyym) = 'W_B'", 2},
      {"n + 1 = 1", 4},
      {"d > d", 0},
      {"if(isnull(n), 'none', 'some') = 'none'", 2},
      {"zxtm + 'x' = '01x' and n * 2 = 10", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ds.Find(c.expr, 1, ds.RowCount()), c.found) << c.expr;
}

TEST_F(Find, RangesStartAtRowOneAndMayRunBackwards) {
  EXPECT_EQ(ds.Find("zxtm='01'", 0, ds.RowCount()), 1);  // start row 0 works like 1
  EXPECT_EQ(ds.Find("zxtm='01'", 2, 99), 2);
  EXPECT_EQ(ds.Find("zxtm='01'", 3, 4), 0);
  EXPECT_EQ(ds.Find("zxtm='01'", 4, 1), 2);  // backwards from row 4
  dw::DataStore empty;
  empty.Create("column a char(1)\n");
  EXPECT_EQ(empty.Find("a='x'", 0, 0), 0);
}

TEST_F(Find, InvalidExpressionsAnswerNegative) {
  for (const char* bad : {"nosuch='1'", "zxtm=", "zxtm='01", "(zxtm='01'", "frob(zxtm)",
                          "len(zxtm, 1) = 2", "zxtm='01' zzz"})
    EXPECT_LT(ds.Find(bad, 1, 4), 0) << bad;
}

// Texts a person would never write but a hostile one can: each nests far past any limit.
std::vector<std::string> deep_expressions() {
  auto times = [](std::string_view part, int n) {
    std::string out;
    out.reserve(part.size() * n);
    for (int i = 0; i < n; ++i) out += part;
    return out;
  };
  return {
      times("(", 10000) + "n = 0" + times(")", 10000),
      times("-", 100000) + "n = 0",
      times("not ", 100000) + "n = 0",
      times("len(", 10000) + "zxtm" + times(")", 10000) + " = 1",
      "n" + times(" + n", 100000) + " = 0",
      "zxtm = '02'" + times(" or zxtm = '02'", 100000),
      times("(", 100000),
  };
}

TEST_F(Find, DeepNestingIsRefusedAsASyntaxError) {
  for (const auto& text : deep_expressions())
    EXPECT_LT(ds.Find(text, 1, 4), 0) << text.substr(0, 40);
  // Nesting a person might write still works.
  EXPECT_EQ(ds.Find(std::string(60, '(') + "n = 0" + std::string(60, ')'), 1, 4), 4);
  EXPECT_EQ(ds.Find(std::string(61, '-') + "n = 3", 1, 4), 3);
  std::string error;
  auto def = dw::SyntaxParser::parse("column n long\n");
  ASSERT_TRUE(def);
  EXPECT_EQ(dw::Expression::compile(deep_expressions()[1], *def, error), nullptr);
  EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
}

TEST_F(Find, ACountOutsideTheLongRangeFailsTheExpression) {
  struct Case {
    const char* expr;
    int32_t found;
  } cases[] = {
      {"left(dyyym, 3000000000) = 'w_a'", -1},
      {"mid(dyyym, 99999 * 99999) = ''", -1},
      {"mid(dyyym, 1, 2147483648) = 'w_a'", -1},
      {"right(dyyym, -2147483649) = ''", -1},
      {"pos(dyyym, 'a', 99999 * 99999 * 99999) = 0", -1},
      {"left(dyyym, 1 / 0) = ''", 0},  // a null count gives null, as before
      {"mid(dyyym, 1, 2147483647) = 'w_a'", 1},
      {"left(dyyym, -2147483648) = ''", 1},
      {"left(dyyym, 2.9) = 'w_'", 1},
      {"if(n > 100, left(dyyym, 3000000000), dyyym) = 'w_b'", 2},  // only the branch taken
  };
  for (const auto& c : cases) EXPECT_EQ(ds.Find(c.expr, 1, 4), c.found) << c.expr;
}

TEST(ComputedField, AnExpressionThatCannotBeEvaluatedShowsNothing) {
  dw::DataStore ds;
  ASSERT_EQ(ds.Create("column a char(10)\n"
                      "compute c_1 expression='left(a, 3000000000)'\n"
                      "compute c_2 expression='left(a, 2)'\n"),
            1);
  ds.SetItem(ds.InsertRow(0), "a", "abc");
  EXPECT_EQ(ds.display_text(1, "c_1"), "");
  EXPECT_EQ(ds.display_text(1, "c_2"), "ab");
  // Deep nesting, through Modify as through the object syntax, is refused the same way.
  for (const auto& text : deep_expressions()) {
    EXPECT_EQ(ds.Modify("c_2.expression=" + dw::SyntaxParser::quote(text)), "");
    EXPECT_EQ(ds.display_text(1, "c_2"), "");
  }
  std::string deep = "column a char(10)\ncompute c_1 expression='";
  deep += deep_expressions()[0] + "'\n";
  ASSERT_EQ(ds.Create(deep), 1);
  ds.SetItem(ds.InsertRow(0), "a", "abc");
  EXPECT_EQ(ds.display_text(1, "c_1"), "");
}

TEST_F(Find, TypedEqualitySearchTakesValuesAsData) {
  EXPECT_EQ(ds.find_eq({{"zxtm", "01"}, {"dyyym", "w_b"}}, 0, ds.RowCount()), 2);
  EXPECT_EQ(ds.find_eq({{"dyyym", "it's"}}, 1, 4), 3);
  EXPECT_EQ(ds.find_eq({{"dyyym", "w_a' or '1'='1"}}, 1, 4), 0);
  EXPECT_EQ(ds.find_eq({{"n", int32_t{-3}}}, 1, 4), 3);
  EXPECT_EQ(ds.find_eq({{"zxtm", base::Value::null()}}, 1, 4), 0);
  EXPECT_LT(ds.find_eq({{"nosuch", "x"}}, 1, 4), 0);
  // A literal built with the quoting rule finds the same row.
  const std::string lit = dw::SyntaxParser::quote("it's");
  EXPECT_EQ(ds.Find("dyyym=" + lit, 1, 4), 3);
}

}  // namespace
