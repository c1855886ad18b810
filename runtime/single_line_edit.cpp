// One-line text fields.
#include "runtime/single_line_edit.h"

namespace rt {

SingleLineEdit::SingleLineEdit(GraphicObject* parent, std::string name, std::string text)
    : TextEdit(parent, std::move(name), "singlelineedit") {
  Text = std::move(text);
}

}  // namespace rt
