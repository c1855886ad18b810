// The secrecy-level sheet; see w_wjmjbm.h.
#include "docadmin/codetables/w_wjmjbm.h"

#include "docadmin/codetables/code_table_save.h"
#include "runtime/globals.h"
#include "suite/m_rb_lr_standard.h"
#include "suite/rights.h"

// Edits a plain code list: open retrieves the rows, builds the menu and asks for the rights, and
// the registered commands then act on dw_1 under those rights. Edits stay in the buffer until save
// passes them to save_list.
w_wjmjbm::w_wjmjbm() {
  Title = "文件密级编码";
  dw_1.Move(41, 48);
  dw_1.Resize(1897, 988);
  dw_1.SetDataObject("dw_wjmjbm");
  dw_1.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    dw_1.AcceptText();
    // erase deletes the current row, so the clicked row is made current before the menu appears.
    if (row > 0) dw_1.SetRow(row);
    // l_m stays null when open left early.
    if (!l_m) return;
    pop_at_frame_pointer(*l_m);
  };
  define_function("insertrow", [this] { return insertrow(); });
  define_function("erase", [this] { return erase(); });
  define_function("save", [this] { return save(); });
  define_function("print", [this] { return print(); });
}

int32_t w_wjmjbm::open() {
  if (suite::w_tycl1::open() != 0) return 0;
  dw_1.Retrieve();
  l_m = std::make_unique<suite::m_rb_lr_standard>();
  rights_ = codetables::RowRights::ask();
  rights_.enable(*l_m);
  return 0;
}

int32_t w_wjmjbm::activate() {
  suite::w_tycl1::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  return 0;
}

int32_t w_wjmjbm::insertrow() {
  if (rights_.insert) dw_1.InsertRow(0);
  return 0;
}

int32_t w_wjmjbm::erase() {
  if (rights_.erase) dw_1.DeleteRow(dw_1.GetRow());
  return 0;
}

int32_t w_wjmjbm::save() {
  if (rights_.save) codetables::save_list(dw_1);
  return 0;
}

int32_t w_wjmjbm::print() {
  dw_1.Print();
  return 0;
}
