// Both engines side by side: every case runs on the embedded SQLite file and, when
// XTGL_TEST_DB names a server, on a fresh server database, and must come out the same.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "database/pg_engine.h"
#include "database/statement_log.h"
#include "database/transaction.h"
#include "schema/schema.h"
#include "tests/support/server_database.h"

using db::execsql;
using db::sqlca;

namespace {

enum class Engine { sqlite, server };

// Gives the instances readable names, as in .../Server, in place of the index that the framework
// would append.
std::string engine_name(const ::testing::TestParamInfo<Engine>& p) {
  return p.param == Engine::sqlite ? "SQLite" : "Server";
}

// sqlca and execsql are shared by the whole program, so every test borrows the same two. SetUp
// points both at one new database, a file or a server copy, and TearDown must bring them back to
// blank settings for the next test.
class BothEngines : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (server()) {
      // The skip leaves SetUp before either connection is made, and the framework still runs
      // TearDown, which then disconnects two unconnected transactions.
      if (!test_support::test_server()) GTEST_SKIP() << "XTGL_TEST_DB names no test server";
      copy_ = std::make_unique<test_support::ServerCopy>();
      for (db::Transaction* t : {&sqlca, &execsql}) copy_->point_at(*t);
    } else {
      // mkdtemp writes the folder's name over the X characters, so the pattern has to be a
      // writable array.
      char pattern[] = "/tmp/xtgl-engines-XXXXXX";
      ASSERT_NE(mkdtemp(pattern), nullptr);
      folder_ = pattern;
      const auto file = db::schema::make_database(folder_).string();
      for (db::Transaction* t : {&sqlca, &execsql}) t->Database = file;
    }
    for (db::Transaction* t : {&sqlca, &execsql}) {
      // execsql commits each statement at once; sqlca keeps its writes pending until commit or
      // rollback. The tests depend on this difference.
      t->AutoCommit = t == &execsql;
      ASSERT_EQ(t->connect(), 0) << t->SQLErrText;
    }
  }
  void TearDown() override {
    // The connections close first, since the server copy and the folder they use are given up
    // below.
    sqlca.disconnect();
    execsql.disconnect();
    for (db::Transaction* t : {&sqlca, &execsql}) {
      // Left as they are, these fields would carry a server's name into the next test, which may
      // run on a file.
      t->ServerName.clear();
      t->Port.clear();
      t->DBParm.clear();
      t->Database.clear();
    }
    copy_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  bool server() const { return GetParam() == Engine::server; }

  void exec(const std::string& sql, const db::Params& p = {}) {
    // An ASSERT in a helper returns from the helper alone, so the test goes on after a failed
    // statement, marked as failed.
    ASSERT_EQ(execsql.execute(sql, p), 0) << sql << ": " << execsql.SQLErrText;
  }
  int32_t count(db::Transaction& t, const std::string& table) {
    int32_t n = -1;
    t.select_into("SELECT count(*) FROM " + table, {}, n);
    return n;
  }
  // Returns the first column of each row as text, in the order the rows came, with (null) marking
  // a null so that it differs from an empty text.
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
  // The refusal comes back as an ordinary failed statement, and it lifts as soon as sqlca has
  // nothing pending, as the last insert shows.
  EXPECT_EQ(execsql.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"002"}), -1);
  EXPECT_NE(execsql.SQLErrText.find("sqlca holds uncommitted writes"), std::string::npos)
      << execsql.SQLErrText;
  EXPECT_TRUE(sqlca.rollback());
  EXPECT_EQ(execsql.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"002"}), 0);
}

// The refusal keys on the database a connection reaches, however its settings spell it; another
// database, in the same folder or on the same server, is not held by it.
TEST_P(BothEngines, TheRefusalKeysOnTheDatabaseReachedNotOnHowItIsNamed) {
  char pattern[] = "/tmp/xtgl-link-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path links = pattern;
  std::optional<test_support::ServerCopy> other_copy;
  std::string other_file;
  std::string port;
  if (server()) {
    other_copy.emplace();
    // The port is asked from the server itself, so writing it out in a case names the same server
    // as leaving it blank.
    ASSERT_EQ(execsql.select_into("SELECT current_setting('port')", {}, port), 0);
  } else {
    std::filesystem::create_directory(folder_ / "other");
    other_file = db::schema::make_database(folder_ / "other").string();
  }
  const std::filesystem::path named = server() ? sqlca.ServerName : sqlca.Database;
  // On the server the link leads to the socket folder itself; for SQLite it leads to the folder
  // that holds the file, since the case appends the file name.
  std::filesystem::create_directory_symlink(server() ? named : named.parent_path(), links / "to");
  struct Case {
    const char* what;
    std::function<void(db::Transaction&)> name;
    bool refused;
  };
  const std::string file = named.filename().string();
  std::vector<Case> cases;
  if (server()) {
    cases = {
        {"the socket folder with a trailing slash",
         [&](db::Transaction& t) { t.ServerName += "/"; }, true},
        {"the socket folder through a link",
         [&](db::Transaction& t) { t.ServerName = (links / "to").string(); }, true},
        {"the default port given", [&](db::Transaction& t) { t.Port = port; }, true},
        {"another database on the server", [&](db::Transaction& t) { other_copy->point_at(t); },
         false},
    };
  } else {
    cases = {
        {"the file by another path",
         [&](db::Transaction& t) { t.Database = (named.parent_path() / "." / file).string(); },
         true},
        {"the file through a link to its folder",
         [&](db::Transaction& t) { t.Database = (links / "to" / file).string(); }, true},
        {"another file", [&](db::Transaction& t) { t.Database = other_file; }, false},
    };
  }
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    execsql.disconnect();
    // Each case starts from sqlca's own settings, copied through pointers to members, so what the
    // case before changed in these four fields does not carry over.
    for (std::string db::Transaction::*field :
         {&db::Transaction::ServerName, &db::Transaction::Port, &db::Transaction::Database,
          &db::Transaction::DBParm})
      execsql.*field = sqlca.*field;
    c.name(execsql);
    ASSERT_EQ(execsql.connect(), 0) << execsql.SQLErrText;
    ++k;
    // The keys of the two connections differ (101 and 001 in the first round), so a refusal cannot
    // come from a repeated key.
    ASSERT_EQ(
        sqlca.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"10" + std::to_string(k)}), 0);
    EXPECT_EQ(
        execsql.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"00" + std::to_string(k)}),
        c.refused ? -1 : 0)
        << execsql.SQLErrText;
    EXPECT_TRUE(sqlca.rollback());
  }
  execsql.disconnect();
  // remove_all takes away the link itself and not the folder it points to, so the database stays
  // for TearDown.
  std::filesystem::remove_all(links);
}

