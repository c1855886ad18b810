// pass_var_dzcx1: the parameter of the custom-query attribute editor w_szdzcx_sxbj. `jcsx` is
// a reference to the sender's query list, whose rows the editor shares.
#pragma once

#include <cstdint>

#include "runtime/data_window.h"
#include "runtime/object.h"

struct pass_var_dzcx1 : rt::Structure {
  rt::DataWindow* jcsx = nullptr;
  int32_t currentrow = 0;  // the query's row in jcsx
};
