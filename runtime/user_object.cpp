// Visual user objects.
#include "runtime/user_object.h"

namespace rt {

UserObject::UserObject(GraphicObject* parent, std::string name, std::string class_name)
    : Control(parent, std::move(name), std::move(class_name)) {}

}  // namespace rt
