// w_szdzcx "设置定制查询": the administrator's list of the stored custom queries, one line per
// header. The frame's commands and the pop-up menu l_m add, delete and save definitions and
// open the definition editor w_szdzcx_sxbj on the current one; the editor shares dw_1's rows.
//
// Invariants: zdbh is the highest query number the sheet knows, counted from the database at
// open and followed by additions and deletions at once; a header deletion is written together
// with the removal of that number's display columns, conditions, run scope and pieces, so a
// number handed out again finds nothing of the old definition; dw_1's change flags are reset
// only after a successful COMMIT, so a failed write stays pending for the next one.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/menu.h"
#include "suite/w_tycl1.h"

class w_szdzcx : public suite::w_tycl1 {
 public:
  w_szdzcx();

  int32_t zdbh = 0;
  std::unique_ptr<rt::Menu> l_m;

  int32_t open() override;
  int32_t activate() override;

  int32_t insertrow();
  int32_t erase();
  int32_t save();
  int32_t print();
  int32_t open_xj();

 private:
  // Writes dw_1 and the deleted headers' dependants and commits; false leaves everything
  // rolled back and pending, with the database's text in sqlca.
  bool write_list();
  void popup_menu(int32_t row);
};
