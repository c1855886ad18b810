// The two transaction objects: pending writes on sqlca, autocommit on execsql, what each one
// sees of the other, the refusal that replaces waiting, savepoints, connection errors.
#include <sqlite3.h>

#include <fstream>

#include "db_fixture.h"

using db::execsql;
using db::sqlca;

// Drives sqlca and execsql in turn from one thread over a table t made for each test, and checks
// return codes, pending() and row counts after each step. A write on sqlca stays open until its
// commit or rollback, while one on execsql is committed when the statement ends, or when its
// savepoint is released. A count read on execsql therefore proves what is committed, and the same
// count on sqlca also includes its own open rows. The last two tests leave this pairing to look at
// failing connections and at a lock held outside the layer.
class TwoTransactions : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // k has no key or unique index, so equal keys are accepted; the test that needs a duplicate
    // refused adds its own index.
    exec("CREATE TABLE t (k char(10), v int)");
  }
};

TEST_F(TwoTransactions, SqlcaWritesVanishOnRollbackAndPersistOnCommit) {
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"a", 1}), 0);
  EXPECT_TRUE(sqlca.pending());
  EXPECT_EQ(count(sqlca, "t"), 1);  // sqlca sees its own pending write
  EXPECT_TRUE(sqlca.rollback());
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(sqlca, "t"), 0);

  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"b", 2}), 0);
  EXPECT_TRUE(sqlca.commit());
  EXPECT_EQ(sqlca.SQLCode, 0);
  EXPECT_FALSE(sqlca.pending());
  // Read on execsql, so only a committed row counts. 1 and not 2 also confirms that 'a' went with
  // the rollback.
  EXPECT_EQ(count(execsql, "t"), 1);
}

TEST_F(TwoTransactions, ExecsqlWriteSurvivesALaterSqlcaRollback) {
  ASSERT_EQ(execsql.execute("INSERT INTO t VALUES (?, ?)", {"e", 1}), 0);
  // The 9 exists only inside sqlca's open transaction. After the rollback v must read 1 again, the
  // value execsql committed on its own.
  ASSERT_EQ(sqlca.execute("UPDATE t SET v = ? WHERE k = ?", {9, "e"}), 0);
  EXPECT_TRUE(sqlca.rollback());
  int32_t v = 0;
  ASSERT_EQ(sqlca.select_into("SELECT v FROM t WHERE k = ?", {"e"}, v), 0);
  EXPECT_EQ(v, 1);
}

TEST_F(TwoTransactions, ExecsqlReadsCommittedDataOnlyAndDoesNotWait) {
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"p", 1}), 0);
  // Starts at -1 so that the expected 0 can only come from the query.
  int32_t n = -1;
  // The commit comes later in this same thread, so a read that waited for it could never be served
  // by it.
  EXPECT_EQ(execsql.select_into("SELECT count(*) FROM t", {}, n), 0) << execsql.SQLErrText;
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(sqlca.commit());
  EXPECT_EQ(execsql.select_into("SELECT count(*) FROM t", {}, n), 0);
  EXPECT_EQ(n, 1);
}

TEST_F(TwoTransactions, ExecsqlWriteWhileSqlcaHoldsWritesIsRefusedAtOnce) {
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"p", 1}), 0);
  EXPECT_EQ(execsql.execute("INSERT INTO t VALUES (?, ?)", {"e", 2}), -1);
  EXPECT_NE(execsql.SQLErrText.find("sqlca holds uncommitted writes"), std::string::npos)
      << execsql.SQLErrText;
  EXPECT_EQ(execsql.savepoint("u"), -1);
  EXPECT_EQ(execsql.update_blob_pieces("t", "k", "k = ?", {"p"}, 1, [](auto) {}), -1);
  // One refusal each for the execute, the savepoint and the blob update above. The exact 3 needs a
  // log that holds no refusals when the test starts.
  EXPECT_EQ(db::statement_log().refusals(), 3u);
  // The refusal leaves sqlca's work alone and lifts with its end.
  EXPECT_TRUE(sqlca.pending());
  ASSERT_TRUE(sqlca.commit());
  EXPECT_EQ(execsql.execute("INSERT INTO t VALUES (?, ?)", {"e", 2}), 0);
  // 'p' and one 'e': the insert refused earlier left no row behind.
  EXPECT_EQ(count(execsql, "t"), 2);
}

