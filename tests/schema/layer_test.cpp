// The schema as the database layer sees it: an over-long value is refused with a text that
// names the table, the column and the unit; declared types give the values their kinds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "database/transaction.h"
#include "schema/schema.h"
#include "temp_folder.h"
#include "tests/support/test_passwords.h"

namespace {

using ::testing::HasSubstr;

// Runs statements through db::Transaction against a fresh demo database, not through a bare SQLite
// connection. SetUp makes the database, hands its path to the transaction and connects. The tests
// then check the error text of refused updates and the kinds of the values that come back.
class ThroughTheLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Database = db::schema::make_database(tmp.path(), db::schema::Content::Demo,
                                           test_support::test_passwords())
                     .string();
    // A fatal failure in SetUp keeps the test body from running on an unconnected transaction.
    ASSERT_EQ(t.connect(), 0) << t.SQLErrText;
  }

  // Declared before the transaction and so destroyed after it, which keeps the folder in place
  // while the transaction exists.
  TempFolder tmp;
  db::Transaction t{"test", db::Commit::Auto};
};

// Each value is just too long. Eleven Chinese characters take 22 bytes at two bytes each, against
// a limit of 20, while the other two columns count characters: 251 against 250 and 9 against 8.
TEST_F(ThroughTheLayer, RefusesOverLongTextNamingTheColumnAndItsUnit) {
  struct Case {
    const char* sql;
    std::string value;
    const char* says;
  } cases[] = {
      {"UPDATE gw_bmwjlb SET wjlxmc = ? WHERE wjlxdm = '001'", "一二三四五六七八九十一",
       "gw_bmwjlb.wjlxmc: at most 20 bytes"},
      {"UPDATE gw_wjsx SET zynr = ? WHERE xlh = '0000000001'", std::string(251, 'x'),
       "gw_wjsx.zynr: at most 250 characters"},
      {"UPDATE xt_user SET hzm = ? WHERE uname = 'admin'", "一二三四五六七八九",
       "xt_user.hzm: at most 8 characters"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(t.execute(k.sql, {base::Value(k.value)}), -1) << k.sql;
    EXPECT_THAT(t.SQLErrText, HasSubstr(k.says));
  }
  // Nothing was cut and stored.
  base::Str name;
  // The name must still be the demo's own, which shows that the refused update left the row alone.
  t.select_into("SELECT wjlxmc FROM gw_bmwjlb WHERE wjlxdm = '001'", {}, name);
  EXPECT_EQ(name, "行政管理");
}

TEST_F(ThroughTheLayer, DemoValuesComeBackInTheirDeclaredKinds) {
  db::RowSet rs;
  ASSERT_EQ(t.retrieve("SELECT gjcnr_money, gjcnr_datetime FROM gw_bmgjcnr "
                       "WHERE xlh IN ('0000000004', '0000000001') AND gjcbm IN ('00003', '00002')",
                       {}, rs),
            0)
      << t.SQLErrText;
  // Must stop the test on failure, since the lines below index both rows. The two IN lists could
  // match up to four pairs, of which two exist.
  ASSERT_EQ(rs.rows.size(), 2u);
  EXPECT_EQ(rs.columns[0].kind, base::Kind::Decimal);
  EXPECT_EQ(rs.columns[0].scale, 2);
  EXPECT_EQ(rs.columns[1].kind, base::Kind::DateTime);
  EXPECT_EQ(rs.rows[0][1].kind(), base::Kind::DateTime);  // document 1's date
  // A decimal is an unscaled integer and a scale: 12500050 with scale 2 is 125000.50. The query
  // gives no order, so this relies on document 1 coming before document 4.
  EXPECT_EQ(rs.rows[1][0].decimal(), (base::Decimal{12500050, 2}));
}

}  // namespace
