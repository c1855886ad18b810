// Modify and Describe: property paths, separators, quoting, edit-style switches, create and
// destroy, and errors answered as text.
#include <gtest/gtest.h>

#include "datawindow/syntax_parser.h"
#include "dw_fixture.h"

namespace {

// Each test starts from a datastore holding dt_codes, assigned once the base fixture is set up.
// The datastore is never bound to a transaction, so every answer comes from the definition alone.
class Modify : public DwTest {
 protected:
  void SetUp() override {
    DwTest::SetUp();
    ds.SetDataObject("dt_codes");
  }
  std::string d(const char* path) { return ds.Describe(path); }
  dw::DataStore ds;
};

// A blank, a tab or a ~t outside quotes separates assignments. Inside quotes ~t becomes a tab and
// ~' a quote, while a blank or an equals sign stays text. Setting editmask.mask is enough to
// change the column's edit style.
TEST_F(Modify, AssignsPropertiesAsScriptsWriteThem) {
  struct Case {
    const char* modify;
    const char* path;
    const char* value;
  } cases[] = {
      {"name_t.text='关键词'\tname_t.Alignment=0\t", "name_t.text", "关键词"},
      {"name_t.text='关键词'\tname_t.Alignment=0\t", "name_t.alignment", "0"},
      {"code.x=5 ", "code.x", "5"},
      {"code.x = 7\tcode.width=1500\t", "code.width", "1500"},
      {"name_t.background.mode=1\tname_t.color=134217857\t", "name_t.color", "134217857"},
      {"datawindow.color=80269524", "datawindow.color", "80269524"},
      {"seq.format='#,###,###,###.00'\t", "seq.format", "#,###,###,###.00"},
      {"code.editmask.mask='yyyy/mm/dd'\t", "code.edit.style", "editmask"},
      {"code.edit.limit=40  ", "code.edit.limit", "40"},
      {"name_t.visible=false", "name_t.visible", "false"},
      {"name.tabsequence=0\tseq.background.color=80269524", "seq.background.color", "80269524"},
      {"name_t.text='a~tb'", "name_t.text", "a\tb"},
      {"name_t.text='x visible=0'", "name_t.text", "x visible=0"},
      {"name_t.text='it~'s'", "name_t.text", "it's"},
      {"name_t.text=\"\"", "name_t.text", ""},
      {"code_t.x=1", "name_t.x", "9"},  // no such label: nothing changes
      {"datawindow.detail.height=120", "datawindow.detail.height", "120"},
      {"name_t.text='编码'~tcode.x=77", "code.x", "77"},
  };
  for (const auto& c : cases) {
    // Assigned anew for each case: code.x is set to 5, 7 and 77 in turn, and the code_t row needs
    // name_t.x at its initial 9.
    ds.SetDataObject("dt_codes");
    // The answer is not compared here, since the code_t row names a missing object and only the
    // unchanged name_t.x matters.
    ds.Modify(c.modify);
    EXPECT_EQ(d(c.path), c.value) << c.modify;
  }
}

TEST_F(Modify, QuotedUserTextNeverBecomesAProperty) {
  // Put between bare quotes, this would read as three assignments: text 'x', visible 0 and code.x
  // '1'. quote() escapes the inner quotes, so it stays one value.
  const std::string hostile = "x' name_t.visible=0 code.x='1";
  EXPECT_EQ(ds.Modify("name_t.text=" + dw::SyntaxParser::quote(hostile)), "");
  EXPECT_EQ(d("name_t.text"), hostile);
  EXPECT_EQ(d("name_t.visible"), "1");
  EXPECT_EQ(d("code.x"), "9");
  // set_object_property takes the value as it is, so the quote, tab and equals sign need no
  // escaping.
  EXPECT_EQ(ds.set_object_property("name_t", "text", "a'b\tc=d"), 1);
  EXPECT_EQ(d("name_t.text"), "a'b\tc=d");
}

// The assignments go in one at a time, as separate scripts would send them, with stray blanks
// around the equals sign and at the end. Each must be accepted in the state its predecessor left.
TEST_F(Modify, SwitchingTheEditStyleReplacesItAsAWhole) {
  const char* to_dddw[] = {"code.dddw.name = dd_dept ",  "code.dddw.displaycolumn=dname",
                           "code.dddw.datacolumn=dcode", "code.dddw.percentwidth=0 ",
                           "code.dddw.allowedit=yes ",   "code.dddw.vscrollbar=yes "};
  for (const char* m : to_dddw) EXPECT_EQ(ds.Modify(m), "") << m;
  EXPECT_EQ(d("code.edit.style"), "dddw");
  EXPECT_EQ(d("code.edit.limit"), "?");  // the plain edit's limit went with it
  EXPECT_EQ(d("code.dddw.name"), "dd_dept");
  dw::DataStore* child = nullptr;
  // The child exists as soon as the column is a drop-down with a known object; no retrieve is
  // needed.
  EXPECT_EQ(ds.GetChild("code", child), 1);

  const char* to_edit[] = {"code.dddw.name = \"\"", "code.edit.style =edit", "code.edit.limit=40  ",
                           "code.edit.case=any ", "code.edit.autoselect=yes "};
  for (const char* m : to_edit) EXPECT_EQ(ds.Modify(m), "") << m;
  EXPECT_EQ(d("code.edit.style"), "edit");
  // A property of an edit style the column does not have reads "?", unlike the "!" of a missing
  // object.
  EXPECT_EQ(d("code.dddw.name"), "?");
  EXPECT_EQ(d("code.edit.limit"), "40");
  EXPECT_EQ(ds.GetChild("code", child), -1);
}

// Only a fragment of each message is compared, so its other words may change. The number
// 99999999999 does not fit 32 bits and is refused like abc, not wrapped.
TEST_F(Modify, ErrorsAreAnsweredAsTextAndEarlierAssignmentsStay) {
  struct Case {
    const char* modify;
    const char* error_part;
  } cases[] = {
      {"code.x=3 nosuch.x=5", "unknown object"},
      {"code.x=abc", "whole number"},
      {"datawindow.detail.height=99999999999", "whole number"},
      {"datawindow.summary.height=-4", "whole number"},
      {"code.edit.style=wobble", "unknown edit style"},
      {"code.dddw.name=dd_nowhere", "unknown DataWindow object"},
      {"code.x", "expected object.property=value"},
      {"code=5", "names no property"},
      {"name_t.text='open", "not closed"},
      {"name_t.edit.limit=3", "no column"},
      {"destroy nosuch", "unknown object"},
  };
  for (const auto& c : cases) {
    ds.SetDataObject("dt_codes");
    const std::string err = ds.Modify(c.modify);
    EXPECT_NE(err.find(c.error_part), std::string::npos) << c.modify << " -> " << err;
  }
  ds.SetDataObject("dt_codes");
  // Assignments take effect from left to right without rollback: code.x goes from 9 to 3 before
  // nosuch stops the text.
  ds.Modify("code.x=3 nosuch.x=5");
  EXPECT_EQ(d("code.x"), "3");
}

TEST_F(Modify, CreatesAndDestroysObjects) {
  EXPECT_EQ(ds.Modify("create text(name=t_9 band=header x=5 text='新 标签')"), "");
  EXPECT_EQ(d("t_9.text"), "新 标签");
  EXPECT_EQ(d("t_9.type"), "text");
  EXPECT_EQ(ds.Modify("destroy t_9"), "");
  EXPECT_EQ(d("t_9.text"), "!");
}

TEST_F(Modify, DescribeReadsPropertiesColumnsAndTheWholeSyntax) {
  // Answers come in the order of the paths, one per line, and an unknown object gives "!" without
  // stopping the paths after it.
  EXPECT_EQ(ds.Describe("code.x name_t.text nosuch.x datawindow.column.count"), "9\n名称\n!\n5");
  EXPECT_EQ(d("code.coltype"), "char(4)");
  EXPECT_EQ(d("code.key"), "yes");
  EXPECT_EQ(d("note.update"), "no");
  EXPECT_EQ(d("seq.dbname"), "t_code.seq");
  EXPECT_EQ(d("datawindow.table.updatetable"), "t_code");
  EXPECT_EQ(d("datawindow.header.height"), "80");
  ds.Modify("name_t.text='改 后'");
  dw::DataStore copy;
  // The syntax is written from the definition as modified, so the copy must carry the new label,
  // blank included, and the same select.
  ASSERT_EQ(copy.Create(d("datawindow.syntax")), 1);
  EXPECT_EQ(copy.Describe("name_t.text"), "改 后");
  EXPECT_EQ(copy.GetSQLSelect(), ds.GetSQLSelect());
}

}  // namespace
