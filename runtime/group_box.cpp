// Group boxes.
#include "runtime/group_box.h"

namespace rt {

// Passes parent and name to Control, then stores the caption in Text.
GroupBox::GroupBox(GraphicObject* parent, std::string name, std::string text)
    : Control(parent, std::move(name), "groupbox") {
  Text = std::move(text);
}

}  // namespace rt
