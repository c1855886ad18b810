// A frame with a caption around other controls; it groups nothing by itself.
#pragma once

#include "runtime/control.h"

namespace rt {

class GroupBox : public Control {
 public:
  GroupBox(GraphicObject* parent, std::string name, std::string text = "");
  ObjectType object_type() const override { return ObjectType::GroupBox; }
  bool takes_focus() const override { return false; }
};

}  // namespace rt
