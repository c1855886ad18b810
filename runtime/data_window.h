// The DataWindow control: a control holding one DataWindow engine object, whose functions
// it offers as its own (dw_1.Retrieve(), dw_1.SetItem(...)), and raising the control's
// events. The engine reports through its hooks; the control turns them into events in the
// order the engine fixes: itemchanged before a changed value is taken, rowfocuschanging,
// then rowfocuschanged. The peer is told of every change of the current row or column,
// whoever makes it (a call through the control, or through a dw::DataStore& of it). A
// person's left click makes the row current before clicked runs; doubleclicked follows
// clicked; a right button press never changes the current row.
#pragma once

#include <string>

#include "datawindow/data_store.h"
#include "runtime/control.h"
#include "runtime/display.h"

namespace rt {

// The object of the DataWindow a mouse event hit: a column control, a text, a button, or
// the band ("" for none).
struct DwObject {
  std::string name;
  std::string type;  // "column", "text", "button", "compute", "datawindow"
};

class DataWindow : public Control, public dw::DataStore {
 public:
  DataWindow(GraphicObject* parent, std::string name, std::string dataobject = "");
  ~DataWindow() override;
  ObjectType object_type() const override { return ObjectType::DataWindow; }

  Prop<std::string> Title{this, Property::Text};
  Prop<bool> TitleBar{this, Property::Style, false};
  Prop<bool> VScrollBar{this, Property::Style, false};
  Prop<bool> HScrollBar{this, Property::Style, false};
  Prop<bool> HSplitScroll{this, Property::Style, false};
  Prop<bool> LiveScroll{this, Property::Style, false};

  Event<int32_t, int32_t, int32_t, const DwObject&> clicked;        // xpos, ypos, row, dwo
  Event<int32_t, int32_t, int32_t, const DwObject&> doubleclicked;  // xpos, ypos, row, dwo
  Event<int32_t, int32_t, int32_t, const DwObject&> rbuttondown;    // xpos, ypos, row, dwo
  Event<int32_t, int32_t, const DwObject&> buttonclicked;           // row, actionreturncode, dwo
  // 0 takes the value, 1 refuses it (the focus stays), 2 refuses it and drops the edit.
  Event<int32_t, const DwObject&, const std::string&> itemchanged;  // row, dwo, data
  Event<int32_t, int32_t> rowfocuschanging;                         // currentrow, newrow
  Event<int32_t> rowfocuschanged;                                   // currentrow
  Event<Key, int32_t> key;                                          // key, keyflags

  // --- what a person does ---
  // Left click on `row` (0: header or empty area) over `dwo`: the row becomes current
  // (rowfocuschanging may refuse it), then clicked runs.
  void click(int32_t row, const std::string& dwo = "", int32_t x = 0, int32_t y = 0);
  void double_click(int32_t row, const std::string& dwo = "", int32_t x = 0, int32_t y = 0);
  void right_click(int32_t row, const std::string& dwo = "", int32_t x = 0, int32_t y = 0);
  void click_button(int32_t row, const std::string& dwo);
  // Types `text` into `column` of `row` (making them current); the edit stays pending until
  // the cell is left (leave_cell, another row, AcceptText).
  void type(int32_t row, const std::string& column, const std::string& text);
  // Leaves the cell: the pending edit is taken through itemchanged.
  void leave_cell();
  void press_key(Key k, int32_t keyflags = 0);

  void before_losefocus() override;

 private:
  struct Hooks;
  DwObject object_at(const std::string& name) const;
  Hooks* hooks_;
};

}  // namespace rt
