// Both engines side by side: every case runs on the embedded SQLite file and, when
// XTGL_TEST_DB names a server, on a fresh server database, and must come out the same.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/statement_log.h"
#include "database/transaction.h"
#include "schema/schema.h"
#include "tests/support/server_database.h"

using db::execsql;
using db::sqlca;

namespace {

enum class Engine { sqlite, server };

std::string engine_name(const ::testing::TestParamInfo<Engine>& p) {
  return p.param == Engine::sqlite ? "SQLite" : "Server";
}

class BothEngines : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (server()) {
      if (!test_support::test_server()) GTEST_SKIP() << "XTGL_TEST_DB names no test server";
      copy_ = std::make_unique<test_support::ServerCopy>();
      for (db::Transaction* t : {&sqlca, &execsql}) copy_->point_at(*t);
    } else {
      char pattern[] = "/tmp/xtgl-engines-XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      folder_ = pattern;
      const auto file = db::schema::make_database(folder_).string();
      for (db::Transaction* t : {&sqlca, &execsql}) t->Database = file;
    }
    for (db::Transaction* t : {&sqlca, &execsql}) {
      t->AutoCommit = t == &execsql;
      ASSERT_EQ(t->connect(), 0) << t->SQLErrText;
    }
  }
  void TearDown() override {
    sqlca.disconnect();
    execsql.disconnect();
    for (db::Transaction* t : {&sqlca, &execsql}) {
      t->ServerName.clear();
      t->DBParm.clear();
      t->Database.clear();
    }
    copy_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  bool server() const { return GetParam() == Engine::server; }

  void exec(const std::string& sql, const db::Params& p = {}) {
    ASSERT_EQ(execsql.execute(sql, p), 0) << sql << ": " << execsql.SQLErrText;
  }
  int32_t count(db::Transaction& t, const std::string& table) {
    int32_t n = -1;
    t.select_into("SELECT count(*) FROM " + table, {}, n);
    return n;
  }
  std::vector<std::string> column(db::Transaction& t, const std::string& sql,
                                  const db::Params& p = {}) {
    std::vector<std::string> out;
    db::RowSet rs;
    EXPECT_EQ(t.retrieve(sql, p, rs), 0) << sql << ": " << t.SQLErrText;
    for (auto& r : rs.rows) out.push_back(r[0].is_null() ? "(null)" : r[0].as_str().str());
    return out;
  }

  std::filesystem::path folder_;
  std::unique_ptr<test_support::ServerCopy> copy_;
};

INSTANTIATE_TEST_SUITE_P(, BothEngines, ::testing::Values(Engine::sqlite, Engine::server),
                         engine_name);

TEST_P(BothEngines, CommitAndRollbackAreSeenAcrossTheTwoTransactions) {
  ASSERT_EQ(sqlca.execute("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"001", "a"}), 0)
      << sqlca.SQLErrText;
  EXPECT_TRUE(sqlca.pending());
  EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 1);  // its own pending write
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 0);
  EXPECT_TRUE(sqlca.rollback());
  EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0);
  ASSERT_EQ(sqlca.execute("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"002", "b"}), 0);
  EXPECT_TRUE(sqlca.commit());
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 1);
  exec("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"003", "c"});
  EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 2);  // execsql's write at once
  EXPECT_TRUE(sqlca.commit());              // nothing pending: a no-op
  EXPECT_TRUE(sqlca.rollback());
}

TEST_P(BothEngines, AnExecsqlWriteWhileSqlcaHoldsWritesIsRefused) {
  ASSERT_EQ(sqlca.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"001"}), 0);
  EXPECT_EQ(execsql.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"002"}), -1);
  EXPECT_NE(execsql.SQLErrText.find("sqlca holds uncommitted writes"), std::string::npos)
      << execsql.SQLErrText;
  EXPECT_TRUE(sqlca.rollback());
  EXPECT_EQ(execsql.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"002"}), 0);
}

