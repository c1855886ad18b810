// A one-line text field.
#pragma once

#include "runtime/text_edit.h"

namespace rt {

// Adds a Password flag to a text edit; changing it notifies the owner under the shared
// Property::Style.
class SingleLineEdit : public TextEdit {
 public:
  SingleLineEdit(GraphicObject* parent, std::string name, std::string text = "");
  ObjectType object_type() const override { return ObjectType::SingleLineEdit; }

  Prop<bool> Password{this, Property::Style, false};
};

}  // namespace rt
