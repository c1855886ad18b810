// Radio buttons: one checked per parent.
#include "runtime/radio_button.h"

namespace rt {

// Keeps one button checked among those sharing a parent; a click sets Checked before running
// clicked, while trigger_builtin runs the event alone.
RadioButton::RadioButton(GraphicObject* parent, std::string name, std::string text)
    : Control(parent, std::move(name), "radiobutton") {
  Text = std::move(text);
}

void RadioButton::click() {
  with_focus([&] {
    if (GetParent() != nullptr) {
      for (rt::Control* c : GetParent()->controls()) {
        // A sibling that is already unchecked notifies nobody, since Prop reports real changes
        // only.
        if (auto* r = dynamic_cast<RadioButton*>(c); r != nullptr && r != this) r->Checked = false;
      }
    }
    Checked = true;
    clicked();
  });
}

bool RadioButton::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "clicked") {
    answer = clicked();
    return true;
  }
  return Control::trigger_builtin(name, answer);
}

}  // namespace rt