TEST_P(BothEngines, AFailedStatementMidTransactionKeepsTheEarlierWrites) {
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)";
  ASSERT_EQ(sqlca.execute(insert, {"001"}), 0);
  EXPECT_EQ(sqlca.execute(insert, {"001"}), -1);  // the key again
  EXPECT_NE(sqlca.SQLDBCode, 0);
  for (const char* named : {"gw_bmwjlb", "wjlxdm"})
    EXPECT_NE(sqlca.SQLErrText.find(named), std::string::npos) << sqlca.SQLErrText;
  EXPECT_EQ(sqlca.execute("SELECT nothing FROM nowhere"), -1);
  ASSERT_EQ(sqlca.execute(insert, {"002"}), 0) << sqlca.SQLErrText;
  EXPECT_TRUE(sqlca.commit()) << sqlca.SQLErrText;
  EXPECT_EQ(column(execsql, "SELECT wjlxdm FROM gw_bmwjlb"),
            (std::vector<std::string>{"001", "002"}));
}

// A failure outside every statement's savepoint (a savepoint the caller never made): SQLite
// keeps the transaction; the server breaks it, and then nothing of it goes on or commits,
// while the next transaction and every read work again.
TEST_P(BothEngines, ATransactionTheServerBrokeIsNeverContinued) {
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)";
  ASSERT_EQ(sqlca.execute(insert, {"001"}), 0);
  EXPECT_EQ(sqlca.rollback_to_savepoint("never_made"), -1);
  if (server()) {
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(sqlca.execute(insert, {"002"}), -1);
      EXPECT_NE(sqlca.SQLErrText.find("rolled back"), std::string::npos) << sqlca.SQLErrText;
    }
    EXPECT_FALSE(sqlca.commit());
    EXPECT_NE(sqlca.SQLErrText.find("rolled back"), std::string::npos) << sqlca.SQLErrText;
    EXPECT_FALSE(sqlca.pending());
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0) << sqlca.SQLErrText;
  } else {
    ASSERT_EQ(sqlca.execute(insert, {"002"}), 0) << sqlca.SQLErrText;
    EXPECT_TRUE(sqlca.commit()) << sqlca.SQLErrText;
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 2);
  }
  ASSERT_EQ(sqlca.execute(insert, {"003"}), 0) << sqlca.SQLErrText;
  EXPECT_TRUE(sqlca.commit()) << sqlca.SQLErrText;
  EXPECT_EQ(column(execsql, "SELECT wjlxdm FROM gw_bmwjlb WHERE wjlxdm = '003'"),
            (std::vector<std::string>{"003"}));
}

TEST_P(BothEngines, WidthRefusalsNameTheColumnAndItsUnit) {
  struct Case {
    const char* sql;
    std::string fits, over;
    const char* words;
  };
  std::string zh100, zh40;
  for (int i = 0; i < 100; ++i) zh100 += "档";
  for (int i = 0; i < 40; ++i) zh40 += "档";
  const Case cases[] = {
      {"INSERT INTO gw_bmfl2 (sjbm, bm, bmnr) VALUES ('001', ?, ?)", zh100, zh100 + "a",
       "gw_bmfl2.bmnr: at most 200 bytes"},
      {"INSERT INTO xt_bm (bmbm, bmm) VALUES (?, ?)", zh40, zh40 + "a",
       "xt_bm.bmm: at most 40 characters"},
  };
  int k = 0;
  for (const auto& c : cases) {
    const std::string key = "00" + std::to_string(++k);
    EXPECT_EQ(execsql.execute(c.sql, {key, c.over}), -1) << c.sql;
    EXPECT_NE(execsql.SQLErrText.find(c.words), std::string::npos) << execsql.SQLErrText;
    EXPECT_EQ(execsql.execute(c.sql, {key, c.fits}), 0) << execsql.SQLErrText;
  }
}

