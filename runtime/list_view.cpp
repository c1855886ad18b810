// List items by visual position; a report row's column texts are its TAB-joined label.
#include "runtime/list_view.h"

#include <algorithm>

#include "runtime/window_manager.h"

namespace rt {

// Keeps the columns, items and picture names in vectors and reports changes to the display through
// notify. Callers count positions from 1 and the vectors from 0, so methods check the range and
// then subtract 1. The selection is not stored separately: it is the Selected flag in the items,
// so it travels with an item through Sort and vanishes with it on deletion. The handlers at the
// end turn a person's actions into selection changes and events.
ListView::ListView(GraphicObject* parent, std::string name)
    : Control(parent, std::move(name), "listview") {}

int32_t ListView::AddColumn(const std::string& header, rt::Alignment alignment, int16_t width) {
  columns_.push_back({header, alignment, width});
  notify(Property::Items);
  return TotalColumns();
}

int32_t ListView::DeleteColumns() {
  columns_.clear();
  notify(Property::Items);
  return 1;
}

int32_t ListView::AddItem(const ListViewItem& item) {
  items_.push_back(item);
  notify(Property::Items, TotalItems());
  return TotalItems();
}

int32_t ListView::AddItem(ListViewItem&& item) {
  items_.push_back(std::move(item));
  notify(Property::Items, TotalItems());
  return TotalItems();
}

// Passes the new record to the moving overload, so the display is notified once, there.
int32_t ListView::AddItem(const std::string& label, int16_t picture_index) {
  ListViewItem item;
  item.Label = label;
  item.PictureIndex = picture_index;
  return AddItem(std::move(item));
}

int32_t ListView::GetItem(int32_t index, ListViewItem& item) const {
  if (index < 1 || index > TotalItems()) return -1;
  item = items_[static_cast<size_t>(index - 1)];
  return 1;
}

int32_t ListView::SetItem(int32_t index, const ListViewItem& item) {
  if (index < 1 || index > TotalItems()) return -1;
  items_[static_cast<size_t>(index - 1)] = item;
  notify(Property::Items, index);
  return 1;
}

// Skips column - 1 tabs, then cuts at the next tab or the label's end. For "a\tb\tc" and column 2,
// start becomes 2 and end is 3, which gives "b"; column 4 finds no third tab and gives an empty
// text.
std::string ListView::item_text(int32_t index, int32_t column) const {
  if (index < 1 || index > TotalItems() || column < 1) return "";
  const std::string& label = items_[static_cast<size_t>(index - 1)].Label;
  size_t start = 0;
  for (int32_t c = 1; c < column; ++c) {
    size_t tab = label.find('\t', start);
    if (tab == std::string::npos) return "";
    start = tab + 1;
  }
  size_t end = label.find('\t', start);
  return label.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int32_t ListView::DeleteItem(int32_t index) {
  if (index < 1 || index > TotalItems()) return -1;
  items_.erase(items_.begin() + (index - 1));
  // Sent without a position because the items behind the deleted one have all moved up by one.
  notify(Property::Items);
  return 1;
}

int32_t ListView::DeleteItems() {
  items_.clear();
  notify(Property::Items);
  return 1;
}

int32_t ListView::SelectedIndex() const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Selected) return static_cast<int32_t>(i + 1);
  }
  return 0;
}

int32_t ListView::SelectItem(int32_t index) {
  if (index < 1 || index > TotalItems()) return -1;
  // With ExtendedSelect on, the flags of other items stay, so the new item joins the selection.
  if (!ExtendedSelect.get()) {
    for (auto& it : items_) it.Selected = false;
  }
  items_[static_cast<size_t>(index - 1)].Selected = true;
  notify(Property::Selection, index);
  return 1;
}

int32_t ListView::Sort(SortType how, int32_t column) {
  // The other sort types leave the order as it is and still answer 1.
  if (how != SortType::Ascending && how != SortType::Descending) return 1;
  // Each text is cut from its label once here, not again in every comparison.
  std::vector<std::pair<std::string, ListViewItem>> keyed;
  keyed.reserve(items_.size());
  for (int32_t i = 1; i <= TotalItems(); ++i) {
    keyed.emplace_back(item_text(i, column), items_[static_cast<size_t>(i - 1)]);
  }
  bool down = how == SortType::Descending;
  std::stable_sort(keyed.begin(), keyed.end(), [down](const auto& a, const auto& b) {
    // Descending swaps the operands; reversing an ascending result would also reverse items with
    // equal texts.
    return down ? b.first < a.first : a.first < b.first;
  });
  for (size_t i = 0; i < keyed.size(); ++i) items_[i] = std::move(keyed[i].second);
  notify(Property::Items);
  return 1;
}

int32_t ListView::AddLargePicture(const std::string& name) {
  large_.push_back(name);
  notify(Property::Picture);
  return static_cast<int32_t>(large_.size());
}

int32_t ListView::AddSmallPicture(const std::string& name) {
  small_.push_back(name);
  notify(Property::Picture);
  return static_cast<int32_t>(small_.size());
}

void ListView::click(int32_t index) {
  with_focus([&] {
    if (index >= 1 && index <= TotalItems()) SelectItem(index);
    // A position without an item reaches the event as 0, and the selection stays as it was.
    clicked(index >= 1 && index <= TotalItems() ? index : 0);
  });
}

void ListView::double_click(int32_t index) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  doubleclicked(index >= 1 && index <= TotalItems() ? index : 0);
}

void ListView::right_click(int32_t index) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  rightclicked(index >= 1 && index <= TotalItems() ? index : 0);
}

void ListView::column_click(int32_t column) {
  if (View.get() != ListViewView::Report || column < 1 || column > TotalColumns()) return;
  Scope scope;
  columnclick(column);
}

void ListView::begin_drag(int32_t index) {
  if (index < 1 || index > TotalItems()) return;
  Scope scope;
  begindrag(index);
}

void ListView::keyboard_select(int32_t index) {
  if (index < 1 || index > TotalItems()) return;
  Scope scope;
  // Needed because SelectItem keeps the other flags while ExtendedSelect is on.
  for (auto& it : items_) it.Selected = false;
  SelectItem(index);
}

void ListView::mouse_move(int32_t flags, int32_t x, int32_t y) {
  Scope scope;
  mousemove(flags, x, y);
}

}  // namespace rt
