// The custom-query list sheet; see w_szdzcx.h.
#include "docadmin/customquery/w_szdzcx.h"

#include <string>

#include "base/value.h"
#include "database/transaction.h"
#include "docadmin/customquery/definition_rows.h"
#include "docshare/functions/pass_var_dzcx1.h"
#include "runtime/globals.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/m_rb_lr_standard.h"
#include "suite/rights.h"

w_szdzcx::w_szdzcx() {
  Title = "设置定制查询";
  Resize(3496, 1795);
  dw_1.SetDataObject("dw_dzcx_sz1");
  dw_1.Move(40, 93);
  dw_1.Resize(3354, 1437);
  dw_1.BorderStyle = rt::BorderStyle::Lowered;

  // Row numbers start at 1, so the handlers take 0 as a click outside the rows. Making the clicked
  // row current matters because erase and open_xj act on the current row, not on a row passed to
  // them.
  dw_1.clicked.extend([this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    if (row > 0) dw_1.SetRow(row);
    return 0;
  });
  dw_1.doubleclicked.extend([this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    if (row > 0) open_xj();
    return 0;
  });
  dw_1.rbuttondown.extend([this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    popup_menu(row);
    return 0;
  });

  // The names under which the sheet's commands can be called; they must stay as spelled here for
  // callers that use the name.
  define_function("insertrow", [this] { return insertrow(); });
  define_function("erase", [this] { return erase(); });
  define_function("save", [this] { return save(); });
  define_function("print", [this] { return print(); });
  define_function("open_xj", [this] { return open_xj(); });
}

int32_t w_szdzcx::open() {
  const int32_t r = suite::w_tycl1::open();
  dw_1.Retrieve();
  // Also above the numbers that rows of a definition deleted elsewhere still carry.
  zdbh = customquery::highest_query_number();
  // Until this point l_m is null, and popup_menu returns at once for a right click that comes
  // earlier.
  l_m = std::make_unique<suite::m_rb_lr_standard>();
  return r;
}

int32_t w_szdzcx::activate() {
  suite::w_tycl1::activate();
  suite::ckqx(w_m, rt::global("ckqxbl").as_str());
  return 0;
}

int32_t w_szdzcx::insertrow() {
  const int32_t row = dw_1.InsertRow(0);
  // Raised before use: with 41 as the highest known number the new header gets 42. The number
  // exists only in memory and in the new row until the list is written.
  ++zdbh;
  dw_1.SetItem(row, "bh", base::Value(zdbh));
  dw_1.SetItem(row, "bzr", rt::global("user_name"));
  dw_1.SetItem(row, "xssx", base::Value(int32_t{2000}));
  dw_1.SetItem(row, "bzrq", base::Value(base::DateTime(rt::Today())));
  return 0;
}

int32_t w_szdzcx::erase() {
  const int32_t row = dw_1.GetRow();
  if (row < 1) return 0;
  // Read before DeleteRow, since afterwards the same row index would mean another header or none.
  const base::Value bh = dw_1.GetItem(row, "bh");
  // Only deleting the highest number gives it back. With zdbh 42, deleting 42 lowers it to 41 and
  // the next new header is 42 again; deleting 17 changes nothing. A null number is never compared.
  if (!bh.is_null() && bh.long_value() == zdbh) --zdbh;
  dw_1.DeleteRow(row);
  return 0;
}

bool w_szdzcx::write_list() {
  // The short circuit keeps a failed header write from being committed. This method does not roll
  // back itself: both callers do so when it answers false, which lets save fetch the error text
  // first.
  if (!customquery::write_headers(dw_1) || !db::sqlca.commit()) return false;
  dw_1.ResetUpdate();
  return true;
}

int32_t w_szdzcx::save() {
  if (!write_list()) {
    // Copied before the rollback, which runs on the same transaction object and may replace its
    // error text.
    const std::string text = db::sqlca.SQLErrText;
    db::sqlca.rollback();
    rt::MessageBox("错误", "保存出错" + text);
    return 0;
  }
  rt::MessageBox("提示", "保存成功");
  return 0;
}

int32_t w_szdzcx::print() {
  dw_1.Print();
  return 0;
}

int32_t w_szdzcx::open_xj() {
  pass_var_dzcx1 send;
  // The editor works on this data window through the pointer and shares its rows, so the sheet
  // must outlive the dialog.
  send.jcsx = &dw_1;
  send.currentrow = dw_1.GetRow();
  // The editor loads its definition from the row it is given; without one there is none.
  if (send.currentrow < 1) return 0;
  // Pending headers are stored before the editor opens, so a newly inserted header is already in
  // the database when the editor works under its number. If the write fails, the editor stays
  // closed.
  if (!write_list()) {
    db::sqlca.rollback();
    rt::MessageBox("提示", "有错误发生，不能编辑定制查询属性");
    return -1;
  }
  rt::OpenWithParm("w_szdzcx_sxbj", send, this);
  return 0;
}

void w_szdzcx::popup_menu(int32_t row) {
  if (!l_m) return;
  const bool on_row = row > 0;
  // Items 2 and 4 are available only over a row. That row is made current below, before the menu
  // appears, so the chosen command finds the right one through GetRow.
  l_m->Item(2).Enabled = on_row;
  l_m->Item(4).Enabled = on_row;
  if (on_row) dw_1.SetRow(row);
  pop_at_frame_pointer(*l_m);
}
