// pass_var_bm: the request of the code chooser w_choose_bm: the SELECT whose rows it lists,
// the heading settings of the list (Modify text, settings separated by a TAB or "~t"), and the
// column whose value of the chosen row it replies.
#pragma once

#include "base/value.h"
#include "runtime/object.h"

namespace suite {

struct pass_var_bm : rt::Structure {
  base::Str sqlsyn;
  base::Str dwform;
  base::Str return_colname;
};

}  // namespace suite