// What a window shows of a refusal reads the same on both engines, inside a transaction and
// outside one.
TEST_P(BothEngines, RefusalsReadTheSameOnBothEngines) {
  exec("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"001", "a"});
  exec("INSERT INTO gw_bmgjcnr (xlh, gjcbm) VALUES (?, ?)", {"0000000001", "00001"});
  exec("CREATE UNIQUE INDEX gw_bmwjlb_mc ON gw_bmwjlb (wjlxmc)");
  struct Case {
    const char* sql;
    db::Params params;
    const char* text;
  } cases[] = {
      {"INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)",
       {"001"},
       "UNIQUE constraint failed: gw_bmwjlb.wjlxdm"},
      {"INSERT INTO gw_bmgjcnr (xlh, gjcbm) VALUES (?, ?)",
       {"0000000001", "00001"},
       "UNIQUE constraint failed: gw_bmgjcnr.xlh, gw_bmgjcnr.gjcbm"},
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)",
       {"002", "a"},
       "UNIQUE constraint failed: gw_bmwjlb.wjlxmc"},
      {"INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)",
       {base::Value()},
       "NOT NULL constraint failed: gw_bmwjlb.wjlxdm"},
      {"UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = ?",
       {std::string(21, 'x'), "001"},
       "value too long for column gw_bmwjlb.wjlxmc: at most 20 bytes, a Chinese character "
       "counting 2 (CHECK constraint failed: wjlxmc)"},
  };
  ASSERT_EQ(sqlca.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"003"}), 0);
  for (db::Transaction* t : {&sqlca, &execsql}) {
    if (t == &execsql) {
      ASSERT_TRUE(sqlca.rollback());
    }
    for (const auto& c : cases) {
      EXPECT_EQ(t->execute(c.sql, c.params), -1) << c.sql;
      EXPECT_EQ(t->SQLErrText, c.text) << t->name();
      EXPECT_NE(t->SQLDBCode, 0) << t->name() << ": " << c.sql;
    }
  }
}

