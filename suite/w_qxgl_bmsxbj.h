// w_qxgl_bmsxbj "部门属性": edits a department's name in a row of the sender's dw_bmgl
// datastore (a pass_var2). The code is shown, not edited. OK with a changed name stores it in
// xt_bm, commits, sets the row and marks it stored, and replies "ok"; OK without a change,
// Cancel and the close box reply "error". A refused write is shown and the window stays open
// with the row as it was.
#pragma once

#include <cstdint>

#include "runtime/command_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/window.h"
#include "suite/pass_var2.h"

namespace suite {

class w_qxgl_bmsxbj : public rt::Window {
 public:
  w_qxgl_bmsxbj();

  rt::StaticText st_1{this, "st_1", "部门编码："};
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::StaticText st_2{this, "st_2", "部门名称："};
  rt::SingleLineEdit sle_2{this, "sle_2"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};

  int32_t open() override;
  int32_t close() override;

 private:
  void cb_1_clicked();
  pass_var2 rece_;
};

}  // namespace suite
