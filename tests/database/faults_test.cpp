// Fault injection: the chosen statement fails as the database would refuse it, and is not run.
#include "db_fixture.h"

using db::execsql;
using db::sqlca;

class Faults : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    exec("CREATE TABLE a (k char(3))");
    exec("CREATE TABLE b (k char(3))");
  }
};

TEST_F(Faults, TheNthStatementFailsWithTheGivenCodeAndText) {
  db::statement_log().clear();
  // With 2 the first insert that follows runs, the second is refused and the third runs again, so
  // the fault is spent after one failure.
  db::faults().fail_nth(2, 1205, "deadlock chosen");
  EXPECT_EQ(sqlca.execute("INSERT INTO a VALUES (?)", {"1"}), 0);
  EXPECT_EQ(sqlca.execute("INSERT INTO a VALUES (?)", {"2"}), -1);
  EXPECT_EQ(sqlca.SQLDBCode, 1205);
  EXPECT_EQ(sqlca.SQLErrText, "deadlock chosen");
  EXPECT_EQ(sqlca.execute("INSERT INTO a VALUES (?)", {"3"}), 0);
  ASSERT_TRUE(sqlca.commit());
  // Rows '1' and '3' are committed and visible to the other connection; '2' never reached the
  // table.
  EXPECT_EQ(count(execsql, "a"), 2);
  // A refused statement still gets a log entry, which holds the general code -1 and not the
  // database's own 1205.
  EXPECT_EQ(db::statement_log().entries()[1].sqlcode, -1);
}

TEST_F(Faults, StatementsMatchingAPatternFailOnTheChosenConnection) {
  db::Fault f;
  // Lower case here matches the upper-case INSERT texts below, so case does not count.
  f.pattern = "insert into b";
  f.connection = "sqlca";
  // Only sqlca's inserts into b use up the two failures: the execsql insert and the insert into a
  // run untouched, and sqlca's third insert into b succeeds.
  f.times = 2;
  f.text = "refused";
  db::faults().add(f);
  EXPECT_EQ(execsql.execute("INSERT INTO b VALUES (?)", {"e"}), 0);
  EXPECT_EQ(sqlca.execute("INSERT INTO a VALUES (?)", {"s"}), 0);
  EXPECT_EQ(sqlca.execute("INSERT INTO b VALUES (?)", {"s"}), -1);
  EXPECT_EQ(sqlca.execute("INSERT INTO b VALUES (?)", {"s"}), -1);
  EXPECT_EQ(sqlca.execute("INSERT INTO b VALUES (?)", {"s"}), 0);
  EXPECT_TRUE(sqlca.commit());
  EXPECT_EQ(count(execsql, "b"), 2);
}

TEST_F(Faults, AFailedCommitAnswersFalseAndLeavesNothingPending) {
  db::faults().fail_matching("COMMIT", -1, "disk full");
  ASSERT_EQ(sqlca.execute("INSERT INTO a VALUES (?)", {"1"}), 0);
  EXPECT_FALSE(sqlca.commit());
  EXPECT_EQ(sqlca.SQLCode, -1);
  EXPECT_EQ(sqlca.SQLErrText, "disk full");
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(execsql, "a"), 0);
  // This write from the other connection shows that the failed commit left no open transaction
  // holding a lock.
  EXPECT_EQ(execsql.execute("INSERT INTO a VALUES (?)", {"2"}), 0);
}

TEST_F(Faults, AnUpdateBlobCanBeMadeToMatchNoRow) {
  exec("CREATE TABLE c (k char(3), v blob)");
  exec("INSERT INTO c (k) VALUES ('1')");
  db::Fault f;
  f.pattern = "update c";
  // The code 100 means no row was found, so update_blob must hand it back without leaving a
  // transaction pending.
  f.sqlcode = 100;
  db::faults().add(f);
  EXPECT_EQ(sqlca.update_blob("UPDATE c SET v = ? WHERE k = ?", {base::Blob{1}, "1"}), 100);
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(sqlca.update_blob("UPDATE c SET v = ? WHERE k = ?", {base::Blob{1}, "1"}), 0);
  EXPECT_TRUE(sqlca.rollback());
}
