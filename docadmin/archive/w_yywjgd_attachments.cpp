// The archiving sheet's attachment page: the attachment routines on dw_3 (open in the
// external program, import, export), the double click and the pop-up menu.
#include "docadmin/archive/w_yywjgd.h"
#include "runtime/menu.h"

void w_yywjgd::connect_attachment_page() {
  define_function("openfj", [this] { return openfj(); });
  define_function("xz", [this] { return xz(); });
  define_function("saveas", [this] { return saveas(); });

  files.open_on_double_click([this] { return openfj(); });
  dw_3.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    dw_3_rbuttondown(row);
  };
}

// The sheet has no consult mode: every opening edits.
int32_t w_yywjgd::openfj() { return files.open(true); }
int32_t w_yywjgd::xz() { return files.import_file(); }
int32_t w_yywjgd::saveas() { return files.export_file(); }

void w_yywjgd::dw_3_rbuttondown(int32_t row) {
  if (dw_1.RowCount() < 1) return;
  const bool hit = row > 0;
  if (hit) dw_3.SetRow(row);
  for (int item : {1, 3, 4, 5}) m_var_fj->Item(item).Enabled = hit;
  m_var_fj->Item(2).Enabled = true;
  m_var_fj->PopMenu(this_w->PointerX(), this_w->PointerY(), this_w);
}
