// Row and item status through inserts, changes, deletions and resets, and the reads and
// writes of rows and columns that do not exist.
#include <gtest/gtest.h>

#include "dw_fixture.h"

namespace {

using dw::ItemStatus;

class Status : public DwTest {
 protected:
  void SetUp() override {
    DwTest::SetUp();
    seed_codes();
    ds.SetDataObject("dt_codes");
    ds.SetTransObject(db::sqlca);
    ASSERT_EQ(ds.Retrieve("001"), 3);
  }
  dw::DataStore ds;
};

TEST_F(Status, TransitionsOfRowsAndItems) {
  EXPECT_EQ(ds.GetItemStatus(1, 0), ItemStatus::NotModified);
  // A SetItem counts even when the value stays the same.
  EXPECT_EQ(ds.SetItem(1, "name", "甲"), 1);
  EXPECT_EQ(ds.GetItemStatus(1, 0), ItemStatus::DataModified);
  EXPECT_EQ(ds.GetItemStatus(1, "name"), ItemStatus::DataModified);
  EXPECT_EQ(ds.GetItemStatus(1, "seq"), ItemStatus::NotModified);

  const int32_t r = ds.InsertRow(0);
  EXPECT_EQ(r, 4);
  EXPECT_EQ(ds.GetItemStatus(r, 0), ItemStatus::New);
  EXPECT_EQ(ds.ModifiedCount(), 1);  // an untouched new row does not count
  ds.SetItem(r, "code", "0009");
  EXPECT_EQ(ds.GetItemStatus(r, 0), ItemStatus::NewModified);
  EXPECT_EQ(ds.ModifiedCount(), 2);

  // Deleting a new row leaves no trace; deleting a retrieved one fills the delete buffer.
  EXPECT_EQ(ds.DeleteRow(r), 1);
  EXPECT_EQ(ds.DeletedCount(), 0);
  EXPECT_EQ(ds.DeleteRow(2), 1);
  EXPECT_EQ(ds.DeletedCount(), 1);
  EXPECT_EQ(ds.RowCount(), 2);
  EXPECT_EQ(ds.GetItemString(2, "code"), "0003");  // the rows behind move up
  EXPECT_EQ(ds.GetItemString(1, "code"), "0001");

  ds.ResetUpdate();
  EXPECT_EQ(ds.ModifiedCount(), 0);
  EXPECT_EQ(ds.DeletedCount(), 0);
  EXPECT_EQ(ds.GetItemStatus(1, 0), ItemStatus::NotModified);

  ds.Reset();
  EXPECT_EQ(ds.RowCount(), 0);
  EXPECT_EQ(ds.GetRow(), 0);
}

TEST_F(Status, InsertRowKeepsTheCurrentRowAndDeleteRowZeroTakesIt) {
  ASSERT_EQ(ds.GetRow(), 1);  // the first row after a retrieve
  ds.SetRow(2);
  EXPECT_EQ(ds.InsertRow(1), 1);
  EXPECT_EQ(ds.GetRow(), 3);  // the same row, now one further down
  EXPECT_EQ(ds.GetItemString(3, "code"), "0002");
  EXPECT_EQ(ds.DeleteRow(0), 1);
  EXPECT_EQ(ds.GetItemString(3, "code"), "0003");
  EXPECT_EQ(ds.DeletedCount(), 1);
  dw::DataStore empty("dt_codes");
  EXPECT_EQ(empty.DeleteRow(0), -1);  // no current row: nothing deleted
}

TEST_F(Status, MissingRowsAndColumnsReadNullAndAreNeverWritten) {
  EXPECT_TRUE(ds.GetItemString(1, "bzhzm").is_null());
  EXPECT_TRUE(ds.GetItemString(99, "code").is_null());
  EXPECT_TRUE(ds.GetItemString(0, "code").is_null());
  EXPECT_TRUE(ds.GetItemNumber(99, "seq").is_null());
  EXPECT_TRUE(ds.GetItemString(1, 99).is_null());
  EXPECT_EQ(ds.SetItem(99, "code", "x"), -1);
  EXPECT_EQ(ds.SetItem(1, "bzhzm", "x"), -1);
  EXPECT_EQ(ds.SetItem(0, 1, "x"), -1);
  EXPECT_EQ(ds.ModifiedCount(), 0);
  ds.SetItem(1, "name", "改");
  EXPECT_EQ(ds.GetItemStatus(1, "bzhzm"), ItemStatus::NotModified);  // not the row's status
  ds.ResetUpdate();
  EXPECT_EQ(ds.RowCount(), 3);
  dw::DataStore none;
  EXPECT_TRUE(none.GetItemString(1, "a").is_null());
  EXPECT_EQ(none.InsertRow(0), -1);
  EXPECT_EQ(none.Retrieve(), -1);
  EXPECT_EQ(none.Update(), -1);
}

TEST_F(Status, ValuesAreConvertedToTheColumnType) {
  struct Case {
    const char* column;
    base::Value in;
    const char* shown;  // GetItemString; nullptr = null
  } cases[] = {
      {"seq", base::Value("42"), "42"},       {"seq", base::Value("4x"), nullptr},
      {"seq", base::Value(7.0), "7"},         {"name", base::Value(int32_t{12}), "12"},
      {"name", base::Value::null(), nullptr}, {"name", base::Value(""), ""},
  };
  for (const auto& c : cases) {
    ds.SetItem(1, c.column, c.in);
    base::Str s = ds.GetItemString(1, c.column);
    if (c.shown)
      EXPECT_EQ(s.str(), c.shown) << c.column;
    else
      EXPECT_TRUE(s.is_null()) << c.column;
  }
  ds.SetItem(1, "seq", int32_t{5});
  EXPECT_EQ(ds.GetItemNumber(1, "seq").real(), 5.0);
  EXPECT_EQ(ds.GetItem(1, "seq").kind(), base::Kind::Long);
}

TEST_F(Status, DiscardChangesPutsBackWhatWasRetrieved) {
  ds.SetItem(1, "name", "改");
  ds.DeleteRow(2);
  ds.InsertRow(0);
  ds.SetItem(3, "code", "0009");
  ds.discard_changes();
  ASSERT_EQ(ds.RowCount(), 3);
  EXPECT_EQ(ds.GetItemString(1, "name"), "甲");
  EXPECT_EQ(ds.GetItemString(2, "code"), "0002");
  EXPECT_EQ(ds.GetItemString(3, "code"), "0003");
  EXPECT_EQ(ds.ModifiedCount(), 0);
  EXPECT_EQ(ds.DeletedCount(), 0);
}

// A row written elsewhere is marked as stored: it keeps its values, no Update sends it, and a
// discard no longer takes it back. New rows and other changes of status are refused.
TEST_F(Status, ARowMarkedNotModifiedCountsAsRetrieved) {
  ds.SetItem(1, "name", "改");
  ds.SetItem(2, "name", "另");
  ASSERT_EQ(ds.SetItemStatus(1, 0, dw::Buffer::Primary, ItemStatus::NotModified), 1);
  EXPECT_EQ(ds.GetItemStatus(1, 0), ItemStatus::NotModified);
  EXPECT_EQ(ds.GetItemStatus(1, "name"), ItemStatus::NotModified);
  EXPECT_EQ(ds.ModifiedCount(), 1);
  const int32_t added = ds.InsertRow(0);
  ds.SetItem(added, "code", "0009");
  struct Case {
    int32_t row;
    int column;
    ItemStatus status;
  } refused[] = {{added, 0, ItemStatus::NotModified},
                 {2, 0, ItemStatus::New},
                 {2, 3, ItemStatus::NotModified},
                 {9, 0, ItemStatus::NotModified}};
  for (const Case& c : refused)
    EXPECT_EQ(ds.SetItemStatus(c.row, c.column, dw::Buffer::Primary, c.status), -1) << c.row;
  ds.discard_changes();
  EXPECT_EQ(ds.GetItemString(1, "name"), "改");
  EXPECT_EQ(ds.GetItemString(2, "name"), "乙");
  ASSERT_EQ(ds.Update(), 1);
  EXPECT_EQ(dump("select name from t_code where grp = '001' and code = '0001'"), "甲\n");
}

}  // namespace
