// Reading the object syntax: a full definition, the round trip through to_syntax, quoted data,
// and the errors with their line and reason.
#include <gtest/gtest.h>

#include "datawindow/object_registry.h"
#include "datawindow/syntax_parser.h"
#include "dw_fixture.h"

namespace {

using dw::SyntaxParser;

// Feeds object syntax to SyntaxParser::parse and checks the definition or the error that comes
// back. A failed parse returns an empty result and puts the line and reason into the SyntaxError
// passed in. This form serves the first two tests, which read it and then write it out again; the
// quoting and error tests use short inputs of their own. The last test goes through
// ObjectRegistry, which finds definitions by name and keeps the error text of broken ones.
const char* kForm = R"(# a form with every edit style
datawindow style=freeform color=80269524
argument xlh string
column xlh char(10) dbname=gw_wjsx.xlh key update
column mj char(2) dbname=gw_wjsx.mj update initial='1'
column sfbl long update
code sfbl '是' 1
code sfbl '否' 0
column cxfs char(1)
code cxfs '随机查询' s
code cxfs '月查询' y
column cjrq datetime update
column qd char(1)
column je decimal(2)
select 'SELECT xlh, mj, sfbl, cxfs, cjrq, qd, je
         FROM gw_wjsx WHERE xlh = :xlh AND wjm <> ''x'''
update table=gw_wjsx mode=all keychange=update
band header height=0
band detail height=400 color=16777215
text xlh_t band=detail x=9 y=8 width=300 height=64 text='文件序号：' font.face=Arial font.height=-9
field xlh x=320 y=8 width=400 height=64 tabsequence=0 edit.limit=10 edit.case=upper
field mj x=320 y=80 width=400 height=64 tabsequence=10 dddw.name=dd_dept dddw.displaycolumn=dname
   dddw.datacolumn=dcode dddw.vscrollbar=yes
field sfbl x=320 y=150 radiobuttons.columns=2
field cxfs x=320 y=220 edit.style=ddlb ddlb.allowedit=no
field cjrq x=320 y=290 editmask.mask='yyyy/mm/dd' format='yyyy年mm月dd日'
field qd x=320 y=360 checkbox.text='确定分类' checkbox.on=1 checkbox.off=0
compute c_1 band=detail expression='xlh + mj'
button b_delete band=detail text='删    除'
)";

TEST(ObjectSyntax, ReadsEveryPartOfADefinition) {
  dw::SyntaxError err;
  auto d = SyntaxParser::parse(kForm, &err);
  ASSERT_TRUE(d) << err.text();
  EXPECT_EQ(d->style(), dw::Style::Freeform);
  EXPECT_EQ(d->props.number("color"), 80269524);
  ASSERT_EQ(d->arguments.size(), 1u);
  // Columns are indexed from 0 in the order they are declared, so 2 is sfbl, 4 is cjrq and 6 is
  // je. A column added in the middle of the form shifts the checks below.
  ASSERT_EQ(d->columns.size(), 7u);
  EXPECT_EQ(d->columns[0].width, 10);
  EXPECT_TRUE(d->columns[0].key && d->columns[0].updatable);
  // The table part of the dbname is dropped: gw_wjsx.xlh gives xlh.
  EXPECT_EQ(d->columns[0].db_column(), "xlh");
  EXPECT_EQ(*d->columns[1].initial, "1");
  EXPECT_EQ(d->columns[2].kind, base::Kind::Long);
  EXPECT_EQ(d->columns[2].codes.size(), 2u);
  EXPECT_EQ(d->columns[4].kind, base::Kind::DateTime);
  EXPECT_EQ(d->columns[6].kind, base::Kind::Decimal);
  EXPECT_EQ(d->columns[6].scale, 2);
  EXPECT_NE(d->select.find("\n"), std::string::npos);  // the SQL may span lines
  // Inside the quoted select a doubled quote stands for one, so ''x'' reads as 'x' and the third
  // quote at the end closes the value.
  EXPECT_NE(d->select.find("'x'"), std::string::npos);
  EXPECT_EQ(d->update.mode, dw::UpdateMode::All);
  EXPECT_EQ(d->update.key_change, dw::KeyChange::Update);
  EXPECT_EQ(d->find_band("detail")->height, 400);

  struct Case {
    const char* name;
    dw::EditKind kind;
  } cases[] = {{"xlh", dw::EditKind::Edit},          {"mj", dw::EditKind::Dddw},
               {"sfbl", dw::EditKind::RadioButtons}, {"cxfs", dw::EditKind::Ddlb},
               {"cjrq", dw::EditKind::EditMask},     {"qd", dw::EditKind::CheckBox}};
  // The edit kind follows from the properties given: edit.limit alone makes xlh a plain Edit,
  // while edit.style=ddlb turns cxfs into a Ddlb in spite of the same prefix.
  for (const auto& c : cases) EXPECT_EQ(d->find_object(c.name)->edit_kind(), c.kind) << c.name;
  const dw::VisualObject* mj = d->find_object("mj");
  EXPECT_EQ(mj->props.text("dddw.datacolumn"), "dcode");  // from the continuation line
  // The form writes xlh_t in lower case, so object lookup ignores case.
  EXPECT_EQ(d->find_object("XLH_T")->text(), "文件序号：");
  EXPECT_EQ(d->find_object("b_delete")->kind, dw::ObjectKind::Button);
  // The result is the index from 0, not the column number from 1 that the item calls of a
  // DataStore take.
  EXPECT_EQ(d->resolve_column("mj"), 1);
}

TEST(ObjectSyntax, WritesBackWhatItReads) {
  auto d = SyntaxParser::parse(kForm);
  ASSERT_TRUE(d);
  const std::string once = d->to_syntax();
  dw::SyntaxError err;
  auto again = SyntaxParser::parse(once, &err);
  ASSERT_TRUE(again) << err.text() << "\n" << once;
  // The comparison is with the first output, not with the form, because comments and layout need
  // not survive. What must hold is that writing a second time changes nothing.
  EXPECT_EQ(again->to_syntax(), once);
  EXPECT_EQ(again->select, d->select);
}

TEST(ObjectSyntax, QuotedTextStaysData) {
  // Quotes, TAB, '=' and a would-be property inside a quoted value are all text.
  auto d = SyntaxParser::parse(
      "column a char(1)\n"
      "text t_1 text='it~'s x=5~tvisible=0' x=7\n"
      "text t_2 text=\"say ~\"hi~\" ~~\"\n");
  ASSERT_TRUE(d);
  // A tilde escapes the character after it: ~' is a quote, ~t a tab and ~~ a tilde. The value
  // therefore runs on to the unescaped quote, and only the x=7 behind it is a property; x=5 and
  // visible=0 must have no effect.
  EXPECT_EQ(d->find_object("t_1")->text(), "it's x=5\tvisible=0");
  EXPECT_EQ(d->find_object("t_1")->x(), 7);
  EXPECT_TRUE(d->find_object("t_1")->visible());
  EXPECT_EQ(d->find_object("t_2")->text(), "say \"hi\" ~");
}

// Lines count from 1 and blank ones count too, which is why the third case expects 3. The last
// case fails because an indented line continues the statement before it, and there is none.
TEST(ObjectSyntax, ErrorsNameTheLineAndTheReason) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  } cases[] = {
      {"column a char(1)\nwidget w", 2, "unknown statement 'widget'"},
      {"column a varchar2(1)", 1, "unknown type"},
      {"column a char(1)\ncolumn a long", 2, "given twice"},
      {"column a char(1)\n\nfield b x=1", 3, "unknown column 'b'"},
      {"column a char(1)\ntext t text='open", 2, "not closed"},
      {"column a char(1)\nfield a dddw.name=x edit.limit=3", 2, "both given"},
      {"datawindow style=pivot", 1, "unknown style"},
      {"code a 'x' 1", 1, "unknown column"},
      {"column a char(1)\nfield a x=", 2, "has no value"},
      {"update mode=all", 1, "needs table="},
      {"column a char(1)\nband middle height=3", 2, "unknown band"},
      {"  column a char(1)", 1, "start of its line"},
  };
  for (const auto& c : cases) {
    // A new error for each case keeps a line or reason from the case before out of the checks.
    dw::SyntaxError err;
    EXPECT_FALSE(SyntaxParser::parse(c.text, &err)) << c.text;
    EXPECT_EQ(err.line, c.line) << c.text << " -> " << err.text();
    // Only a part of the reason is compared, so the wording around it can change without breaking
    // the test.
    EXPECT_NE(err.reason.find(c.reason), std::string::npos) << c.text << " -> " << err.text();
  }
}

TEST(ObjectRegistry, FindsObjectsByNameAndReportsBrokenOnes) {
  auto& r = dw::ObjectRegistry::instance();
  dw::EmbeddedFiles files = {{"dt_reg_ok.dwo", "column a char(1)\n"},
                             {"dt_reg_bad.dwo", "column a nosuchtype\n"},
                             {"readme.txt", "not an object"}};
  // Objects are named after their file without .dwo, and files with another ending are passed
  // over. The registry is one instance for the whole process, so names added here must not clash
  // with those of other tests.
  r.add_folder("regtest", files);
  ASSERT_TRUE(r.find("DT_REG_OK"));
  EXPECT_FALSE(r.contains("readme"));
  EXPECT_FALSE(r.find("dt_reg_bad"));
  EXPECT_NE(r.error("dt_reg_bad").find("line 1"), std::string::npos);
  EXPECT_FALSE(r.find("dt_nowhere"));
  bool listed = false;
  // Other tests may have added broken definitions as well, so the list is searched for this one
  // and not compared as a whole.
  for (const auto& e : r.check_all()) listed = listed || e.find("dt_reg_bad") != std::string::npos;
  EXPECT_TRUE(listed);
}

}  // namespace
