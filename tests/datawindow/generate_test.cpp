// SyntaxFromSQL and Create: the generated form, its defaults, and what a generated object does
// and does not do on its own.
#include <gtest/gtest.h>

#include "datawindow/syntax_parser.h"
#include "dw_fixture.h"

namespace {

class Generate : public DwTest {
 protected:
  void SetUp() override {
    DwTest::SetUp();
    exec(
        "CREATE TABLE gw_gjc_zjgx (sss char(250), bbb char(4), ddd datetime, "
        "nnn decimal(18,2))");
    exec("INSERT INTO t_dept VALUES ('01','办公室')");
  }
};

TEST_F(Generate, AFormFromASelectWithItsDefaults) {
  std::string err;
  const std::string syntax = dw::SyntaxFromSQL(
      db::sqlca, "select  sss as s1, bbb as b1, ddd as d1, nnn as n1 from gw_gjc_zjgx",
      "style(type=form)", err);
  ASSERT_FALSE(syntax.empty()) << err;
  EXPECT_FALSE(db::sqlca.pending());  // described, not run, no transaction begun

  dw::DataStore form;
  form.SetTransObject(db::sqlca);
  ASSERT_EQ(form.Create(syntax, &err), 1) << err << "\n" << syntax;
  EXPECT_EQ(form.transaction(), nullptr);
  const dw::Definition& d = form.definition();
  EXPECT_EQ(d.style(), dw::Style::Freeform);
  ASSERT_EQ(d.columns.size(), 4u);
  struct Case {
    const char* name;
    base::Kind kind;
  } cases[] = {{"s1", base::Kind::String},
               {"b1", base::Kind::String},
               {"d1", base::Kind::DateTime},
               {"n1", base::Kind::Decimal}};
  int32_t last_y = -1;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.columns[i].name, cases[i].name);
    EXPECT_EQ(d.columns[i].kind, cases[i].kind) << cases[i].name;
    const dw::VisualObject* field = d.find_object(cases[i].name);
    const dw::VisualObject* label = d.find_object(std::string(cases[i].name) + "_t");
    ASSERT_TRUE(field && label) << cases[i].name;
    EXPECT_EQ(field->tabsequence(), 0);  // no field takes the focus
    EXPECT_EQ(label->text(), cases[i].name);
    EXPECT_EQ(label->y(), field->y());  // one line per column, label at the left
    EXPECT_LT(label->x() + label->width(), field->x());
    EXPECT_GT(field->y(), last_y);
    last_y = field->y();
  }
  EXPECT_EQ(d.columns[0].width, 250);
  EXPECT_EQ(d.columns[3].scale, 2);
  EXPECT_EQ(form.GetColumnName(), "");
}

TEST_F(Generate, DropDownsOfAGeneratedFormHoldOnlyTheRowsGiven) {
  std::string err;
  dw::DataStore form;
  ASSERT_EQ(form.Create(dw::SyntaxFromSQL(db::sqlca, "select bbb as b1 from gw_gjc_zjgx",
                                          "style(type=form)", err)),
            1);
  form.Modify(
      "b1.dddw.name='dd_dept' \tb1.dddw.displaycolumn='dname' \t"
      "b1.dddw.datacolumn='dcode' \tb1.dddw.vscrollbar='yes' \t");
  dw::DataStore* child = nullptr;
  ASSERT_EQ(form.GetChild("b1", child), 1);
  form.SetTransObject(db::sqlca);
  form.InsertRow(0);
  EXPECT_EQ(child->RowCount(), 0);  // not retrieved behind the script's back
  child->SetTransObject(db::sqlca);
  EXPECT_EQ(child->Retrieve(), 1);
  form.SetItem(1, "b1", "01");
  EXPECT_EQ(form.display_text(1, "b1"), "办公室");
}

TEST_F(Generate, OtherStylesAndBadSelects) {
  std::string err;
  const std::string syntax = dw::SyntaxFromSQL(
      db::sqlca, "SELECT dcode, dname, count(*) FROM t_dept GROUP BY dcode, dname",
      "style(type=grid)", err);
  ASSERT_FALSE(syntax.empty()) << err;  // an empty text would make an empty object
  dw::DataStore grid;
  ASSERT_EQ(grid.Create(syntax), 1);
  EXPECT_EQ(grid.definition().style(), dw::Style::Grid);
  EXPECT_EQ(grid.definition().find_object("dname_t")->band(), "header");
  EXPECT_EQ(grid.definition().columns[2].name, "compute_3");
  grid.SetTransObject(db::sqlca);
  EXPECT_EQ(grid.Retrieve(), 1);
  EXPECT_EQ(grid.GetItemString(1, "dname"), "办公室");

  EXPECT_EQ(dw::SyntaxFromSQL(db::sqlca, "SELECT FROM nowhere", "style(type=form)", err), "");
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(dw::SyntaxFromSQL(db::sqlca, "SELECT 1", "style(type=crosstab)", err), "");
  dw::DataStore empty;
  EXPECT_EQ(empty.Create(""), 1);
  EXPECT_EQ(empty.InsertRow(0), 1);
}

// SQL text that comes from elsewhere runs only when it reads: a text that writes or holds a
// second statement builds no object, and an object whose SELECT was replaced by such a text
// retrieves nothing and writes nothing.
TEST_F(Generate, ATextThatWritesBuildsNothingAndRetrievesNothing) {
  const char* writes[] = {
      "insert into t_dept values ('02', 'x') returning dcode, dname",
      "select dcode, dname from t_dept; delete from t_dept",
      "delete from t_dept",
  };
  for (const char* sql : writes) {
    std::string err;
    EXPECT_EQ(dw::SyntaxFromSQL(db::sqlca, sql, "style(type=grid)", err), "") << sql;
    EXPECT_FALSE(err.empty()) << sql;

    dw::DataStore grid;
    ASSERT_EQ(grid.Create(dw::SyntaxFromSQL(db::sqlca, "select dcode, dname from t_dept",
                                            "style(type=grid)", err)),
              1);
    grid.SetTransObject(db::sqlca);
    ASSERT_EQ(grid.Modify("datawindow.table.select=" + dw::SyntaxParser::quote(sql)), "");
    EXPECT_EQ(grid.Retrieve(), -1) << sql;
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(db::sqlca.SQLCode, -1);
  }
  EXPECT_FALSE(db::sqlca.pending());
  EXPECT_EQ(dump("select dcode, dname from t_dept"), "01|办公室\n");
}

}  // namespace
