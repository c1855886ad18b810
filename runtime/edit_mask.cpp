// Edit masks: what typing keeps, and reading the value back.
#include "runtime/edit_mask.h"

#include <cctype>

#include "base/convert.h"

namespace rt {

// Filters typed text by the mask and parses Text back on request. accept_typed answers the part
// worth keeping, and each GetData overload reads Text afresh, so no parsed value is held that
// could go stale.
EditMask::EditMask(GraphicObject* parent, std::string name, std::string mask, rt::MaskDataType type)
    : TextEdit(parent, std::move(name), "editmask") {
  Mask = std::move(mask);
  MaskDataType = type;
}

std::string EditMask::accept_typed(const std::string& text) const {
  const std::string& mask = Mask.get();
  if (MaskDataType.get() == rt::MaskDataType::Number ||
      MaskDataType.get() == rt::MaskDataType::Decimal) {
    // One digit per '#' or '0'; the mask's other characters are not typed.
    size_t room = 0;
    // Counts digit places: "###" gives 3, so typing "12a345" keeps "123".
    for (char c : mask) room += (c == '#' || c == '0') ? 1 : 0;
    std::string out;
    for (char c : text) {
      if (std::isdigit(static_cast<unsigned char>(c)) && out.size() < room) out += c;
      if (c == '.' && mask.find('.') != std::string::npos && out.find('.') == std::string::npos)
        out += c;
    }
    return out;
  }
  // An empty mask has length 0, so the cut below would drop everything typed.
  if (mask.empty()) return TextEdit::accept_typed(text);
  return text.substr(0, std::min(text.size(), mask.size()));
}

int32_t EditMask::GetData(base::Date& value) const {
  // Tested before converting, so `value` stays untouched when the answer is -1.
  if (!base::IsDate(base::Str(Text.get()))) return -1;
  value = base::convert(base::Value(Text.get()), base::Kind::Date).date();
  return 1;
}

int32_t EditMask::GetData(double& value) const {
  if (!base::IsNumber(base::Str(Text.get()))) return -1;
  value = base::Double(base::Str(Text.get()));
  return 1;
}

int32_t EditMask::GetData(std::string& value) const {
  // No check here: even an empty Text answers 1.
  value = Text.get();
  return 1;
}

}  // namespace rt
