// w_qxgl: the administrator's user sheet. It lists the users, lets the administrator change a
// user's department, post and work class in the list and save them, and sets a user's
// password, which is stored only as a salted hash. Anyone but the administrator is refused at
// open. Every write is committed (and the commit tested) before the event ends.
#pragma once

#include "runtime/command_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "suite/w_tycl1.h"

namespace suite {

class w_qxgl : public w_tycl1 {
 public:
  w_qxgl();

  rt::StaticText st_1{this, "st_1", "新口令："};
  rt::SingleLineEdit sle_1{this, "sle_1"};
  rt::CommandButton cb_1{this, "cb_1", "设置口令"};
  rt::CommandButton cb_2{this, "cb_2", "保存"};
  rt::CommandButton cb_3{this, "cb_3", "关闭"};

  int32_t open() override;

  // Sheet functions, also called by name from the frame's commands.
  int32_t save();
  int32_t set_password();
};

}  // namespace suite
