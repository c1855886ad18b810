// One definition of each presentation style and edit style, embedded from this folder's
// dataobjects/ the way the libraries embed theirs, read, retrieved and written back against
// a database made from the schema (a file, or a copy on the test server).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "database/transaction.h"
#include "datawindow/data_store.h"
#include "datawindow/object_registry.h"
#include "tests/support/test_database.h"

// dataobjects/, embedded by xtgl_dataobjects(datawindow_test_objects).
const dw::EmbeddedFiles& datawindow_test_objects_dataobjects();

namespace {

// Builds a new database for each test, seeds four tables, and takes one embedded definition per
// test from Retrieve through display_text and item changes to Update, commit and a second
// Retrieve. The second Retrieve is what proves a write, since it reads the stored rows back
// instead of the buffer. Seed rows go in through execsql, while the stores under test are bound to
// sqlca. TearDown has to disconnect both before the database and its folder go.
class Styles : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::ObjectRegistry::instance().add_folder("datawindow_test_objects",
                                              datawindow_test_objects_dataobjects());
    // The process id and the test name keep test programs that run side by side out of each
    // other's folder. The removal below clears what a run with the same id may have left.
    dir_ = std::filesystem::temp_directory_path() /
           ("xtgl_dws_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    database_.emplace(dir_, db::schema::Content::Tables);
    for (db::Transaction* t : {&db::execsql, &db::sqlca}) {
      t->DBMS = "SQLITE";
      database_->point_at(*t);
      // Only execsql commits by itself, so seed rows are there for sqlca at once, while writes on
      // sqlca wait for an explicit commit.
      t->AutoCommit = t == &db::execsql;
      ASSERT_EQ(t->connect(), 0) << t->SQLErrText;
    }
    exec("INSERT INTO gw_bmwjmj VALUES ('1','秘密'),('2','机密')");
    exec(
        "INSERT INTO gw_wjsx (xlh, wjm, cjrq, mj) VALUES "
        "('0000000001','通知','2003-09-23 00:00:00','2')");
    exec(
        "INSERT INTO gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx) VALUES ('001','00002',0,2),"
        "('001','00001',1,1)");
    exec(
        "INSERT INTO gw_dzcx_sz (bh, cxmc, cxfs, qdflf, bzrq) VALUES "
        "(1,'月报','y','1','2004-01-02 08:30:00')");
  }
  void TearDown() override {
    db::sqlca.rollback();
    db::sqlca.disconnect();
    db::execsql.disconnect();
    database_.reset();
    std::filesystem::remove_all(dir_);
  }
  void exec(const std::string& sql) {
    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on.
    ASSERT_EQ(db::execsql.execute(sql), 0) << sql << ": " << db::execsql.SQLErrText;
  }
  std::filesystem::path dir_;
  std::optional<test_support::TestDatabase> database_;
};

TEST_F(Styles, EveryEmbeddedDefinitionParses) {
  auto& r = dw::ObjectRegistry::instance();
  for (const char* name :
       {"dt_style_form", "dt_style_mj", "dt_style_grid", "dt_style_tabular", "dt_style_list"})
    EXPECT_TRUE(r.find(name)) << r.error(name);
}

TEST_F(Styles, FreeformWithEditMaskFormatAndDropDown) {
  dw::DataStore ds("dt_style_form");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve("0000000001"), 1);
  EXPECT_EQ(ds.display_text(1, "cjrq"), "2003年09月23日");
  // The row stores '2'; the text shown is the name that gw_bmwjmj pairs with that code.
  EXPECT_EQ(ds.display_text(1, "mj"), "机密");
  EXPECT_EQ(ds.display_text(1, "xlh_t"), "文件序号：");
  ds.SetItem(1, "wjm", "通知（改）");
  ds.SetItem(1, "cjrq", "2003/10/01");
  ASSERT_EQ(ds.Update(), 1) << db::sqlca.SQLErrText;
  ASSERT_TRUE(db::sqlca.commit());
  ASSERT_EQ(ds.Retrieve("0000000001"), 1);
  EXPECT_EQ(ds.GetItemString(1, "wjm"), "通知（改）");
  EXPECT_EQ(ds.display_text(1, "cjrq"), "2003年10月01日");
}

TEST_F(Styles, GridWithRadioButtonsAndAButton) {
  dw::DataStore ds("dt_style_grid");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve("001"), 2);
  // This row was inserted second but has gjcsx 1 against 2, so insertion order would put it last.
  EXPECT_EQ(ds.GetItemString(1, "gjcbm"), "00001");  // ORDER BY gjcsx
  EXPECT_EQ(ds.display_text(1, "sfbl"), "是");
  EXPECT_EQ(ds.display_text(2, "sfbl"), "否");
  EXPECT_EQ(ds.definition().find_object("b_delete")->kind, dw::ObjectKind::Button);
  ds.SetItem(2, "sfbl", int32_t{1});
  ASSERT_EQ(ds.Update(), 1);
  ASSERT_TRUE(db::sqlca.commit());
  ASSERT_EQ(ds.Retrieve("001"), 2);
  EXPECT_EQ(ds.GetItemNumber(2, "sfbl").real(), 1.0);
}

TEST_F(Styles, TabularWithDropDownListCheckBoxAndComputedField) {
  dw::DataStore ds("dt_style_tabular");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve(), 1);
  EXPECT_EQ(ds.display_text(1, "cxfs"), "月查询");
  EXPECT_EQ(ds.display_text(1, "qdflf"), "1");
  EXPECT_EQ(ds.display_text(1, "bzrq"), "2004-01-02 08:30:00");
  EXPECT_EQ(ds.display_text(1, "c_title"), "月报(y)");
  // The new expression counts from the next display_text, with no retrieve between. It joins the
  // stored 'y' and '月报', not the shown '月查询'.
  ds.Modify("c_title.expression='cxfs + cxmc'");
  EXPECT_EQ(ds.display_text(1, "c_title"), "y月报");
  const int r = ds.InsertRow(0);
  ds.SetItem(r, "bh", int32_t{2});
  ds.SetItem(r, "cxmc", "年报");
  ds.SetItem(r, "cxfs", "n");
  ASSERT_EQ(ds.Update(), 1) << db::sqlca.SQLErrText;
  ASSERT_TRUE(db::sqlca.commit());
  EXPECT_EQ(ds.Retrieve(), 2);
  EXPECT_EQ(ds.display_text(2, "cxfs"), "年查询");
}

TEST_F(Styles, OneLinePerRowList) {
  dw::DataStore ds("dt_style_list");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve(), 2);
  EXPECT_EQ(ds.definition().style(), dw::Style::List);
  // The remaining row moves up to 1, so the SetItem below changes the former second row. The one
  // Update then carries a delete and a change, and one row is left.
  ds.DeleteRow(1);
  ds.SetItem(1, "wjmjmc", "绝密");
  ASSERT_EQ(ds.Update(), 1) << db::sqlca.SQLErrText;
  ASSERT_TRUE(db::sqlca.commit());
  ASSERT_EQ(ds.Retrieve(), 1);
  EXPECT_EQ(ds.GetItemString(1, "wjmjmc"), "绝密");
}

}  // namespace
