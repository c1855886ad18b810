// ShareData: two definitions over one set of rows, each with its own current row, updates
// through the sharer, and the end of sharing.
#include <gtest/gtest.h>

#include "dw_fixture.h"

namespace {

const char* kCodesForm = R"(
datawindow style=freeform
column grp char(3) dbname=t_code.grp key update
column code char(4) dbname=t_code.code key update
column name char(20) dbname=t_code.name update
column seq long dbname=t_code.seq update
column note char(10) dbname=t_code.note
update table=t_code
field name x=9 y=8 width=600 height=64 tabsequence=10
)";

class Share : public DwTest {
 protected:
  void SetUp() override {
    DwTest::SetUp();
    seed_codes();
    dw::ObjectRegistry::instance().add("dt_codes_form", kCodesForm);
    owner.SetDataObject("dt_codes");
    owner.SetTransObject(db::sqlca);
    ASSERT_EQ(owner.Retrieve("001"), 3);
    sharer.SetDataObject("dt_codes_form");
    sharer.SetTransObject(db::sqlca);
    ASSERT_EQ(owner.ShareData(sharer), 1);
  }
  dw::DataStore owner, sharer;
};

TEST_F(Share, OneSetOfRowsWithACurrentRowEach) {
  EXPECT_EQ(sharer.RowCount(), 3);
  sharer.SetRow(2);
  EXPECT_EQ(owner.GetRow(), 1);
  sharer.SetItem(2, "name", "改");
  EXPECT_EQ(owner.GetItemString(2, "name"), "改");
  EXPECT_EQ(owner.ModifiedCount(), 1);
  owner.InsertRow(0);
  EXPECT_EQ(sharer.RowCount(), 4);
  // An update through the sharer writes the shared rows and resets their status.
  EXPECT_EQ(sharer.Update(), 1) << db::sqlca.SQLErrText;
  EXPECT_EQ(owner.ModifiedCount(), 0);
  ASSERT_TRUE(db::sqlca.commit());
  EXPECT_EQ(dump("SELECT name FROM t_code WHERE grp='001' AND code='0002'"), "改\n");
}

TEST_F(Share, ASharersPendingEditGoesWithTheRowsTheOwnerRemoves) {
  sharer.SetRow(2);
  sharer.SetColumn("name");
  for (int step = 0; step < 3; ++step) {
    sharer.SetText("待定");
    if (step == 0) owner.DeleteRow(2);
    if (step == 1) owner.Retrieve("001");
    if (step == 2) owner.Reset();
    EXPECT_FALSE(sharer.edit_pending()) << step;
    EXPECT_EQ(sharer.AcceptText(), 1) << step;
    EXPECT_EQ(owner.ModifiedCount(), 0) << step;  // the text never lands on another row
  }
}

TEST_F(Share, ASharerBoundToNoTransactionWritesOnTheOwners) {
  dw::DataStore editor("dt_codes_form");  // as an editor that only shares its opener's rows
  ASSERT_EQ(owner.ShareData(editor), 1);
  editor.SetItem(3, "name", "新");
  EXPECT_EQ(editor.Update(), 1) << db::sqlca.SQLErrText;
  EXPECT_EQ(owner.ModifiedCount(), 0);
  ASSERT_TRUE(db::sqlca.commit());
  EXPECT_EQ(dump("SELECT name FROM t_code WHERE grp='001' AND code='0003'"), "新\n");
}

TEST_F(Share, EndingTheShareLeavesTheOwnerItsPendingChanges) {
  sharer.SetItem(1, "name", "未存");
  sharer.ShareDataOff();
  EXPECT_EQ(sharer.RowCount(), 0);
  EXPECT_EQ(owner.RowCount(), 3);
  EXPECT_EQ(owner.ModifiedCount(), 1);
  EXPECT_EQ(owner.GetItemString(1, "name"), "未存");
  {
    dw::DataStore brief("dt_codes_form");
    owner.ShareData(brief);
    EXPECT_EQ(brief.RowCount(), 3);
  }  // a sharer that goes away takes nothing with it
  EXPECT_EQ(owner.RowCount(), 3);
  owner.InsertRow(0);
}

TEST_F(Share, OnlyObjectsWithTheSameColumnsShare) {
  dw::DataStore other("dt_people");
  EXPECT_EQ(owner.ShareData(other), -1);
  EXPECT_EQ(owner.ShareData(owner), -1);
  // A drop-down child shares like any datastore.
  exec("INSERT INTO t_dept VALUES ('01','办公室')");
  dw::DataStore people("dt_people"), list("dd_dept");
  people.SetTransObject(db::sqlca);
  people.Retrieve();
  dw::DataStore* child = nullptr;
  ASSERT_EQ(people.GetChild("dept", child), 1);
  list.SetTransObject(db::sqlca);
  ASSERT_EQ(list.Retrieve(), 1);
  EXPECT_EQ(list.ShareData(*child), 1);
  EXPECT_EQ(child->RowCount(), 1);
}

}  // namespace
