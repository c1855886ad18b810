// The explorer sheet with the rights check in the administration frame: the explorer family's
// fixture (its classification tree, documents and stand-ins) with docadmin's classes
// registered and the frame open, its menu in m_id.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docadmin/register_docadmin.h"
#include "docshare/variants/w_flwjcx_bak.h"
#include "runtime/menu.h"
#include "suite/globals.h"
#include "suite/opensheetwin.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace variants_test {

using Lines = std::vector<std::string>;

class Sheet : public explorer_test::Explorer {
 protected:
  void SetUp() override {
    Explorer::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    // docadmin registers docshare again, the real document window with it.
    rt::classes().add_window<explorer_test::StandInDocument>("w_wjsxjnr");
    ASSERT_EQ(rt::Open("w_xtgl_mid"), 1);
    frame_ = rt::classes().global_window("w_xtgl_mid");
    ASSERT_NE(frame_, nullptr);
    db::statement_log().clear();
  }

  // Opens a new sheet from the frame, as another module does.
  w_flwjcx_bak& sheet() {
    EXPECT_EQ(suite::opensheetwin("w_flwjcx_bak", frame_, suite::kSheetCascaded), 1);
    auto* w = dynamic_cast<w_flwjcx_bak*>(frame_->GetActiveSheet());
    EXPECT_NE(w, nullptr);
    return *w;
  }
  static rt::Menu& edit() { return suite::m_id->Item(2); }

  rt::Window* frame_ = nullptr;
};

}  // namespace variants_test
