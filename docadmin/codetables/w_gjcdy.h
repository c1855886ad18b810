// w_gjcdy "定义关键词": the keyword definitions, each with a generated five-digit code, a name
// and a type; a coded keyword ("bm") opens its value list in w_gjcdy_zhbm. The codes from
// 99900 up are not this sheet's and are never listed.
//
// Invariants: zdh is the highest code handed out, of the definitions and of every row that
// still carries a keyword code, so no new keyword takes over another's rows; at "99899" the
// sheet is full and adds nothing. insertrow, erase and save do nothing without their rights,
// whoever calls them; the pop-up items show the same rights. The sheet has no l_m when its
// ancestor's open refused.
#pragma once

#include <cstdint>
#include <memory>

#include "base/value.h"
#include "docadmin/codetables/row_rights.h"
#include "runtime/menu.h"
#include "runtime/static_text.h"
#include "suite/w_tycl1.h"

class w_gjcdy : public suite::w_tycl1 {
 public:
  w_gjcdy();

  rt::StaticText st_1{this, "st_1", "若关键词类型为编码型则双击该关键词记录可编辑相关编码"};

  // The counter: the highest keyword code known to the sheet.
  base::Str zdh;
  std::unique_ptr<rt::Menu> l_m;

  int32_t open() override;
  int32_t activate() override;

  int32_t print();
  // 0 saved or nothing to save, -1 refused or without the right.
  int32_t save();
  int32_t insertrow();
  int32_t erase();
  int32_t open_xj();

 private:
  void right_click(int32_t row);
  bool full() const { return zdh == "99899"; }
  void show_full();
  // The frame's insert command, when the frame menu is there.
  rt::Menu* insert_command();

  codetables::RowRights rights_;
};
