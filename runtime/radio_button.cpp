// Radio buttons: one checked per parent.
#include "runtime/radio_button.h"

#include "runtime/window_manager.h"

namespace rt {

RadioButton::RadioButton(GraphicObject* parent, std::string name, std::string text)
    : Control(parent, std::move(name), "radiobutton") {
  Text = std::move(text);
}

void RadioButton::click() {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  SetFocus();
  if (!IsValid(this)) return;
  if (GetParent() != nullptr) {
    for (rt::Control* c : GetParent()->controls()) {
      if (auto* r = dynamic_cast<RadioButton*>(c); r != nullptr && r != this) r->Checked = false;
    }
  }
  Checked = true;
  clicked();
}

bool RadioButton::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "clicked") {
    answer = clicked();
    return true;
  }
  return Control::trigger_builtin(name, answer);
}

}  // namespace rt
