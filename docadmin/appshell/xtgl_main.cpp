// The entry point; see xtgl_main.h.
#include "docadmin/appshell/xtgl_main.h"

#include "docadmin/appshell/register_appshell.h"
#include "docadmin/appshell/xtgl.h"
#include "runtime/display.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/register_classes.h"

int xtgl_main(rt::Display& display, const std::string& command_line) {
  suite::register_classes();
  register_appshell();
  rt::Display* previous = rt::set_display(&display);
  xtgl app;
  rt::set_command_parm(command_line);
  rt::run(app, command_line);
  rt::set_display(previous);
  const bool reached =
      suite::win_ins != nullptr || rt::classes().global_window("w_yfjc_comm1") != nullptr;
  suite::declare_globals();
  return reached ? 0 : 1;
}
