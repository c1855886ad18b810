// w_xzry: the person picker. Opened with the sender's employee number, it lists every user
// who has a login name (the sender too) with number, name and department, and replies the
// chosen person's login name. Cancel and the close box reply "no select": its callers do not
// test the reply flag, so no close may leave an older reply behind.
#pragma once

#include <cstdint>

#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/window.h"

namespace suite {

class w_xzry : public rt::Window {
 public:
  w_xzry();

  rt::DataWindow dw_1{this, "dw_1", "dw_xzry"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};

  int32_t open() override;
  int32_t close() override;
};

}  // namespace suite
