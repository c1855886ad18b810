// The consult-right checks against a fresh database: the outcome of each rule, the order of
// the statements (which decides what is read at all), and a failing statement at every step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/convert.h"
#include "docshare/functions/dyqxjc.h"
#include "tests/docshare/docshare_fixture.h"

namespace {

// Checks whether the logged-in user may consult a document, through dyqxjc, or a classification,
// through dyqxjc_wjfl. Each test writes users, posts, documents and scope rows, calls the check
// and compares its result, where 0 admits and a negative number tells which rule refused. The
// rules run in a fixed order: archive, secrecy level, the document's own scope, then the
// classification's scope from its own code upwards. The tests of order and of failures rely on the
// log of statements sent on execsql, which they clear just before the call they observe.
class ConsultRights : public docshare_test::Database {
 protected:
  // The checks run as u1, employee E001 of department D1 with post P2; E002, D2 and D9 serve as
  // outsiders in the scope rows. PN has a row with a null level, whereas P9, used below, has no
  // row at all.
  void SetUp() override {
    Database::SetUp();
    exec("insert into xt_user (ygbh, uname, bmbm, ssgzz) values ('E001', 'u1', 'D1', 'P2')");
    exec("insert into xt_user (ygbh, uname, bmbm, ssgzz) values ('E002', 'u2', 'D2', 'P3')");
    exec(
        "insert into xt_bmzwjsx (zwbm, kywjmj) values ('P2', '2'), ('P3', '3'), ('P4', '4'), "
        "('PN', null)");
  }

  // An archived document unless `gdrq` is null.
  void document(const char* xlh, const char* wjlb, const base::Value& mj,
                const base::Value& gdrq = base::Value("2024-03-01 00:00:00")) {
    exec("insert into gw_wjsx (xlh, gdrq, wjlb, mj) values (?, ?, ?, ?)",
         {base::Value(xlh), gdrq, base::Value(wjlb), mj});
  }