// Both engines read a statement text only up to a NUL byte: the rest, a WHERE, would be lost.
TEST_P(BothEngines, AStatementTextWithANulByteIsRefusedWhole) {
  exec("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"001"});
  exec("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"002"});
  const std::string nul(1, '\0');
  // Read up to the NUL this is DELETE FROM gw_bmwjlb, which would empty the table. The two rows
  // counted at the end show that no part of it ran.
  const std::string del = "DELETE FROM gw_bmwjlb" + nul + " WHERE wjlxdm = '001'";
  int32_t n = 0;
  struct Case {
    const char* what;
    db::Transaction& t;
    std::function<int()> run;
  } cases[] = {
      {"a statement", execsql, [&] { return execsql.execute(del); }},
      {"a script", execsql,
       [&] { return execsql.execute_script("DELETE FROM gw_bmwjlb;" + nul + "SELECT 1;"); }},
      {"in a transaction", sqlca, [&] { return sqlca.execute(del); }},
      {"a read", execsql,
       [&] { return execsql.select_into("SELECT count(*) FROM gw_bmwjlb" + nul, {}, n); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.run(), -1);
    EXPECT_NE(c.t.SQLErrText.find("NUL byte"), std::string::npos) << c.t.SQLErrText;
  }
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 2);
}

TEST_P(BothEngines, AFailedStatementMidTransactionKeepsTheEarlierWrites) {
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)";
  ASSERT_EQ(sqlca.execute(insert, {"001"}), 0);
  // The server gives up a whole transaction after an error unless the statement ran under a
  // savepoint of its own; the write of 002 and the commit below hold that such an error undoes its
  // own statement alone.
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
    // The second round shows that the first refusal did not clear the broken state.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(sqlca.execute(insert, {"002"}), -1);
      EXPECT_NE(sqlca.SQLErrText.find("rolled back"), std::string::npos) << sqlca.SQLErrText;
    }
    // The commit answers false, and yet it ends the transaction: nothing is pending afterwards,
    // and 001, written before the break, is gone too.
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
  // 档 counts 2 toward a width in bytes, so 100 of them fill 200 bytes exactly and one letter more
  // is too long. In a width of characters it counts 1, and 40 of them fill 40.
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
    // The over-long row comes first under the same key; the fitting one could not go in afterwards
    // if the refused row had been stored.
    EXPECT_EQ(execsql.execute(c.sql, {key, c.over}), -1) << c.sql;
    EXPECT_NE(execsql.SQLErrText.find(c.words), std::string::npos) << execsql.SQLErrText;
    EXPECT_EQ(execsql.execute(c.sql, {key, c.fits}), 0) << execsql.SQLErrText;
  }
}

