// The items of m_fjcl; see m_fjcl.h.
#include "suite/m_fjcl.h"

#include "suite/window_command.h"

namespace suite {

m_fjcl::m_fjcl() : rt::Menu("m_fjcl") {
  add_window_command(*this, "m_1", "打开附件", "openfj");
  add_window_command(*this, "m_2", "增加附件", "add");
  add_window_command(*this, "m_3", "导入文件", "xz");
  add_window_command(*this, "m_4", "导出文件", "saveas");
  add_window_command(*this, "m_5", "删除附件", "dele");
}

}  // namespace suite
