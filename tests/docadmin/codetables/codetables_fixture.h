// The code-table sheets' tests: docshare's database fixture with docadmin's classes
// registered, the administration frame open (its menu in m_id) and the administrator logged in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/opensheetwin.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/support/stand_in_windows.h"

namespace codetables_test {

using Lines = std::vector<std::string>;

class Sheets : public docshare_test::Database {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    test_support::stand_in_missing_windows();
    rt::global("user_gzfl") = base::Value("manager");
    ASSERT_EQ(rt::Open("w_xtgl_mid"), 1);
    frame_ = rt::classes().global_window("w_xtgl_mid");
    ASSERT_NE(frame_, nullptr);
    db::statement_log().clear();
  }

  // A user of work class "user" who holds the rights `ops` on the sheet `window`.
  void user_with_rights(const std::string& window, const std::string& ops) {
    rt::global("user_gzfl") = base::Value("user");
    exec("delete from xt_yhqx");
    for (char op : ops) {
      exec("insert into xt_yhqx (sqlx, sqdx, ckm, gndm) values ('u', 'u1', ?, ?)",
           {base::Value(window), base::Value(std::string(1, op))});
    }
  }

  // Opens a new sheet of class W from the frame, as its menu item does.
  template <class W>
  W& sheet(const std::string& name) {
    EXPECT_EQ(suite::opensheetwin(name, frame_, suite::kSheetCascaded), 1);
    auto* w = dynamic_cast<W*>(frame_->GetActiveSheet());
    EXPECT_NE(w, nullptr);
    return *w;
  }

  // Closes a sheet whose unsaved rows the test leaves behind: No to the question.
  void close_unsaved(rt::Window& w) {
    display.expect_message("注意", "修改的记录要保存吗？", 2);
    rt::Close(w);
  }

  rt::Window* frame_ = nullptr;
};

}  // namespace codetables_test
