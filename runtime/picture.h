// A picture control showing a picture file named without a folder, or a stock picture.
#pragma once

#include "runtime/control.h"

namespace rt {

class Picture : public Control {
 public:
  Picture(GraphicObject* parent, std::string name, std::string picture_name = "");
  ObjectType object_type() const override { return ObjectType::Picture; }

  Prop<std::string> PictureName{this, Property::Picture};
  Prop<bool> OriginalSize{this, Property::Style, false};

  Event<> clicked;
  Event<> doubleclicked;

  void click();
  bool takes_focus() const override { return false; }

 protected:
  bool trigger_builtin(std::string_view name, int32_t& answer) override;
};

}  // namespace rt
