// pass_var_wjsxjnr: the parameter of the document window w_wjsxjnr, sent by value.
// dyfs: 0 edit, 1 consult, 2 consult of a reference document.
#pragma once

#include <cstdint>

#include "base/value.h"
#include "runtime/object.h"

struct pass_var_wjsxjnr : rt::Structure {
  base::Str wj_xlh;
  int16_t dyfs = 0;
};
