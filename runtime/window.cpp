// Window state, window functions by name, menus, frames and what a person does to a
// window. Opening, closing and activation themselves are the window manager's.
#include "runtime/window.h"

#include "runtime/check_box.h"
#include "runtime/command_button.h"
#include "runtime/menu.h"
#include "runtime/picture.h"
#include "runtime/radio_button.h"
#include "runtime/static_text.h"
#include "runtime/text_edit.h"
#include "runtime/window_manager.h"

namespace rt {

Window::Window(WindowType type) : type_(type) { set_class_name("window"); }

Window::~Window() = default;

// Names are stored in lower case and looked up the same way, so a function defined as "Save"
// answers to "SAVE". Defining a name again replaces the earlier function.
void Window::define_function(const std::string& name, std::function<int32_t()> fn) {
  functions_[base::lowered(name)] = std::move(fn);
}

bool Window::has_function(std::string_view name) const {
  return functions_.count(base::lowered(name)) != 0;
}

int32_t Window::call_function(std::string_view name) {
  auto it = functions_.find(base::lowered(name));
  // An entry may hold an empty std::function, and calling one throws, so it answers 0 like an
  // unknown name.
  if (it == functions_.end() || !it->second) return 0;
  // If the function closes this window, the scope keeps the window object alive until the call has
  // returned.
  Scope scope;
  auto fn = it->second;  // the function may redefine itself
  return fn();
}

// The move destroys the previous menu. On a window without a peer the new menu gets none here
// either; WindowManager::run_opening makes it once the window has its own.
void Window::ChangeMenu(std::unique_ptr<Menu> menu) {
  menu_ = std::move(menu);
  if (menu_) {
    menu_->set_parent_window(this);
    if (peer() != nullptr && menu_->peer() == nullptr) menu_->set_peer(display().make_peer(*menu_));
  }
  notify(Property::Menu);
}

// WindowManager::activate moves a sheet to the back of sheets_, so the walk from the back finds
// the open sheet activated last. With A, B, C opened and A activated again, the list is B, C, A
// and the answer is A.
Window* Window::GetActiveSheet() const {
  for (auto it = sheets_.rbegin(); it != sheets_.rend(); ++it) {
    if ((*it)->is_open()) return *it;
  }
  return nullptr;
}

void Window::SetMicroHelp(std::string text) {
  microhelp_ = std::move(text);
  notify(Property::MicroHelp);
}

Window* Window::ParentWindow() const { return frame_ != nullptr ? frame_ : opener_; }

bool Window::is_active() const { return WindowManager::get().active() == this; }

// An unknown name throws std::out_of_range. A control of a kind not tested here only receives the
// focus.
void Window::click(std::string_view name) {
  rt::Control* c = find_control(name);
  if (c == nullptr) throw std::out_of_range("no control " + std::string(name));
  if (auto* b = dynamic_cast<CommandButton*>(c)) return b->click();
  if (auto* b = dynamic_cast<CheckBox*>(c)) return b->click();
  if (auto* b = dynamic_cast<RadioButton*>(c)) return b->click();
  if (auto* b = dynamic_cast<Picture*>(c)) return b->click();
  if (auto* b = dynamic_cast<StaticText*>(c)) return b->click();
  c->SetFocus();
}

void Window::close_box() {
  if (!ControlMenu.get() || !TitleBar.get()) return;  // no close box to press
  Scope scope;
  // The default query applies, so closequery may still veto.
  WindowManager::get().close(*this);
}

void Window::press_enter() {
  Scope scope;
  // With an edit focused, the search for the default button below is not reached.
  if (auto* edit = dynamic_cast<TextEdit*>(focused_)) return edit->press_key(Key::Enter);
  if (CommandButton* b = default_button()) b->click();
}

CommandButton* Window::default_button() const {
  // Depth first: the controls inside a container are searched before the container's next sibling.
  // The lambda calls itself, hence the named std::function.
  std::function<CommandButton*(const GraphicObject&)> find =
      [&](const GraphicObject& parent) -> CommandButton* {
    for (rt::Control* c : parent.controls()) {
      if (auto* b = dynamic_cast<CommandButton*>(c);
          b != nullptr && b->Default.get() && b->Visible.get() && b->Enabled.get()) {
        return b;
      }
      if (CommandButton* inner = find(*c)) return inner;
    }
    return nullptr;
  };
  return find(*this);
}

void Window::user_resize(int16_t width, int16_t height) {
  Scope scope;
  // The new size is stored before the event, so a resize script that reads Width and Height sees
  // the same numbers as its arguments.
  Width = width;
  Height = height;
  resize(0, width, height);
}

void Window::user_activate() {
  Scope scope;
  WindowManager::get().activate(*this);
}

// Answers false, with `answer` untouched, for a name that is not one of these lower-case event
// names. A resize triggered by name gets the window's current size.
bool Window::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "open")
    answer = open();
  else if (name == "close")
    answer = close();
  else if (name == "closequery")
    answer = closequery();
  else if (name == "activate")
    answer = activate();
  else if (name == "deactivate")
    answer = deactivate();
  else if (name == "resize")
    answer = resize(0, Width, Height);
  else if (name == "create")
    answer = create();
  else if (name == "destroy")
    answer = destroy();
  else
    return false;
  return true;
}

}  // namespace rt
