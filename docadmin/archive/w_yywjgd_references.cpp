// The archiving sheet's row operations add and dele by page, the reference page (choosing a
// reference, opening the cited document), the pop-up menu of the reference and scope lists
// and the classification change from the path tree. Nothing here writes to the database.
#include <optional>

#include "docadmin/archive/w_yywjgd.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/menu.h"
#include "runtime/window_manager.h"

// Connects the sheet's row commands and mouse events to their handlers. The page number dqy
// decides what add and dele work on: 3 the attachments, 4 the references, 5 a scope list, other
// pages nothing. Scope lists share one pop-up menu, so a right click first records its list in
// dqdw, and a later add or dele reads it back through scope_list.
void w_yywjgd::connect_row_operations() {
  define_function("add", [this] { return add(); });
  define_function("dele", [this] { return dele(); });

  tv_1.rightclicked = [this](rt::TreeHandle) { tv_1_rightclicked(); };
  dw_4.doubleclicked = [this](int32_t, int32_t, int32_t, const rt::DwObject&) {
    dw_4_doubleclicked();
    return 0;
  };
  dw_4.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    list_rbuttondown(row, nullptr);
  };
  dw_5.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    list_rbuttondown(row, "dw_5");
  };
  dw_6.rbuttondown = [this](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    list_rbuttondown(row, "dw_6");
  };
}

rt::DataWindow& w_yywjgd::scope_list() { return dqdw == "dw_6" ? dw_6 : dw_5; }

int32_t w_yywjgd::add() {
  switch (dqy) {
    case 3:
      files.add_row(zdxh, ygbhh);
      return 0;
    case 4:
      return references.choose();
    case 5: {
      rt::DataWindow& list = scope_list();
      // InsertRow(0) appends and returns the new row's number, which SetItem needs to give that
      // row the document's serial.
      list.SetItem(list.InsertRow(0), "xlh", base::Value(wj_xlh));
      return 0;
    }
    default:
      return 0;
  }
}

int32_t w_yywjgd::dele() {
  if (dqy == 3) {
    files.remove_row(zdxh);
    return 0;
  }
  if (dqy == 4) {
    references.remove_current();
    return 0;
  }
  if (dqy != 5) return 0;
  rt::DataWindow& list = scope_list();
  // An empty list has current row 0, so nothing is deleted there.
  if (list.GetRow() > 0) list.DeleteRow(list.GetRow());
  return 0;
}

void w_yywjgd::list_rbuttondown(int32_t row, const char* scope) {
  if (dw_1.RowCount() < 1) return;
  m_var_czwj->Item(1).Enabled = false;
  m_var_czwj->Item(3).Enabled = row > 0;
  // Must be set before the menu pops up, because the chosen item acts through scope_list. A null
  // scope keeps the former list.
  if (scope != nullptr) dqdw = base::Str(scope);
  m_var_czwj->PopMenu(this_w->PointerX(), this_w->PointerY(), this_w);
}

void w_yywjgd::dw_4_doubleclicked() {
  references.open_cited([](const pass_var_wjsxjnr& send) { rt::OpenWithParm("w_wjsxjnr", send); });
}

void w_yywjgd::tv_1_rightclicked() {
  const std::optional<base::Str> chosen = attributes.choose_classification(*this, str_wjlb);
  if (!chosen) return;
  tv_1.DeleteItem(0);
  // Choosing the same classification again stops before reclassify.
  if (*chosen == str_wjlb) return;
  str_wjlb = docshare::AttributesPage::chosen_code(*chosen);
  attributes.reclassify(str_wjlb, dw_2, wj_xlh);
}