// What a window shows of a refusal reads the same on both engines, inside a transaction and
// outside one: the users' words naming the columns, then the engine's own text.
TEST_P(BothEngines, RefusalsReadTheSameOnBothEngines) {
  exec("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"001", "a"});
  exec("INSERT INTO gw_bmgjcnr (xlh, gjcbm) VALUES (?, ?)", {"0000000001", "00001"});
  // wjlxmc is no key in the schema, so this index gives the test a repeated name to refuse.
  exec("CREATE UNIQUE INDEX gw_bmwjlb_mc ON gw_bmwjlb (wjlxmc)");
  exec("CREATE TABLE t_positive (n INT, CONSTRAINT positive CHECK (n > 0))");
  struct Case {
    const char* sql;
    db::Params params;
    const char* text;
    const char* sqlstate;  // the server's SQLDBCode
  } cases[] = {
      {"INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)",
       {"001"},
       "已有文件分类编码相同的记录，不能重复。UNIQUE constraint failed: gw_bmwjlb.wjlxdm",
       "23505"},
      {"INSERT INTO gw_bmgjcnr (xlh, gjcbm) VALUES (?, ?)",
       {"0000000001", "00001"},
       "已有文件序列号、关键词编码相同的记录，不能重复。UNIQUE constraint failed: "
       "gw_bmgjcnr.xlh, gw_bmgjcnr.gjcbm",
       "23505"},
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)",
       {"002", "a"},
       "已有分类名称相同的记录，不能重复。UNIQUE constraint failed: gw_bmwjlb.wjlxmc",
       "23505"},
      {"INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)",
       {base::Value()},
       "文件分类编码不能为空。NOT NULL constraint failed: gw_bmwjlb.wjlxdm",
       "23502"},
      {"UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = ?",
       {std::string(21, 'x'), "001"},
       "分类名称太长：最多20个字节（一个汉字算两个）。value too long for column "
       "gw_bmwjlb.wjlxmc: at most 20 bytes, a Chinese character counting 2 (CHECK constraint "
       "failed: wjlxmc)",
       "23514"},
      {"UPDATE gw_wjsx SET zynr = ? WHERE xlh = ?",
       {std::string(251, 'x'), "1"},
       "",  // no row to refuse
       ""},
      {"INSERT INTO gw_wjsx (xlh, zynr) VALUES (?, ?)",
       {"1", std::string(251, 'x')},
       "主要内容太长：最多250个字符。value too long for column gw_wjsx.zynr: at most 250 "
       "characters (CHECK constraint failed: zynr)",
       "23514"},
      {"INSERT INTO t_positive (n) VALUES (?)",
       {0},
       "positive不符合数据库的规定。CHECK constraint failed: positive",
       "23514"},
  };
  // This pending row puts the sqlca round inside a transaction. It has to be rolled back before
  // the execsql round, or execsql would be refused for sqlca's writes and not for the case.
  ASSERT_EQ(sqlca.execute("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {"003"}), 0);
  for (db::Transaction* t : {&sqlca, &execsql}) {
    if (t == &execsql) {
      ASSERT_TRUE(sqlca.rollback());
    }
    for (const auto& c : cases) {
      // An empty text marks a statement that must succeed: the UPDATE finds no row, so the too
      // long value is not checked against anything, and execute answers 0, not 100.
      if (*c.text == '\0') {
        EXPECT_EQ(t->execute(c.sql, c.params), 0) << t->SQLErrText;
        continue;
      }
      EXPECT_EQ(t->execute(c.sql, c.params), -1) << c.sql;
      EXPECT_EQ(t->SQLErrText, c.text) << t->name();
      EXPECT_NE(t->SQLDBCode, 0) << t->name() << ": " << c.sql;
      if (server()) {
        EXPECT_EQ(db::sqlstate_text(t->SQLDBCode), c.sqlstate) << c.sql;
      }
    }
  }
}

// Every key of the schema, refusing a repeated value and (for a primary key) a missing one,
// names its columns in the words their headings use, alike on both engines; the column's own
// name where no heading names it.
TEST_P(BothEngines, EveryKeyColumnIsNamedInWordsWhenItsKeyRefuses) {
  // Keyed by table.column. A column that is its own value has no heading in the users' words. The
  // list must match the schema's keys exactly: a key column without an entry stops the test, and
  // an entry without a key fails the count at the end.
  const std::map<std::string, std::string> words = {
      {"gw_bmfl2.bm", "文件分类编码"},
      {"gw_bmfl2.sjbm", "sjbm"},
      {"gw_bmfl3.bm", "文件分类编码"},
      {"gw_bmfl3.sjbm", "sjbm"},
      {"gw_bmfl4.bm", "文件分类编码"},
      {"gw_bmfl4.sjbm", "sjbm"},
      {"gw_bmfl5.bm", "文件分类编码"},
      {"gw_bmfl5.sjbm", "sjbm"},
      {"gw_bmgjcbm.gjcbm", "关键词编码"},
      {"gw_bmgjclx.lxbm", "关键词类型"},
      {"gw_bmgjcnr.gjcbm", "关键词编码"},
      {"gw_bmgjcnr.xlh", "文件序列号"},
      {"gw_bmwjlb.wjlxdm", "文件分类编码"},
      {"gw_bmwjlx.wjlxdm", "外部程序代码"},
      {"gw_bmwjmj.wjmjbm", "文件密级编码"},
      {"gw_czwjb.czwjxlh", "参照文号"},
      {"gw_czwjb.xlh", "文件序列号"},
      {"gw_dzcx_kdyfw_bm.bmbm", "可调阅部门"},
      {"gw_dzcx_kdyfw_bm.cxbh", "查询编号"},
      {"gw_dzcx_kdyfw_ry.cxbh", "查询编号"},
      {"gw_dzcx_kdyfw_ry.rybh", "可调阅人员"},
      {"gw_dzcx_sz.bh", "查询编号"},
      {"gw_dzcx_tjsz.cxbh", "查询编号"},
      {"gw_dzcx_tjsz.tjbh", "条件顺序号"},
      {"gw_dzcx_xssz.cxbh", "查询编号"},
      {"gw_dzcx_xssz.xssxh", "显示顺序"},
      {"gw_dzcx_zjgx.xlh", "文件序列号"},
      {"gw_gdcstj.cstjbh", "传送途径编号"},
      {"gw_gdcstj.flbm", "文件分类编码"},
      {"gw_gdgjc.gjcbm", "关键词编码"},
      {"gw_gdgjc.wjlb", "文件分类编码"},
      {"gw_gdwj_cdqk.cdxh", "传递序号"},
      {"gw_gdwj_cdqk.xlh", "文件序列号"},
      {"gw_nbyjlssq.bwtrbh", "bwtrbh"},
      {"gw_nbyjlssq.ksrq", "ksrq"},
      {"gw_nbyjlssq.wtrbh", "wtrbh"},
      {"gw_rygx.fwrybm", "fwrybm"},
      {"gw_rygx.swrybm", "可发文对象"},
      {"gw_wbwjmb.mbbm", "模板编码"},
      {"gw_wbwjmb.wjlxdm", "外部程序代码"},
      {"gw_wjflkdyfw_bm.bmbm", "可调阅部门"},
      {"gw_wjflkdyfw_bm.wjflbm", "文件分类编码"},
      {"gw_wjflkdyfw_ry.wjflbm", "文件分类编码"},
      {"gw_wjflkdyfw_ry.ygbh", "可调阅人员"},
      {"gw_wjkdyfw_bm.bmbm", "可调阅部门"},
      {"gw_wjkdyfw_bm.xlh", "文件序列号"},
      {"gw_wjkdyfw_ry.xlh", "文件序列号"},
      {"gw_wjkdyfw_ry.ygbh", "可调阅人员"},
      {"gw_wjnr.fjh", "附件号"},
      {"gw_wjnr.xlh", "文件序列号"},
      {"gw_wjsd.xlh", "文件序列号"},
      {"gw_wjsx.xlh", "文件序列号"},
      {"gw_wjzt.cdxh", "传递序号"},
      {"gw_wjzt.xlh", "文件序列号"},
      {"gw_zhbmb.bm", "编码"},
      {"gw_zhbmb.gjcbm", "关键词编码"},
      {"xt_bm.bmbm", "部门编码"},
      {"xt_bmzwjsx.zwbm", "职务编码"},
      {"xt_djhcs.djlx", "djlx"},
      {"xt_mkm.dyyym", "dyyym"},
      {"xt_mkm.zxtm", "zxtm"},
      {"xt_user.uname", "登录名"},
      {"xt_user.ygbh", "员工编号"},
      {"xt_xtcssz.xtcsdm", "xtcsdm"},
      {"xt_yhqx.ckm", "ckm"},
      {"xt_yhqx.gndm", "gndm"},
      {"xt_yhqx.sqdx", "sqdx"},
      {"xt_yhqx.sqlx", "sqlx"},
      {"xt_zxt.zxtm", "zxtm"},
  };
  // Each key as table, whether it is the primary key, and its columns in order.
  struct Key {
    std::string table;
    bool primary;
    std::vector<std::string> columns;
  };
  std::vector<Key> keys;
  db::RowSet rs;
  // Both queries give table, kind of key, column and key name, ordered so that the columns of one
  // key follow one another in key order. On SQLite the origins pk and u are keys declared with the
  // table, and an index from CREATE INDEX is left out; the server query leaves out xtgl_rowid.
  ASSERT_EQ(
      execsql.retrieve(
          server()
              ? "SELECT tc.table_name, tc.constraint_type, k.column_name, "
                "tc.constraint_name FROM information_schema.table_constraints tc JOIN "
                "information_schema.key_column_usage k ON k.constraint_name = "
                "tc.constraint_name AND k.table_schema = tc.table_schema AND k.table_name "
                "= tc.table_name WHERE tc.table_schema = current_schema() AND "
                "tc.constraint_type IN ('PRIMARY KEY', 'UNIQUE') AND k.column_name <> 'xtgl_rowid' "
                "ORDER BY 1, 4, "
                "k.ordinal_position"
              : "SELECT m.name, l.origin, i.name, l.name FROM sqlite_schema m, "
                "pragma_index_list(m.name) l, pragma_index_info(l.name) i WHERE m.type = "
                "'table' AND l.origin IN ('pk', 'u') ORDER BY 1, 4, i.seqno",
          {}, rs),
      0)
      << execsql.SQLErrText;
  std::string last;
  for (const auto& r : rs.rows) {
    // Table and key name together tell one key from the next: a change in either starts a new Key,
    // and the rows that follow add their column to it.
    const std::string key = r[0].as_str().str() + " " + r[3].as_str().str();
    if (key != last)
      keys.push_back({r[0].as_str().str(),
                      r[1].as_str().str() == "pk" || r[1].as_str().str() == "PRIMARY KEY",
                      {}});
    last = key;
    keys.back().columns.push_back(r[2].as_str().str());
  }
  // Guards against a query that finds next to nothing, which would let the loop below pass without
  // testing.
  ASSERT_GE(keys.size(), 40u);
  // A value of the column's kind; `n` tells two apart.
  const auto value = [](const std::string& table, const std::string& c, int n) {
    std::vector<db::Column> type;
    // describe tells the kind of the column from the statement; a whole number gets n itself, a
    // time the nth of January, and other kinds the digit as text.
    EXPECT_EQ(execsql.describe("SELECT " + c + " FROM " + table, type), 0);
    const base::Kind kind = type.empty() ? base::Kind::String : type[0].kind;
    if (kind == base::Kind::Long || kind == base::Kind::Integer) return base::Value(n);
    if (kind == base::Kind::DateTime)
      return base::Value("2024-01-0" + std::to_string(n) + " 00:00:00");
    return base::Value(std::to_string(n));
  };
  std::set<std::string> covered;
  for (const Key& k : keys) {
    SCOPED_TRACE(k.table);
    // A unique key other than the primary one: the primary key's columns differ between the
    // two rows.
    std::vector<std::string> others;
    // If the primary key also repeated, either key could refuse the second row and the expected
    // words would not be settled.
    for (const Key& p : keys)
      if (!k.primary && p.primary && p.table == k.table) others = p.columns;
    std::string list, marks, named, qualified;
    db::Params first, second;
    for (const std::string& c : k.columns) {
      const std::string column = k.table + "." + c;
      ASSERT_TRUE(words.count(column)) << column << " has no words in this test";
      covered.insert(column);
      first.push_back(value(k.table, c, 1));
      // The key's own columns repeat from the first row to the second; that is what has to be
      // refused.
      second.push_back(first.back());
      list += (list.empty() ? "" : ", ") + c;
      marks += marks.empty() ? "?" : ", ?";
      // The sign 、 joins the users' words and a comma the column names, as in 文件序列号、关键词编码 for
      // gw_bmgjcnr.xlh, gw_bmgjcnr.gjcbm.
      named += (named.empty() ? "" : "、") + words.at(column);
      qualified += (qualified.empty() ? "" : ", ") + column;
    }
    for (const std::string& c : others) {
      first.push_back(value(k.table, c, 1));
      second.push_back(value(k.table, c, 2));
      list += ", " + c;
      marks += ", ?";
    }
    const std::string insert = "INSERT INTO " + k.table + " (" + list + ") VALUES (" + marks + ")";
    ASSERT_EQ(sqlca.execute(insert, first), 0) << sqlca.SQLErrText;
    EXPECT_EQ(sqlca.execute(insert, second), -1);
    EXPECT_EQ(sqlca.SQLErrText,
              "已有" + named + "相同的记录，不能重复。UNIQUE constraint failed: " + qualified);
    // One key column at a time is made null. The others take 2 where the stored row has 1, so the
    // row repeats no key, and the null is the one reason to refuse it.
    for (size_t i = 0; k.primary && i < k.columns.size(); ++i) {
      db::Params missing = first;
      for (size_t j = 0; j < missing.size(); ++j)
        if (j != i) missing[j] = value(k.table, k.columns[j], 2);
      missing[i] = base::Value::null(missing[i].kind());
      EXPECT_EQ(sqlca.execute(insert, missing), -1);
      EXPECT_EQ(sqlca.SQLErrText, words.at(k.table + "." + k.columns[i]) +
                                      "不能为空。NOT NULL constraint failed: " + k.table + "." +
                                      k.columns[i]);
    }
    // The table has to be empty again: another key of the same table is tested with the same
    // values.
    ASSERT_TRUE(sqlca.rollback());
  }
  EXPECT_EQ(covered.size(), words.size());
}

// A database that cannot be written says so in words on both engines; a full disk, on the file.
TEST_P(BothEngines, AReadOnlyDatabaseAndAFullDiskAreSaidInWords) {
  const char* insert = "INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)";
  // Both settings hold for this connection from the next statement on, so the insert below meets a
  // database that refuses writes.
  ASSERT_EQ(execsql.execute(server() ? "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"
                                     : "PRAGMA query_only = 1"),
            0)
      << execsql.SQLErrText;
  EXPECT_EQ(execsql.execute(insert, {"001", "a"}), -1);
  // rfind with position 0 asks whether the text begins with these words; the engine's own text may
  // follow.
  EXPECT_EQ(execsql.SQLErrText.rfind("数据库是只读的，不能写入。", 0), 0u) << execsql.SQLErrText;
  if (server()) return;
  ASSERT_EQ(execsql.execute("PRAGMA query_only = 0"), 0);
  int32_t pages = 0;
  ASSERT_EQ(execsql.select_into("PRAGMA page_count", {}, pages), 0);
  ASSERT_EQ(execsql.select_into("PRAGMA max_page_count = " + std::to_string(pages), {}, pages), 0);
  int rc = 0;
  for (int i = 0; i < 1000 && rc == 0; ++i)
    rc = execsql.execute(insert, {std::to_string(100 + i), std::string(20, 'x')});
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(execsql.SQLErrText.rfind("磁盘已满，数据没有写入。", 0), 0u) << execsql.SQLErrText;
}

TEST_P(BothEngines, RowsKeepTheirInsertionOrderAfterAnUpdate) {
  for (const char* code : {"003", "001", "002"})
    exec("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {code, "x"});
  // The server stores an updated row as a new version, which a plain scan may return after its
  // neighbours; 003 must still come first.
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
  // A null counts as the smallest value, as in SQLite; the server on its own sorts nulls last in
  // ascending order.
  EXPECT_EQ(column(sqlca, "SELECT gjcbm FROM gw_gdgjc ORDER BY gjcsx"),
            (std::vector<std::string>{"00009", "00001", "00002"}));
  EXPECT_EQ(column(sqlca, "SELECT gjcbm FROM gw_gdgjc ORDER BY gjcsx DESC"),
            (std::vector<std::string>{"00002", "00001", "00009"}));
}

TEST_P(BothEngines, TheHighestCodeIsTheTextMaximumAndNullWhenThereIsNone) {
  // max over no rows still gives one row, holding a null. So the answer is 0 and not 100, and the
  // null must replace the text already in top.
  base::Str top = "unchanged";
  ASSERT_EQ(sqlca.select_into("SELECT max(wjlxdm) FROM gw_bmwjlb", {}, top), 0);
  EXPECT_TRUE(top.is_null());
  for (const char* code : {"002", "010", "009"})
    exec("INSERT INTO gw_bmwjlb (wjlxdm) VALUES (?)", {code});
  // GLOB is SQLite's operator and the server has none by that name, yet the same statement text
  // has to work on both. As texts of equal length, 010 is above 009.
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
  // D ends earlier in the day than it begins, and is over by 14:30, but the condition goes by
  // whole days: 20 May <= 20 May and 20 May >= 20 May, so it counts. B ended one second before
  // that day and does not.
  exec(insert, {"D", "me", "2026-05-20 09:00:00", "2026-05-20 08:00:00"});  // today only
  // The name :rq stands in the text twice and is given once: the two values go to the two names,
  // :ygbh and :rq, not to three places.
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
                                         // The bytes count on over the piece borders, modulo 251.
                                         // As 32765 is 135 above a multiple of 251, each piece
                                         // starts at another value, and pieces swapped or repeated
                                         // would show.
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
    // The second round runs on the rows the first one committed, so counts are taken relative to
    // before and code hands out keys not yet used.
    const int32_t before = count(c.reader, "gw_bmwjlb");
    const auto commit_by_writer = [&](const std::string& key) {
      ASSERT_EQ(c.writer.execute(insert, {key, "new"}), 0) << c.writer.SQLErrText;
      ASSERT_TRUE(c.writer.commit());
    };
    {
      db::ReadScope scope(c.reader);
      // The read before the commit sets the snapshot that the later reads of the scope must
      // repeat.
      EXPECT_EQ(count(c.reader, "gw_bmwjlb"), before);
      commit_by_writer(code());
      EXPECT_EQ(count(c.reader, "gw_bmwjlb"), before);  // not inside
      // The write finds the row committed after the snapshot, and commits as outside.
      const std::string seen = code();
      commit_by_writer(seen);
      // A write tied to the old snapshot would find no row, or be turned down; one changed row
      // shows that it began from the latest commits.
      ASSERT_EQ(c.reader.execute(rename, {"renamed", seen}), 0) << c.reader.SQLErrText;
      EXPECT_EQ(c.reader.SQLNRows, 1);
      // An AutoCommit reader has committed the write by itself; sqlca still holds it, and its
      // commit below is what lets the other connection see it.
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
    // The failed read must not spoil the scope: the next count answers, and from the old snapshot,
    // still without execsql's row.
    EXPECT_EQ(sqlca.execute("SELECT nothing FROM nowhere"), -1);
    EXPECT_NE(sqlca.SQLDBCode, 0);
    EXPECT_FALSE(sqlca.SQLErrText.empty());
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0) << sqlca.SQLErrText;
  }
  EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 1);
  // The scope's own begin and end are not statements of the log.
  std::vector<std::string> logged;
  for (const auto& e : log.entries()) logged.push_back(e.connection + ": " + e.text);
  // Six statements and no more: the count in the inner scope, the insert, the count after it, the
  // failed read, the count that follows, and the one after the scope.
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
    // The scope joins the transaction already open, so its reads see the pending rows and its end
    // neither commits nor rolls back.
    db::ReadScope scope(sqlca);
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 1);  // its own pending write
    ASSERT_EQ(sqlca.execute(insert, {"002", "pending"}), 0);
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 2);
  }
  EXPECT_TRUE(sqlca.pending());  // the scope's end committed nothing
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 0);
  {
    db::ReadScope scope(sqlca);
    // The rollback ends the transaction under the scope, which goes on. It also lets execsql write
    // again, since sqlca holds nothing more.
    EXPECT_TRUE(sqlca.rollback());
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0);
    exec(insert, {"003", "committed"});
    EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 0);  // a snapshot of its own after the rollback
  }
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(sqlca, "gw_bmwjlb"), 1);
}

