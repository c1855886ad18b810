// Geometry, child controls, user events by name, redraw and pointer position.
#include "runtime/graphic_object.h"

#include <algorithm>

#include "runtime/control.h"
#include "runtime/display.h"
#include "runtime/window.h"

namespace rt {

// Implements what windows and controls share over a tree: parent_ links lead up to the window,
// controls_ leads down to the children. Events triggered by name go through user_events_ first,
// then the virtual trigger_builtin.
GraphicObject::GraphicObject() = default;
GraphicObject::~GraphicObject() = default;

void GraphicObject::Move(int16_t x, int16_t y) {
  X = x;
  Y = y;
}

void GraphicObject::Resize(int16_t width, int16_t height) {
  Width = width;
  Height = height;
}

// Direct children are all compared before any is searched inside, so a near match beats a deeper
// one; among equals the earliest created wins.
rt::Control* GraphicObject::find_control(std::string_view name) const {
  std::string want = base::lowered(name);
  for (rt::Control* c : controls_) {
    if (base::lowered(c->name()) == want) return c;
  }
  for (rt::Control* c : controls_) {
    if (rt::Control* inner = c->find_control(name)) return inner;
  }
  return nullptr;
}

// Starts at the parent, so the object itself is never the answer here.
Window* GraphicObject::ParentWindow() const {
  for (GraphicObject* p = parent_; p != nullptr; p = p->parent_) {
    if (auto* w = dynamic_cast<Window*>(p)) return w;
  }
  return nullptr;
}

int32_t GraphicObject::TriggerEvent(std::string_view name) {
  int32_t answer = 0;
  std::string key = base::lowered(name);
  auto it = user_events_.find(key);
  // A user event hides a built-in one of the same name, even when its slot holds no script and
  // answers 0.
  if (it != user_events_.end()) return it->second();
  if (trigger_builtin(key, answer)) return answer;
  return -1;
}

bool GraphicObject::trigger_builtin(std::string_view, int32_t&) { return false; }

void GraphicObject::SetRedraw(bool on) {
  ++redraw_calls_;
  // Recorded even without a peer, so redraw() still answers the last setting.
  redraw_ = on;
  if (peer()) peer()->set_redraw(on);
}

int32_t GraphicObject::PointerX() const { return display().pointer_position(*this).x; }
int32_t GraphicObject::PointerY() const { return display().pointer_position(*this).y; }

void GraphicObject::add_control(rt::Control* c) { controls_.push_back(c); }

void GraphicObject::remove_control(rt::Control* c) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

}  // namespace rt
