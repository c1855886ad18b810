// Paints a DataWindow object and edits its cells: header band fixed at the top, the detail
// band once per row scrolling below it, the summary band after the last row and the footer
// fixed at the bottom, every object at its position in the definition. Freeform, grid and
// tabular objects differ only in what their definitions place where; grid adds its lines.
//
// Invariants:
// - The view never changes a value itself: what a person types goes to the engine as the
//   pending edit (SetText) and is taken by AcceptText, which runs the type check and the
//   itemchanged rules. A refused value keeps the editor and the focus on its cell.
// - Only a column with a tab order above 0 that is not protected takes an editor or a click
//   that changes its value.
// - The row under a left click is made current before the clicked hook runs; a right button
//   press never changes the current row.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "datawindow/data_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;

namespace qtd {

// One entry of a drop-down editor: the text the cell shows, the value it takes and, for a
// drop-down DataWindow whose list shows more than that text, the row's texts as it lays them.
struct DropDownChoice {
  std::string display, data;
  std::vector<std::string> cells;
};

class DataWindowView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit DataWindowView(QWidget* parent = nullptr);
  ~DataWindowView() override;

  // The datastore shown (not owned); nullptr shows nothing.
  void set_store(dw::DataStore* store);
  dw::DataStore* store() const { return store_; }
  // The definition changed (Modify, Create, DataObject): lay out again.
  void reload();
  // Rows, values or the current cell changed: repaint, and move the editor to the current
  // cell.
  void refresh();

  // What the view tells its owner, after it has acted on the engine.
  struct Hooks {
    // flags are the mouse flags (1 left, 2 right, 4 Shift, 8 Ctrl, 16 middle); x, y in
    // units within the object; row 0 means the header, an empty area or no rows.
    std::function<void(int32_t row, const std::string& dwo, int flags, int x, int y)> clicked;
    std::function<void(int32_t row, const std::string& dwo, int flags, int x, int y)> doubleclicked;
    std::function<void(int32_t row, const std::string& dwo, int flags, int x, int y)> rbuttondown;
    std::function<void(int32_t row, const std::string& dwo)> buttonclicked;
    // A key pressed while the view or its editor has the focus; answer true to swallow it.
    std::function<bool(int qt_key, Qt::KeyboardModifiers mods)> key;
    // Makes `row` current; answers false when the change was refused. Without it the view
    // calls SetRow itself.
    std::function<bool(int32_t row)> set_row;
    // The editor took the focus (the view's own focus arrives as a FocusIn of the view).
    std::function<void()> focus_in;
  };
  Hooks hooks;

  // The row and object under a viewport point; row 0 and no object where there is none.
  struct Hit {
    int32_t row = 0;
    const dw::VisualObject* object = nullptr;
  };
  Hit hit(QPoint viewport_pos) const;
  // Where `object` of `row` lies in the viewport (header and footer objects ignore row).
  QRect object_rect(int32_t row, const dw::VisualObject& object) const;

  // The text the view draws for `object` in `row` (row ignored outside the detail band).
  QString text_at(int32_t row, const dw::VisualObject& object) const;

  // Moves the current cell to `row`/`column` as a click there would (the pending edit is
  // accepted first); answers false when something refused.
  bool go_to_cell(int32_t row, const std::string& column);
  // Takes the pending edit; false when the engine refused it.
  bool accept();
  // The editor on the current cell, or nullptr when the current cell takes none.
  QWidget* editor() const;
  // Gives the keyboard focus to the current cell's editor, or to the view where the cell
  // takes none.
  void take_focus();
  // Toggles a check box or picks a radio button value of `object` in `row`, as a click.
  void user_pick(int32_t row, const dw::VisualObject& object, const std::string& data);

  // Prints every row onto `device`, header and footer on each page and as many rows as fit
  // between them; answers the pages printed, or -1 when the device cannot be painted.
  int print_to(QPagedPaintDevice& device);

  // Heights in pixels of the fixed bands and of one detail row.
  int header_px() const { return header_px_; }
  int detail_px() const { return detail_px_; }

  // The control's title bar above the rows, showing `title`; hidden when `shown` is false.
  void set_title_bar(bool shown, const QString& title);
  // The title bar, or nullptr while the control shows none.
  QLabel* title_bar() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The mouse on the open editor that is still the list's: a right click (its pop-up, not the
  // editor's edit menu) and a double-click. Answers true when taken.
  bool editor_mouse(QObject* watched, QEvent* event);
  bool focusNextPrevChild(bool next) override;

 private:
  struct Layout;
  const dw::VisualObject* current_object() const;
  bool editable(const dw::VisualObject& object) const;
  void paint_object(QPainter& p, const dw::VisualObject& o, int32_t row, const QRect& r);
  // The current cell's object when it takes an editor in `row` (check boxes and radio
  // buttons are edited in place); nullptr otherwise.
  const dw::VisualObject* edited_object(int32_t row) const;
  void place_editor();
  // A new editor for `object` in `row` holding the cell's edit text, from the builder of the
  // object's edit style; what a person types or picks in it goes to the engine as the pending
  // edit.
  QWidget* make_editor(const dw::VisualObject& object, int32_t row);
  // Puts the cell's value into the editor standing on it, where the editor shows another.
  void show_value(const dw::VisualObject& object, int32_t row);
  QWidget* ddlb_editor(const dw::VisualObject& object, int32_t row, const std::string& text);
  QWidget* dddw_editor(const dw::VisualObject& object, int32_t row, const std::string& text);
  QWidget* line_editor(const dw::VisualObject& object, const std::string& text);
  QWidget* mask_editor(const dw::VisualObject& object, const std::string& text);
  // A drop-down editor of the entries `read` answers, read again each time its list opens;
  // with `widths` (pixels) its list shows each entry's cells in columns of those widths, and
  // the cell the one at `shown_at`.
  QWidget* combo_editor(const dw::VisualObject& object, int32_t row, bool allow_edit,
                        const std::function<std::vector<DropDownChoice>()>& read,
                        const std::string& text, const std::vector<int>& widths = {},
                        int shown_at = 0);
  QLineEdit* bare_line_editor(const dw::VisualObject& object);
  // Scrolls to the engine's current row and puts the editor on its current cell.
  void sync_current();
  void drop_editor();
  // A value the column's type refused: the editor's text is selected, and the editor stays
  // until the value is taken, or Escape brings back the cell's own value.
  void mark_refused(bool refused);
  void restore_refused();
  void update_scrollbars();
  // Tab order among the editable columns; nullptr past the end.
  const dw::VisualObject* next_in_tab_order(const dw::VisualObject* from, bool forward) const;
  void tab(bool forward);
  void scroll_to_row(int32_t row);
  int flags_of(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) const;
  void report(std::function<void(int32_t, const std::string&, int, int, int)> hook,
              QMouseEvent* event, const Hit& h);

  dw::DataStore* store_ = nullptr;
  int header_px_ = 0, detail_px_ = 0, summary_px_ = 0, footer_px_ = 0, width_px_ = 0;
  std::vector<const dw::VisualObject*> header_, detail_, summary_, footer_;
  std::vector<const dw::VisualObject*> tab_order_;  // editable detail columns, by tabsequence
  QPointer<QWidget> editor_;
  int32_t editor_row_ = 0;
  int32_t shown_row_ = 0;  // the current row the view last scrolled to
  std::string editor_object_;
  bool placing_ = false;
  bool refused_ = false;  // the editor holds a value the type check refused
  bool accepting_ = false;
  bool printing_ = false;
  QPointer<QLabel> title_;
};

}  // namespace qtd
