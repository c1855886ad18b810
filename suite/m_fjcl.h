// m_fjcl: the pop-up menu of an attachment list (items 1-5: openfj, add, xz, saveas, dele). Items
// are reached by position; each calls its function by name on the window that popped the menu up.
#pragma once

#include "runtime/menu.h"

namespace suite {

class m_fjcl : public rt::Menu {
 public:
  m_fjcl();
};

}  // namespace suite
