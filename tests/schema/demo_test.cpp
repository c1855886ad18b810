// The demo data loads and holds what every window needs to show something: the organisation,
// its two log-in users, a classification tree of several levels, keywords, archived documents
// with attachments, references and consult scopes, and the code tables and parameters read at
// start-up. Its rows also agree with each other, as the windows assume.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "password/password.h"
#include "schema/schema.h"
#include "schema/sqlite_connection.h"
#include "temp_folder.h"
#include "tests/support/test_passwords.h"

namespace {

using db::schema::SqliteConnection;

// Creates a fresh demo database for each test and questions it with SQL that mostly returns a
// single count. Two tests are tables of cases: one sets a minimum number of rows per subject, the
// other counts rows that break a relation and expects none. The remaining tests look at the two
// log-in users, at the bytes of the file and at what the second user is refused. The members
// depend on their order: the folder comes first, then the file made in it, then the connection to
// that file, and they are destroyed in reverse.
class DemoData : public ::testing::Test {
 protected:
  TempFolder tmp;
  std::filesystem::path file = db::schema::make_database(tmp.path(), db::schema::Content::Demo,
                                                         test_support::test_passwords());
  SqliteConnection c{file, false};

  // The query must return one whole number as its first value, because std::stoi throws on text
  // that does not start with one.
  int count(const std::string& sql) { return std::stoi(c.text(sql)); }
};

// Keyword codes are split by a text comparison at '99900': codes below it are ordinary keywords,
// those from it upwards document attributes. For the fourth and fifth levels the two-argument min
// takes the smaller count, so 3 rows in one and 0 in the other give 0 and the case fails.
TEST_F(DemoData, HoldsSomethingForEveryWindow) {
  struct Case {
    const char* what;
    const char* sql;
    // A lower bound and not an exact number, so rows can be added to the demo data without
    // touching this test.
    int at_least;
  } cases[] = {
      {"departments", "SELECT count(*) FROM xt_bm WHERE ztbm = '01'", 3},
      {"posts with a readable level", "SELECT count(DISTINCT kywjmj) FROM xt_bmzwjsx", 3},
      {"level-1 classifications", "SELECT count(*) FROM gw_bmwjlb", 2},
      {"third-level classifications", "SELECT count(*) FROM gw_bmfl3", 1},
      {"fourth and fifth levels",
       "SELECT min((SELECT count(*) FROM gw_bmfl4), (SELECT count(*) FROM gw_bmfl5))", 1},
      {"keywords of each type",
       "SELECT count(DISTINCT gjcsjlx) FROM gw_bmgjcbm WHERE gjcbm < '99900'", 4},
      {"document-attribute keywords",
       "SELECT count(*) FROM gw_bmgjcbm WHERE gjcbm >= '99900' AND bz <> ''", 1},
      {"code-list values", "SELECT count(*) FROM gw_zhbmb", 2},
      {"keyword types", "SELECT count(*) FROM gw_bmgjclx WHERE lxbm IN ('zf', 'rq', 'sz', 'bm')",
       4},
      {"bound keywords", "SELECT count(*) FROM gw_gdgjc", 2},
      {"archived documents",
       "SELECT count(*) FROM gw_wjsx WHERE gdr IS NOT NULL AND gdrq IS NOT NULL", 3},
      {"documents in circulation", "SELECT count(*) FROM gw_wjsx WHERE gdr IS NULL", 1},
      {"attachments with content", "SELECT count(*) FROM gw_wjnr WHERE length(wjnr) > 0", 2},
      {"references", "SELECT count(*) FROM gw_czwjb", 1},
      {"document consult scopes",
       "SELECT (SELECT count(*) FROM gw_wjkdyfw_bm) + (SELECT count(*) FROM gw_wjkdyfw_ry)", 1},
      {"classification consult scopes",
       "SELECT (SELECT count(*) FROM gw_wjflkdyfw_bm) + (SELECT count(*) FROM gw_wjflkdyfw_ry)", 1},
      {"keyword values", "SELECT count(*) FROM gw_bmgjcnr", 3},
      {"secrecy levels", "SELECT count(*) FROM gw_bmwjmj", 2},
      {"external programs", "SELECT count(*) FROM gw_bmwjlx", 1},
      {"templates", "SELECT count(*) FROM gw_wbwjmb WHERE length(mbnr) > 0", 1},
      {"routing steps", "SELECT count(*) FROM gw_wjzt", 1},
      {"mail waiting", "SELECT count(*) FROM gw_wjzt WHERE jsbz < 1", 1},
      {"routing relations", "SELECT count(*) FROM gw_rygx", 1},
      {"a fixed routing path", "SELECT count(*) FROM gw_gdcstj", 1},
      {"mail parameters", "SELECT count(*) FROM xt_xtcssz WHERE xtcsdm IN ('003', '004')", 2},
      {"systems with modules",
       "SELECT count(DISTINCT zxtm) FROM xt_mkm WHERE zxtm IN (SELECT zxtm FROM xt_zxt)", 2},
      {"custom queries", "SELECT count(*) FROM gw_dzcx_sz", 1},
      {"delegations", "SELECT count(*) FROM gw_nbyjlssq", 1},
      {"rights of the other user", "SELECT count(*) FROM xt_yhqx", 1},
  };
  // EXPECT lets the loop go on after a miss, so one run reports all the subjects that fall short,
  // each by its label.
  for (const auto& k : cases) EXPECT_GE(count(k.sql), k.at_least) << k.what;
}

// Parents are checked level by level, because a row points only to the level directly above it,
// while a document may hang under any of the five. NOT IN yields NULL for a NULL on its left, so a
// row that refers to nothing is not counted as an orphan.
TEST_F(DemoData, RowsReferToRowsThatExist) {
  struct Case {
    const char* what;
    // Counts the rows that break the rule, so 0 means the relation holds. For values, the
    // keyword's type decides the column that must be filled: 'zf' and 'bm' use gjcnr_str, 'rq'
    // gjcnr_datetime and 'sz' gjcnr_money. The serial counter may equal the highest document
    // number but not lie below it: with '0000000012' as the highest, a dqxh of 11 is counted and
    // 12 is not. The cast is needed because xlh is text.
    const char* orphans;
  } cases[] = {
      {"level-2 parent",
       "SELECT count(*) FROM gw_bmfl2 WHERE sjbm NOT IN (SELECT wjlxdm FROM gw_bmwjlb)"},
      {"level-3 parent",
       "SELECT count(*) FROM gw_bmfl3 WHERE sjbm NOT IN (SELECT sjbm || bm FROM gw_bmfl2)"},
      {"level-4 parent",
       "SELECT count(*) FROM gw_bmfl4 WHERE sjbm NOT IN (SELECT sjbm || bm FROM gw_bmfl3)"},
      {"level-5 parent",
       "SELECT count(*) FROM gw_bmfl5 WHERE sjbm NOT IN (SELECT sjbm || bm FROM gw_bmfl4)"},
      {"document classification",
       "SELECT count(*) FROM gw_wjsx WHERE wjlb NOT IN (SELECT wjlxdm FROM gw_bmwjlb UNION ALL "
       "SELECT sjbm || bm FROM gw_bmfl2 UNION ALL SELECT sjbm || bm FROM gw_bmfl3 UNION ALL "
       "SELECT sjbm || bm FROM gw_bmfl4 UNION ALL SELECT sjbm || bm FROM gw_bmfl5)"},
      {"document creator",
       "SELECT count(*) FROM gw_wjsx WHERE uname NOT IN (SELECT ygbh FROM xt_user)"},
      {"secrecy level",
       "SELECT count(*) FROM gw_wjsx WHERE mj NOT IN (SELECT wjmjbm FROM gw_bmwjmj)"},
      {"attachment document",
       "SELECT count(*) FROM gw_wjnr WHERE xlh NOT IN (SELECT xlh FROM gw_wjsx)"},
      {"attachment program",
       "SELECT count(*) FROM gw_wjnr WHERE glcx NOT IN (SELECT wjlxdm FROM gw_bmwjlx)"},
      {"cited document",
       "SELECT count(*) FROM gw_czwjb WHERE czwjxlh NOT IN (SELECT xlh FROM gw_wjsx)"},
      {"value keyword",
       "SELECT count(*) FROM gw_bmgjcnr WHERE gjcbm NOT IN (SELECT gjcbm FROM gw_bmgjcbm)"},
      {"code-list value",
       "SELECT count(*) FROM gw_bmgjcnr v JOIN gw_bmgjcbm k USING (gjcbm) WHERE k.gjcsjlx = 'bm' "
       "AND v.gjcnr_str NOT IN (SELECT bm FROM gw_zhbmb WHERE gjcbm = v.gjcbm)"},
      {"value in the type's column",
       "SELECT count(*) FROM gw_bmgjcnr v JOIN gw_bmgjcbm k USING (gjcbm) WHERE "
       "(k.gjcsjlx IN ('zf', 'bm') AND v.gjcnr_str IS NULL) OR "
       "(k.gjcsjlx = 'rq' AND v.gjcnr_datetime IS NULL) OR (k.gjcsjlx = 'sz' AND v.gjcnr_money IS "
       "NULL)"},
      {"user department",
       "SELECT count(*) FROM xt_user WHERE bmbm NOT IN (SELECT bmbm FROM xt_bm)"},
      {"user post",
       "SELECT count(*) FROM xt_user WHERE ssgzz NOT IN (SELECT zwbm FROM xt_bmzwjsx)"},
      {"serial counter behind the documents",
       "SELECT count(*) FROM xt_djhcs WHERE djlx = 'w' AND dqxh < (SELECT max(CAST(xlh AS INT)) "
       "FROM gw_wjsx)"},
  };
  for (const auto& k : cases) EXPECT_EQ(count(k.orphans), 0) << k.what;
}

TEST_F(DemoData, HasAnAdministratorAndAUserWhoIsNot) {
  // The fixture made the database from an earlier call of the same function, so the checks need it
  // to return the same pair each time.
  auto passwords = test_support::test_passwords();
  // The value 'manager' in gzfl is what tells the administrator from the other user.
  EXPECT_EQ(c.text("SELECT gzfl FROM xt_user WHERE uname = 'admin'"), "manager");
  EXPECT_NE(c.text("SELECT gzfl FROM xt_user WHERE uname = 'zhangli'"), "manager");
  // The plain password goes first and the stored hash second.
  EXPECT_TRUE(pw::check_password(passwords.admin,
                                 c.text("SELECT mmhx FROM xt_user WHERE uname = 'admin'")));
  EXPECT_TRUE(pw::check_password(passwords.user,
                                 c.text("SELECT mmhx FROM xt_user WHERE uname = 'zhangli'")));
  // Each hash must accept its own user's password only, so the second user's password is tried
  // against the administrator's hash.
  EXPECT_FALSE(
      pw::check_password(passwords.user, c.text("SELECT mmhx FROM xt_user WHERE uname = 'admin'")));
  // The other employees have no password and cannot log in.
  EXPECT_EQ(count("SELECT count(*) FROM xt_user WHERE mmhx IS NOT NULL"), 2);
}

// Searches the raw file instead of querying it, so a password would be found in whatever table or
// page it had been written to.
TEST_F(DemoData, NoPasswordIsInTheFile) {
  // Binary mode keeps the bytes as they are on platforms that translate line ends.
  std::ifstream in(file, std::ios::binary);
  // The stream buffer iterators do not skip white space, as formatted reading would. The extra
  // parentheses around the first argument keep the line from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened would give an empty string, in which no password is found, and
  // the test would pass without having read anything.
  ASSERT_FALSE(bytes.empty());
  auto passwords = test_support::test_passwords();
  EXPECT_EQ(bytes.find(passwords.admin), std::string::npos);
  EXPECT_EQ(bytes.find(passwords.user), std::string::npos);
}

// The user's post is found through ssgzz = zwbm, and its kywjmj is compared with the document's
// mj. Both are cast to numbers, since as text '10' would sort before '2'. A document at level 2
// therefore counts for a post that reads up to 1. The scope queries start from rows naming a
// department other than hers and drop those where she is admitted by the tables in the inner
// query. The rights table is searched by her log-in name, the personal scopes by her ygbh.
TEST_F(DemoData, TheOtherUserMeetsEachKindOfRefusal) {
  // zhangli's post may read up to level 1; one archived document is above it.
  EXPECT_GE(
      count("SELECT count(*) FROM gw_wjsx d, xt_user u, xt_bmzwjsx p WHERE u.uname = 'zhangli' "
            "AND p.zwbm = u.ssgzz AND d.gdr IS NOT NULL AND CAST(d.mj AS INT) > CAST(p.kywjmj AS "
            "INT)"),
      1);
  // A document whose own scope leaves out her department and her.
  EXPECT_GE(
      count("SELECT count(*) FROM gw_wjkdyfw_bm s, xt_user u WHERE u.uname = 'zhangli' AND "
            "s.bmbm <> u.bmbm AND s.xlh NOT IN (SELECT xlh FROM gw_wjkdyfw_bm WHERE bmbm = u.bmbm "
            "UNION SELECT xlh FROM gw_wjkdyfw_ry WHERE ygbh = u.ygbh)"),
      1);
  // A classification whose scope leaves her out.
  EXPECT_GE(count("SELECT count(*) FROM gw_wjflkdyfw_bm s, xt_user u WHERE u.uname = 'zhangli' AND "
                  "s.bmbm <> u.bmbm AND s.wjflbm NOT IN (SELECT wjflbm FROM gw_wjflkdyfw_ry WHERE "
                  "ygbh = u.ygbh)"),
            1);
  // Some rights granted, delete granted nowhere.
  EXPECT_GE(count("SELECT count(*) FROM xt_yhqx WHERE sqdx = 'zhangli'"), 1);
  // No user is named in this query, so a delete right granted to anyone, the administrator
  // included, fails the test.
  EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE gndm = 'd'"), 0);
}

}  // namespace
