// pass_var2: the request of the attribute windows w_qxgl_bmsxbj and w_qxgl_yfsxbj: a
// reference to the sender's datastore, the row in it to edit (from 1), and the mode, "be" for a
// department and "ye" for a person. The sender owns the datastore and waits while the window
// is open; the window edits the row in place.
#pragma once

#include <cstdint>

#include "base/value.h"
#include "datawindow/data_store.h"
#include "runtime/object.h"

namespace suite {

struct pass_var2 : rt::Structure {
  dw::DataStore* dw = nullptr;
  int32_t row = 0;
  base::Str dyfs;
};

}  // namespace suite
