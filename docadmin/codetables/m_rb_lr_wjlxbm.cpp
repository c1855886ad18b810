// The items of m_rb_lr_wjlxbm; see m_rb_lr_wjlxbm.h.
#include "docadmin/codetables/m_rb_lr_wjlxbm.h"

#include "suite/window_command.h"

// Adds the items in the fixed order that sheets rely on when they enable or rename them by
// position; an item inserted in between would shift the later numbers.
m_rb_lr_wjlxbm::m_rb_lr_wjlxbm() : rt::Menu("m_rb_lr_wjlxbm") {
  suite::add_window_command(*this, "m_增加", "增加", "insertrow");
  suite::add_window_command(*this, "m_删除", "删除", "erase");
  suite::add_window_command(*this, "m_保存", "保存", "save");
  suite::add_window_command(*this, "m_打开", "自动搜索外部程序启动文件", "search");
  suite::add_window_command(*this, "m_读入外部程序默认空白模版文件", "读入外部程序默认空白模版文件",
                            "process");
}
