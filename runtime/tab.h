// A tab control. Its pages are its controls, in creation order, numbered from 1.
// SelectedTab is 1 at creation and selectionchanged does not run for it; a person's
// click takes the focus first (so the control that had it loses it), then the page changes
// and selectionchanged(old, new) runs.
#pragma once

#include "runtime/control.h"

namespace rt {

class TabPage;

class Tab : public Control {
 public:
  Tab(GraphicObject* parent, std::string name);
  ObjectType object_type() const override { return ObjectType::Tab; }

  Prop<int16_t> SelectedTab{this, Property::Selection, 1};
  Prop<bool> RaggedRight{this, Property::Style, false};
  Prop<bool> BoldSelectedText{this, Property::Style, false};
  Prop<bool> FocusOnButtonDown{this, Property::Style, false};

  Event<int32_t, int32_t> selectionchanging;  // oldindex, newindex; 1 prevents the change
  Event<int32_t, int32_t> selectionchanged;   // oldindex, newindex
  Event<int32_t> clicked;                     // index

  int page_count() const;
  // The page at `index` (from 1), or nullptr.
  TabPage* page(int index) const;
  // Brings page `index` to the front; answers 1, or -1 for no such page or a disabled one.
  // Runs selectionchanged as a person's choice does.
  int32_t SelectTab(int index);

  // A person clicks the tab of page `index`.
  void select_tab(int index);
};

}  // namespace rt
