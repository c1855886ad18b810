// The suite's query-sheet ancestor; see w_tycx.h.
#include "suite/w_tycx.h"

#include "database/transaction.h"

namespace suite {

w_tycx::w_tycx() {
  dw_1.VScrollBar = true;
  dw_1.HScrollBar = true;
  dw_1.BorderStyle = rt::BorderStyle::Lowered;
}

int32_t w_tycx::open() {
  const int32_t r = w_tycl::open();
  dw_1.SetTransObject(db::sqlca);
  return r;
}

}  // namespace suite
