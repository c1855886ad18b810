// A list of items, shown as icons or, in report view, as rows with column headers. Items
// are addressed by their visual position from 1, which changes with Sort. Sort compares a
// column's texts byte by byte (which orders "yyyy年mm月dd日" dates by time) and keeps the
// order of equal texts.
#pragma once

#include <string>
#include <vector>

#include "runtime/alignment.h"
#include "runtime/control.h"
#include "runtime/list_view_item.h"

namespace rt {

enum class ListViewView : uint8_t { LargeIcon, SmallIcon, List, Report };
enum class SortType : uint8_t { Ascending, Descending, Unsorted, UserDefinedSort };

class ListView : public Control {
 public:
  ListView(GraphicObject* parent, std::string name);
  ObjectType object_type() const override { return ObjectType::ListView; }

  Prop<ListViewView> View{this, Property::Style, ListViewView::LargeIcon};
  Prop<bool> GridLines{this, Property::Style, false};
  Prop<bool> FullRowSelect{this, Property::Style, false};
  Prop<bool> ShowHeader{this, Property::Style, true};
  Prop<bool> ExtendedSelect{this, Property::Style, false};
  Prop<bool> DragAuto{this, Property::Style, false};

  Event<int32_t> clicked;
  Event<int32_t> doubleclicked;  // index; 0 or less beside the items
  Event<int32_t> rightclicked;
  Event<int32_t> columnclick;  // column from 1
  Event<int32_t> begindrag;
  Event<int32_t, int32_t, int32_t> mousemove;  // flags, xpos, ypos

  struct Column {
    std::string header;
    rt::Alignment alignment = rt::Alignment::Left;
    int16_t width = 0;
  };

  // Answers the column's number.
  int32_t AddColumn(const std::string& header, rt::Alignment alignment, int16_t width);
  int32_t DeleteColumns();
  int32_t TotalColumns() const { return static_cast<int32_t>(columns_.size()); }
  const std::vector<Column>& columns() const { return columns_; }

  // Appends a copy of `item` (or `item` itself, moved); answers its position.
  int32_t AddItem(const ListViewItem& item);
  int32_t AddItem(ListViewItem&& item);
  int32_t AddItem(const std::string& label, int16_t picture_index);
  // Answers 1, or -1 for a position without item (the record stays as it was).
  int32_t GetItem(int32_t index, ListViewItem& item) const;
  int32_t SetItem(int32_t index, const ListViewItem& item);
  // The text of `column` (from 1) of item `index`.
  std::string item_text(int32_t index, int32_t column) const;
  int32_t DeleteItem(int32_t index);
  int32_t DeleteItems();
  int32_t TotalItems() const { return static_cast<int32_t>(items_.size()); }
  // For the display: the items in their order, without copies.
  const std::vector<ListViewItem>& items() const { return items_; }
  // The first selected item's position, or 0.
  int32_t SelectedIndex() const;
  int32_t SelectItem(int32_t index);
  int32_t Sort(SortType how, int32_t column = 1);

  int32_t AddLargePicture(const std::string& name);
  int32_t AddSmallPicture(const std::string& name);
  const std::vector<std::string>& large_pictures() const { return large_; }
  const std::vector<std::string>& small_pictures() const { return small_; }

  // --- what a person does ---
  // Selects the item (when index >= 1) and runs clicked.
  void click(int32_t index);
  void double_click(int32_t index);
  void right_click(int32_t index);
  // Only in report view, where the headers exist.
  void column_click(int32_t column);
  // Starts dragging item `index` (begindrag runs).
  void begin_drag(int32_t index);
  // Moves the selection to item `index` with the keys: only that item is selected, and no
  // event runs (a click is what the scripts listen to).
  void keyboard_select(int32_t index);
  void mouse_move(int32_t flags, int32_t x, int32_t y);

 private:
  std::vector<Column> columns_;
  std::vector<ListViewItem> items_;
  std::vector<std::string> large_;
  std::vector<std::string> small_;
};

}  // namespace rt
