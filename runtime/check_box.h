// A check box: clicked runs after the state has changed.
#pragma once

#include "runtime/control.h"

namespace rt {

class CheckBox : public Control {
 public:
  CheckBox(GraphicObject* parent, std::string name, std::string text = "");
  ObjectType object_type() const override { return ObjectType::CheckBox; }

  Prop<bool> Checked{this, Property::Checked, false};

  Event<> clicked;

  void click();

 protected:
  bool trigger_builtin(std::string_view name, int32_t& answer) override;
};

}  // namespace rt
