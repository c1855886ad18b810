// w_xtcssz: "系统运行参数设置", the administrator's window for two parameters of the suite in
// xt_xtcssz: the mail-check interval (row '003') and the send-object control (row '004',
// created with "0" when missing). Everything runs on execsql. A failed read or write is
// reported and nothing is taken as if it had worked: a failed read closes the window before
// anything is written, and OK closes only when both updates succeeded.
#pragma once

#include "base/value.h"
#include "runtime/check_box.h"
#include "runtime/command_button.h"
#include "runtime/edit_mask.h"
#include "runtime/static_text.h"
#include "runtime/window.h"

class w_xtcssz : public rt::Window {
 public:
  w_xtcssz();

  base::Str jgsj;  // the interval, as read at open and as typed at OK
  base::Str sfkz;  // the send-object control as read at open

  rt::CheckBox cbx_1{this, "cbx_1", "启用可发文对象控制"};
  rt::EditMask em_1{this, "em_1", "#####"};
  rt::StaticText st_1{this, "st_1", "邮件检查间隔时间"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};

  int32_t open() override;

 private:
  void cb_1_clicked();
};
