// Check boxes: the state changes before clicked runs.
#include "runtime/check_box.h"

namespace rt {

// A click toggles the state and runs clicked with the focus handling around both, while clicked
// triggered by name runs the event alone and leaves Checked unchanged.
CheckBox::CheckBox(GraphicObject* parent, std::string name, std::string text)
    : Control(parent, std::move(name), "checkbox") {
  Text = std::move(text);
}

void CheckBox::click() {
  with_focus([&] {
    Checked = !Checked.get();
    clicked();
  });
}

bool CheckBox::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "clicked") {
    answer = clicked();
    return true;
  }
  return Control::trigger_builtin(name, answer);
}

}  // namespace rt