// A NUL byte in a text value, typed or pasted into a name, is refused alike on both engines,
// naming the column where the value goes, and writes nothing; inside a transaction the earlier
// writes stay. Blob bytes go as they are, and a text stored earlier with a NUL reads back whole.
TEST_P(BothEngines, ANulInATextValueIsRefusedAlikeAndBlobsKeepTheirBytes) {
  // The length is given because a string made from the bare literal would stop at the NUL and hold
  // just the letter a.
  const std::string nul("a\0b", 3);
  ASSERT_EQ(sqlca.execute("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"001", "x"}), 0);
  struct Case {
    const char* sql;
    db::Params params;
    const char* words;
  } cases[] = {
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"002", nul}, "分类名称"},
      {"INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {nul, "y"}, "文件分类编码"},
      {"UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = ?", {nul, "001"}, "分类名称"},
      {"UPDATE gw_wjsx SET wjm = ?, zynr = ? WHERE xlh = ?", {"t", nul, "1"}, "主要内容"},
      {"DELETE FROM gw_bmwjlb WHERE wjlxmc = ?", {nul}, "文本"},
      {"SELECT count(*) FROM gw_bmwjlb WHERE wjlxmc = ?", {nul}, "文本"},
  };
  for (db::Transaction* t : {&sqlca, &execsql}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(t->name() + ": " + c.sql);
      EXPECT_EQ(t->execute(c.sql, c.params), -1);
      // For a value that goes into a column the text names that column; for one in a WHERE it says
      // 文本, plain text.
      EXPECT_EQ(t->SQLErrText.rfind(std::string(c.words) + "含有空字符（NUL）", 0), 0u)
          << t->SQLErrText;
      EXPECT_NE(t->SQLErrText.find("NUL byte"), std::string::npos);
    }
    // During the sqlca round the first insert is still pending, in spite of the refusals. Its
    // commit clears the way for execsql, whose refusals must come from the NUL and not from
    // sqlca's writes.
    EXPECT_EQ(sqlca.pending(), t == &sqlca);
    ASSERT_TRUE(sqlca.commit()) << sqlca.SQLErrText;
  }
  EXPECT_EQ(column(execsql, "SELECT wjlxmc FROM gw_bmwjlb"), std::vector<std::string>{"x"});

  // Zero bytes inside the blob and an 0xff, which is not UTF-8, have to come back unchanged.
  const base::Blob bytes = {'P', 'K', 0, 0, 0xff, 0, 'z'};
  exec("INSERT INTO gw_wjnr (xlh, fjh, wjnr) VALUES (?, ?, ?)",
       {"0000000001", "01", base::Value(bytes)});
  base::Blob back;
  ASSERT_EQ(sqlca.select_blob("SELECT wjnr FROM gw_wjnr WHERE xlh = ?", {"0000000001"}, back), 0);
  EXPECT_EQ(back, bytes);

  if (!server()) {
    // The server never held one; a file may, from before.
    exec("UPDATE gw_bmwjlb SET wjlxmc = 'a' || char(0) || 'b'");
    // char(0) builds the NUL inside SQL, so no text parameter has to carry it. The read must give
    // all three bytes.
    EXPECT_EQ(column(execsql, "SELECT wjlxmc FROM gw_bmwjlb"), std::vector<std::string>{nul});
  }
}

