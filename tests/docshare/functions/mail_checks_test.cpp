// The internal-mail checks: one employee's routed documents and copies, and the principals
// whose mail is delegated to the log-in user on the scripted display's day (2026-01-05).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docshare/functions/check_mail_nb.h"
#include "tests/docshare/docshare_fixture.h"

namespace {

// Rows for routed documents, copies and delegations are inserted by the helpers, then the checks
// are asked for their code. check_mail_nb gives 1 for a waiting routed document, 2 when only a
// copy waits and 0 for neither. check_mail_nb_wt applies the same question to those who delegate
// to the log-in user and gives 3 as soon as one has mail. The statement log shows how many reads
// an answer took.
class MailChecks : public docshare_test::Database {
 protected:
  void routed(const char* xlh, int cdxh, const char* swrbm, const base::Value& jsbz) {
    exec("insert into gw_wjzt (xlh, cdxh, swrbm, jsbz) values (?, ?, ?, ?)",
         {base::Value(xlh), base::Value(int32_t{cdxh}), base::Value(swrbm), jsbz});
  }
  void copied(const char* xlh, const char* csrbh, const base::Value& jsbz) {
    exec("insert into gw_wjcsdx (xlh, csrbh, jsbz) values (?, ?, ?)",
         {base::Value(xlh), base::Value(csrbh), jsbz});
  }
  void delegation(const char* principal, const char* delegate, const char* from,
                  const base::Value& to) {
    exec("insert into gw_nbyjlssq (wtrbh, bwtrbh, ksrq, jsrq) values (?, ?, ?, ?)",
         {base::Value(principal), base::Value(delegate), base::Value(from), to});
  }
};

const base::Value kWaiting(int32_t{0});
const base::Value kReceived(int32_t{1});
// Typed as Long to match the integer flags it replaces in jsbz.
const base::Value kNull = base::Value::null(base::Kind::Long);

TEST_F(MailChecks, OneEmployee) {
  routed("D1", 1, "E001", kWaiting);
  copied("D1", "E001", kWaiting);
  copied("D2", "E002", kWaiting);
  routed("D3", 1, "E003", kReceived);
  copied("D3", "E003", base::Value(int32_t{2}));
  routed("D4", 1, "E004", kNull);
  copied("D4", "E004", kNull);
  routed("D5", 1, "E005", base::Value(int32_t{-1}));
  struct Case {
    const char* ygbh;
    // E001 has both kinds and gets 1, so routed documents take precedence. Flags 0 and -1 count as
    // waiting; 1, 2 and null don't.
    int expected;
  } cases[] = {{"E001", 1}, {"E002", 2}, {"E003", 0}, {"E004", 0}, {"E005", 1}, {"E999", 0}};
  for (const Case& c : cases) EXPECT_EQ(check_mail_nb(c.ygbh), c.expected) << c.ygbh;

  db::statement_log().clear();
  // E002 has only a copy, so the routed read finds nothing and the second read follows. The two go
  // through different channels, sqlca and execsql, and nothing may stay pending on sqlca.
  check_mail_nb("E002");
  auto routed_reads = sent("sqlca");
  auto copy_reads = sent("execsql");
  ASSERT_EQ(routed_reads.size(), 1u);
  EXPECT_NE(routed_reads[0].text.find("gw_wjzt"), std::string::npos);
  ASSERT_EQ(copy_reads.size(), 1u);
  EXPECT_NE(copy_reads[0].text.find("gw_wjcsdx"), std::string::npos);
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(MailChecks, AFailedCountCountsAsNothingWaiting) {
  routed("D1", 1, "E001", kWaiting);
  copied("D1", "E001", kWaiting);
  db::faults().fail_matching("gw_wjzt", -1, "no such table");
  // E001 would get 1, but the failed routed count is taken as zero and the check goes on to the
  // copies. With both counts failing, the answer looks the same as no mail.
  EXPECT_EQ(check_mail_nb("E001"), 2);
  db::faults().fail_matching("gw_wjcsdx", -1, "no such table");
  db::faults().fail_matching("gw_wjzt", -1, "no such table");
  EXPECT_EQ(check_mail_nb("E001"), 0);
}

TEST_F(MailChecks, PrincipalsOfTheLogInUser) {
  exec("insert into xt_user (ygbh, uname) values ('E001', 'u1')");
  // u1 has mail of his own, which the delegation check does not look at.
  routed("D0", 1, "E001", kWaiting);
  EXPECT_EQ(check_mail_nb_wt(""), 0);

  delegation("E010", "E001", "2026-01-01 00:00:00", base::Value("2026-01-04 00:00:00"));  // over
  delegation("E011", "E001", "2026-01-06 00:00:00", kNull);                               // not yet
  copied("D1", "E010", kWaiting);
  copied("D2", "E011", kWaiting);
  EXPECT_EQ(check_mail_nb_wt("anything"), 0);

  // Both bounds are inclusive: a delegation that starts and ends on 2026-01-05 holds on that day.
  // A null end, as for E013, leaves it open.
  delegation("E012", "E001", "2026-01-05 00:00:00", base::Value("2026-01-05 00:00:00"));
  delegation("E013", "E001", "2025-12-01 00:00:00", kNull);
  routed("D3", 1, "E013", kWaiting);
  EXPECT_EQ(check_mail_nb_wt(base::Str::null()), 3);  // through E013's routed document
  copied("D4", "E012", kWaiting);
  db::statement_log().clear();
  EXPECT_EQ(check_mail_nb_wt("E013"), 3);  // E012 alone decides, by a copy
  // One read of each table means that one principal was checked: E012 has no routed document, its
  // copy settles the answer, and E013 isn't looked at.
  EXPECT_EQ(db::statement_log().count("gw_wjzt"), 1u);
  EXPECT_EQ(db::statement_log().count("gw_wjcsdx"), 1u);
}

TEST_F(MailChecks, NoDelegationCallsNoCheckAndAnUnknownUserHasNone) {
  delegation("E010", "", "2025-12-01 00:00:00", kNull);
  copied("D1", "E010", kWaiting);
  // There is no xt_user row for ghost, so the employee number stays empty and matches the
  // delegation to "" above.
  log_in("ghost", "D1");
  db::statement_log().clear();
  EXPECT_EQ(check_mail_nb_wt(""), 3);  // delegated to the empty employee number
  exec("delete from gw_nbyjlssq");
  db::statement_log().clear();
  EXPECT_EQ(check_mail_nb_wt(""), 0);
  // E010's copy is still waiting, but without a delegation neither mail table is read.
  EXPECT_EQ(db::statement_log().count("gw_wjzt"), 0u);
  EXPECT_EQ(db::statement_log().count("gw_wjcsdx"), 0u);
}

}  // namespace
