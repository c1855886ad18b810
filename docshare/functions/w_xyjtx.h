// w_xyjtx: the new-mail reminder. Its string parameter is a result code of the mail checks
// ("1" routed documents, "2" copies, "3" mail of a principal) and picks the text shown; a
// ticked box writes "txbz" = "2" to the registry when the window closes. It replies nothing.
#pragma once

#include "base/value.h"
#include "runtime/check_box.h"
#include "runtime/command_button.h"
#include "runtime/multi_line_edit.h"
#include "runtime/window.h"

class w_xyjtx : public rt::Window {
 public:
  w_xyjtx();

  base::Str ts_bl;

  rt::MultiLineEdit mle_1{this, "mle_1", "none"};
  rt::CheckBox cbx_1{this, "cbx_1", "知道了，不要再显示本窗口"};
  rt::CommandButton cb_1{this, "cb_1", "关闭"};

  int32_t open() override;

 private:
  void cb_1_clicked();
};