TEST_F(TwoTransactions, SqlcaOutsideATransactionSeesWhatExecsqlCommitted) {
  // This read must not leave a snapshot open on sqlca, or the count after the next insert would
  // still be 0.
  EXPECT_EQ(count(sqlca, "t"), 0);
  exec("INSERT INTO t VALUES ('x', 1)");
  EXPECT_EQ(count(sqlca, "t"), 1);
  // Also after a transaction of its own has ended.
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"s", 2}), 0);
  ASSERT_TRUE(sqlca.commit());
  exec("INSERT INTO t VALUES ('y', 3)");
  EXPECT_EQ(count(sqlca, "t"), 3);
}

TEST_F(TwoTransactions, CommitAndRollbackWithNothingPendingSucceed) {
  // No transaction has begun on either object. SQLite itself reports an error for a COMMIT or
  // ROLLBACK without one, so success here means the layer handles the idle case.
  EXPECT_TRUE(sqlca.rollback());
  EXPECT_TRUE(sqlca.commit());
  EXPECT_TRUE(execsql.commit());
  EXPECT_TRUE(execsql.rollback());
  EXPECT_EQ(sqlca.SQLCode, 0);
}

TEST_F(TwoTransactions, AFailedStatementThatBeganTheTransactionLeavesNothingPending) {
  EXPECT_EQ(sqlca.execute("INSERT INTO missing VALUES (?)", {1}), -1);
  EXPECT_NE(sqlca.SQLDBCode, 0);
  EXPECT_NE(sqlca.SQLErrText.find("missing"), std::string::npos) << sqlca.SQLErrText;
  exec("CREATE UNIQUE INDEX tk ON t (k)");
  exec("INSERT INTO t VALUES ('a', 1)");
  // The key 'a' breaks the index tk. This insert is the first write of its transaction, so nothing
  // earlier is left to keep and the transaction must end with it.
  EXPECT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"a", 2}), -1);
  EXPECT_FALSE(sqlca.pending());
  // Would be refused if the failed insert had left sqlca holding writes.
  EXPECT_EQ(execsql.execute("INSERT INTO t VALUES (?, ?)", {"b", 2}), 0);
}

TEST_F(TwoTransactions, SavepointsComeAfterTheLazyBeginAndUndoOnlyTheirOwnWrites) {
  // A savepoint that begins the transaction and keeps nothing ends it.
  ASSERT_EQ(sqlca.savepoint("u1"), 0);
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"a", 1}), 0);
  ASSERT_EQ(sqlca.rollback_to_savepoint("u1"), 0);
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(sqlca, "t"), 0);

  // An earlier pending write survives the savepoint's rollback; the commit keeps it.
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"b", 2}), 0);
  ASSERT_EQ(sqlca.savepoint("u2"), 0);
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"c", 3}), 0);
  ASSERT_EQ(sqlca.rollback_to_savepoint("u2"), 0);
  // Still pending because of 'b', written before u2; only 'c' was undone.
  EXPECT_TRUE(sqlca.pending());
  ASSERT_EQ(sqlca.savepoint("u3"), 0);
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"d", 4}), 0);
  // Releasing u3 keeps 'd' but commits nothing, since the transaction was already open for 'b'.
  // Hence execsql counts 0 before the commit and 2, 'b' and 'd', after it.
  ASSERT_EQ(sqlca.release_savepoint("u3"), 0);
  EXPECT_EQ(count(execsql, "t"), 0);
  ASSERT_TRUE(sqlca.commit());
  EXPECT_EQ(count(execsql, "t"), 2);

  // A savepoint that wrote nothing does not hold the write lock afterwards.
  ASSERT_EQ(sqlca.savepoint("u4"), 0);
  ASSERT_EQ(sqlca.release_savepoint("u4"), 0);
  EXPECT_FALSE(sqlca.pending());

  // On execsql a released savepoint commits.
  ASSERT_EQ(execsql.savepoint("e1"), 0);
  ASSERT_EQ(execsql.execute("INSERT INTO t VALUES (?, ?)", {"e", 5}), 0);
  ASSERT_EQ(execsql.release_savepoint("e1"), 0);
  EXPECT_FALSE(execsql.pending());
  // The rollback has nothing of sqlca's to undo and cannot reach 'e', so the count is 3: 'b', 'd'
  // and 'e'.
  EXPECT_TRUE(sqlca.rollback());
  EXPECT_EQ(count(sqlca, "t"), 3);
}

