// The run of an application: its events around the display's event loop, and Halt.
#include "runtime/application.h"

#include "runtime/display.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace rt {

namespace {
// Frames a run: start() records the application and runs its create and open, the event loop
// follows only if a window is left open, and finish() closes the windows before the application's
// own close and destroy.
Application* g_app = nullptr;
std::string g_command_line;
bool g_halted = false;
}  // namespace

Application::Application() { set_class_name("application"); }
Application::~Application() {
  if (g_app == this) g_app = nullptr;
}

bool start(Application& app, const std::string& command_line) {
  g_app = &app;
  g_command_line = command_line;
  // Cleared before create and open, so a Halt() in either one makes start() answer false.
  g_halted = false;
  Scope scope;
  app.create();
  app.open(command_line);
  return running();
}

void finish(Application& app) {
  {
    // The scope ends before g_app is cleared; GetApplication() still answers during close and
    // destroy.
    Scope scope;
    WindowManager::get().close_all();
    app.close();
    app.destroy();
  }
  if (g_app == &app) g_app = nullptr;
}

bool running() {
  if (g_halted) return false;
  for (Window* w : WindowManager::get().open_windows()) {
    if (w->is_open()) return true;
  }
  return false;
}

int32_t run(Application& app, const std::string& command_line) {
  if (start(app, command_line)) display().run_event_loop();
  finish(app);
  return 0;
}

Application* GetApplication() { return g_app; }

void Halt() {
  // Set first, so running() answers false whatever windows remain.
  g_halted = true;
  WindowManager::get().close_all();
  display().quit_event_loop();
}

std::string CommandParm() { return g_command_line; }
void set_command_parm(std::string command_line) { g_command_line = std::move(command_line); }

}  // namespace rt