// Server only: what SQLite stores as given but the server cannot, outside a transaction and
// inside one, whose earlier writes stay.
TEST_P(BothEngines, TextTheServerCannotStoreIsRefusedAndChangesNothing) {
  if (!server()) GTEST_SKIP() << "SQLite stores any byte sequence as given";
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)";
  ASSERT_EQ(sqlca.execute(insert, {"001", "pending"}), 0);
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {{"a\xff", "UTF-8"}, {"\xe6\xa1", "UTF-8"}};
  // sqlca inside its transaction, then execsql once it has committed.
  for (db::Transaction* t : {&sqlca, &execsql}) {
    // 0xff occurs nowhere in UTF-8, and e6 a1 is a three-byte character without its last byte.
    for (const auto& c : cases) {
      EXPECT_EQ(t->execute(insert, {"002", c.text}), -1);
      EXPECT_NE(t->SQLErrText.find(c.says), std::string::npos) << t->SQLErrText;
      EXPECT_EQ(db::sqlstate_text(t->SQLDBCode), "22021");
    }
    EXPECT_EQ(sqlca.pending(), t == &sqlca);
    ASSERT_TRUE(sqlca.commit()) << sqlca.SQLErrText;
  }
  EXPECT_EQ(column(execsql, "SELECT wjlxmc FROM gw_bmwjlb"), std::vector<std::string>{"pending"});
}

