// Labels and splitter bars.
#include "runtime/static_text.h"

#include "runtime/window_manager.h"

namespace rt {

// Runs a label's events: a click needs it visible and enabled, a mouse event only visible, and
// trigger_builtin itself tests neither.
StaticText::StaticText(GraphicObject* parent, std::string name, std::string text)
    : Control(parent, std::move(name), "statictext") {
  Text = std::move(text);
}

void StaticText::click() {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  clicked();
}

void StaticText::run_mouse(Event<int32_t, int32_t, int32_t>& ev, int32_t flags, int32_t x,
                           int32_t y) {
  if (!Visible.get()) return;
  Scope scope;
  ev(flags, x, y);
}

bool StaticText::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "clicked") {
    answer = clicked();
    return true;
  }
  if (name == "doubleclicked") {
    answer = doubleclicked();
    return true;
  }
  // Mouse events are not matched by name here; their names go on to Control like any other.
  return Control::trigger_builtin(name, answer);
}

}  // namespace rt
