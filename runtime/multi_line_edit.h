// A text field of several lines.
#pragma once

#include "runtime/text_edit.h"

namespace rt {

// Extends the text edit with scroll settings that start out off, and answers its own object type,
// by which the display chooses the peer.
class MultiLineEdit : public TextEdit {
 public:
  MultiLineEdit(GraphicObject* parent, std::string name, std::string text = "");
  ObjectType object_type() const override { return ObjectType::MultiLineEdit; }

  Prop<bool> VScrollBar{this, Property::Style, false};
  Prop<bool> HScrollBar{this, Property::Style, false};
  Prop<bool> AutoVScroll{this, Property::Style, false};
};

}  // namespace rt
