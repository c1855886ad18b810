// The system parameter window: what it shows of rows '003' and '004', what OK and Cancel
// store, who may use it, and how database failures are reported.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "database/fault_injector.h"
#include "docadmin/appshell/w_xtcssz.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

// Works the parameter window through its controls and compares the result with the table
// xt_xtcssz. Row '003' is shown in em_1 and row '004' as the tick of cbx_1; cb_1 writes both back
// and closes the window. Each test logs in first, because opening depends on the role. A window
// that refuses to open comes back as a null pointer, which the refusal and failure tests rely on.
class SystemParameters : public shell_test::Shell {
 protected:
  w_xtcssz* open_window() { return open_as<w_xtcssz>("w_xtcssz"); }
  // Keeps three results apart: nullopt when the read finds no row or fails, "<null>" for a stored
  // null, otherwise the text, which may be empty.
  std::optional<std::string> value(const char* code) {
    base::Str v = base::Str::null();
    if (read("select xtcsnr from xt_xtcssz where xtcsdm = ?", {base::Value(code)}, v) != 0) {
      return std::nullopt;
    }
    return v.is_null() ? std::string("<null>") : v.str();
  }
};

TEST_F(SystemParameters, ShowsTheStoredValuesAndOkWritesThemBack) {
  struct Case {
    const char* stored;  // nullptr: the row holds null
    bool ticked;
  } cases[] = {{"0", false}, {"1", true}, {"2", true}, {nullptr, true}};
  // Only "0" leaves the box clear. OK stores the tick, not the old text, so "2" and null both come
  // back as "1".
  log_in_as("admin", "manager");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "null");
    exec("update xt_xtcssz set xtcsnr = ? where xtcsdm = '004'",
         {c.stored ? base::Value(c.stored) : base::Value::null()});
    w_xtcssz* w = open_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->em_1.Text.get(), "30");
    EXPECT_EQ(w->cbx_1.Checked.get(), c.ticked);
    w->click("cb_1");
    EXPECT_FALSE(rt::IsValid(w));
    EXPECT_EQ(value("003"), "30");
    EXPECT_EQ(value("004"), c.ticked ? "1" : "0");
  }
}

TEST_F(SystemParameters, OkStoresTheFieldAndTheBox) {
  log_in_as("admin", "manager");
  w_xtcssz* w = open_window();
  ASSERT_NE(w, nullptr);
  w->em_1.type("45");
  // One click toggles the box, so '004' must start clear for "1" to be stored.
  w->click("cbx_1");
  w->click("cb_1");
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(value("003"), "45");
  EXPECT_EQ(value("004"), "1");

  w = open_window();
  w->em_1.type("");
  w->click("cb_1");
  // An emptied field is stored as an empty string, not as null.
  EXPECT_EQ(value("003"), "");
  EXPECT_EQ(value("004"), "1");
}

TEST_F(SystemParameters, AMissingSendControlRowIsCreatedClear) {
  log_in_as("admin", "manager");
  exec("delete from xt_xtcssz where xtcsdm = '004'");
  w_xtcssz* w = open_window();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->cbx_1.Checked.get());
  base::Str hzm;
  read("select hzm from xt_xtcssz where xtcsdm = '004'", {}, hzm);
  EXPECT_EQ(hzm.str(), "启用可发文对象控制");
  // Checked while the window is still open: the row is inserted on opening, without OK, and
  // closing by the box leaves it there.
  EXPECT_EQ(value("004"), "0");
  w->close_box();
  EXPECT_EQ(value("004"), "0");
}

TEST_F(SystemParameters, AMissingIntervalRowStaysMissing) {
  log_in_as("admin", "manager");
  exec("delete from xt_xtcssz where xtcsdm = '003'");
  w_xtcssz* w = open_window();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->em_1.Text.get(), "");
  w->em_1.type("12");
  w->click("cb_1");
  EXPECT_FALSE(rt::IsValid(w));
  // Unlike '004', this row is not created. OK's update matches nothing, reports no error, and the
  // typed 12 is not kept.
  EXPECT_EQ(value("003"), std::nullopt);
}

TEST_F(SystemParameters, OnlyTheAdministratorGetsIt) {
  // With the row missing, a window that got past the role check would create it, so its absence
  // shows that the check comes first.
  exec("delete from xt_xtcssz where xtcsdm = '004'");
  // "Manager" is refused because the role is compared with its letter case. The cast gives the
  // list one element type.
  for (const char* role : {"user", "Manager", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(role != nullptr ? role : "null");
    log_in_as("zhangli", role);
    display.expect_message("警告", "本窗口只能由系统管理员使用");
    EXPECT_EQ(open_window(), nullptr);
    EXPECT_EQ(value("004"), std::nullopt);
    db::sqlca.disconnect();
    db::execsql.disconnect();
  }
}

TEST_F(SystemParameters, AFailedReadClosesBeforeAnythingIsWritten) {
  log_in_as("admin", "manager");
  exec("delete from xt_xtcssz where xtcsdm = '004'");
  for (const char* code : {"'003'", "'004'"}) {
    SCOPED_TRACE(code);
    // The quoted code in the pattern picks the window's statement for one row. A failed read of
    // '004' must not be taken for a missing row and lead to an insert.
    db::faults().fail_matching(std::string("xtcsdm = ") + code, -1, "disk I/O error");
    display.expect_message("错误", "数据库操作错！disk I/O error");
    EXPECT_EQ(open_window(), nullptr);
    db::faults().clear();
    EXPECT_EQ(value("004"), std::nullopt);
  }
  // Here both reads succeed and the insert of the missing row is what fails.
  db::faults().fail_matching("insert into xt_xtcssz", -1, "read-only");
  display.expect_message("错误", "数据库操作错！read-only");
  EXPECT_EQ(open_window(), nullptr);
  db::faults().clear();
}

TEST_F(SystemParameters, AFailedUpdateKeepsTheWindowOpen) {
  log_in_as("admin", "manager");
  w_xtcssz* w = open_window();
  ASSERT_NE(w, nullptr);
  w->em_1.type("99");
  for (const char* code : {"'003'", "'004'"}) {
    SCOPED_TRACE(code);
    db::faults().fail_matching(
        std::string("update xt_xtcssz set xtcsnr = ? where xtcsdm = ") + code, -1, "locked");
    display.expect_message("错误", "数据库操作错！locked");
    w->click("cb_1");
    db::faults().clear();
    EXPECT_TRUE(rt::IsValid(w));
  }
  // With the faults cleared, the same window still holds 99 and stores it, so a refused update
  // costs the user no input.
  w->click("cb_1");
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(value("003"), "99");
}

}  // namespace
