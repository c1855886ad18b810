// The entry point; see xtgl_main.h.
#include "docadmin/appshell/xtgl_main.h"

#include "docadmin/appshell/register_appshell.h"
#include "docadmin/appshell/xtgl.h"
#include "docshare/chooser/register_chooser.h"
#include "docshare/explorer/register_explorer.h"
#include "docshare/functions/register_functions.h"
#include "runtime/application.h"
#include "runtime/display.h"
#include "suite/globals.h"
#include "suite/register_classes.h"

int xtgl_main(rt::Display& display, const std::string& command_line) {
  // Every library's classes, lowest first; each part of a library registers its own.
  suite::register_classes();
  docshare::register_functions();
  docshare::register_explorer();
  docshare::register_chooser();
  register_appshell();
  rt::Display* previous = rt::set_display(&display);
  xtgl app;
  rt::set_command_parm(command_line);
  rt::run(app, command_line);
  rt::set_display(previous);
  suite::declare_globals();
  return app.opened_window() ? 0 : 1;
}
