// The frame open on a database, with the administrator logged in: where the list sheet and
// its editor are opened from, and a helper that edits a row of the list. A fixture that needs
// a fixed clock gives it at construction; it is set before the frame opens.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/window_manager.h"
#include "suite/opensheetwin.h"
#include "tests/docshare/docshare_fixture.h"

namespace customquery_test {

class Frame : public docshare_test::Database {
 protected:
  Frame() = default;
  explicit Frame(base::DateTime clock) : clock_(clock) {}

  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    rt::global("user_gzfl") = base::Value("manager");
    if (clock_) display.set_clock(*clock_);
    ASSERT_EQ(rt::Open("w_xtgl_mid"), 1);
    frame_ = rt::classes().global_window("w_xtgl_mid");
    ASSERT_NE(frame_, nullptr);
  }

  // Opens the list sheet, then the editor on the list's row `row` (the first when not
  // given), runs `act` on the editor and cancels it when `act` left it open; answers the list.
  w_szdzcx& edit(int32_t row, const std::function<void(w_szdzcx_sxbj&)>& act) {
    EXPECT_EQ(suite::opensheetwin("w_szdzcx", frame_, suite::kSheetCascaded), 1);
    auto* list = dynamic_cast<w_szdzcx*>(frame_->GetActiveSheet());
    display.on_open("w_szdzcx_sxbj", [act](rt::Window& w) {
      act(dynamic_cast<w_szdzcx_sxbj&>(w));
      if (rt::IsValid(w)) w.click("cb_2");
    });
    list->dw_1.SetRow(row);
    EXPECT_EQ(list->open_xj(), 0);
    return *list;
  }
  w_szdzcx& edit(const std::function<void(w_szdzcx_sxbj&)>& act) { return edit(1, act); }

  rt::Window* frame_ = nullptr;

 private:
  std::optional<base::DateTime> clock_;
};

}  // namespace customquery_test
