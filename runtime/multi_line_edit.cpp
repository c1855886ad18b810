// Text fields of several lines.
#include "runtime/multi_line_edit.h"

namespace rt {

MultiLineEdit::MultiLineEdit(GraphicObject* parent, std::string name, std::string text)
    : TextEdit(parent, std::move(name), "multilineedit") {
  Text = std::move(text);
}

}  // namespace rt
