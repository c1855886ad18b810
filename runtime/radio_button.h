// A radio button. The radio buttons with the same parent form one group: clicking one
// checks it and unchecks the others, then clicked runs.
#pragma once

#include "runtime/control.h"

namespace rt {

class RadioButton : public Control {
 public:
  RadioButton(GraphicObject* parent, std::string name, std::string text = "");
  ObjectType object_type() const override { return ObjectType::RadioButton; }

  Prop<bool> Checked{this, Property::Checked, false};

  Event<> clicked;

  void click();

 protected:
  bool trigger_builtin(std::string_view name, int32_t& answer) override;
};

}  // namespace rt
