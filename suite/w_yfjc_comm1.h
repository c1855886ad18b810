// w_yfjc_comm1: shown when the module is started without a command line; it tells how to
// start it (with a user name and a password) and closes on its button.
#pragma once

#include "runtime/command_button.h"
#include "runtime/static_text.h"
#include "runtime/window.h"

namespace suite {

class w_yfjc_comm1 : public rt::Window {
 public:
  w_yfjc_comm1();

  rt::StaticText st_1{this, "st_1", "本模块须以用户名和口令启动：xtgl 用户名 口令"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
};

}  // namespace suite
