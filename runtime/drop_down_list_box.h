// A drop-down list of texts. Text is the current entry's text, or in a list that allows
// editing what a person typed (no entry is current then); selectionchanged(index) runs
// when a person picks an entry, not when a script selects one or a person types. Each entry
// may carry a data value beside its text, which moves with it, so entries with the same text
// keep their own values.
#pragma once

#include <string>
#include <vector>

#include "runtime/control.h"

namespace rt {

class DropDownListBox : public Control {
 public:
  DropDownListBox(GraphicObject* parent, std::string name);
  ObjectType object_type() const override { return ObjectType::DropDownListBox; }

  Prop<bool> AllowEdit{this, Property::Style, false};
  Prop<bool> Sorted{this, Property::Style, false};
  Prop<bool> VScrollBar{this, Property::Style, false};

  Event<int32_t> selectionchanged;

  // Answers the new entry's position.
  int32_t AddItem(const std::string& text, std::string data = "");
  int32_t InsertItem(const std::string& text, int32_t index, std::string data = "");
  int32_t DeleteItem(int32_t index);
  int32_t Reset();
  int32_t TotalItems() const { return static_cast<int32_t>(items_.size()); }
  // Makes entry `index` current (0: none); answers its position or -1.
  int32_t SelectItem(int32_t index);
  // The first entry from `start` + 1 whose text begins with `text`, or -1.
  int32_t FindItem(const std::string& text, int32_t start = 0) const;
  int32_t SelectedIndex() const { return current_; }
  // The text of entry `index`; "" outside the list.
  std::string item_text(int32_t index) const;
  // The data value of entry `index`; "" outside the list.
  std::string item_data(int32_t index) const;

  // A person picks entry `index`.
  void select(int32_t index);
  // A person types `text` into the list's edit; nothing happens unless AllowEdit.
  void type(const std::string& text);

 private:
  struct Entry {
    std::string text;
    std::string data;
  };
  std::vector<Entry> items_;
  int32_t current_ = 0;
};

}  // namespace rt
