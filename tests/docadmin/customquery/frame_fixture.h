// The frame open on a database, with the administrator logged in: where the list sheet and
// its editor are opened from. A fixture that needs a fixed clock gives it at construction; it
// is set before the frame opens.
#pragma once

#include <optional>

#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/window_manager.h"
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

  rt::Window* frame_ = nullptr;

 private:
  std::optional<base::DateTime> clock_;
};

}  // namespace customquery_test
