// Menu items that call a function of a window by name: a pop-up item calls it on the window
// that popped the menu up. A window without that function does nothing and answers 0.
#pragma once

#include <string>

#include "runtime/menu.h"

namespace suite {

// Adds item `name` with `text` to `menu`; choosing it calls `function` on the menu's window.
rt::Menu& add_window_command(rt::Menu& menu, const char* name, const char* text,
                             std::string function);

}  // namespace suite
