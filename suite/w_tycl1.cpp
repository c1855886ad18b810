// The suite's code-table sheet ancestor; see w_tycl1.h.
#include "suite/w_tycl1.h"

#include <memory>

#include "database/transaction.h"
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

}  // namespace suite
