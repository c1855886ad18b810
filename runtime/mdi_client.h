// The client area of an MDI frame (mdi_1), in which its sheets lie. Creating it makes its
// window a frame's client holder.
#pragma once

#include "runtime/control.h"

namespace rt {

class MdiClient : public Control {
 public:
  MdiClient(GraphicObject* parent, std::string name = "mdi_1");
  ObjectType object_type() const override { return ObjectType::MdiClient; }
  bool takes_focus() const override { return false; }
};

}  // namespace rt
