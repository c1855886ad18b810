// The entry point; see xtgl_main.h.
#include "docadmin/appshell/xtgl_main.h"

#include <cstdlib>
#include <cstring>

#include "docadmin/appshell/xtgl.h"
#include "docadmin/register_docadmin.h"
#include "runtime/application.h"
#include "runtime/display.h"
#include "runtime/registry_store.h"
#include "runtime/system_functions.h"
#include "suite/globals.h"

std::string xtgl_command_line(int argc, char** argv) {
  std::string line;
  char* inherited = std::getenv("XTGL_COMMAND_LINE");
  if (inherited != nullptr) {
    line = inherited;
    explicit_bzero(inherited, line.size());
    unsetenv("XTGL_COMMAND_LINE");
  }
  for (int i = 1; i < argc; ++i) {
    if (inherited == nullptr) line += (i > 1 ? " " : "") + std::string(argv[i]);
    explicit_bzero(argv[i], std::strlen(argv[i]));
  }
  return line;
}

int xtgl_main(rt::Display& display, const std::string& command_line) {
  register_docadmin();  // and every library below it
  rt::Display* previous = rt::set_display(&display);
  // Lines of the registry file it could not read are kept; the person who wrote them is told.
  if (const std::string problems = rt::registry().problems(); !problems.empty()) {
    rt::MessageBox("提示", problems, rt::Icon::Exclamation);
  }
  xtgl app;
  rt::set_command_parm(command_line);
  rt::run(app, command_line);
  rt::set_display(previous);
  suite::declare_globals();
  return app.opened_window() ? 0 : 1;
}