TEST_P(BothEngines, RowsKeepTheirInsertionOrderAfterAnUpdate) {
  for (const char* code : {"003", "001", "002"})
    exec("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {code, "x"});
  exec("UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = ?", {"changed", "003"});
  EXPECT_EQ(column(sqlca, "SELECT wjlxdm FROM gw_bmwjlb"),
            (std::vector<std::string>{"003", "001", "002"}));
  EXPECT_EQ(column(sqlca, "SELECT wjlxdm FROM gw_bmwjlb ORDER BY wjlxmc"),
            (std::vector<std::string>{"003", "001", "002"}));  // ties keep insertion order
}

TEST_P(BothEngines, NullsSortFirstAscendingAndLastDescending) {
  int n = 0;
  for (const db::Params& p :
       {db::Params{"00002", 2}, db::Params{"00009", base::Value()}, db::Params{"00001", 1}}) {
    db::Params row = p;
    row.insert(row.begin(), base::Value("0" + std::to_string(++n)));
    exec("INSERT INTO gw_gdgjc (wjlb, gjcbm, gjcsx) VALUES (?, ?, ?)", row);
  }
  EXPECT_EQ(column(sqlca, "SELECT gjcbm FROM gw_gdgjc ORDER BY gjcsx"),
            (std::vector<std::string>{"00009", "00001", "00002"}));
  EXPECT_EQ(column(sqlca, "SELECT gjcbm FROM gw_gdgjc ORDER BY gjcsx DESC"),
            (std::vector<std::string>{"00002", "00001", "00009"}));
}

TEST_P(BothEngines, TheHighestCodeIsTheTextMaximumAndNullWhenThereIsNone) {
  base::Str top = "unchanged";
  ASSERT_EQ(sqlca.select_into("SELECT max(wjlxdm) FROM gw_bmwjlb", {}, top), 0);
  EXPECT_TRUE(top.is_null());
  for (const char* code : {"002", "010", "009"})
    exec("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {code});
  ASSERT_EQ(sqlca.select_into("SELECT max(wjlxdm) FROM gw_bmwjlb WHERE wjlxdm GLOB "
                              "'[0-9][0-9][0-9]'",
                              {}, top),
            0)
      << sqlca.SQLErrText;
  EXPECT_EQ(top, "010");
}

TEST_P(BothEngines, ADelegationInForceTodayIsFoundByItsDays) {
  const std::string insert =
      "INSERT INTO gw_nbyjlssq (wtrbh, bwtrbh, ksrq, jsrq) VALUES (?, ?, ?, ?)";
  const base::DateTime now{base::Date{2026, 5, 20}, base::Time{14, 30, 0, 0}};
  exec(insert, {"A", "me", "2026-05-19 10:00:00", base::Value()});          // open-ended
  exec(insert, {"B", "me", "2026-05-01 00:00:00", "2026-05-19 23:59:59"});  // ended
  exec(insert, {"C", "me", "2026-05-21 00:00:00", base::Value()});          // not yet
  exec(insert, {"D", "me", "2026-05-20 09:00:00", "2026-05-20 08:00:00"});  // today only
  EXPECT_EQ(column(execsql,
                   "SELECT wtrbh FROM gw_nbyjlssq WHERE bwtrbh = :ygbh AND date(ksrq) <= "
                   "date(:rq) AND (jsrq IS NULL OR date(jsrq) >= date(:rq))",
                   {"me", now}),
            (std::vector<std::string>{"A", "D"}));
}

TEST_P(BothEngines, BlobsGoInAndComeOutInPieces) {
  exec("INSERT INTO gw_wjnr (xlh, fjh) VALUES (?, ?)", {"0000000001", "01"});
  const int64_t total = 100000;
  int64_t next = 0;
  ASSERT_EQ(execsql.update_blob_pieces("gw_wjnr", "wjnr", "xlh = ? AND fjh = ?",
                                       {"0000000001", "01"}, total,
                                       [&](std::span<uint8_t> s) {
                                         for (auto& b : s) b = static_cast<uint8_t>(next++ % 251);
                                       }),
            0)
      << execsql.SQLErrText;
  std::vector<size_t> sizes;
  int64_t at = 0;
  bool same = true;
  ASSERT_EQ(sqlca.select_blob_pieces("gw_wjnr", "wjnr", "xlh = ?", {"0000000001"},
                                     [&](std::span<const uint8_t> s) {
                                       sizes.push_back(s.size());
                                       for (auto b : s) same = same && b == at++ % 251;
                                       return true;
                                     }),
            0)
      << sqlca.SQLErrText;
  EXPECT_TRUE(same);
  EXPECT_EQ(sizes, (std::vector<size_t>{32765, 32765, 32765, 1705}));
  base::Blob whole;
  ASSERT_EQ(sqlca.select_blob("SELECT wjnr FROM gw_wjnr WHERE xlh = ?", {"0000000001"}, whole), 0);
  EXPECT_EQ(whole.size(), static_cast<size_t>(total));
  EXPECT_EQ(
      sqlca.select_blob_pieces("gw_wjnr", "wjnr", "xlh = ?", {"none"}, [](auto) { return true; }),
      100);
}

// A read scope: the reads of one connection share one snapshot, whichever of the two holds
// the scope and the other commits; a write of the scope's own connection begins from the
// latest commits.
TEST_P(BothEngines, AReadScopeSeesOneSnapshotUntilItEndsOrItsConnectionWrites) {
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)";
  const std::string rename = "UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = ?";
  struct Case {
    db::Transaction& reader;
    db::Transaction& writer;
  };
  int k = 0;
  for (const Case& c : {Case{sqlca, execsql}, Case{execsql, sqlca}}) {
    SCOPED_TRACE(c.reader.name());
    const auto code = [&] { return "00" + std::to_string(++k); };
    const int32_t before = count(c.reader, "gw_bmwjlb");
    const auto commit_by_writer = [&](const std::string& key) {
      ASSERT_EQ(c.writer.execute(insert, {key, "new"}), 0) << c.writer.SQLErrText;
      ASSERT_TRUE(c.writer.commit());
    };
    {
      db::ReadScope scope(c.reader);
      EXPECT_EQ(count(c.reader, "gw_bmwjlb"), before);
      commit_by_writer(code());
      EXPECT_EQ(count(c.reader, "gw_bmwjlb"), before);  // not inside
      // The write finds the row committed after the snapshot, and commits as outside.
      const std::string seen = code();
      commit_by_writer(seen);
      ASSERT_EQ(c.reader.execute(rename, {"renamed", seen}), 0) << c.reader.SQLErrText;
      EXPECT_EQ(c.reader.SQLNRows, 1);
      EXPECT_EQ(c.reader.pending(), !c.reader.AutoCommit);
      ASSERT_TRUE(c.reader.commit()) << c.reader.SQLErrText;
      EXPECT_EQ(column(c.writer, "SELECT wjlxmc FROM gw_bmwjlb WHERE wjlxdm = ?", {seen}),
                std::vector<std::string>{"renamed"});
      // A read after the write takes a new snapshot.
      EXPECT_EQ(count(c.reader, "gw_bmwjlb"), before + 2);
      commit_by_writer(code());
      EXPECT_EQ(count(c.reader, "gw_bmwjlb"), before + 2);
    }
    EXPECT_EQ(count(c.reader, "gw_bmwjlb"), before + 3);  // after it
  }
}

TEST_P(BothEngines, NestedReadScopesAreOneAndAFailedReadInsideOneFailsAsOutside) {
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)";
  auto& log = db::statement_log();
  log.clear();
  {
    db::ReadScope outer(sqlca);
    {
      db::ReadScope inner(sqlca);
      EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0);
    }
    exec(insert, {"001", "a"});
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0);  // the inner end kept the snapshot
    EXPECT_EQ(sqlca.execute("SELECT nothing FROM nowhere"), -1);
    EXPECT_NE(sqlca.SQLDBCode, 0);
    EXPECT_FALSE(sqlca.SQLErrText.empty());
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0) << sqlca.SQLErrText;
  }
  EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 1);
  // The scope's own begin and end are not statements of the log.
  std::vector<std::string> logged;
  for (const auto& e : log.entries()) logged.push_back(e.connection + ": " + e.text);
  EXPECT_EQ(logged,
            (std::vector<std::string>{
                "sqlca: SELECT count(*) FROM gw_bmwjlb", "execsql: " + insert,
                "sqlca: SELECT count(*) FROM gw_bmwjlb", "sqlca: SELECT nothing FROM nowhere",
                "sqlca: SELECT count(*) FROM gw_bmwjlb", "sqlca: SELECT count(*) FROM gw_bmwjlb"}));
}

