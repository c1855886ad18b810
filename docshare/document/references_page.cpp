// The reference page shared by the document window and the archiving sheet; see
// references_page.h.
#include "docshare/document/references_page.h"

#include "database/transaction.h"
#include "docshare/functions/dyqxjc.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"

namespace docshare {

ReferencesPage::ReferencesPage(rt::Window& window, rt::DataWindow& list, const base::Str& xlh)
    : window_(window), list_(list), xlh_(xlh) {}

int32_t ReferencesPage::choose() const {
  rt::Open("w_explorer_nomid_xz", &window_);
  // A chooser closed without a reply chose nothing.
  if (!rt::message.ReplySet()) return 100;
  const base::Str chosen = rt::message.StringParm;
  if (chosen.is_null() || chosen.str() == "none") return 100;
  for (int32_t row = 1; row <= list_.RowCount(); ++row) {
    if (list_.GetItemString(row, "czwjxlh").str() == chosen.str()) {
      rt::MessageBox("提示", "您选择的文件已有，不能重复选择！！！");
      return 0;
    }
  }
  const int32_t row = list_.InsertRow(0);
  list_.SetItem(row, "xlh", base::Value(xlh_));
  list_.SetItem(row, "czwjxlh", base::Value(chosen));
  return 0;
}

void ReferencesPage::remove_current() const {
  const int32_t row = list_.GetRow();
  if (row > 0) list_.DeleteRow(row);
}

void ReferencesPage::open_cited(const std::function<void(const pass_var_wjsxjnr&)>& open) const {
  // No row, no serial: nothing opens.
  const int32_t row = list_.GetRow();
  if (row < 1) return;
  const base::Str cited = list_.GetItemString(row, "czwjxlh");
  if (!may_consult(cited)) return;
  pass_var_wjsxjnr send;
  send.wj_xlh = cited;
  send.dyfs = 2;
  open(send);
}

bool may_consult(const base::Str& xlh) {
  if (dyqxjc(xlh) >= 0) return true;
  // A check that could not be read refuses too; its reason tells it from a missing right.
  rt::MessageBox("警告", suite::with_reason(kConsultRefused, db::execsql.SQLErrText));
  return false;
}

}  // namespace docshare
