// w_wjmjbm "文件密级编码": the secrecy levels, one row per one-character code that the
// administrator types, with its name. The pop-up menu l_m adds, deletes and saves.
//
// Invariants: insertrow, erase and save do nothing without the right ckgnjc answered at open,
// whoever calls them, and the pop-up items show the same rights; the sheet has no l_m when
// its ancestor's open refused.
#pragma once

#include <cstdint>
#include <memory>

#include "docadmin/codetables/row_rights.h"
#include "runtime/menu.h"
#include "suite/w_tycl1.h"

class w_wjmjbm : public suite::w_tycl1 {
 public:
  w_wjmjbm();

  std::unique_ptr<rt::Menu> l_m;

  int32_t open() override;
  int32_t activate() override;

  int32_t insertrow();
  int32_t erase();
  int32_t save();
  int32_t print();

 private:
  // The insert, delete and save rights, as ckgnjc answered them at open.
  codetables::RowRights rights_;
};
