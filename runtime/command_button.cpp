// Push buttons.
#include "runtime/command_button.h"

namespace rt {

// A person's click passes through with_focus before clicked runs, while trigger_builtin runs
// clicked directly and adds no check of focus, visibility or enabling.
CommandButton::CommandButton(GraphicObject* parent, std::string name, std::string text)
    : Control(parent, std::move(name), "commandbutton") {
  Text = std::move(text);
}

void CommandButton::click() {
  with_focus([&] { clicked(); });
}

bool CommandButton::trigger_builtin(std::string_view name, int32_t& answer) {
  if (name == "clicked") {
    answer = clicked();
    return true;
  }
  return Control::trigger_builtin(name, answer);
}

}  // namespace rt