TEST_F(TwoTransactions, ASecondSessionIsRefusedRatherThanWaiting) {
  db::Transaction other("sqlca2");
  connect(other, false);
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"a", 1}), 0);
  EXPECT_EQ(count(other, "t"), 0);
  EXPECT_EQ(other.execute("INSERT INTO t VALUES (?, ?)", {"b", 2}), -1);
  // The text names the object that holds the writes, not the one that was refused.
  EXPECT_NE(other.SQLErrText.find("sqlca holds"), std::string::npos);
  ASSERT_TRUE(sqlca.commit());
  EXPECT_EQ(other.execute("INSERT INTO t VALUES (?, ?)", {"b", 2}), 0);
  EXPECT_TRUE(other.pending());
  // The roles are now reversed: the pending write on the second session shuts out sqlca until that
  // session commits.
  EXPECT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"c", 3}), -1);
  EXPECT_TRUE(other.commit());
}

TEST_F(TwoTransactions, DisconnectRollsBackAndStatementsThenFail) {
  ASSERT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"a", 1}), 0);
  EXPECT_EQ(sqlca.disconnect(), 0);
  EXPECT_FALSE(sqlca.connected());
  // 0 shows that disconnect dropped the open insert instead of committing it.
  EXPECT_EQ(count(execsql, "t"), 0);
  EXPECT_EQ(sqlca.execute("DELETE FROM t"), -1);
  EXPECT_NE(sqlca.SQLErrText.find("not connected"), std::string::npos);
  // Unlike a commit with nothing pending on a live connection, which succeeds, a commit without a
  // connection reports failure.
  EXPECT_FALSE(sqlca.commit());
}

TEST(Connection, BadFilesGiveTheEnginesTextNotACrash) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("xtgl_conn_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  db::Transaction t("probe", db::Commit::Auto);

  t.Database = (dir / "absent.db").string();
  // The directory exists but the file does not, so this also checks that connect does not create a
  // missing database.
  EXPECT_EQ(t.connect(), -1);
  EXPECT_EQ(t.SQLErrText, "unable to open database file");
  EXPECT_FALSE(t.connected());

  auto junk = (dir / "junk.db").string();
  // The file needs content, because SQLite takes an empty one for a new database. The temporary
  // stream closes at the end of the statement, so the bytes are written before connect reads them.
  std::ofstream(junk) << std::string(4096, 'x');
  t.Database = junk;
  EXPECT_EQ(t.connect(), -1);
  EXPECT_EQ(t.SQLErrText, "file is not a database");

  t.Database = (dir / "x.db").string();
  t.DBMS = "ODBC";
  // x.db does not exist either, so the expected text shows that the DBMS setting is refused before
  // a missing file is reported.
  EXPECT_EQ(t.connect(), -1);
  EXPECT_NE(t.SQLErrText.find("not available"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST_F(TwoTransactions, AFileLockedByAnotherProcessGivesAnErrorAfterTheBusyTimeout) {
  if (on_server())
    GTEST_SKIP() << "a lock on the database file; the server's row locks are "
                    "tested with two sessions on both engines";
  // A connection outside the layer stands for another process holding the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only with the first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The layer knows nothing of this connection, so its own refusal cannot apply and the error has
  // to come from the engine.
  EXPECT_EQ(execsql.execute("INSERT INTO t VALUES (?, ?)", {"a", 1}), -1);
  EXPECT_EQ(execsql.SQLErrText,
            "等待其他用户释放数据的时间过长，本次操作没有完成，请稍后再试。database is locked");
  EXPECT_EQ(sqlca.execute("INSERT INTO t VALUES (?, ?)", {"a", 1}), -1);
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(execsql, "t"), 0);  // reads go on
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
