// w_lrxlh "录入序列号": asks for the serial number of an archived document and replies it,
// exactly as typed, only once the database has found an archived document with it; "^" on
// cancel. A close from the control menu replies nothing.
#pragma once

#include "runtime/command_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/window.h"

class w_lrxlh : public rt::Window {
 public:
  w_lrxlh();

  rt::CommandButton cb_2{this, "cb_2", "取消"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::StaticText st_1{this, "st_1", "请录入文件序列号："};

 private:
  void cb_1_clicked();
};
