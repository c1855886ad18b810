// w_wjlxbm "外部关联程序定义": the external programs. The administrator keeps the shared list
// of gw_bmwjlx (code, name, suffix, blank template); every user keeps, for the machine he
// works at, each program's start file, temporary file and window name under the program key
// in the registry, which the sheet reads into the list at open and writes back at each save.
//
// Invariants: the registry is written only under product key + code for a code that names a
// key; the product key itself is never deleted; an empty cell never empties a stored value;
// a removed code's key goes only while no row carries the code again, and the removed codes
// are forgotten once a save has written everything. Every registry write or deletion that
// failed or was skipped is reported and the save answers -1. insertrow, erase and save do
// nothing without the rights ckgnjc answered at open, whoever calls them, and the pop-up items
// show the same rights; only the administrator adds rows, stores the list and reads in blank
// templates. The sheet has no l_m when its ancestor's open refused.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/value.h"
#include "docadmin/codetables/row_rights.h"
#include "runtime/menu.h"
#include "suite/w_tycl1.h"

class w_wjlxbm : public suite::w_tycl1 {
 public:
  w_wjlxbm();

  std::unique_ptr<rt::Menu> l_m;
  // The codes erase removed since the last complete save, in the order of removal (null for
  // a row without a code), and their count.
  std::vector<base::Str> sc;
  int32_t scgs = 0;

  int32_t open() override;
  int32_t activate() override;
  int32_t closequery() override;

  int32_t insertrow();
  // 100 without a current row.
  int32_t erase();
  // -1 when the administrator's update failed or the registry was not fully written.
  int32_t save();
  int32_t print();
  int32_t search();
  // -1 when the current row has no program code, or the template could not be stored.
  int32_t process();
  int32_t find_glcx(const base::Str& hzm_bl);

 private:
  void right_click(int32_t row);
  void double_click(int32_t row);
  // The registry part of save: the failed or skipped writes and deletions, one line each.
  std::vector<std::string> write_registry();

  bool administrator_ = false;
  codetables::RowRights rights_;
};
