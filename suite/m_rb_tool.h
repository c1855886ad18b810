// m_rb_tool: the pop-up menu of the reference and consult-scope lists (items 1-4: print, add, dele,
// and an item callers keep disabled). Items are reached by position; each calls its function by
// name on the window that popped the menu up.
#pragma once

#include "runtime/menu.h"

namespace suite {

class m_rb_tool : public rt::Menu {
 public:
  m_rb_tool();
};

}  // namespace suite
