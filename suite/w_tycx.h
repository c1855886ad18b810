// w_tycx: the suite's query-sheet ancestor: w_tycl with the result list dw_1, bound to sqlca by
// open, and the group box gb_1 around the query conditions. dw_1's click, double-click and
// button-click handlers of the ancestor do nothing.
#pragma once

#include "runtime/data_window.h"
#include "runtime/group_box.h"
#include "suite/w_tycl.h"

namespace suite {

class w_tycx : public w_tycl {
 public:
  w_tycx();

  rt::DataWindow dw_1{this, "dw_1"};
  rt::GroupBox gb_1{this, "gb_1", "查询条件"};

  int32_t open() override;
};

}  // namespace suite
