// Controls join their parent's control list when constructed and leave it when destroyed.
// Focus moves through Window::focused_: the control losing it reports a changed text first
// (modified), then runs losefocus; the one gaining it runs getfocus. Drag mode is one
// process-wide state, as there is one pointer.
#include "runtime/control.h"

#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace rt {

namespace {
// Moves the focus and the drag between controls through plain pointers that own nothing: a
// window's focused_ and the two here. The destructor clears whichever of them name the dying
// control. Scripts run in the middle of these changes, so SetFocus and with_focus look at the
// state again before they go on.
Control* g_dragged = nullptr;
Control* g_drag_over = nullptr;
}  // namespace

Control::Control(GraphicObject* parent, std::string name, std::string class_name)
    : name_(std::move(name)) {
  set_class_name(std::move(class_name));
  set_parent(parent);
  if (parent != nullptr) parent->add_control(this);
}

Control::~Control() {
  if (g_dragged == this) g_dragged = nullptr;
  if (g_drag_over == this) g_drag_over = nullptr;
  if (Window* w = ParentWindow(); w != nullptr && w->focused_ == this) w->focused_ = nullptr;
  if (GetParent() != nullptr) GetParent()->remove_control(this);
}

Window* Control::ParentWindow() const { return GraphicObject::ParentWindow(); }

bool Control::has_focus() const {
  Window* w = ParentWindow();
  return w != nullptr && w->focused_ == this;
}

int32_t Control::SetFocus() {
  Window* w = ParentWindow();
  if (w == nullptr) return -1;
  if (w->focused_ == this) return 1;
  Scope scope;
  if (rt::Control* old = w->focused_) {
    old->before_losefocus();
    // A script run by before_losefocus may have moved the focus or destroyed old; focused_ then no
    // longer names it, and losefocus is not run through it.
    if (w->focused_ == old) {
      // Cleared before the event, so has_focus() is already false while losefocus runs.
      w->focused_ = nullptr;
      old->losefocus();
    }
  }
  w->focused_ = this;
  if (peer()) peer()->set_focus();
  getfocus();
  return 1;
}

void Control::with_focus(const std::function<void()>& act) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  SetFocus();
  if (!IsValid(this)) return;
  act();
}

int32_t Control::Drag(DragMode mode) {
  if (mode == DragMode::Begin) {
    g_dragged = this;
    g_drag_over = nullptr;
  } else if (g_dragged == this) {
    g_dragged = nullptr;
    g_drag_over = nullptr;
  }
  return 1;
}

void Control::drag_over(int64_t handle) {
  if (g_dragged == nullptr) return;
  Scope scope;
  rt::Control* source = g_dragged;
  // Moving from A to B runs A's dragleave, B's dragenter, then B's dragwithin; the next move over
  // B runs dragwithin alone.
  if (g_drag_over != this) {
    if (g_drag_over != nullptr) g_drag_over->dragleave(source);
    g_drag_over = this;
    dragenter(source);
  }
  dragwithin(source, handle);
}

void Control::drop(int64_t handle) {
  if (g_dragged == nullptr) return;
  Scope scope;
  rt::Control* source = g_dragged;
  // Drag mode ends before dragdrop runs, so the script finds DraggedObject() null and a new
  // Drag(Begin) it makes is kept.
  g_dragged = nullptr;
  g_drag_over = nullptr;
  dragdrop(source, handle);
}

bool Control::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "constructor") {
    answer = constructor();
    return true;
  }
  if (name == "getfocus") {
    answer = getfocus();
    return true;
  }
  if (name == "losefocus") {
    answer = losefocus();
    return true;
  }
  return false;
}

Control* DraggedObject() { return g_dragged; }

}  // namespace rt
