// m_rb_lr_wjlxbm: the external-program lists' pop-up menu: add, delete, save, and the sheet's
// fourth and fifth tasks (items 1-5: insertrow, erase, save, search, process). Items are
// reached by position; each calls its function by name on the window that popped the menu up,
// whatever text the sheet gave it.
#pragma once

#include "runtime/menu.h"

class m_rb_lr_wjlxbm : public rt::Menu {
 public:
  m_rb_lr_wjlxbm();
};
