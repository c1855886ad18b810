// The entry point; see xtgl_main.h.
#include "docadmin/appshell/xtgl_main.h"

#include <cstdlib>
#include <cstring>

#include "docadmin/appshell/xtgl.h"
#include "docadmin/register_docadmin.h"
#include "runtime/application.h"
#include "runtime/class_registry.h"
#include "runtime/display.h"
#include "runtime/registry_store.h"
#include "runtime/system_functions.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "suite/w_tycl.h"

// Assembles the start-up command line, runs the application on a given display and turns the
// outcome into an exit status; it also opens windows by class name for other modules. The command
// line can hold a password, so its sources are wiped once copied. Opening by name first finds out
// whether the class is a sheet, which needs the open frame, or a window that stands alone.
std::string xtgl_command_line(int argc, char** argv) {
  std::string line;
  char* inherited = std::getenv("XTGL_COMMAND_LINE");
  if (inherited != nullptr) {
    line = inherited;
    // Wiped before unsetenv, which drops the variable but does not clear its bytes.
    explicit_bzero(inherited, line.size());
    unsetenv("XTGL_COMMAND_LINE");
  }
  // The arguments are wiped even when the environment supplied the line. Otherwise "ann" and "pw"
  // are joined as "ann pw".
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
  // Must precede the run, since xtgl::open takes the line from CommandParm() and ignores its
  // argument.
  rt::set_command_parm(command_line);
  rt::run(app, command_line);
  rt::set_display(previous);
  suite::declare_globals();
  return app.opened_window() ? 0 : 1;
}

namespace {

bool is_sheet_class(std::string_view class_name) {
  // The class can only be judged from an instance, so one is constructed, never opened, and
  // destroyed on return. Window constructors must therefore not count on being opened.
  const std::unique_ptr<rt::Window> probe = rt::classes().create_window(class_name);
  return dynamic_cast<suite::w_tycl*>(probe.get()) != nullptr &&
         probe->window_type() == rt::WindowType::Main;
}

template <typename Parm>
int32_t open_with(std::string_view class_name, const Parm& parm) {
  if (!is_sheet_class(class_name)) return rt::OpenWithParm(class_name, parm);
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  // The reference is set by the frame's open event and cleared at its close; without an open frame
  // a sheet is refused with -1.
  if (!rt::IsValid(frame) || !frame->is_open()) return -1;
  rt::Window* sheet = nullptr;
  return rt::OpenSheetWithParm(sheet, parm, class_name, *frame, 0, rt::ArrangeOpen::Cascaded) == 1
             ? 1
             : -1;
}

}  // namespace

int32_t open_by_class_name(std::string_view class_name, const base::Str& parm) {
  return open_with(class_name, parm);
}

int32_t open_by_class_name(std::string_view class_name, double parm) {
  return open_with(class_name, parm);
}
