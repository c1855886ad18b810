// Menu items calling window functions by name; see window_command.h.
#include "suite/window_command.h"

#include "runtime/window.h"

namespace suite {

rt::Menu& add_window_command(rt::Menu& menu, const char* name, const char* text,
                             std::string function) {
  rt::Menu& item = menu.add(name, text);
  item.clicked = [&item, function] {
    if (rt::Window* w = item.ParentWindow()) w->call_function(function);
  };
  return item;
}

}  // namespace suite
