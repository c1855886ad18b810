// The headless display used until a real or scripted one is installed, and the system
// clock.
#include "runtime/display.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace rt {

base::DateTime Display::now() {
  auto tp = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(tp);
  std::tm tm{};
  localtime_r(&t, &tm);
  base::DateTime dt;
  dt.date = {static_cast<int16_t>(tm.tm_year + 1900), static_cast<uint8_t>(tm.tm_mon + 1),
             static_cast<uint8_t>(tm.tm_mday)};
  dt.time = {static_cast<uint8_t>(tm.tm_hour), static_cast<uint8_t>(tm.tm_min),
             static_cast<uint8_t>(tm.tm_sec), 0};
  return dt;
}

namespace {

// Nobody is there: boxes take their default button, dialogs are cancelled, response windows
// are closed as through their close box.
class HeadlessDisplay : public Display {
 public:
  void run_modal(Window& window) override {
    WindowManager::get().close(window, WindowManager::Query::Skip);
  }
  int message_box(const MessageBoxRequest& request) override { return request.default_button; }
  int file_dialog(FileDialogRequest&) override { return 0; }
  Menu* pop_menu(Menu&, Window&, int32_t, int32_t) override { return nullptr; }
  Point pointer_position(const GraphicObject&) override { return {}; }
  bool key_down(Key) override { return false; }
};

HeadlessDisplay g_headless;
Display* g_display = nullptr;

}  // namespace

Display& display() { return g_display != nullptr ? *g_display : g_headless; }

Display* set_display(Display* d) { return std::exchange(g_display, d); }

}  // namespace rt
