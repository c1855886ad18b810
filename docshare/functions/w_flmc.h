// w_flmc: asks for the name of a new classification and replies the text exactly as typed,
// the empty text included. It has no title bar, so its button is the only way to close it.
#pragma once

#include "runtime/command_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/window.h"

class w_flmc : public rt::Window {
 public:
  w_flmc();

  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::StaticText st_1{this, "st_1", "请录入分类名称："};
};
