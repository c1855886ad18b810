// The items of m_rb_tool; see m_rb_tool.h.
#include "suite/m_rb_tool.h"

#include "suite/window_command.h"

namespace suite {

m_rb_tool::m_rb_tool() : rt::Menu("m_rb_tool") {
  add_window_command(*this, "m_1", "打印", "print");
  add_window_command(*this, "m_2", "增加", "add");
  add_window_command(*this, "m_3", "删除", "dele");
  add("m_4", "属性");
}

}  // namespace suite
