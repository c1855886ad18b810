// The rights look-up behind ckqx/ckgnjc and the serial numbers of djhcs.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "database/fault_injector.h"
#include "suite/djhcs.h"
#include "suite/rights_check.h"
#include "tests/suite/workspace_fixture.h"

namespace {

using suite_test::Workspace;

// Checks two database look-ups of the suite: whether a user may perform a function on a sheet, and
// which serial number comes next. The rights cases lay one more grant beside the demo rows and
// compare the answers of has_right on execsql. The serial cases draw through djhcs, either on the
// shared connections or on a connection passed in, and then read or change the counter in
// xt_djhcs. Setup statements run on connections of their own that commit at once, so the code
// under test sees them.
class Rights : public Workspace {};

TEST_F(Rights, RowsGrantPerUserOrClassAndSheet) {
  connect();
  exec("insert into xt_yhqx (sqlx, sqdx, ckm, gndm) values ('u', 'liming', '*', 'd')");
  struct Case {
    const char* user;
    const char* gzfl;
    const char* sheet;
    const char* op;
    bool granted;
  } cases[] = {
      {"admin", "manager", "w_wjmjbm", "d", true},   // the administrator needs no row
      {"zhangli", "user", "w_gjcdy", "i", true},     // a row for the user and sheet
      {"zhangli", "user", "w_gjcdy", "d", false},    // no row for that function
      {"zhangli", "user", "w_wjmjbm", "i", false},   // another sheet
      {"zhaomin", "user", "w_yywjgd", "s", true},    // a row for the work class
      {"zhaomin", "clerk", "w_yywjgd", "s", false},  // another class
      {"liming", "user", "w_wbcxmb", "d", true},     // '*' stands for every sheet
      {"zhangli", "user", "w_gjcdy", "", false},
      {"zhangli", "Manager", "w_gjcdy", "d", false},  // the class compares exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + c.sheet + " " + c.op);
    EXPECT_EQ(suite::has_right(db::execsql, c.user, c.gzfl, c.sheet, c.op), c.granted);
  }
  // A null function is refused like the empty one above, even for a user who holds a row on this
  // sheet.
  EXPECT_FALSE(suite::has_right(db::execsql, "zhangli", "user", "w_gjcdy", base::Str::null()));
}

TEST_F(Rights, FailedLookUpRefuses) {
  connect();
  // zhangli does hold the grant for "i" on this sheet, so a refusal here can only come from the
  // failed query.
  db::faults().fail_matching("from xt_yhqx", -1, "locked");
  EXPECT_FALSE(suite::has_right(db::execsql, "zhangli", "user", "w_gjcdy", "i"));
  db::faults().clear();
}

class Serials : public Workspace {};

TEST_F(Serials, ContinueTheCounterAndSkipHeldNumbers) {
  connect();
  EXPECT_EQ(suite::djhcs("w").str(), "0000000009");
  // With 10 already held in gw_wjsx, the next draw passes over it and answers 11, and the counter
  // keeps 11 rather than 10.
  exec("insert into gw_wjsx (xlh, wjm) values ('0000000010', 'held')");
  EXPECT_EQ(suite::djhcs("w").str(), "0000000011");
  int64_t last = 0;
  ASSERT_EQ(read("select dqxh from xt_djhcs where djlx = 'w'", {}, last), 0);
  EXPECT_EQ(last, 11);
}

TEST_F(Serials, StartACounterThatIsMissing) {
  connect();
  exec("delete from xt_djhcs");
  // A new counter begins at 1; a file holding 0000000001 would push the first draw further on.
  exec("delete from gw_wjsx where xlh = '0000000001'");
  EXPECT_EQ(suite::djhcs("w").str(), "0000000001");
}

TEST_F(Serials, TwoClientsNeverShareANumber) {
  // Two clients on one database file, each with its own connection, drawing at once.
  std::vector<std::string> drawn[2];
  auto client = [this](std::vector<std::string>& out) {
    db::Transaction t("client", db::Commit::Auto);
    database_->point_at(t);
    // A client that cannot connect leaves its list empty, which the size check after the joins
    // reports.
    if (t.connect() != 0) return;
    for (int i = 0; i < 25; ++i) out.push_back(suite::djhcs(t, "w").str());
  };
  // std::thread copies its arguments, so std::ref is needed for the client to fill the caller's
  // list.
  std::thread a(client, std::ref(drawn[0]));
  std::thread b(client, std::ref(drawn[1]));
  a.join();
  b.join();
  std::set<std::string> seen;
  for (const auto& list : drawn) {
    ASSERT_EQ(list.size(), 25u);
    for (const auto& s : list) {
      EXPECT_EQ(s.size(), 10u);
      seen.insert(s);
    }
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST_F(Serials, AnswerNullWhenTheCounterCannotMove) {
  connect();
  db::faults().fail_matching("update xt_djhcs", -1, "locked");
  EXPECT_TRUE(suite::djhcs("w").is_null());
  db::faults().clear();
  // This is the largest number ten digits can hold, so the next draw has no valid serial and
  // answers null.
  exec("update xt_djhcs set dqxh = 9999999999");
  EXPECT_TRUE(suite::djhcs("w").is_null());
}

}  // namespace