// Server only: a connection the server ended answers every statement with -1 and says that
// what was pending is lost; it is never made again behind the caller's back, only by a new
// connect.
TEST_P(BothEngines, ALostConnectionIsNeverHiddenNorMadeAgainByItself) {
  if (!server()) GTEST_SKIP() << "an embedded file has no connection to lose";
  const std::string insert = "INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)";
  ASSERT_EQ(sqlca.execute(insert, {"002", "pending"}), 0);
  int32_t pid = 0;
  ASSERT_EQ(sqlca.select_into("SELECT pg_backend_pid()", {}, pid), 0);
  // The server process behind sqlca is ended from execsql, so sqlca finds out at its next
  // statement.
  ASSERT_EQ(execsql.execute("SELECT pg_terminate_backend(?)", {pid}), 0) << execsql.SQLErrText;
  const auto says_lost = [](const db::Transaction& t) {
    EXPECT_EQ(t.SQLCode, -1);
    EXPECT_NE(t.SQLErrText.find("writes not yet committed are lost"), std::string::npos)
        << t.SQLErrText;
    EXPECT_EQ(
        t.SQLErrText.rfind("与数据库服务器的连接已断开，尚未提交的修改已丢失，请重新登录。", 0),
        0u);
    EXPECT_EQ(db::sqlstate_text(t.SQLDBCode), "08006");
  };
  sqlca.execute(insert, {"003", "after"});
  says_lost(sqlca);
  EXPECT_FALSE(sqlca.commit());
  says_lost(sqlca);
  // The pending write is gone with the connection, so there is nothing left to commit or to hold
  // execsql back.
  EXPECT_FALSE(sqlca.pending());
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 0);
  // The next statements, reads and writes, before a rollback and after it, fail the same way.
  int32_t n = 0;
  sqlca.select_into("SELECT count(*) FROM gw_bmwjlb", {}, n);
  says_lost(sqlca);
  sqlca.execute(insert, {"004", "later"});
  says_lost(sqlca);
  // Rolling back succeeds, since nothing is left to undo, but it must not bring the connection
  // back: the insert after it fails the same way.
  EXPECT_TRUE(sqlca.rollback());
  sqlca.execute(insert, {"004", "later"});
  says_lost(sqlca);
  EXPECT_EQ(count(execsql, "gw_bmwjlb"), 0);
  // A new connect, as a new log-in makes, works.
  sqlca.disconnect();
  ASSERT_EQ(sqlca.connect(), 0) << sqlca.SQLErrText;
  ASSERT_EQ(sqlca.execute(insert, {"005", "again"}), 0) << sqlca.SQLErrText;
  EXPECT_TRUE(sqlca.commit());
  EXPECT_EQ(column(execsql, "SELECT wjlxdm FROM gw_bmwjlb"), std::vector<std::string>{"005"});
}

