// The coding sheet's tests: docshare's database fixture with docadmin's classes registered, the
// administration frame open (its menu in m_id), the attribute editor's stand-in where w_flsxbj
// is not registered, and a small classification tree: 001 with a chain down to level 5 and
// children out of code order, 002 with one child.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/coding/w_wjflbm.h"
#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/single_line_edit.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/opensheetwin.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/docshare/tree_reader.h"
#include "tests/support/stand_in_windows.h"

namespace coding_test {

using Lines = std::vector<std::string>;

class Coding : public docshare_test::Database, protected docshare_test::TreeReader {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    test_support::stand_in_missing_windows();
    rt::global("user_gzfl") = base::Value("manager");
    exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('001', '公文'), ('002', '档案')");
    exec(
        "insert into gw_bmfl2 (sjbm, bm, bmnr) values ('001', '002', '发文'), "
        "('001', '001', '收文'), ('002', '001', '合同')");
    exec("insert into gw_bmfl3 (sjbm, bm, bmnr) values ('001002', '001', '通知')");
    exec("insert into gw_bmfl4 (sjbm, bm, bmnr) values ('001002001', '001', '会议')");
    exec("insert into gw_bmfl5 (sjbm, bm, bmnr) values ('001002001001', '001', '纪要')");
    ASSERT_EQ(rt::Open("w_xtgl_mid"), 1);
    frame_ = rt::classes().global_window("w_xtgl_mid");
    ASSERT_NE(frame_, nullptr);
    db::statement_log().clear();
  }

  // A user of work class "user" who holds the rights `ops` on the sheet.
  void user_with_rights(const std::string& ops) {
    rt::global("user_gzfl") = base::Value("user");
    for (char op : ops) {
      exec("insert into xt_yhqx (sqlx, sqdx, ckm, gndm) values ('u', 'u1', 'w_wjflbm', ?)",
           {base::Value(std::string(1, op))});
    }
  }

  // Opens a new coding sheet from the frame, as its menu item does.
  w_wjflbm& sheet() {
    EXPECT_EQ(suite::opensheetwin("w_wjflbm", frame_, suite::kSheetCascaded), 1);
    auto* w = dynamic_cast<w_wjflbm*>(frame_->GetActiveSheet());
    EXPECT_NE(w, nullptr);
    return *w;
  }

  // The next name typed into w_flmc.
  void name(const std::string& typed) {
    display.on_open("w_flmc", [typed](rt::Window& w) {
      w.control<rt::SingleLineEdit>("sle_1").type(typed);
      w.click("cb_1");
    });
  }
  static void select(w_wjflbm& w, const std::string& code) {
    if (code.empty()) {
      w.tv_1.SelectItem(0);
    } else {
      w.tv_1.keyboard_select(handle_of(w.tv_1, code));
    }
  }
  static rt::TreeViewItem item_of(const rt::TreeView& tv, const std::string& code) {
    rt::TreeViewItem item;
    tv.GetItem(handle_of(tv, code), item);
    return item;
  }
  // One value of the fixture's own connection.
  std::string scalar(const std::string& sql, const db::Params& params = {}) {
    base::Str v = base::Str::null();
    fixture_.select_into(sql, params, v);
    return v.is_null() ? "<null>" : v.str();
  }
  // Every classification row, level by level, as "code name" joined by ", "; "" for a level
  // without rows.
  Lines rows() {
    Lines out;
    out.push_back(joined(
        "select wjlxdm || ' ' || coalesce(wjlxmc, '') from gw_bmwjlb order by wjlxdm", ", "));
    for (int n = 2; n <= 5; ++n) {
      const std::string t = "gw_bmfl" + std::to_string(n);
      out.push_back(joined(
          "select sjbm || bm || ' ' || coalesce(bmnr, '') from " + t + " order by sjbm, bm", ", "));
    }
    return out;
  }

  rt::Window* frame_ = nullptr;
};

}  // namespace coding_test