TEST_P(BothEngines, AReadScopeInsideAnOpenTransactionLeavesItAlone) {
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)";
  ASSERT_EQ(sqlca.execute(insert, {"001", "pending"}), 0);
  {
    db::ReadScope scope(sqlca);
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 1);  // its own pending write
    ASSERT_EQ(sqlca.execute(insert, {"002", "pending"}), 0);
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 2);
  }
  EXPECT_TRUE(sqlca.pending());  // the scope's end committed nothing
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 0);
  {
    db::ReadScope scope(sqlca);
    EXPECT_TRUE(sqlca.rollback());
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0);
    exec(insert, {"003", "committed"});
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0);  // a snapshot of its own after the rollback
  }
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 1);
}

// Server only: what SQLite stores as given but the server cannot, and a lost connection.
TEST_P(BothEngines, TextTheServerCannotStoreIsRefusedAndALostConnectionIsNotHidden) {
  if (!server()) GTEST_SKIP() << "SQLite stores NUL bytes and any byte sequence as given";
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)";
  EXPECT_EQ(execsql.execute(insert, {"001", std::string("a\0b", 3)}), -1);
  EXPECT_NE(execsql.SQLErrText.find("NUL"), std::string::npos) << execsql.SQLErrText;
  EXPECT_EQ(execsql.execute(insert, {"001", std::string("a\xff")}), -1);
  EXPECT_NE(execsql.SQLErrText.find("UTF-8"), std::string::npos) << execsql.SQLErrText;
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 0);

  ASSERT_EQ(sqlca.execute(insert, {"002", "pending"}), 0);
  int32_t pid = 0;
  ASSERT_EQ(sqlca.select_into("SELECT pg_backend_pid()", {}, pid), 0);
  ASSERT_EQ(execsql.execute("SELECT pg_terminate_backend(?)", {pid}), 0) << execsql.SQLErrText;
  EXPECT_EQ(sqlca.execute(insert, {"003", "after"}), -1);
  EXPECT_NE(sqlca.SQLErrText.find("lost"), std::string::npos) << sqlca.SQLErrText;
  EXPECT_FALSE(sqlca.commit());
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 0);
  EXPECT_EQ(sqlca.select_into("SELECT count(*) FROM gw_bmwjlb", {}, pid), -1);  // no reconnect
}

// Server only: a row another session holds fails after the lock timeout instead of waiting.
TEST_P(BothEngines, ARowAnotherSessionHoldsFailsAfterTheLockTimeout) {
  if (!server()) GTEST_SKIP() << "a second session on SQLite is refused at once by the layer";
  exec("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"001", "a"});
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other session: a process of its own holding the row until told to end. It leaves
    // the inherited connections alone and ends without running destructors over them.
    db::Transaction other("other");
    copy_->point_at(other);
    char c =
        other.connect() == 0 &&
                other.execute("UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = ?", {"b", "001"}) == 0
            ? 'y'
            : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(sqlca.execute("UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = ?", {"c", "001"}), -1);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_NE(sqlca.SQLErrText.find("another session holds"), std::string::npos) << sqlca.SQLErrText;
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_TRUE(sqlca.rollback());
  (void)!write(done[1], "x", 1);
  int status = 0;
  waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

}  // namespace
