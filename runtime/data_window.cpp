// The DataWindow control: the engine's hooks become the control's events, and a person's
// clicks and typing reach the engine in the order the control's events promise.
#include "runtime/data_window.h"

#include "runtime/window_manager.h"

namespace rt {

struct DataWindow::Hooks : dw::EventHooks {
  explicit Hooks(DataWindow& o) : owner(o) {}
  int itemchanged(int32_t row, std::string_view dwo, const std::string& data) override {
    return owner.itemchanged(row, owner.object_at(std::string(dwo)), data);
  }
  int rowfocuschanging(int32_t currentrow, int32_t newrow) override {
    return owner.rowfocuschanging(currentrow, newrow);
  }
  void rowfocuschanged(int32_t currentrow) override {
    owner.notify(Property::Selection);
    owner.rowfocuschanged(currentrow);
  }
  void column_changed() override { owner.notify(Property::Selection); }
  int print(const dw::DataStore&) override { return display().print(owner); }
  void rows_changed() override { owner.notify(Property::Content); }
  void definition_changed() override { owner.notify(Property::Content, 1); }
  DataWindow& owner;
};

DataWindow::DataWindow(GraphicObject* parent, std::string name, std::string dataobject)
    : Control(parent, std::move(name), "datawindow"), hooks_(new Hooks(*this)) {
  set_hooks(hooks_);
  if (!dataobject.empty()) SetDataObject(dataobject);
}

DataWindow::~DataWindow() {
  set_hooks(nullptr);
  delete hooks_;
}

DwObject DataWindow::object_at(const std::string& name) const {
  if (name.empty() || !has_object()) return {"", "datawindow"};
  if (const dw::VisualObject* o = definition().find_object(name)) {
    switch (o->kind) {
      case dw::ObjectKind::Text:
        return {o->name, "text"};
      case dw::ObjectKind::Button:
        return {o->name, "button"};
      case dw::ObjectKind::Compute:
        return {o->name, "compute"};
      case dw::ObjectKind::Column:
        return {o->name, "column"};
    }
  }
  return {name, definition().resolve_column(name) >= 0 ? "column" : "datawindow"};
}

void DataWindow::click(int32_t row, const std::string& dwo, int32_t x, int32_t y) {
  with_focus([&] {
    if (row >= 1 && row <= RowCount() && row != GetRow()) SetRow(row);
    if (IsValid(this)) clicked(x, y, row, object_at(dwo));
  });
}

void DataWindow::double_click(int32_t row, const std::string& dwo, int32_t x, int32_t y) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  doubleclicked(x, y, row, object_at(dwo));
}

void DataWindow::right_click(int32_t row, const std::string& dwo, int32_t x, int32_t y) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  rbuttondown(x, y, row, object_at(dwo));
}

void DataWindow::click_button(int32_t row, const std::string& dwo) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  buttonclicked(row, 0, object_at(dwo));
}

void DataWindow::type(int32_t row, const std::string& column, const std::string& text) {
  with_focus([&] {
    if (row != GetRow()) {
      AcceptText();
      SetRow(row);
    }
    if (GetRow() != row) return;
    if (GetColumnName() != column) {
      AcceptText();
      SetColumn(column);
    }
    SetText(text);
  });
}

void DataWindow::leave_cell() {
  Scope scope;
  AcceptText();
}

void DataWindow::press_key(Key k, int32_t keyflags) {
  Scope scope;
  key(k, keyflags);
}

void DataWindow::before_losefocus() {
  if (edit_pending()) AcceptText();
}

}  // namespace rt
