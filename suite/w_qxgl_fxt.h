// w_qxgl_fxt: the user sheet as users other than the administrator get it: it says that user
// and rights management is the administrator's, and closes on its button.
#pragma once

#include "runtime/command_button.h"
#include "runtime/static_text.h"
#include "suite/w_tycl.h"

namespace suite {

class w_qxgl_fxt : public w_tycl {
 public:
  w_qxgl_fxt();

  rt::StaticText st_1{this, "st_1", "用户及权限管理只能由系统管理员进行。"};
  rt::CommandButton cb_1{this, "cb_1", "关闭"};
};

}  // namespace suite
