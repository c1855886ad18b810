// A push button. Enter clicks the window's default button.
#pragma once

#include "runtime/control.h"

namespace rt {

class CommandButton : public Control {
 public:
  CommandButton(GraphicObject* parent, std::string name, std::string text = "");
  ObjectType object_type() const override { return ObjectType::CommandButton; }

  Prop<bool> Default{this, Property::Style, false};
  Prop<bool> Cancel{this, Property::Style, false};

  Event<> clicked;

  // A person clicks it: it takes the focus, then clicked runs if it is visible and enabled.
  void click();

 protected:
  bool trigger_builtin(std::string_view name, int32_t& answer) override;
};

}  // namespace rt
