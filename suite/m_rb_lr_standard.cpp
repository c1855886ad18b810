// The items of m_rb_lr_standard; see m_rb_lr_standard.h.
#include "suite/m_rb_lr_standard.h"

#include "suite/window_command.h"

namespace suite {

m_rb_lr_standard::m_rb_lr_standard() : rt::Menu("m_rb_lr_standard") {
  add_window_command(*this, "m_1", "增加", "insertrow");
  add_window_command(*this, "m_2", "删除", "erase");
  add_window_command(*this, "m_3", "保存", "save");
  add_window_command(*this, "m_4", "打开", "open_xj");
}

}  // namespace suite
