// Picture controls.
#include "runtime/picture.h"

#include "runtime/window_manager.h"

namespace rt {

// A person's click runs the clicked event only while the control is visible and enabled;
// triggering it by name skips that check and passes back the event's answer.
Picture::Picture(GraphicObject* parent, std::string name, std::string picture_name)
    : Control(parent, std::move(name), "picture") {
  PictureName = std::move(picture_name);
}

void Picture::click() {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  clicked();
}

bool Picture::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "clicked") {
    answer = clicked();
    return true;
  }
  return Control::trigger_builtin(name, answer);
}

}  // namespace rt
