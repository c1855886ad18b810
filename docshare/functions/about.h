// about: shows the version line and closes on "确定" or from its control menu. It reads
// nothing, takes no parameter and replies nothing.
#pragma once

#include "runtime/command_button.h"
#include "runtime/static_text.h"
#include "runtime/window.h"

class about : public rt::Window {
 public:
  about();

  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::StaticText st_2{this, "st_2", "版本号：1.00"};
};
