// Message boxes, beeps, pointer, keys, clock and file dialogs through the display. A box
// or dialog deactivates the active window while it is open and activates it again after.
#include "runtime/system_functions.h"

#include "runtime/window_manager.h"

namespace rt {

namespace {
// Forwards script calls to the display and adds what is needed around them. The two file name
// functions differ in one flag and share file_dialog; it and MessageBox make their request inside
// over_active_window. The last pointer shape is the only state kept here, so that SetPointer can
// answer it.
Pointer g_pointer = Pointer::Arrow;

template <typename F>
int32_t over_active_window(F f) {
  Scope scope;
  WindowManager& wm = WindowManager::get();
  // Taken before deactivating, because reactivation must be told which window was active; it is
  // null when there was none.
  Window* was = wm.active();
  wm.deactivate_for_modal();
  int32_t r = f();
  wm.reactivate_after_modal(was);
  return r;
}

int32_t file_dialog(bool save, const std::string& title, std::string& path, std::string& name,
                    const std::string& extension, const std::string& filter) {
  FileDialogRequest req;
  req.save = save;
  req.title = title;
  req.path = path;
  req.extension = extension;
  req.filter = filter;
  int32_t r = over_active_window([&] { return display().file_dialog(req); });
  // Only answer 1 copies the choice out; after 0 or -1 the caller's path and name keep their old
  // values.
  if (r == 1) {
    path = req.path;
    name = req.name;
  }
  return r;
}
}  // namespace

int32_t MessageBox(const std::string& title, const std::string& text, Icon icon, Buttons buttons,
                   int32_t default_button) {
  MessageBoxRequest req{title, text, icon, buttons, default_button};
  return over_active_window([&] { return display().message_box(req); });
}

int32_t Beep(int32_t count) {
  display().beep(count);
  return 1;
}

Pointer SetPointer(Pointer pointer) {
  Pointer old = g_pointer;
  g_pointer = pointer;
  display().set_pointer(pointer);
  // Every shape but the arrow is reported to the window manager, even one equal to the old shape.
  if (pointer != Pointer::Arrow) WindowManager::get().pointer_changed();
  return old;
}

bool KeyDown(Key key) { return display().key_down(key); }

Control* GetFocus() {
  Window* w = WindowManager::get().active();
  return w != nullptr ? w->focused() : nullptr;
}

base::Date Today() { return display().now().date; }
base::Time Now() { return display().now().time; }
base::DateTime DateTimeNow() { return display().now(); }

int32_t GetFileOpenName(const std::string& title, std::string& path, std::string& name,
                        const std::string& extension, const std::string& filter) {
  return file_dialog(false, title, path, name, extension, filter);
}

int32_t GetFileSaveName(const std::string& title, std::string& path, std::string& name,
                        const std::string& extension, const std::string& filter) {
  return file_dialog(true, title, path, name, extension, filter);
}

}  // namespace rt
