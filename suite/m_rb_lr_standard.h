// m_rb_lr_standard: a list's pop-up menu: add, delete, save and open the current row (items 1-4:
// insertrow, erase, save, open_xj). Items are reached by position; each calls its function by name
// on the window that popped the menu up.
#pragma once

#include "runtime/menu.h"

namespace suite {

class m_rb_lr_standard : public rt::Menu {
 public:
  m_rb_lr_standard();
};

}  // namespace suite
