// pass_var_flbm1: the parameter of the classification attribute editor w_flsxbj. `jj` is a
// reference to the sender's level datastore holding the node's row (a list over dw_yjwjbm at
// level 1, over the list of the node's level below); the editor writes back through it, and
// the sender, blocked while the editor is open, owns it.
#pragma once

#include <cstdint>

#include "datawindow/data_store.h"
#include "runtime/object.h"

struct pass_var_flbm1 : rt::Structure {
  dw::DataStore* jj = nullptr;
  int32_t currentrow = 0;  // the node's row in jj, from 1
  int16_t js = 0;          // the node's level, 1 to 5
};
