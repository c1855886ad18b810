// The frame open on a database, with the administrator logged in: where the list sheet and
// its editor are opened from.
#pragma once

#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"

namespace customquery_test {

class Frame : public docshare_test::Database {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    rt::global("user_gzfl") = base::Value("manager");
    ASSERT_EQ(rt::Open("w_xtgl_mid"), 1);
    frame_ = rt::classes().global_window("w_xtgl_mid");
  }

  rt::Window* frame_ = nullptr;
};

}  // namespace customquery_test
