// The archiving sheet's row operations add and dele by page, the reference page (choosing a
// reference, opening the cited document), the pop-up menu of the reference and scope lists
// and the classification change from the path tree. Nothing here writes to the database.
#include <string>

#include "database/transaction.h"
#include "docadmin/archive/w_yywjgd.h"
#include "docshare/functions/dyqxjc.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/menu.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"

namespace {

std::string text_of(const base::Str& s) { return s.is_null() ? std::string() : s.str(); }

}  // namespace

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
      return choose_reference();
    case 5: {
      rt::DataWindow& list = scope_list();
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
  if (dqy != 4 && dqy != 5) return 0;
  rt::DataWindow& list = dqy == 4 ? dw_4 : scope_list();
  if (list.GetRow() > 0) list.DeleteRow(list.GetRow());
  return 0;
}

int32_t w_yywjgd::choose_reference() {
  rt::Open("w_explorer_nomid_xz", this);
  // A chooser closed without a reply chose nothing.
  if (!rt::message.ReplySet()) return 100;
  const base::Str chosen = rt::message.StringParm;
  if (chosen.is_null() || chosen == "none") return 100;
  for (int32_t row = 1; row <= dw_4.RowCount(); ++row) {
    if (text_of(dw_4.GetItemString(row, "czwjxlh")) == chosen.str()) {
      rt::MessageBox("提示", "您选择的文件已有，不能重复选择！！！");
      return 0;
    }
  }
  const int32_t row = dw_4.InsertRow(0);
  dw_4.SetItem(row, "xlh", base::Value(wj_xlh));
  dw_4.SetItem(row, "czwjxlh", base::Value(chosen));
  return 0;
}

void w_yywjgd::list_rbuttondown(int32_t row, const char* scope) {
  if (dw_1.RowCount() < 1) return;
  m_var_czwj->Item(1).Enabled = false;
  m_var_czwj->Item(3).Enabled = row > 0;
  if (scope != nullptr) dqdw = base::Str(scope);
  m_var_czwj->PopMenu(this_w->PointerX(), this_w->PointerY(), this_w);
}

void w_yywjgd::dw_4_doubleclicked() {
  // No row, no serial: nothing opens.
  const int32_t row = dw_4.GetRow();
  if (row < 1) return;
  const base::Str cited = dw_4.GetItemString(row, "czwjxlh");
  if (dyqxjc(cited) < 0) {
    // A check that could not be read refuses too; its reason tells it from a missing right.
    rt::MessageBox("警告", suite::with_reason("你没有调阅该文件的权限，也不能复制该文件",
                                              db::execsql.SQLErrText));
    return;
  }
  pass_var_wjsxjnr send;
  send.wj_xlh = cited;
  send.dyfs = 2;
  rt::OpenWithParm("w_wjsxjnr", send);
}

void w_yywjgd::tv_1_rightclicked() {
  if (dw_1.RowCount() < 1) return;
  rt::OpenWithParm("w_xzwjlb", str_wjlb, this);
  // A chooser closed through its frame replies nothing: that is a cancel.
  if (!rt::message.ReplySet()) return;
  const base::Str chosen = rt::message.StringParm;
  if (chosen.is_null() || chosen == "^") return;
  tv_1.DeleteItem(0);
  if (chosen == str_wjlb) return;
  const std::string code = chosen.str();
  str_wjlb = base::Str(code.substr(0, code.empty() ? 0 : code.size() - 1));
  dw_2.create_dw(str_wjlb, wj_xlh);
  tv_1.xswjlb(str_wjlb);
}