  // Each statement sent on execsql as "table:param,param".
  static std::vector<std::string> reads() {
    std::vector<std::string> out;
    for (const auto& s : sent("execsql")) {
      std::string t = s.text;
      // Takes the word after "from " as the table, so a logged statement must contain that word in
      // lower case. A count for one department comes out as "gw_wjflkdyfw_bm:001002,D1".
      auto from = t.find("from ");
      std::string entry = t.substr(from + 5, t.find(' ', from + 5) - from - 5) + ":";
      for (std::size_t i = 0; i < s.params.size(); ++i) {
        entry += (i ? "," : "") + base::String(s.params[i]).str();
      }
      out.push_back(entry);
    }
    return out;
  }
};

TEST_F(ConsultRights, DocumentRules) {
  const base::Value none = base::Value::null();
  const base::Value archived("2024-03-01 00:00:00");
  struct Case {
    const char* what;
    base::Value gdrq;
    base::Value wjlb;
    base::Value mj;
    const char* post;                // the user's post
    std::vector<std::string> scope;  // "table:key:member"
    // 0 admits, -100 means not archived, -1 a secrecy level above the post's, -2 refused by the
    // document's scope and -3 by the classification's scope. The first rule that refuses decides,
    // so the unarchived case gives -100 although its scope lists the user.
    int expected;
  } cases[] = {
      {"not archived, even when its scope lists the user",
       none,
       "001",
       none,
       "P2",
       {"gw_wjkdyfw_ry:D:E001"},
       -100},
      {"no secrecy level, no scope", archived, "001", none, "P2", {}, 0},
      {"secrecy level 0", archived, "001", "0", "P2", {}, 0},
      {"level 3 above a post of level 2", archived, "001", "3", "P2", {}, -1},
      {"level 2 equals the post's level", archived, "001", "2", "P2", {}, 0},
      {"level 3 for a post of level 3", archived, "001", "3", "P3", {}, 0},
      {"level 3 for a post of level 4", archived, "001", "3", "P4", {}, 0},
      {"a post whose level is null reads 0", archived, "001", "1", "PN", {}, -1},
      {"a post without a row reads 0", archived, "001", "1", "P9", {}, -1},
      {"a level that is no digit counts as 0", archived, "001", "x", "P2", {}, 0},
      {"own department listed although the classification excludes",
       archived,
       "001",
       none,
       "P2",
       {"gw_wjkdyfw_bm:D:D1", "gw_wjflkdyfw_bm:001:D9"},
       0},
      {"department not listed but the person is",
       archived,
       "001",
       none,
       "P2",
       {"gw_wjkdyfw_bm:D:D2", "gw_wjkdyfw_ry:D:E001"},
       0},
      {"department not listed, no person rows",
       archived,
       "001",
       none,
       "P2",
       {"gw_wjkdyfw_bm:D:D2"},
       -2},
      {"person rows only, without the user",
       archived,
       "001",
       none,
       "P2",
       {"gw_wjkdyfw_ry:D:E002"},
       -2},
      {"the nearest classification scope admits although level 1 excludes",
       archived,
       "001002003",
       none,
       "P2",
       {"gw_wjflkdyfw_ry:001002:E001", "gw_wjflkdyfw_bm:001:D9"},
       0},
      {"the document's own classification excludes, its parent is not read",
       archived,
       "001002003",
       none,
       "P2",
       {"gw_wjflkdyfw_bm:001002003:D9", "gw_wjflkdyfw_ry:001002:E001"},
       -3},
      {"an 8-character code has two levels",
       archived,
       "00100299",
       none,
       "P2",
       {"gw_wjflkdyfw_bm:001002:D9"},
       -3},
      {"a 2-character code has no level", archived, "00", none, "P2", {"gw_wjflkdyfw_bm:00:D9"}, 0},
      {"an empty code has no level", archived, "", none, "P2", {"gw_wjflkdyfw_bm::D9"}, 0},
      {"a null code has no level", archived, none, none, "P2", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case reuses the document number D, so rows left from the case before would change the
    // outcome of the next.
    for (const char* t :
         {"gw_wjsx", "gw_wjkdyfw_bm", "gw_wjkdyfw_ry", "gw_wjflkdyfw_bm", "gw_wjflkdyfw_ry"}) {
      exec(std::string("delete from ") + t);
    }
    exec("insert into gw_wjsx (xlh, gdrq, wjlb, mj) values ('D', ?, ?, ?)", {c.gdrq, c.wjlb, c.mj});
    exec("update xt_user set ssgzz = ? where uname = 'u1'", {base::Value(c.post)});
    for (const std::string& row : c.scope) {
      // Splits at the first two colons. In "gw_wjflkdyfw_bm::D9" they are at 15 and 16, which
      // gives a key of length 0, as the empty-code case needs. The insert names no columns and
      // therefore relies on each scope table having just the key and the member, in that order.
      auto a = row.find(':'), b = row.find(':', a + 1);
      exec("insert into " + row.substr(0, a) + " values (?, ?)",
           {base::Value(row.substr(a + 1, b - a - 1)), base::Value(row.substr(b + 1))});
    }
    EXPECT_EQ(dyqxjc("D"), c.expected);
  }
}

TEST_F(ConsultRights, UnknownUserAndUnknownDocument) {
  document("D", "001", base::Value("1"));
  // ghost has no row in xt_user, so post and employee number stay empty. The department comes from
  // the login instead, which is why the D1 row further down still admits.
  log_in("ghost", "D1");
  EXPECT_EQ(dyqxjc("D"), -1);  // empty post: level 0
  // Removes the secrecy level so that the check gets past that rule and reaches the document's
  // scope.
  exec("update gw_wjsx set mj = null");
  exec("insert into gw_wjkdyfw_ry values ('D', 'E001')");
  EXPECT_EQ(dyqxjc("D"), -2);  // empty employee number matches no one
  exec("insert into gw_wjkdyfw_bm values ('D', 'D1')");
  EXPECT_EQ(dyqxjc("D"), 0);  // the department still counts

  log_in("u1", "D1");
  EXPECT_EQ(dyqxjc("NOSUCHDOC"), 0);
  exec("insert into gw_wjkdyfw_ry values ('NOSUCHDOC', 'E002')");
  EXPECT_EQ(dyqxjc("NOSUCHDOC"), -2);
}

// For each scope the department rows are counted first, then the person rows, and membership is
// asked only where rows exist. 001002003 has none of either, so the walk goes up to 001002, where
// D1 is listed. That settles it: neither the person rows of 001002 nor the excluding row of 001 is
// read.
TEST_F(ConsultRights, ReadsInDecidingOrderAndStopsAtTheNearestScope) {
  document("D", "001002003", base::Value("3"));
  exec("update xt_user set ssgzz = 'P3' where uname = 'u1'");
  exec("insert into gw_wjflkdyfw_bm values ('001002', 'D1')");
  exec("insert into gw_wjflkdyfw_bm values ('001', 'D9')");
  db::statement_log().clear();
  EXPECT_EQ(dyqxjc("D"), 0);
  EXPECT_EQ(reads(),
            (std::vector<std::string>{"gw_wjsx:D", "xt_user:u1", "xt_bmzwjsx:P3", "gw_wjkdyfw_bm:D",
                                      "gw_wjkdyfw_ry:D", "gw_wjflkdyfw_bm:001002003",
                                      "gw_wjflkdyfw_ry:001002003", "gw_wjflkdyfw_bm:001002",
                                      "gw_wjflkdyfw_bm:001002,D1"}));

  // Without a secrecy level the post is not looked up; an unarchived document reads nothing
  // about the user.
  exec("update gw_wjsx set mj = null");
  db::statement_log().clear();
  dyqxjc("D");
  // Index 2 follows the reads of the document and the user; with a level set, the post's row in
  // xt_bmzwjsx stood there.
  EXPECT_EQ(reads()[2], "gw_wjkdyfw_bm:D");
  exec("update gw_wjsx set gdrq = null");
  db::statement_log().clear();
  EXPECT_EQ(dyqxjc("D"), -100);
  EXPECT_EQ(reads(), std::vector<std::string>{"gw_wjsx:D"});
}

TEST_F(ConsultRights, AFailingStatementNeverAdmits) {
  // Admitted only by the level-1 person scope: the longest road, twelve statements.
  document("D", "001002003", base::Value("1"));
  exec("insert into gw_wjflkdyfw_ry values ('001', 'E001')");
  db::statement_log().clear();
  ASSERT_EQ(dyqxjc("D"), 0);
  const std::size_t n = sent("execsql").size();
  // Three reads for document, user and post, two counts for the document's scope, two each for
  // 001002003 and 001002, and three for 001, the last being the person's own row. A change in the
  // number of statements shows up here before the loop relies on it.
  ASSERT_EQ(n, 12u);
  for (std::size_t k = 1; k <= n; ++k) {
    SCOPED_TRACE("statement " + std::to_string(k));
    // The fault is set anew for each run and cleared afterwards, so exactly one chosen statement
    // fails each time.
    db::faults().fail_nth(static_cast<int>(k), -1, "disk I/O error");
    // Only the sign is tested, because the refusing code depends on the rule that was being read
    // when the statement failed.
    EXPECT_LT(dyqxjc("D"), 0);
    db::faults().clear();
  }
  // The classification check: its user read and the three counts of level 1.
  db::statement_log().clear();
  ASSERT_EQ(dyqxjc_wjfl("001"), 0);
  ASSERT_EQ(sent("execsql").size(), 4u);
  for (int k = 1; k <= 4; ++k) {
    db::faults().fail_nth(k, -1, "disk I/O error");
    // This check has a single refusal code, so a failure at any of its four statements must give
    // -3, the failed user read included.
    EXPECT_EQ(dyqxjc_wjfl("001"), -3) << "statement " << k;
    db::faults().clear();
  }
}

// The document is unarchived, has level 9 against a post of level 2 and lists only D9, so dyqxjc
// would refuse it, yet its classification is admitted. A scope on 001 is then inherited by 001002
// and refuses. Once 001002 has a row naming E001, that nearer scope admits, while 001 itself still
// refuses.
TEST_F(ConsultRights, ClassificationCheckAlone) {
  // It tests neither archive nor secrecy nor document scope.
  document("D", "001002", base::Value("9"), base::Value::null());
  exec("insert into gw_wjkdyfw_bm values ('D', 'D9')");
  EXPECT_EQ(dyqxjc_wjfl("001002"), 0);
  exec("insert into gw_wjflkdyfw_bm values ('001', 'D9')");
  EXPECT_EQ(dyqxjc_wjfl("001002"), -3);
  exec("insert into gw_wjflkdyfw_ry values ('001002', 'E001')");
  EXPECT_EQ(dyqxjc_wjfl("001002"), 0);
  EXPECT_EQ(dyqxjc_wjfl("001"), -3);
  // A null code has no level to look up, so no scope can exclude the user.
  EXPECT_EQ(dyqxjc_wjfl(base::Str::null()), 0);
}

}  // namespace
