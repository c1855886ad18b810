// The rights a code-table sheet asks once at open for its row commands, and the pop-up menu's
// items that follow them; the sheet's functions check the same answers whoever calls them.
#pragma once

#include "runtime/menu.h"
#include "suite/rights.h"

namespace codetables {

struct RowRights {
  bool insert = false;
  bool erase = false;
  bool save = false;

  static RowRights ask() { return {suite::ckgnjc("i"), suite::ckgnjc("d"), suite::ckgnjc("s")}; }

  // Items 1 to 3 of a pop-up (add, delete, save) follow the rights.
  void enable_row_items(rt::Menu& l_m) const {
    l_m.Item(1).Enabled = insert;
    l_m.Item(2).Enabled = erase;
    l_m.Item(3).Enabled = save;
  }
  // The standard pop-up: items 1 to 3, and item 4, which has no use on these sheets, off.
  void enable(rt::Menu& l_m) const {
    enable_row_items(l_m);
    l_m.Item(4).Enabled = false;
  }
};

}  // namespace codetables
