// The value list of a coded keyword; see w_gjcdy_zhbm.h.
#include "docadmin/codetables/w_gjcdy_zhbm.h"

#include <string>

#include "base/convert.h"
#include "base/text.h"
#include "database/transaction.h"
#include "docadmin/codetables/keyword_codes.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/m_rb_lr_standard.h"

namespace {

// Edits the values of one keyword, using two counters that open reads from the database: zdbm for
// the code and zdsx for the display order. insertrow raises both, while erase lowers only zdbm.
// Every change stays in dw_1 until confirm updates and commits it, so closing with cb_2 drops them
// all.
base::Str four_digits(int32_t n) { return base::Right("0000" + std::to_string(n), 4); }

}  // namespace

w_gjcdy_zhbm::w_gjcdy_zhbm() : rt::Window(rt::WindowType::Response) {
  Resize(1943, 1664);
  TitleBar = false;
  ControlMenu = false;
  st_1.Move(69, 32);
  st_1.Resize(453, 64);
  st_2.Move(494, 28);
  st_2.Resize(1371, 64);
  dw_1.Move(73, 140);
  dw_1.Resize(1810, 1240);
  dw_1.VScrollBar = true;
  dw_1.LiveScroll = true;
  dw_1.BorderStyle = rt::BorderStyle::Lowered;
  dw_1.TabOrder = 1;
  dw_1.SetDataObject("dw_dygjc_zhbm");
  cb_1.Move(251, 1476);
  cb_1.Resize(402, 112);
  cb_1.TabOrder = 2;
  cb_2.Move(1321, 1480);
  cb_2.Resize(402, 112);
  cb_2.TabOrder = 3;
  for (rt::Control* c : std::initializer_list<rt::Control*>{&st_1, &st_2, &cb_1, &cb_2}) {
    c->FaceName = "Arial";
    c->TextSize = -10;
  }
  cb_1.clicked = [this] { confirm(); };
  cb_2.clicked = [this] { rt::Close(*this); };
  dw_1.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    right_click(row);
  };
  define_function("insertrow", [this] { return insertrow(); });
  define_function("erase", [this] { return erase(); });
}

int32_t w_gjcdy_zhbm::open() {
  // Read first, because the message object is shared and another opening with a parameter would
  // overwrite it.
  gjcbm = rt::message.StringParm;
  dw_1.SetTransObject(db::sqlca);
  dw_1.Retrieve(base::Value(gjcbm));
  base::Str name = base::Str::null();
  db::execsql.select_into("select gjcmc from gw_bmgjcbm where gjcbm = ?", {base::Value(gjcbm)},
                          name);
  base::Str highest = base::Str::null();
  codetables::highest_value_code(gjcbm, highest);
  // A keyword without codes starts at "0000", so its first value gets "0001".
  zdbm = highest.is_null() ? base::Str("0000") : highest;
  base::Str order = base::Str::null();
  db::execsql.select_into("select max(bmsx) from gw_zhbmb where gjcbm = ?", {base::Value(gjcbm)},
                          order);
  zdsx = order.is_null() ? 0 : base::Long(order);
  st_2.Text = name.is_null() ? std::string() : name.str();
  l_m = std::make_unique<suite::m_rb_lr_standard>();
  l_m->Item(1).Enabled = true;
  l_m->Item(2).Enabled = true;
  // The dialog registers no save function for the menu; storing goes through cb_1.
  l_m->Item(3).Enabled = false;
  l_m->Item(4).Enabled = false;
  return 0;
}

int32_t w_gjcdy_zhbm::insertrow() {
  // Checked before either counter moves. Past this limit four_digits(10000) would wrap to "0000".
  if (zdbm == "9999") {
    rt::MessageBox("提示", "本关键词的编码已满，不能再增加新的编码。");
    return 0;
  }
  // Not lowered by erase, so display orders may have gaps but new values still come last.
  ++zdsx;
  const base::Str code = four_digits(base::Long(zdbm) + 1);
  const int32_t row = dw_1.InsertRow(0);
  dw_1.SetItem(row, "gjcbm", base::Value(gjcbm));
  dw_1.SetItem(row, "bm", base::Value(code));
  dw_1.SetItem(row, "bmsx", base::Value(zdsx));
  zdbm = code;
  return 0;
}

int32_t w_gjcdy_zhbm::erase() {
  const int32_t row = dw_1.GetRow();
  if (row < 1) return 100;
  const base::Str code = dw_1.GetItemString(row, "bm");
  const int32_t n = base::Long(zdbm);
  // With "0012" highest, deleting it returns the counter to "0011", unless a document carries
  // "0012" for this keyword; then the next value is "0013". The query runs only when the first two
  // tests pass.
  if (code == zdbm && n > 0 && !codetables::value_code_carried(gjcbm, code)) {
    zdbm = four_digits(n - 1);
  }
  dw_1.DeleteRow(row);
  return 0;
}

void w_gjcdy_zhbm::confirm() {
  // The commit runs only after a successful update; failure of either one rolls back.
  if (dw_1.Update() != 1 || !db::sqlca.commit()) {
    rt::MessageBox("错误", "保存编码失败！！！");
    db::sqlca.rollback();
  }
  rt::Close(*this);
}

void w_gjcdy_zhbm::right_click(int32_t row) {
  if (!l_m) return;
  if (row > 0) dw_1.SetRow(row);
  // A click beside the rows leaves the current row as it was, so delete is switched off to keep it
  // from removing a row the user did not point at.
  l_m->Item(2).Enabled = row > 0;
  l_m->PopMenu(PointerX(), PointerY(), this);
}
