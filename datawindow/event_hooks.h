// The seam between the engine and whoever shows it. The runtime's DataWindow control
// implements these to raise its events (itemchanged, rowfocuschanging, rowfocuschanged) and to
// print, repaint and follow the current cell through the display; a bare datastore has none. Every
// hook has a harmless default, so a holder overrides only what it needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dw {

class DataStore;

class EventHooks {
 public:
  virtual ~EventHooks() = default;

  // A changed cell value is about to be taken (the user leaves the cell, picks a drop-down
  // entry, or AcceptText finds the pending edit). `dwo` is the column control's name, `data`
  // the new text. Answer 0 takes it, 1 refuses it (the edit stays pending and the focus stays),
  // 2 refuses it and drops the edit.
  virtual int itemchanged(int32_t row, std::string_view dwo, const std::string& data) {
    (void)row, (void)dwo, (void)data;
    return 0;
  }
  // The type check refused the pending edit `data` of control `dwo` (text that is no number
  // in a numeric column, an impossible date); the edit stays pending.
  virtual void type_refused(int32_t row, std::string_view dwo, const std::string& data) {
    (void)row, (void)dwo, (void)data;
  }
  // Before the current row changes; any answer but 0 keeps the row.
  virtual int rowfocuschanging(int32_t currentrow, int32_t newrow) {
    (void)currentrow, (void)newrow;
    return 0;
  }
  // After the current row changed (also after a retrieve, Reset or a row deletion moved it).
  virtual void rowfocuschanged(int32_t currentrow) { (void)currentrow; }
  // After SetColumn made a column current (the same one again too: its edit was taken). A new
  // definition's first column is told through definition_changed.
  virtual void column_changed() {}

  // Print(): the display lays the object out and prints it; answer 1 or -1.
  virtual int print(const DataStore& dw) {
    (void)dw;
    return 1;
  }

  // Display notifications: rows or values changed, or the definition itself (Modify, Create,
  // DataObject) changed and the object must be laid out again.
  virtual void rows_changed() {}
  virtual void definition_changed() {}
};

}  // namespace dw
