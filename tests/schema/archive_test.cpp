// The generated archive: a five-level tree whose every row hangs under a classification of
// the level above, documents under existing classifications, one level-5 classification
// with exactly the listed archived documents, creators that are users; the same size gives
// the same archive, and what the database held stays. The statements the tree and the
// listing run are answered through the schema's indexes, neither scanning nor sorting.
#include "schema/archive.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "database/statement_log.h"
#include "database/transaction.h"
#include "schema/schema.h"
#include "schema/sqlite_connection.h"
#include "temp_folder.h"
#include "tests/support/test_passwords.h"

namespace {

using db::schema::SqliteConnection;

// Builds generated archives in temporary databases and checks them with plain SQL against the
// requested size. The first test takes the result of add_archive (its per-level counts and the
// listed classification) and compares both with the stored rows. The second adds the same size to
// an empty and to a demo database and compares the two. The last runs three queries through the
// transaction layer, takes the text that was executed from the statement log and asks SQLite for
// its plan. The size below is shared by the first two tests.
const db::schema::ArchiveSize kSmall{60, 400, 7, 50};

TEST(Archive, IsAConsistentTreeWithItsListingAndCreators) {
  TempFolder tmp;
  const auto file = db::schema::make_database(tmp.path());
  const auto a = db::schema::add_archive(file, kSmall);
  SqliteConnection c(file, false);
  int32_t total = 0;
  for (int32_t n : a.per_level) {
    // An empty level would let the parent checks further down pass without looking at a row.
    EXPECT_GT(n, 0);
    total += n;
  }
  EXPECT_EQ(total, kSmall.classifications);
  EXPECT_EQ(c.text("SELECT count(*) FROM gw_bmwjlb"), std::to_string(a.per_level[0]));
  for (int level = 2; level <= 5; ++level) {
    const std::string t = "gw_bmfl" + std::to_string(level);
    // Level 1 is keyed by wjlxdm alone. From level 2 on, a row's full code is its parent's code
    // followed by its own, sjbm || bm, so level 3 looks for its parents among the joined codes of
    // gw_bmfl2.
    const std::string above = level == 2
                                  ? "SELECT wjlxdm FROM gw_bmwjlb"
                                  : "SELECT sjbm || bm FROM gw_bmfl" + std::to_string(level - 1);
    EXPECT_EQ(c.text("SELECT count(*) FROM " + t), std::to_string(a.per_level[level - 1]));
    EXPECT_EQ(c.text("SELECT count(*) FROM " + t + " WHERE sjbm NOT IN (" + above + ")"), "0");
    // Each level adds three characters, so the parent code is 3 characters long at level 2 and 12
    // at level 5.
    EXPECT_EQ(c.text("SELECT count(*) FROM " + t + " WHERE length(sjbm) <> " +
                     std::to_string(3 * (level - 1))),
              "0");
  }
  // The listed code is a full level-5 code, hence the comparison with the joined columns. Exactly
  // one row may carry it.
  EXPECT_EQ(c.text("SELECT count(*) FROM gw_bmfl5 WHERE sjbm || bm = ?", {a.listed}), "1");
  EXPECT_EQ(c.text("SELECT count(*) FROM gw_wjsx"), std::to_string(kSmall.documents));
  // Only documents with gdr set count towards the listing, so others under the same classification
  // would not disturb the number.
  EXPECT_EQ(c.text("SELECT count(*) FROM gw_wjsx WHERE wjlb = ? AND gdr IS NOT NULL", {a.listed}),
            std::to_string(kSmall.listed));
  EXPECT_EQ(c.text("SELECT count(*) FROM gw_wjsx WHERE wjlb NOT IN (SELECT wjlxdm FROM gw_bmwjlb "
                   "UNION SELECT sjbm || bm FROM gw_bmfl2 UNION SELECT sjbm || bm FROM gw_bmfl3 "
                   "UNION SELECT sjbm || bm FROM gw_bmfl4 UNION SELECT sjbm || bm FROM gw_bmfl5)"),
            "0");
  EXPECT_EQ(c.text("SELECT count(*) FROM xt_user"), std::to_string(kSmall.users));
  // The uname of a document is matched with the ygbh of a user, not with the user's own uname.
  // More than nine tenths must match: for 400 documents the bound is 360, and 361 is the least
  // that passes.
  EXPECT_GT(std::stoi(c.text("SELECT count(*) FROM gw_wjsx WHERE uname IN "
                             "(SELECT ygbh FROM xt_user)")),
            kSmall.documents * 9 / 10);
}

TEST(Archive, TheSameSizeGivesTheSameArchiveAfterWhatTheDatabaseHeld) {
  TempFolder tmp;
  // The two databases need folders of their own, because make_database refuses a folder that
  // already holds one.
  const auto fresh = db::schema::make_database(tmp.path() / "fresh");
  const auto demo = db::schema::make_database(tmp.path() / "demo", db::schema::Content::Demo,
                                              test_support::test_passwords());
  // Each table with the columns that identify and name its rows.
  const std::pair<const char*, const char*> tables[] = {
      {"gw_bmwjlb", "wjlxdm || wjlxmc"},
      {"gw_bmfl5", "sjbm || bm || bmnr"},
      {"gw_wjsx", "xlh || ifnull(wjm, '') || ifnull(wjlb, '')"},
      {"xt_user", "ygbh || uname"}};
  // The demo's rows and row counts before the archive is added, in the order of the tables array.
  // Both are indexed by that position later on.
  std::vector<std::string> held, count;
  {
    SqliteConnection c(demo, false);
    for (const auto& [t, row] : tables) {
      // Joining with NULL gives NULL in SQL, and group_concat skips NULLs. The ifnull calls in the
      // row expressions therefore keep a document without a name or classification in the compared
      // text.
      held.push_back(c.text(std::string("SELECT group_concat(") + row + ", '|') FROM " + t));
      count.push_back(c.text(std::string("SELECT count(*) FROM ") + t));
    }
  }
  const auto a = db::schema::add_archive(fresh, kSmall);
  const auto b = db::schema::add_archive(demo, kSmall);
  SqliteConnection x(fresh, false), y(demo, false);
  for (size_t i = 0; i < 4; ++i) {
    const auto& [t, row] = tables[i];
    // Reads as many rows as the table held before. No order is given, so the check relies on the
    // scan returning the old rows ahead of the added ones.
    EXPECT_EQ(y.text(std::string("SELECT group_concat(") + row + ", '|') FROM (SELECT * FROM " + t +
                     " LIMIT " + count[i] + ")"),
              held[i])
        << t;
  }
  // The same archive, its level-1 codes continuing after the demo's.
  const std::string names = "SELECT group_concat(bmnr, '|') FROM (SELECT bmnr FROM gw_bmfl5 ";
  // count[1] belongs to gw_bmfl5, the second entry of the tables array, so the offset skips the
  // demo's own level-5 rows. SQLite accepts OFFSET only after a LIMIT, and -1 means no limit.
  EXPECT_EQ(x.text(names + ")"), y.text(names + "LIMIT -1 OFFSET " + count[1] + ")"));
  // The first three characters are the level-1 code, which may differ between the databases. The
  // remaining levels must agree.
  EXPECT_EQ(a.listed.substr(3), b.listed.substr(3));
  // The codes are compared as text, which follows their numeric order as long as they are padded
  // to three digits: '002' sorts before '010'.
  EXPECT_GT(b.listed.substr(0, 3), y.text("SELECT min(wjlxdm) FROM gw_bmwjlb"));
  EXPECT_EQ(y.text("SELECT count(*) FROM gw_wjsx WHERE wjlb = ? AND gdr IS NOT NULL", {b.listed}),
            std::to_string(kSmall.listed));
}

// The statements as the layer runs them (with their insertion order) and the engine's plan.
TEST(Archive, TheTreeAndTheListingReadThroughIndexesWithoutSorting) {
  TempFolder tmp;
  const auto file = db::schema::make_database(tmp.path());
  db::Transaction t("plan", db::Commit::Auto);
  t.Database = file.string();
  ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
  // A second connection to the same file, used for the plans, so that the EXPLAIN statements
  // bypass the layer and its log.
  SqliteConnection c(file, false);
  const std::string statements[] = {
      "SELECT gw_bmfl2.sjbm, gw_bmfl2.bm, gw_bmfl2.bmnr, gw_bmfl2.gdrbh FROM gw_bmfl2 "
      "WHERE gw_bmfl2.sjbm = ?",
      "SELECT gw_bmfl5.bm, gw_bmfl5.bmnr, gw_bmfl5.sjbm, gw_bmfl5.gdrbh FROM gw_bmfl5 "
      "WHERE gw_bmfl5.sjbm = ?",
      "SELECT gw_wjsx.xlh, gw_wjsx.wjm FROM gw_wjsx WHERE gw_wjsx.wjlb = ? AND gw_wjsx.gdr IS "
      "NOT NULL"};
  for (const std::string& sql : statements) {
    // With the log emptied first, the last entry after the query belongs to this statement.
    db::statement_log().clear();
    ASSERT_EQ(t.query(sql, {"001"}, [](const db::Row&) { return true; }), 0) << t.SQLErrText;
    const std::string executed = db::statement_log().entries().back().executed;
    sqlite3_stmt* st = nullptr;
    // A parameter left in the text stays unbound. That does no harm here, since the statement is
    // only explained and reads no table rows.
    ASSERT_EQ(sqlite3_prepare_v2(c.handle(), ("EXPLAIN QUERY PLAN " + executed).c_str(), -1, &st,
                                 nullptr),
              SQLITE_OK);
    std::string plan;
    // The fourth column of EXPLAIN QUERY PLAN holds the readable detail. A plan can have several
    // rows, so they are joined into one text.
    while (sqlite3_step(st) == SQLITE_ROW)
      plan += reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) + std::string("; ");
    sqlite3_finalize(st);
    // A lookup reads like "SEARCH gw_bmfl2 USING INDEX ...", while a plain walk through the table
    // reads "SCAN gw_bmfl2" and lacks the word.
    EXPECT_NE(plan.find("USING"), std::string::npos) << executed << ": " << plan;
    // SQLite reports a separate sorting step as "USE TEMP B-TREE FOR ORDER BY".
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << executed << ": " << plan;
  }
}

}  // namespace
