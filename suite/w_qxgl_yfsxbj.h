// w_qxgl_yfsxbj "用户属性": edits a person's name and department in a row of the sender's
// dw_yhgl datastore (a pass_var2). The employee number is shown, not edited; the department is
// picked from the departments. OK with a change stores both in xt_user, commits, sets the row
// and marks it stored, and replies "ok"; OK without a change, Cancel and the close box reply
// "error". A refused write is shown and the window stays open with the row as it was.
#pragma once

#include <cstdint>

#include "runtime/command_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/window.h"
#include "suite/pass_var2.h"
#include "suite/u_ddlb_sqlselect_new1.h"

namespace suite {

class w_qxgl_yfsxbj : public rt::Window {
 public:
  w_qxgl_yfsxbj();

  rt::StaticText st_1{this, "st_1", "员工编号："};
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::StaticText st_2{this, "st_2", "姓名："};
  rt::SingleLineEdit sle_2{this, "sle_2"};
  rt::StaticText st_3{this, "st_3", "所在部门："};
  u_ddlb_sqlselect_new1 ddlb_1{this, "ddlb_1"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};

  int32_t open() override;
  int32_t close() override;

 private:
  void cb_1_clicked();
  pass_var2 rece_;
};

}  // namespace suite
