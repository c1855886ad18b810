// The archiving sheet's tests: docshare's database fixture with docadmin's classes
// registered, the frame menu the sheet relabels held by m_id, a user with a readable
// secrecy level, a two-level classification path with a bound keyword, and helpers that put
// archived documents with their parts in and open the sheet as the frame's menu does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/convert.h"
#include "docadmin/archive/w_yywjgd.h"
#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/single_line_edit.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/m_main_mid.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/support/first_column.h"

namespace archive_test {

class Archive : public docshare_test::Database {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    suite::m_id = &frame_menu;
    rt::global("ztbm") = base::Value("01");
    rt::global("user_gzfl") = base::Value("");
    exec(
        "insert into xt_user (ygbh, uname, hzm, bmbm, ssgzz) values ('E001', 'u1', '张三', "
        "'D1', 'P2'), ('E002', 'u2', '李四', 'D2', 'P2')");
    exec("insert into xt_bmzwjsx (zwbm, kywjmj) values ('P2', '2')");
    exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('001', '行政')");
    exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values ('001', '002', '人事')");
    exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('00001', '主题', 'zf')");
    exec("insert into gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx) values ('001', '00001', 0, 1)");
    exec("insert into gw_bmwjlx (wjlxdm, wjlxmc, bzhzm) values ('W01', '文字处理', 'txt')");
    db::statement_log().clear();
  }
  void TearDown() override {
    suite::m_id = nullptr;
    Database::TearDown();
  }

  // An archived document of secrecy level `mj`.
  void document(const std::string& xlh, const base::Value& wjlb = base::Value("001002"),
                const std::string& mj = "1") {
    exec(
        "insert into gw_wjsx (xlh, wjm, wjlb, mj, uname, zynr, gdr, gdrq, cjrq) values (?, ?, "
        "?, ?, 'E001', ?, 'E001', '2024-03-01 00:00:00', '2024-02-01 00:00:00')",
        {base::Value(xlh), base::Value("标题" + xlh), wjlb, base::Value(mj),
         base::Value("内容" + xlh)});
  }
  void attachment(const std::string& xlh, const std::string& fjh,
                  const base::Value& content = base::Value::null()) {
    exec("insert into gw_wjnr (xlh, fjh, fjmc, glcx, wjnr) values (?, ?, ?, 'W01', ?)",
         {base::Value(xlh), base::Value(fjh), base::Value("附件" + fjh), content});
  }
  void keyword_value(const std::string& xlh, const std::string& value) {
    exec("insert into gw_bmgjcnr (xlh, gjcbm, gjcnr_str) values (?, '00001', ?)",
         {base::Value(xlh), base::Value(value)});
  }
  void lock(const std::string& xlh) {
    exec("insert into gw_wjsd (xlh) values (?)", {base::Value(xlh)});
  }

  // Opens the sheet by class name, as the frame's menu entry does without a frame.
  static w_yywjgd& sheet() {
    EXPECT_EQ(rt::Open("w_yywjgd"), 1);
    return dynamic_cast<w_yywjgd&>(*rt::classes().global_window("w_yywjgd"));
  }
  // Calls up `xlh`: the serial dialog answers it.
  void call_up(w_yywjgd& w, const std::string& xlh, int32_t answer = 0) {
    display.on_open("w_lrxlh", [xlh](rt::Window& d) {
      d.control<rt::SingleLineEdit>("sle_1").type(xlh);
      d.click("cb_1");
    });
    EXPECT_EQ(w.call_function("retrievedw"), answer);
  }

  // One value as the fixture's own connection sees it (committed only).
  std::string one(const std::string& sql, const db::Params& params = {}) {
    return test_support::one_value(fixture_, sql, params);
  }
  bool locked(const std::string& xlh) {
    return one("select count(*) from gw_wjsd where xlh = ?", {base::Value(xlh)}) == "1";
  }

  suite::m_main_mid frame_menu;
};

}  // namespace archive_test
