// The suite's code-table sheet ancestor; see w_tycl1.h.
#include "suite/w_tycl1.h"

#include <memory>

#include "database/transaction.h"
#include "runtime/system_functions.h"
#include "suite/m_dw_input_toolbar.h"

namespace suite {

w_tycl1::w_tycl1() {
  // The code-table sheets keep this size where they set none: room for their list below a
  // line of controls.
  Resize(2011, 1200);
  ChangeMenu(std::make_unique<m_dw_input_toolbar>());
  dw_1.VScrollBar = true;
  dw_1.HScrollBar = true;
  dw_1.BorderStyle = rt::BorderStyle::Lowered;
}

int32_t w_tycl1::open() {
  const int32_t r = w_tycl::open();
  dw_1.SetTransObject(db::sqlca);
  return r;
}

int32_t w_tycl1::closequery() {
  // A response window answers through its own buttons; a sheet without save has nothing to
  // offer.
  if (!is_sheet() || !has_function("save")) return 0;
  dw_1.AcceptText();
  if (dw_1.ModifiedCount() > 0 || dw_1.DeletedCount() > 0) {
    if (rt::MessageBox("注意", "修改的记录要保存吗？", rt::Icon::Exclamation, rt::Buttons::YesNo,
                       2) == 1)
      call_function("save");
  }
  return 0;
}

}  // namespace suite
