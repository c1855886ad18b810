// Drop-down lists of texts.
#include "runtime/drop_down_list_box.h"

#include "runtime/window_manager.h"

namespace rt {

// Keeps a list of text and data pairs under 1-based indexes, with current_ at 0 when no item is
// selected. Inserting and deleting shift current_ so that it stays on the same item. SelectItem
// changes the selection without raising an event; select(), the person's choice, adds the focus
// and selectionchanged.
DropDownListBox::DropDownListBox(GraphicObject* parent, std::string name)
    : Control(parent, std::move(name), "dropdownlistbox") {}

int32_t DropDownListBox::AddItem(const std::string& text, std::string data) {
  items_.push_back({text, std::move(data)});
  notify(Property::Items);
  return TotalItems();
}

int32_t DropDownListBox::InsertItem(const std::string& text, int32_t index, std::string data) {
  // An index outside the list appends, and the answer is then the new count.
  if (index < 1 || index > TotalItems()) return AddItem(text, std::move(data));
  items_.insert(items_.begin() + (index - 1), {text, std::move(data)});
  // With item 3 selected, inserting at 2 or 3 moves the selection to 4; inserting at 4 leaves it.
  if (current_ >= index) ++current_;
  notify(Property::Items);
  return index;
}

int32_t DropDownListBox::DeleteItem(int32_t index) {
  if (index < 1 || index > TotalItems()) return -1;
  items_.erase(items_.begin() + (index - 1));
  if (current_ == index) {
    current_ = 0;
    Text = "";
  } else if (current_ > index) {
    --current_;
  }
  notify(Property::Items);
  return TotalItems();
}

int32_t DropDownListBox::Reset() {
  items_.clear();
  current_ = 0;
  Text = "";
  notify(Property::Items);
  return 1;
}

int32_t DropDownListBox::SelectItem(int32_t index) {
  if (index == 0) {
    current_ = 0;
    Text = "";
    notify(Property::Selection);
    return 0;
  }
  if (index < 1 || index > TotalItems()) return -1;
  current_ = index;
  Text = items_[static_cast<size_t>(index - 1)].text;
  notify(Property::Selection);
  return index;
}

int32_t DropDownListBox::FindItem(const std::string& text, int32_t start) const {
  // The search begins after `start` and does not wrap: 2 begins at item 3. It matches beginnings,
  // case included, so "Ab" finds "Abc" but not "xAb".
  for (int32_t i = std::max(start, 0) + 1; i <= TotalItems(); ++i) {
    if (items_[static_cast<size_t>(i - 1)].text.rfind(text, 0) == 0) return i;
  }
  return -1;
}

std::string DropDownListBox::item_text(int32_t index) const {
  if (index < 1 || index > TotalItems()) return "";
  return items_[static_cast<size_t>(index - 1)].text;
}

std::string DropDownListBox::item_data(int32_t index) const {
  if (index < 1 || index > TotalItems()) return "";
  return items_[static_cast<size_t>(index - 1)].data;
}

void DropDownListBox::select(int32_t index) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  SetFocus();
  // The focus change may have closed the window. Index 0 clears the selection but answers 0, so no
  // event follows.
  if (!IsValid(this) || SelectItem(index) < 1) return;
  selectionchanged(index);
}

void DropDownListBox::type(const std::string& text) {
  if (!AllowEdit.get()) return;
  with_focus([&] {
    // Typed text selects no item, even when it equals one.
    current_ = 0;
    Text = text;
  });
}

}  // namespace rt
