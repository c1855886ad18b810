// The DataWindow control: the engine's hooks become the control's events, and a person's
// clicks and typing reach the engine in the order the control's events promise.
#include "runtime/data_window.h"

#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

namespace rt {
namespace {

// What a person reads when the type check refuses a value: the column by its heading (the
// label "<column>_t", without its colon; the column's name where it has none) and what the
// column takes.
std::string type_refusal_text(const dw::Definition& def, std::string_view dwo) {
  // Joins the engine and the control in both directions. Hooks is installed in the engine for the
  // control's lifetime and turns its reports into events and peer notices; the methods for a
  // person's acts call engine functions such as SetRow and AcceptText, which may report back
  // through those hooks. Scripts can therefore run inside these calls, refuse a row or close the
  // window, so some steps check the result before going on.
  const int col = def.resolve_column(dwo);
  if (col < 0) return {};
  const dw::ColumnDef& c = def.columns[size_t(col)];
  std::string heading = c.name;
  // The label of the name passed in is tried before that of the column itself; the first one that
  // is a text object and not empty wins.
  for (const std::string& label : {std::string(dwo) + "_t", c.name + "_t"}) {
    const dw::VisualObject* t = def.find_object(label);
    if (t == nullptr || t->kind != dw::ObjectKind::Text || t->text().empty()) continue;
    heading = t->text();
    for (const std::string colon : {"：", ":"}) {
      // Strips repeated colons but never the whole heading: "Qty::" becomes "Qty", while a lone
      // ":" stays.
      while (heading.size() > colon.size() && heading.ends_with(colon)) {
        heading.resize(heading.size() - colon.size());
      }
    }
    break;
  }
  switch (c.kind) {
    case base::Kind::Integer:
    case base::Kind::Long:
      return heading + "应为整数";
    case base::Kind::Date:
    case base::Kind::DateTime:
      return heading + "不是有效的日期";
    case base::Kind::Time:
      return heading + "不是有效的时间";
    default:
      return heading + "应为数字";
  }
}

}  // namespace

struct DataWindow::Hooks : dw::EventHooks {
  explicit Hooks(DataWindow& o) : owner(o) {}
  int itemchanged(int32_t row, std::string_view dwo, const std::string& data) override {
    return owner.itemchanged(row, owner.object_at(std::string(dwo)), data);
  }
  void type_refused(int32_t row, std::string_view dwo, const std::string& data) override {
    // a save takes the edit more than once; one act of the person hears of it once
    Told now{WindowManager::get().event(), row, std::string(dwo), data};
    // Event number, row, object and text must all match, so another value, or the same one under a
    // new event number, gets its own message.
    if (now == told) return;
    // Recorded before the box opens, because MessageBox runs the window's deactivate and activate
    // events, and a script there that takes the edit again could otherwise open a second box.
    told = std::move(now);
    MessageBox("提示", type_refusal_text(owner.definition(), dwo));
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
  struct Told {
    uint64_t event = 0;
    int32_t row = 0;
    std::string dwo, data;
    bool operator==(const Told&) const = default;
  } told;
};

DataWindow::DataWindow(GraphicObject* parent, std::string name, std::string dataobject)
    : Control(parent, std::move(name), "datawindow"), hooks_(new Hooks(*this)) {
  // Installed before the data object is set, so reports made while it loads already reach this
  // control.
  set_hooks(hooks_);
  if (!dataobject.empty()) SetDataObject(dataobject);
}

DataWindow::~DataWindow() {
  // The engine base class is destroyed after this body, so it must let go of the hooks before they
  // are deleted.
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
  // A column with no visual object of its own still answers "column"; an unknown name is kept but
  // typed "datawindow".
  return {name, definition().resolve_column(name) >= 0 ? "column" : "datawindow"};
}

void DataWindow::click(int32_t row, const std::string& dwo, int32_t x, int32_t y) {
  with_focus([&] {
    // With 5 rows and row 2 current, a click on row 4 calls SetRow(4), while row 0 leaves row 2
    // current; clicked gets the row that was hit either way.
    if (row >= 1 && row <= RowCount() && row != GetRow()) SetRow(row);
    if (IsValid(this)) clicked(x, y, row, object_at(dwo));
  });
}

// Takes no focus and moves no row: that is left to the click() that comes before it.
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
      // The pending edit belongs to the old cell, so it is taken before the row moves.
      AcceptText();
      SetRow(row);
    }
    // rowfocuschanging may have refused the move; the text is then dropped instead of landing in
    // the wrong row.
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
  // SetFocus calls this while the control still has the focus, so itemchanged runs ahead of
  // losefocus.
  if (edit_pending()) AcceptText();
}

}  // namespace rt
