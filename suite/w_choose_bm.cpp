// The code chooser; see w_choose_bm.h.
#include "suite/w_choose_bm.h"

#include "base/convert.h"
#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "suite/list_chooser.h"
#include "suite/pass_var_bm.h"

namespace suite {

w_choose_bm::w_choose_bm() : rt::Window(rt::WindowType::Response) {
  Title = "选择";
  set_up_list_chooser(
      *this, 1600, 1300, dw_1, cb_1, cb_2, [this](int32_t row) { choose(row); },
      [this] { rt::Close(*this); });
}

// A missing request or a SELECT that yields no syntax still answers 0, so the window stays up with
// an empty list and the user closes it.
int32_t w_choose_bm::open() {
  const auto* request = rt::message.PowerObjectParmAs<pass_var_bm>();
  if (request == nullptr) return 0;
  return_colname_ = request->return_colname.str();
  std::string error;
  const std::string syntax =
      dw::SyntaxFromSQL(db::sqlca, request->sqlsyn.str(), "style(type=grid)", error);
  if (syntax.empty() || dw_1.Create(syntax) != 1) return 0;
  // The heading settings change objects that exist only once Create has built the grid, and the
  // transaction must be set before Retrieve can read.
  dw_1.Modify(request->dwform.str());
  dw_1.SetTransObject(db::sqlca);
  dw_1.Retrieve();
  return 0;
}

void w_choose_bm::choose(int32_t row) {
  if (row < 1 || row > dw_1.RowCount()) {
    rt::Close(*this);
    return;
  }
  // The value is converted to text whatever the column's type. A null becomes "" so that a chosen
  // row still sends a reply, distinct from closing without one.
  const base::Str value = base::String(dw_1.GetItem(row, return_colname_));
  rt::CloseWithReturn(*this, value.is_null() ? base::Str("") : value);
}

}  // namespace suite
