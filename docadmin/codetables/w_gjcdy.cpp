// The keyword definitions sheet; see w_gjcdy.h.
#include "docadmin/codetables/w_gjcdy.h"

#include "base/convert.h"
#include "base/text.h"
#include "docadmin/codetables/code_table_save.h"
#include "docadmin/codetables/keyword_codes.h"
#include "docshare/keywords/keyword_types.h"
#include "runtime/globals.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/m_rb_lr_standard.h"
#include "suite/rights.h"

namespace {

// Edits the keyword list and numbers new rows from the counter zdh. Opening sets the counter from
// the database and asks the rights; insertrow then raises it, and erase lowers it when the highest
// code becomes free. Rows stay in dw_1 until save stores them, and open_xj saves before it opens
// the value list. While the counter stands at its limit, the frame's insert command is switched
// off.
base::Str five_digits(int32_t n) { return base::Right("00000" + std::to_string(n), 5); }

}  // namespace

w_gjcdy::w_gjcdy() {
  Title = "定义关键词";
  Resize(2181, Height);
  st_1.Move(41, 24);
  st_1.Resize(1915, 64);
  st_1.TextColor = 65535;
  st_1.FaceName = "Arial";
  st_1.TextSize = -10;
  st_1.Weight = 400;
  dw_1.Move(41, 136);
  dw_1.Resize(2030, 900);
  dw_1.SetDataObject("dw_dygjc");
  dw_1.doubleclicked = [this](int32_t, int32_t, int32_t, const rt::DwObject&) { open_xj(); };
  dw_1.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    right_click(row);
  };
  define_function("print", [this] { return print(); });
  define_function("save", [this] { return save(); });
  define_function("insertrow", [this] { return insertrow(); });
  define_function("erase", [this] { return erase(); });
  define_function("open_xj", [this] { return open_xj(); });
}

int32_t w_gjcdy::open() {
  if (suite::w_tycl1::open() != 0) return 0;
  if (dw_1.Retrieve() < 1) zdh = "00000";
  base::Str highest = base::Str::null();
  // A null result means no code is in use, so the first insert gets "00001".
  if (codetables::highest_keyword_code(highest)) zdh = highest.is_null() ? "00000" : highest;
  if (full()) {
    show_full();
    if (rt::Menu* m = insert_command()) m->Enabled = false;
  }
  l_m = std::make_unique<suite::m_rb_lr_standard>();
  rights_ = codetables::RowRights::ask();
  rights_.enable(*l_m);
  return 0;
}

int32_t w_gjcdy::activate() {
  suite::w_tycl1::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  // Repeated after ckqx at each activation, so that the full sheet's switch-off comes last.
  if (full()) {
    if (rt::Menu* m = insert_command()) m->Enabled = false;
  }
  return 0;
}

int32_t w_gjcdy::print() {
  dw_1.Print();
  return 0;
}

int32_t w_gjcdy::save() {
  if (!rights_.save) return -1;
  return codetables::save_list(dw_1) < 0 ? -1 : 0;
}

int32_t w_gjcdy::insertrow() {
  if (!rights_.insert) return 0;
  if (full()) {
    show_full();
    return 0;
  }
  const int32_t row = dw_1.InsertRow(0);
  // From "00041" the sum is 42, padded to "0000042" and cut to its last five characters, "00042".
  zdh = five_digits(base::Long(zdh) + 1);
  dw_1.SetItem(row, "gjcbm", base::Value(zdh));
  return 0;
}

int32_t w_gjcdy::erase() {
  const int32_t row = dw_1.GetRow();
  if (row < 1) return 100;
  if (!rights_.erase) return 0;
  const base::Str code = dw_1.GetItemString(row, "gjcbm");
  const int32_t n = base::Long(zdh);
  // Deleting the highest code, say "00042", steps back to "00041" so the number is used again. If
  // a carrier still holds it, the counter stays and the next keyword gets "00043". Deleting a
  // lower code leaves a gap.
  if (code == zdh && n > 1 && !codetables::keyword_code_carried(code)) {
    zdh = five_digits(n - 1);
    // This value is reached here only from "99899", so the sheet has just stopped being full.
    if (zdh == "99898" && rights_.insert) {
      if (rt::Menu* m = insert_command()) m->Enabled = true;
    }
  }
  dw_1.DeleteRow(row);
  return 0;
}

int32_t w_gjcdy::open_xj() {
  // Takes over text still being typed, so the checks below see the type the user entered.
  dw_1.AcceptText();
  const int32_t row = dw_1.GetRow();
  if (row < 1) return 100;
  const base::Str code = dw_1.GetItemString(row, "gjcbm");
  if (code.is_null()) {
    rt::MessageBox("错误", "无关键词编码，不能编辑相关编码");
    return 0;
  }
  const base::Str type = dw_1.GetItemString(row, "gjcsjlx");
  if (type.is_null()) {
    rt::MessageBox("错误", "无关键词类型，不能编辑相关编码");
    return 0;
  }
  if (type != docshare::kCodeType) return 0;
  // Nothing to save also gives 0 and goes on; a refused save or a missing save right keeps the
  // dialog closed. The dialog reads the keyword's name from the database, so the row must be
  // stored first.
  if (save() >= 0) rt::OpenWithParm("w_gjcdy_zhbm", code, this);
  return 0;
}

void w_gjcdy::right_click(int32_t row) {
  dw_1.AcceptText();
  if (!l_m) return;
  if (row > 0) {
    dw_1.SetRow(row);
    // Asked again for each row hit and kept, because erase checks the same field.
    rights_.erase = suite::ckgnjc("d");
    l_m->Item(2).Enabled = rights_.erase;
  } else {
    l_m->Item(2).Enabled = false;
  }
  const int32_t current = dw_1.GetRow();
  const base::Str type = current > 0 ? dw_1.GetItemString(current, "gjcsjlx") : base::Str::null();
  l_m->Item(4).Enabled = type.is_null() || docshare::is_keyword_type(type, docshare::kCodeType);
  pop_at_frame_pointer(*l_m);
}

void w_gjcdy::show_full() {
  rt::MessageBox("提示", "关键词已达到最大容量，您必须删除一部分关键词，才能添加新的关键词");
}

rt::Menu* w_gjcdy::insert_command() {
  return suite::m_id == nullptr ? nullptr : &suite::m_id->Item(2).Item(3);
}
