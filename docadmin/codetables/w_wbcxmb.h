// w_wbcxmb "定义外部程序模板": the templates of the external program chosen in ddlb_1, each
// with a generated three-digit code, a name and the bytes of a file. The pop-up menu l_m adds,
// deletes and saves templates, consults the current one in its program and reads a file in
// as its content.
//
// Invariants: zdh is the highest template code of the current program that the sheet knows;
// at "999" the program is full and nothing is added. insertrow, erase, save, search and
// process do nothing without the right ckgnjc gave them ("i", "d", "s", "f", "p"), whoever
// calls them, and a pop-up item is enabled only with its right. The consult runs no program
// on a temporary file that was not wholly written, and a content is reported stored only
// when a row took it. The sheet has no l_m when its ancestor's open refused.
#pragma once

#include <cstdint>
#include <memory>

#include "base/value.h"
#include "docadmin/codetables/row_rights.h"
#include "runtime/menu.h"
#include "runtime/static_text.h"
#include "suite/u_ddlb_sqlselect_new1.h"
#include "suite/w_tycl1.h"

class w_wbcxmb : public suite::w_tycl1 {
 public:
  w_wbcxmb();

  suite::u_ddlb_sqlselect_new1 ddlb_1{this, "ddlb_1"};
  rt::StaticText st_1{this, "st_1", "选择外部关联程序"};

  // The highest template code of the current program; null while it has none.
  base::Str zdh = base::Str::null();
  // The current program's standard suffix, read at each change of program.
  base::Str hzmm{""};
  std::unique_ptr<rt::Menu> l_m;

  int32_t open() override;
  int32_t activate() override;

  int32_t print();
  // 100 without a current row; 0 otherwise.
  int32_t erase();
  int32_t insertrow();
  // -1 refused; 0 otherwise.
  int32_t save();
  // 100 without a current row or a program; -1 after a message that says why; 0 stored.
  int32_t search();
  // 100 without a current row; 0 otherwise.
  int32_t process();

 private:
  // The current program's code; null while ddlb_1 shows none.
  base::Str program() const;
  // Retrieves the current program's templates and reads its highest code.
  void load_program();
  void right_click(int32_t row);
  void change_program();

  codetables::RowRights rights_;
  bool consult_ = false;
  bool read_in_ = false;
};
