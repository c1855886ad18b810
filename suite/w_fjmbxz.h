// w_fjmbxz: the template picker. Opened with an external program's code, it lists that
// program's templates and replies the chosen template's code. Any other end replies "*" (no
// template): at once when the program has none, and on Cancel and the close box too, since
// its callers do not test the reply flag.
#pragma once

#include <cstdint>

#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/window.h"

namespace suite {

class w_fjmbxz : public rt::Window {
 public:
  w_fjmbxz();

  rt::DataWindow dw_1{this, "dw_1", "dw_fjmbxz"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};

  int32_t open() override;
  int32_t close() override;
};

}  // namespace suite