// Server only: the settings reach the server as written, a blank and a quote in a name
// included, and the further settings' options with the session's own; a password among the
// further settings is refused without being repeated.
TEST_P(BothEngines, ServerSettingsReachTheServerAsWrittenAndHoldNoPassword) {
  if (!server()) GTEST_SKIP() << "the embedded file takes no connection settings";
  // A blank, a single quote and double quotes in one name. The process id keeps it apart from
  // other runs, as roles belong to the whole server and not to one database.
  const std::string name = "xtgl it's \"" + std::to_string(getpid()) + "\"";
  std::string quoted = "\"";
  for (char ch : name) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  quoted += "\"";
  ASSERT_EQ(execsql.execute("CREATE ROLE " + quoted + " LOGIN"), 0) << execsql.SQLErrText;
  ASSERT_EQ(execsql.execute("CREATE DATABASE " + quoted + " TEMPLATE template0"), 0)
      << execsql.SQLErrText;
  {
    db::Transaction t("named", db::Commit::Auto);
    copy_->point_at(t);
    t.Database = name;
    t.LogId = name;
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
    std::string user, database;
    ASSERT_EQ(t.select_into("SELECT current_user, current_database()", {}, user, database), 0)
        << t.SQLErrText;
    EXPECT_EQ(user, name);
    EXPECT_EQ(database, name);
    t.disconnect();
    // The further settings' own options join the session's, which keep their lock timeout.
    const std::string parm = t.DBParm;
    // Both sides name a lock timeout, and the session's own 3s must win over the 0, which would
    // mean waiting without end.
    t.DBParm += " options='-c work_mem=5MB -c lock_timeout=0'";
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
    std::string work_mem, lock_timeout;
    ASSERT_EQ(t.select_into("SELECT current_setting('work_mem'), current_setting('lock_timeout')",
                            {}, work_mem, lock_timeout),
              0)
        << t.SQLErrText;
    EXPECT_EQ(work_mem, "5MB");
    EXPECT_EQ(lock_timeout, "3s");
    t.disconnect();
    // The saved parm is used again, so the password is the one thing added, and the refusal must
    // come without its text.
    t.DBParm = parm + " password=not-to-be-repeated";
    EXPECT_EQ(t.connect(), -1);
    EXPECT_NE(t.SQLErrText.find("no password belongs"), std::string::npos) << t.SQLErrText;
    EXPECT_EQ(t.SQLErrText.find("not-to-be-repeated"), std::string::npos) << t.SQLErrText;
  }
  // FORCE ends sessions still in the database, which would otherwise block the drop.
  EXPECT_EQ(execsql.execute("DROP DATABASE " + quoted + " WITH (FORCE)"), 0) << execsql.SQLErrText;
  EXPECT_EQ(execsql.execute("DROP ROLE " + quoted), 0) << execsql.SQLErrText;
}

