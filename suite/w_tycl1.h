// w_tycl1: the suite's code-table sheet ancestor: w_tycl with the list control dw_1, bound to
// sqlca by open, and the window menu m_dw_input_toolbar; it is 2011 by 1200 units where a sheet
// sets no size of its own. dw_1's clicked, doubleclicked and
// rbuttondown handlers of the ancestor do nothing, so a descendant's run after them unchanged.
// A sheet that has no close query of its own asks before unsaved rows of dw_1 are dropped.
#pragma once

#include "runtime/data_window.h"
#include "suite/w_tycl.h"

namespace suite {

class w_tycl1 : public w_tycl {
 public:
  w_tycl1();

  rt::DataWindow dw_1{this, "dw_1"};

  int32_t open() override;
  // For a sheet that offers save: with changed or deleted rows in dw_1, asks whether to save
  // them and on Yes runs save. The sheet closes in every case, also after a failed save.
  int32_t closequery() override;
};

}  // namespace suite
