// A page of a tab control: a user object whose Text is the tab's label. A disabled page
// cannot be brought to the front.
#pragma once

#include "runtime/user_object.h"

namespace rt {

class Tab;

class TabPage : public UserObject {
 public:
  TabPage(Tab* tab, std::string name, std::string text = "");
  ObjectType object_type() const override { return ObjectType::TabPage; }

  Prop<std::string> PictureName{this, Property::Picture};
  Prop<std::string> PowerTipText{this, Property::Text};
};

}  // namespace rt
