// Update: the statements it generates, their order, the savepoint around them, and what a
// success or a failure leaves behind.
#include <gtest/gtest.h>

#include <functional>

#include "base/convert.h"
#include "dw_fixture.h"

namespace {

// Changes retrieved rows, calls Update and compares either the statements logged or the rows left
// in the tables. Two stores, over t_code and t_person, share the sqlca transaction. Update leaves
// the commit to its caller, so a test that reads its result with dump must commit first. Faults
// set on the connection stand in for failures that are hard to cause with real data.
class Update : public DwTest {
 protected:
  void SetUp() override {
    DwTest::SetUp();
    seed_codes();
    exec("INSERT INTO t_person VALUES ('000001','张三','01'),('000002','李四','02')");
    codes.SetDataObject("dt_codes");
    codes.SetTransObject(db::sqlca);
    ASSERT_EQ(codes.Retrieve("001"), 3);
    people.SetDataObject("dt_people");
    people.SetTransObject(db::sqlca);
    ASSERT_EQ(people.Retrieve(), 2);
    // The retrieves above are logged as well and would otherwise head the list that sent()
    // returns.
    db::statement_log().clear();
  }
  // The statements sent, one per line, with their bound values.
  static std::string sent() {
    std::string out;
    for (const auto& s : db::statement_log().entries()) {
      // Bound values follow the text in brackets. A null shows as [~], which keeps it apart from
      // an empty text, shown as [].
      out += s.text;
      for (const auto& p : s.params)
        out += " [" + (p.is_null() ? std::string("~") : base::String(p).str()) + "]";
      out += "\n";
    }
    return out;
  }
  dw::DataStore codes, people;
};

// Deletes go first, then updates, then inserts, whatever the order of the changes. In the changed
// key case the delete uses the retrieved code 0002, and the insert carries name and seq too
// although only the code was set, since the row is written anew. A plain new row names just its
// keys and the columns set.
TEST_F(Update, WritesOnlyWhatChangedInTheRightOrder) {
  struct Case {
    const char* what;
    std::function<void(dw::DataStore&, dw::DataStore&)> change;
    const char* statements;
  } cases[] = {
      {"changed updatable column", [](auto& c, auto&) { c.SetItem(1, "name", "改"); },
       "UPDATE t_code SET name = ? WHERE grp = ? AND code = ? [改] [001] [0001]\n"},
      {"a column the update does not write", [](auto& c, auto&) { c.SetItem(1, "note", "x"); }, ""},
      {"every column where the object says so",
       [](auto&, auto& p) { p.SetItem(2, "hzm", "李四四"); },
       "UPDATE t_person SET id = ?, hzm = ?, dept = ? WHERE id = ? [000002] [李四四] [02] "
       "[000002]\n"},
      {"a new row writes its keys and changed columns",
       [](auto& c, auto&) {
         int r = c.InsertRow(0);
         c.SetItem(r, "grp", "001");
         c.SetItem(r, "code", "0004");
         c.SetItem(r, "name", "戊");
       },
       "INSERT INTO t_code (grp, code, name) VALUES (?, ?, ?) [001] [0004] [戊]\n"},
      {"an untouched new row is not written", [](auto& c, auto&) { c.InsertRow(0); }, ""},
      {"a changed key is a delete and an insert, deletes first",
       [](auto& c, auto&) {
         c.SetItem(1, "name", "一");
         c.SetItem(2, "code", "0007");
       },
       "DELETE FROM t_code WHERE grp = ? AND code = ? [001] [0002]\n"
       "UPDATE t_code SET name = ? WHERE grp = ? AND code = ? [一] [001] [0001]\n"
       "INSERT INTO t_code (grp, code, name, seq) VALUES (?, ?, ?, ?) [001] [0007] [乙] [2]\n"},
      {"a deleted code reused by a new row of the same save",
       [](auto& c, auto&) {
         c.DeleteRow(3);
         // The new row stands before the others, yet its insert must follow the delete: sent the
         // other way round, the delete for 001 and 0003 would match the new row too.
         int r = c.InsertRow(1);
         c.SetItem(r, "grp", "001");
         c.SetItem(r, "code", "0003");
       },
       "DELETE FROM t_code WHERE grp = ? AND code = ? [001] [0003]\n"
       "INSERT INTO t_code (grp, code) VALUES (?, ?) [001] [0003]\n"},
  };
  for (const auto& c : cases) {
    codes.Retrieve("001");
    people.Retrieve();
    // Cleared after the retrieves and before the change, so that only the statements of the two
    // updates are compared.
    db::statement_log().clear();
    c.change(codes, people);
    EXPECT_EQ(codes.Update(), 1) << c.what << ": " << db::sqlca.SQLErrText;
    // Both stores are updated in each case, so the comparison also shows that the unchanged one
    // sends nothing.
    EXPECT_EQ(people.Update(), 1) << c.what << ": " << db::sqlca.SQLErrText;
    EXPECT_EQ(sent(), c.statements) << c.what;
    EXPECT_EQ(codes.ModifiedCount() + codes.DeletedCount() + people.ModifiedCount(), 0) << c.what;
    // Takes back what this case wrote, so the next one retrieves the seeded rows again.
    db::sqlca.rollback();
  }
}

TEST_F(Update, AKeyChangeCanBeWrittenInPlaceWhereTheObjectSaysSo) {
  // With keychange=update a changed key becomes one UPDATE that sets the new value and finds the
  // row by the old one. In dt_codes the same change is a delete and an insert.
  dw::ObjectRegistry::instance().add("dt_people_inplace", R"(
column id char(6) dbname=t_person.id key update
column hzm char(8) dbname=t_person.hzm update
select 'SELECT id, hzm FROM t_person'
update table=t_person keychange=update
)");
  dw::DataStore ds("dt_people_inplace");
  ds.SetTransObject(db::sqlca);
  ASSERT_EQ(ds.Retrieve(), 2);
  db::statement_log().clear();
  ds.SetItem(1, "id", "000009");
  ASSERT_EQ(ds.Update(), 1) << db::sqlca.SQLErrText;
  EXPECT_EQ(sent(), "UPDATE t_person SET id = ? WHERE id = ? [000009] [000001]\n");
  // The status now holds the new key: a further change finds the row by it.
  ds.SetItem(1, "hzm", "张三丰");
  ASSERT_EQ(ds.Update(), 1) << db::sqlca.SQLErrText;
  ASSERT_TRUE(db::sqlca.commit());
  EXPECT_EQ(dump("SELECT id, hzm FROM t_person ORDER BY id"), "000002|李四\n000009|张三丰\n");
}

TEST_F(Update, ANewRowStoresTheInitialValuesItShows) {
  dw::ObjectRegistry::instance().add("dt_codes_initial", R"(
column grp char(3) dbname=t_code.grp key update
column code char(4) dbname=t_code.code key update
column name char(20) dbname=t_code.name update initial='未命名'
column seq long dbname=t_code.seq update initial=0
select 'SELECT grp, code, name, seq FROM t_code WHERE grp = :grp'
update table=t_code
argument grp string
)");
  dw::DataStore ds("dt_codes_initial");
  ds.SetTransObject(db::sqlca);
  const int32_t r = ds.InsertRow(0);
  ds.InsertRow(0);  // never given a value: not written
  // Initial values alone do not make a row count as changed. Setting the keys does, and the insert
  // then takes name and seq along from their initial values.
  ds.SetItem(r, "grp", "003");
  ds.SetItem(r, "code", "0001");
  ASSERT_EQ(ds.Update(), 1) << db::sqlca.SQLErrText;
  EXPECT_EQ(sent(),
            "INSERT INTO t_code (grp, code, name, seq) VALUES (?, ?, ?, ?) [003] [0001] [未命名] "
            "[0]\n");
  ASSERT_TRUE(db::sqlca.commit());
  EXPECT_EQ(dump("SELECT grp, code, name, seq FROM t_code WHERE grp='003'"), "003|0001|未命名|0\n");
}

TEST_F(Update, NeverCommitsAndResetsStatusOnSuccess) {
  codes.SetItem(1, "name", "改");
  codes.DeleteRow(3);
  ASSERT_EQ(codes.Update(), 1);
  EXPECT_EQ(db::sqlca.SQLCode, 0);
  // dump still shows the old name, so it does not see what sqlca has written but not committed.
  EXPECT_EQ(dump("SELECT name FROM t_code WHERE code='0001' AND grp='001'"), "甲\n");
  EXPECT_TRUE(db::sqlca.pending());
  ASSERT_TRUE(db::sqlca.commit());
  EXPECT_EQ(dump("SELECT code, name FROM t_code WHERE grp='001'"), "0001|改\n0002|乙\n");
  EXPECT_EQ(codes.GetItemStatus(1, 0), dw::ItemStatus::NotModified);
  EXPECT_EQ(codes.DeletedCount(), 0);
}

TEST_F(Update, AFailureUndoesEveryWriteAndKeepsTheRowsForARetry) {
  codes.DeleteRow(3);
  codes.SetItem(1, "name", "改");
  int r = codes.InsertRow(0);
  codes.SetItem(r, "grp", "001");
  codes.SetItem(r, "code", "0008");
  // Inserts are sent last, so the delete of 0003 and the change of 0001 have already run when this
  // failure comes.
  db::faults().fail_matching("INSERT INTO t_code", 19, "UNIQUE constraint failed");
  EXPECT_EQ(codes.Update(), -1);
  EXPECT_EQ(db::sqlca.SQLCode, -1);
  EXPECT_EQ(db::sqlca.SQLErrText, "UNIQUE constraint failed");
  // The delete and the update that ran before the failure are gone too.
  int32_t n = 0;
  // Counted on sqlca itself, which would see its own uncommitted writes. Finding the old name and
  // three rows therefore shows that the writes were undone, not merely hidden.
  db::sqlca.select_into("SELECT count(*) FROM t_code WHERE grp='001' AND name='甲'", {}, n);
  EXPECT_EQ(n, 1);
  db::sqlca.select_into("SELECT count(*) FROM t_code WHERE grp='001'", {}, n);
  EXPECT_EQ(n, 3);
  // The two are the changed row 1 and the new row 0008; the deleted row stays in its own buffer.
  EXPECT_EQ(codes.ModifiedCount(), 2);
  EXPECT_EQ(codes.DeletedCount(), 1);
  // The retry sends the same change again and succeeds.
  db::faults().clear();
  EXPECT_EQ(codes.Update(), 1) << db::sqlca.SQLErrText;
  ASSERT_TRUE(db::sqlca.commit());
  // Row 0008 was never given a name, so it is stored as null, which dump shows as ~.
  EXPECT_EQ(dump("SELECT code, name FROM t_code WHERE grp='001'"), "0001|改\n0002|乙\n0008|~\n");
}

TEST_F(Update, RealRefusalsFailTheUpdate) {
  // A duplicate key.
  int r = people.InsertRow(0);
  people.SetItem(r, "id", "000001");
  EXPECT_EQ(people.Update(), -1);
  EXPECT_EQ(people.ModifiedCount(), 1);
  // Drops the refused new row; otherwise it would go out again with the next Update and fail that
  // one for the wrong reason.
  people.discard_changes();
  // A row that someone else removed since the retrieve.
  exec("DELETE FROM t_person WHERE id = '000002'");
  // The store still holds 000002, so the change is accepted here and fails only in Update, whose
  // statement finds no row.
  people.SetItem(2, "hzm", "无");
  EXPECT_EQ(people.Update(), -1);
  EXPECT_EQ(people.GetItemStatus(2, 0), dw::ItemStatus::DataModified);
  // A failed Update leaves no transaction open behind it.
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(Update, ADeleteThatFindsNoRowFailsTheUpdate) {
  // Since the retrieve another save replaced 0002 by 0005: deleting 0002 again deletes
  // nothing, and a save that went on would add its own row beside the other save's.
  struct Case {
    const char* what;
    std::function<void(dw::DataStore&, int32_t)> change;
  } cases[] = {
      {"a deleted row and a new one",
       [](auto& c, int32_t row) {
         c.DeleteRow(row);
         const int32_t r = c.InsertRow(0);
         c.SetItem(r, "grp", "001");
         c.SetItem(r, "code", "0006");
       }},
      {"a changed key", [](auto& c, int32_t row) { c.SetItem(row, "code", "0006"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the table back to 0001, 0002 and 0003 for each case, whatever the one before left in
    // it.
    exec("DELETE FROM t_code WHERE grp = '001' AND code IN ('0002', '0005')");
    exec("INSERT INTO t_code (grp, code, name) VALUES ('001', '0002', '乙')");
    ASSERT_EQ(codes.Retrieve("001"), 3);
    exec("DELETE FROM t_code WHERE grp = '001' AND code = '0002'");
    exec("INSERT INTO t_code (grp, code, name) VALUES ('001', '0005', '乙')");
    // The row is found by its code because 0002 was added again without a seq, so it need not come
    // back as row 2.
    c.change(codes, codes.find_eq({{"code", "0002"}}, 1, codes.RowCount()));
    EXPECT_EQ(codes.Update(), -1);
    EXPECT_EQ(db::sqlca.SQLCode, -1);
    EXPECT_NE(db::sqlca.SQLErrText.find("row changed between retrieve and update"),
              std::string::npos)
        << db::sqlca.SQLErrText;
    EXPECT_FALSE(db::sqlca.pending());
    // 0006 is missing: the insert that belongs to the failed delete was not kept either.
    EXPECT_EQ(dump("SELECT code FROM t_code WHERE grp = '001' ORDER BY code"),
              "0001\n0003\n0005\n");
    // The counts differ by case, a deleted and a new row in one and a changed row in the other, so
    // the check asks only that something is still pending.
    EXPECT_GT(codes.ModifiedCount() + codes.DeletedCount(), 0);  // kept for the user
  }
}

TEST_F(Update, WithoutResetTheFlagsWaitForTheCommit) {
  codes.SetItem(2, "seq", int32_t{20});
  people.SetItem(1, "dept", "02");
  // The second argument set to false leaves the row flags as they are after a successful write, so
  // several stores can be saved under one commit.
  ASSERT_EQ(codes.Update(true, false), 1);
  ASSERT_EQ(people.Update(true, false), 1);
  EXPECT_EQ(codes.ModifiedCount(), 1);
  // The commit fails: the flags are still there, and the next save sends everything again.
  db::faults().fail_matching("COMMIT", -1, "commit refused");
  EXPECT_FALSE(db::sqlca.commit());
  db::faults().clear();
  // Both stores are sent again, not just one, because the commit covered both. The statements set
  // fixed values, so running them a second time gives the same rows.
  ASSERT_EQ(codes.Update(true, false), 1);
  ASSERT_EQ(people.Update(true, false), 1);
  ASSERT_TRUE(db::sqlca.commit());
  // The flags may go only now that the commit has succeeded; cleared any earlier, a failed commit
  // would leave changes that no later save sends.
  codes.ResetUpdate();
  people.ResetUpdate();
  EXPECT_EQ(codes.ModifiedCount() + people.ModifiedCount(), 0);
  EXPECT_EQ(dump("SELECT seq FROM t_code WHERE grp='001' AND code='0002'"), "20\n");
  EXPECT_EQ(dump("SELECT dept FROM t_person WHERE id='000001'"), "02\n");
}

TEST_F(Update, NothingToWriteSendsNothing) {
  EXPECT_EQ(codes.Update(), 1);
  dw::DataStore unbound("dt_codes");
  // This store has a definition but no transaction and no rows. Update still returns 1, because
  // with nothing changed it needs no connection.
  EXPECT_EQ(unbound.Update(), 1);
  EXPECT_EQ(sent(), "");
}

}  // namespace