// Another session on the server: a process of its own with one transaction (not AutoCommit)
// on `copy`, running `script` and talking to the test one character at a time. It leaves the
// inherited connections alone and ends without running destructors over them; it goes when
// the test stops listening.
class OtherSession {
 public:
  using Script = std::function<void(db::Transaction&, OtherSession&)>;
  // The two processes part here: the child runs the whole script inside the constructor and ends
  // in _exit, while the test gets the object with mine_ set to its own pipe ends.
  OtherSession(const test_support::ServerCopy& copy, const Script& script) {
    if (pipe(to_test_) != 0 || pipe(to_other_) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      close(to_test_[0]);
      // The child must not keep the writing end of its own input, or hear would wait for ever
      // after the test has closed its end.
      close(to_other_[1]);
      mine_ = {to_other_[0], to_test_[1]};
      // The child makes its own connection; those inherited from the test share their socket with
      // it, and using one here would mix up both.
      db::Transaction t("other");
      copy.point_at(t);
      if (t.connect() == 0)
        script(t, *this);
      else
        say('c');
      _exit(0);
    }
    // The same holds in the other direction: hear can give 0 for a child that has gone once no
    // writing end is left here.
    close(to_test_[1]);
    close(to_other_[0]);
    mine_ = {to_test_[0], to_other_[1]};
  }
  ~OtherSession() {
    // The order matters: closing the writing end wakes a child that sits in hear, the wait lets it
    // finish, and the reading end stays open till then because a write to a closed pipe would kill
    // it.
    close(mine_.second);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(mine_.first);
  }
  OtherSession(const OtherSession&) = delete;
  OtherSession& operator=(const OtherSession&) = delete;

  void say(char c) { (void)!write(mine_.second, &c, 1); }
  // The next character, or 0 when the other side has gone.
  char hear() {
    char c = 0;
    return read(mine_.first, &c, 1) == 1 ? c : 0;
  }

 private:
  int to_test_[2], to_other_[2];
  std::pair<int, int> mine_;  // read, write
  pid_t pid_ = -1;
};

const char* const kRename = "UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = ?";

// Server only: a row another session holds fails after the lock timeout instead of waiting.
TEST_P(BothEngines, ARowAnotherSessionHoldsFailsAfterTheLockTimeout) {
  if (!server()) GTEST_SKIP() << "a second session on SQLite is refused at once by the layer";
  exec("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {"001", "a"});
  // The child updates the row and keeps the transaction open while it sits in hear. It goes on
  // when the test's end destroys other, and exits without a commit, so the server undoes its
  // change.
  OtherSession other(*copy_, [](db::Transaction& t, OtherSession& s) {
    s.say(t.execute(kRename, {"b", "001"}) == 0 ? 'y' : 'n');
    s.hear();
  });
  ASSERT_EQ(other.hear(), 'y');
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(sqlca.execute(kRename, {"c", "001"}), -1);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(
      sqlca.SQLErrText.rfind(
          "等待其他用户释放数据的时间过长，本次操作没有完成，请稍后再试。another session holds", 0),
      0u)
      << sqlca.SQLErrText;
  EXPECT_EQ(db::sqlstate_text(sqlca.SQLDBCode), "55P03");
  // The lock timeout is 3 seconds, so 10 leaves room for a slow machine and still catches a
  // statement that waits for the lock to be freed.
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_TRUE(sqlca.rollback());
}

// Server only: two sessions each holding a row the other wants. The server undoes the
// statement of one of them, which answers -1 in words; once that one rolls back, the other's
// statement goes through.
TEST_P(BothEngines, TwoSessionsWaitingOnEachOtherEndInADeadlockRefusal) {
  if (!server()) GTEST_SKIP() << "a second session on SQLite is refused at once by the layer";
  for (const char* code : {"001", "002"})
    exec("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)", {code, "a"});
  // 0 stands for a statement that went through, d for a deadlock refused in the expected words and
  // code, x for any other failure.
  const auto outcome = [](db::Transaction& t, int rc) {
    if (rc == 0) return '0';
    const bool deadlock = rc == -1 && t.SQLErrText.find("deadlock") != std::string::npos &&
                          t.SQLErrText.rfind("数据正被其他用户修改，本次操作没有完成", 0) == 0 &&
                          db::sqlstate_text(t.SQLDBCode) == "40P01";
    t.rollback();  // lets the other session go on
    return deadlock ? 'd' : 'x';
  };
  OtherSession other(*copy_, [&](db::Transaction& t, OtherSession& s) {
    s.say(t.execute(kRename, {"other", "001"}) == 0 ? 'y' : 'n');
    s.hear();
    s.say(outcome(t, t.execute(kRename, {"other", "002"})));
    t.rollback();
  });
  ASSERT_EQ(other.hear(), 'y');
  ASSERT_EQ(sqlca.execute(kRename, {"sqlca", "002"}), 0) << sqlca.SQLErrText;
  // Each side now holds one row; the go-ahead lets the child ask for 002 while sqlca asks for 001,
  // and neither can go on.
  other.say('g');
  const auto start = std::chrono::steady_clock::now();
  const int rc = sqlca.execute(kRename, {"sqlca", "001"});
  // Copied first, because outcome may roll back and SQLErrText need not outlive that.
  const std::string text = sqlca.SQLErrText;
  // outcome must run before the next hear: if sqlca was the one refused, its rollback is what lets
  // the child's statement finish and answer.
  const char mine = outcome(sqlca, rc);
  const char theirs = other.hear();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // The server picks which session it refuses, so either may be the one, but exactly one must be.
  EXPECT_TRUE((mine == 'd' && theirs == '0') || (mine == '0' && theirs == 'd'))
      << "sqlca: " << mine << " " << text << "; the other: " << theirs;
  // If sqlca's updates went through, they are undone here; outcome rolls back after a refusal
  // alone.
  EXPECT_TRUE(sqlca.rollback());
}

}  // namespace
