// A text field with an input mask. Number masks ("#####") keep the digits typed, up to
// one per '#'; date masks ("yyyy/mm/dd") keep the text typed with the mask's separators.
// Text answers what was filled in, without unfilled positions. GetData reads the value and
// answers 1 when it is a valid one, -1 when not (an empty or impossible date).
#pragma once

#include "base/value.h"
#include "runtime/text_edit.h"

namespace rt {

enum class MaskDataType : uint8_t { String, Number, Date, DateTime, Time, Decimal };

class EditMask : public TextEdit {
 public:
  EditMask(GraphicObject* parent, std::string name, std::string mask = "",
           rt::MaskDataType type = rt::MaskDataType::String);
  ObjectType object_type() const override { return ObjectType::EditMask; }

  Prop<std::string> Mask{this, Property::Limit};
  Prop<rt::MaskDataType> MaskDataType{this, Property::Limit, rt::MaskDataType::String};

  int32_t GetData(base::Date& value) const;
  int32_t GetData(double& value) const;
  int32_t GetData(std::string& value) const;

 protected:
  std::string accept_typed(const std::string& text) const override;
};

}  // namespace rt
