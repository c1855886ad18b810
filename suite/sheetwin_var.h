// sheetwin_var: the element type of the global vsheetwin, one open sheet as the suite's base
// library keeps it. Nothing in the system fills it.
#pragma once

#include "base/value.h"
#include "runtime/object.h"

namespace rt {
class Window;
}

namespace suite {

struct sheetwin_var {
  base::Str win_name;  // the sheet's class name
  rt::Window* win = nullptr;
};

}  // namespace suite
