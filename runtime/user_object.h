// A visual user object: a control that holds controls of its own, as a tab page does.
// A user-object class derives from UserObject and declares its controls as members.
#pragma once

#include "runtime/control.h"

namespace rt {

class UserObject : public Control {
 public:
  UserObject(GraphicObject* parent, std::string name, std::string class_name = "userobject");
  ObjectType object_type() const override { return ObjectType::UserObject; }
  bool takes_focus() const override { return false; }
};

}  // namespace rt
