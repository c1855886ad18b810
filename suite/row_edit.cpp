// Storing a row's edit; see row_edit.h.
#include "suite/row_edit.h"

#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"

namespace suite {

// The database is written and committed before the datastore is touched, so each early return
// leaves the row with its old values.
bool store_row_edit(std::string_view update, const db::Params& params, const char* gone,
                    dw::DataStore& ds, int32_t row, const RowValues& values) {
  if (db::sqlca.execute(update, params) != 0) {
    roll_back_with_error(db::sqlca);
    return false;
  }
  // An update can succeed yet match no row, for example when the record was deleted meanwhile;
  // only a count of exactly 1 goes on to the commit.
  if (db::sqlca.SQLNRows != 1) {
    db::sqlca.rollback();
    rt::MessageBox("错误", gone);
    return false;
  }
  if (!commit_or_error(db::sqlca)) return false;
  for (const auto& [column, value] : values) ds.SetItem(row, column, base::Value(value));
  // This has to follow the SetItem calls, which mark the row as modified; column 0 addresses the
  // row as a whole.
  ds.SetItemStatus(row, 0, dw::Buffer::Primary, dw::ItemStatus::NotModified);
  return true;
}

// A request for row 4 of a datastore with 3 rows is refused, as is row 0.
bool take_row_edit_request(rt::Window& w, pass_var2& rece) {
  const auto* request = rt::message.PowerObjectParmAs<pass_var2>();
  if (request == nullptr || request->dw == nullptr || request->row < 1 ||
      request->row > request->dw->RowCount()) {
    rt::CloseWithReturn(w, kNoChange);
    return false;
  }
  // The copy holds the same datastore pointer as the request, so later edits reach the sender's
  // own rows.
  rece = *request;
  return true;
}

// The reply flag tells a reply already given from none, so a stored edit's "ok" is not
// overwritten.
void reply_no_change_unless_replied() {
  if (rt::message.ReplySet()) return;
  rt::message.StringParm = kNoChange;
  rt::message.set_reply(true);
}

std::string row_text(const dw::DataStore& ds, int32_t row, const char* column) {
  return ds.GetItemString(row, column).str();
}

}  // namespace suite
