// DataWindow painting and editing over dw::DataStore.
#include "display/qt/data_window_view.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "display/qt/color_map.h"
#include "display/qt/font_chooser.h"
#include "display/qt/mask_format.h"
#include "display/qt/unit_scale.h"
#include "runtime/window_manager.h"

namespace qtd {
namespace {

// Paints the rows of a DataStore band by band and edits the current cell with one real Qt widget
// laid over the viewport. reload caches object pointers and band heights from the definition;
// painting, hit testing and scrolling rest on them, so it must run whenever the definition
// changes. place_editor keeps the editor on the store's current cell. Typing reaches the store as
// a pending edit through SetText, and accept has it taken or refused before go_to_cell leaves a
// cell. Hooks and AcceptText can run handlers that drop the store, so store_ is tested again after
// them.
QString q(const std::string& s) { return QString::fromStdString(s); }

QFont object_font(const dw::Properties& p) {
  // Both signs are taken as points here, so -9 and 9 give the same font.
  int points = p.number("font.height", -9);
  if (points < 0) points = -points;
  return FontChooser::font(q(p.text("font.face")), points, p.number("font.weight", 400),
                           p.flag("font.italic", false), p.flag("font.underline", false));
}

Qt::Alignment alignment_of(const dw::Properties& p) {
  switch (p.number("alignment", 0)) {
    case 1:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

QColor colour_of(const dw::Properties& p, const char* name, QColor fallback) {
  // The fallback serves twice: for a property that is not given, and for a colour code that
  // ColorMap does not know.
  if (!p.has(name)) return fallback;
  const QColor c = ColorMap::color(p.number(name, 0));
  return c.isValid() ? c : fallback;
}

bool is_column(const dw::VisualObject& o) { return o.kind == dw::ObjectKind::Column; }

std::string checkbox_on(const dw::VisualObject& o) { return o.props.text("checkbox.on", "1"); }
std::string checkbox_off(const dw::VisualObject& o) { return o.props.text("checkbox.off", "0"); }

using Choices = std::vector<DropDownChoice>;

// The text field of an editor: a line editor itself, or an editable drop-down's.
QLineEdit* text_field(QWidget* editor) {
  if (auto* le = qobject_cast<QLineEdit*>(editor)) return le;
  if (auto* cb = qobject_cast<QComboBox*>(editor)) return cb->lineEdit();
  return nullptr;
}

// The mask's literals stay where they are; only a text's letters and digits fill it.
QString mask_digits(const QString& text) {
  // "2024-01-05" becomes "20240105".
  QString digits;
  for (QChar c : text) {
    if (c.isLetterOrNumber()) digits += c;
  }
  return digits;
}

void fill_mask(QLineEdit* le, const QString& digits) {
  const QSignalBlocker quiet(le);  // the cell's own value is no edit of the person's
  // The insert has to start at the first place of the mask, where Qt skips the literals as it
  // fills. Afterwards the cursor goes back so that typing begins at the front.
  le->setCursorPosition(0);
  le->insert(digits);
  le->setCursorPosition(0);
}

// A drop-down editor whose list is read again each time it opens: a script may fill or
// retrieve a drop-down DataWindow's rows after the editor was placed on the cell. Given the
// widths of a drop-down DataWindow's columns, its list shows every entry's cells side by side,
// as that DataWindow lays them out, and the cell shows the one at `shown_at`; a width below 0
// is a column the list does not show (the cell's text where the child lays it out nowhere).
// That column is drawn at no width rather than hidden: the combo box measures its open list
// by the shown column's lines, and a hidden column's lines have no height.
class ChoiceCombo : public QComboBox {
 public:
  ChoiceCombo(QWidget* parent, std::function<Choices()> read, const std::vector<int>& widths,
              int shown_at)
      : QComboBox(parent), read_(read), shown_at_(shown_at) {
    // Without widths this stays an ordinary combo box with its own list, and table_ stays null,
    // which is how fill tells the two apart.
    if (widths.empty()) return;
    auto* model = new QStandardItemModel(0, int(widths.size()), this);
    auto* table = new QTreeView(this);
    table_ = table;
    setModel(model);
    setView(table);
    setModelColumn(shown_at);
    table->setHeaderHidden(true);
    table->setRootIsDecorated(false);
    table->setItemsExpandable(false);
    table->setUniformRowHeights(true);
    int total = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
      if (widths[i] < 0) {
        table->header()->setMinimumSectionSize(0);
        table->setColumnWidth(int(i), 0);
        // first, so the last field still takes the list's spare width
        table->header()->moveSection(table->header()->visualIndex(int(i)), 0);
        continue;
      }
      table->setColumnWidth(int(i), widths[i]);
      total += widths[i];
    }
    // Leaves room for all shown columns and a vertical scroll bar beside them, so the open list
    // may be wider than the cell.
    table->setMinimumWidth(total + table->verticalScrollBar()->sizeHint().width());
  }
  void fill(const Choices& items) {
    // The selection and any typed text are taken before clear(), which drops both.
    const QVariant current = currentData();
    const QString edit = isEditable() ? currentText() : QString();
    clear();
    auto* model = table_ ? qobject_cast<QStandardItemModel*>(this->model()) : nullptr;
    for (const DropDownChoice& c : items) {
      if (model == nullptr) {
        addItem(q(c.display), q(c.data));
        continue;
      }
      QList<QStandardItem*> line;
      for (const std::string& cell : c.cells) line.append(new QStandardItem(q(cell)));
      while (line.size() < model->columnCount()) line.append(new QStandardItem());
      // Applies when the shown column is the extra one behind the entry's cells. With two cells
      // and shown_at_ 2 the line was padded to three items, and the third gets the display text.
      if (size_t(shown_at_) >= c.cells.size()) line[shown_at_]->setText(q(c.display));
      // The data value goes where QComboBox looks by default, so findData, currentData and
      // itemData work the same for the table and the plain list.
      line[shown_at_]->setData(q(c.data), Qt::UserRole);
      model->appendRow(line);
    }
    // The old choice is found again by its data, not its position, because the list may have been
    // refilled with other rows. If it has gone, nothing is selected and an editable box gets its
    // text back.
    const int at = current.isValid() ? findData(current) : -1;
    setCurrentIndex(at);
    if (at < 0 && isEditable()) setEditText(edit);
  }
  // Shows the entry of `data`, or `display` where an editable one has none.
  void choose(const QString& data, const QString& display) {
    // Remembered even when the list has no such entry, so that show_value can tell a value already
    // looked for from a new one.
    chosen_ = data;
    const int at = findData(data);
    if (at >= 0) {
      setCurrentIndex(at);
    } else if (isEditable()) {
      setEditText(display);
    } else {
      setCurrentIndex(-1);
    }
  }
  // The cell's value changed under the open editor: its entry may be new to the list too.
  void show_value(const QString& data, const QString& display) {
    // a value already found missing from the list is not looked for again
    if (currentIndex() < 0 && data == chosen_) return;
    // The list is read again before the search, as a value set by a script may belong to a row
    // added since the last reading.
    if (read_) fill(read_());
    choose(data, display);
  }
  void showPopup() override {
    // Refilled before the base class opens the list, which sizes itself by the entries it finds.
    if (read_) fill(read_());
    QComboBox::showPopup();
  }

 private:
  std::function<Choices()> read_;
  int shown_at_;
  QString chosen_;              // the value last put into it
  QTreeView* table_ = nullptr;  // the list of a drop-down DataWindow's columns
};

// The rest of a click that tried to leave a refused cell: its press is still on its way to the
// control it landed on (a button would be clicked after the box), and its release with it.
// Gone by the next turn of the event loop, so the person's next click is theirs.
class ClickEater : public QObject {
 public:
  static void eat_current() {
    auto* eater = new ClickEater();
    qApp->installEventFilter(eater);
    QTimer::singleShot(0, eater, [eater] { eater->deleteLater(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    const QEvent::Type t = e->type();
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
           t == QEvent::MouseButtonDblClick;
  }
};

// The code table behind radio buttons and drop-down lists.
const std::vector<std::pair<std::string, std::string>>* codes_of(const dw::DataStore& s,
                                                                 const dw::VisualObject& o) {
  const int col = s.definition().resolve_column(o.column());
  // Null means the object's column does not resolve; a column without codes gives an empty table
  // instead. The pointer leads into the store's definition and is good only as long as that
  // definition stands.
  if (col < 0) return nullptr;
  return &s.definition().columns[size_t(col)].codes;
}

// The rectangle of option i of n radio buttons laid side by side in r.
QRect radio_rect(const QRect& r, int i, int n, int columns) {
  // Without a column count all options share one line. Five options in two columns make three
  // lines; in a rectangle 100 wide and 60 high, option 3 lies 50 to the right and 20 down, 50 by
  // 20 in size. The lower bound of 1 keeps the divisions valid for an empty code table.
  const int per_line = std::max(1, columns > 0 ? columns : n);
  const int lines = (n + per_line - 1) / per_line;
  const int w = r.width() / per_line, h = lines > 0 ? r.height() / lines : r.height();
  return QRect(r.left() + (i % per_line) * w, r.top() + (i / per_line) * h, w, h);
}

}  // namespace

DataWindowView::DataWindowView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent fills the whole viewport itself, so Qt need not do it first.
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

DataWindowView::~DataWindowView() = default;

// Reloads for a null store as well, which clears the cached pointers into the former store's
// definition.
void DataWindowView::set_store(dw::DataStore* store) {
  store_ = store;
  reload();
}

void DataWindowView::reload() {
  // The editor goes first, since it belongs to an object of the layout about to be forgotten.
  drop_editor();
  header_.clear();
  detail_.clear();
  summary_.clear();
  footer_.clear();
  tab_order_.clear();
  header_px_ = detail_px_ = summary_px_ = footer_px_ = width_px_ = 0;
  if (store_ == nullptr || !store_->has_object()) {
    update_scrollbars();
    viewport()->update();
    return;
  }
  const dw::Definition& def = store_->definition();
  for (const dw::BandDef& b : def.bands) {
    const int h = UnitScale::px_y(std::max(0, b.height));
    if (b.name == "header") header_px_ = h;
    if (b.name == "detail") detail_px_ = h;
    if (b.name == "summary") summary_px_ = h;
    if (b.name == "footer") footer_px_ = h;
  }
  for (const dw::VisualObject& o : def.objects) {
    const std::string band = o.band();
    // Whatever is not header, summary or footer is treated as detail.
    auto& list = band == "header"    ? header_
                 : band == "summary" ? summary_
                 : band == "footer"  ? footer_
                                     : detail_;
    list.push_back(&o);
    // The rightmost edge over the objects of all bands, which sets how far the view scrolls
    // sideways.
    width_px_ = std::max(width_px_, UnitScale::px_x(o.x() + std::max(0, o.width())));
  }
  // A detail band without a height of its own is made as tall as its lowest object edge. With no
  // objects either it stays 0, and the code that divides by it tests for that.
  if (detail_px_ == 0) {
    for (const auto* o : detail_) {
      detail_px_ = std::max(detail_px_, UnitScale::px_y(o->y() + std::max(0, o->height())));
    }
  }
  for (const auto* o : detail_) {
    if (is_column(*o) && editable(*o)) tab_order_.push_back(o);
  }
  // The sort is stable, so objects with equal tabsequence keep their order in the definition: 20,
  // 10, 10 becomes the two tens as written, then the 20.
  std::stable_sort(tab_order_.begin(), tab_order_.end(), [](const auto* a, const auto* b) {
    return a->tabsequence() < b->tabsequence();
  });
  update_scrollbars();
  refresh();
}

void DataWindowView::refresh() {
  update_scrollbars();
  sync_current();
}

void DataWindowView::sync_current() {
  // Scrolls only when the current row differs from the one last shown. A mere change of content
  // leaves the person where they have scrolled to.
  if (store_ && store_->has_object() && store_->GetRow() != shown_row_) {
    shown_row_ = store_->GetRow();
    scroll_to_row(shown_row_);
  }
  place_editor();
  viewport()->update();
}

bool DataWindowView::editable(const dw::VisualObject& o) const {
  // A tabsequence of 0 makes a field read-only. The view's own enabled state counts too, so a
  // disabled DataWindow has no editable cell.
  return is_column(o) && o.tabsequence() > 0 && !o.protect() && o.visible() && isEnabled();
}

const dw::VisualObject* DataWindowView::current_object() const {
  // Null also covers a store without a current column and a column name that matches no object in
  // the detail band. The names are compared without regard to case.
  if (store_ == nullptr || !store_->has_object()) return nullptr;
  const std::string name = store_->GetColumnName();
  if (name.empty()) return nullptr;
  for (const auto* o : detail_) {
    if (QString::compare(q(o->name), q(name), Qt::CaseInsensitive) == 0) return o;
  }
  return nullptr;
}

QWidget* DataWindowView::editor() const { return editor_.data(); }

void DataWindowView::take_focus() {
  // Without an editor, as on a read-only cell, the view itself takes the keys.
  QWidget* to = editor_ ? editor_.data() : this;
  if (!to->hasFocus()) to->setFocus(Qt::OtherFocusReason);
}

QRect DataWindowView::object_rect(int32_t row, const dw::VisualObject& o) const {
  // Turns an object's place in its band into viewport pixels. Header and footer ignore the
  // vertical scroll, while every band follows the horizontal one. With a header of 30, rows of 20
  // and a scroll of 10, row 3 starts at 30 + 2 * 20 - 10 = 60.
  QRect r = UnitScale::rect(o.x(), o.y(), o.width(), o.height());
  const int dx = -horizontalScrollBar()->value();
  const int vs = verticalScrollBar()->value();
  const std::string band = o.band();
  int top = 0;
  if (band == "header") {
    top = 0;
  } else if (band == "footer") {
    top = viewport()->height() - footer_px_;
  } else if (band == "summary") {
    // The summary follows the last row, so it moves with the row count and the scroll position;
    // the row argument plays no part.
    top = header_px_ + (store_ ? store_->RowCount() : 0) * detail_px_ - vs;
  } else {
    top = header_px_ + (row - 1) * detail_px_ - vs;
  }
  return r.translated(dx, top);
}

DataWindowView::Hit DataWindowView::hit(QPoint pos) const {
  Hit h;
  if (store_ == nullptr || !store_->has_object()) return h;
  auto find_in = [&](const std::vector<const dw::VisualObject*>& list, int32_t row) {
    // Searched from the end because painting goes from the front: where objects overlap, the one
    // drawn last lies on top and gets the click.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if ((*it)->visible() && object_rect(row, **it).contains(pos)) return *it;
    }
    return static_cast<const dw::VisualObject*>(nullptr);
  };
  // Header and footer are tested before the rows, since scrolled rows pass beneath them.
  if (pos.y() < header_px_) {
    h.object = find_in(header_, 0);
    return h;
  }
  if (footer_px_ > 0 && pos.y() >= viewport()->height() - footer_px_) {
    h.object = find_in(footer_, 0);
    return h;
  }
  const int y = pos.y() - header_px_ + verticalScrollBar()->value();
  const int32_t rows = store_->RowCount();
  if (detail_px_ > 0 && y >= 0 && y < rows * detail_px_) {
    // Undoes the sum in object_rect: with a header of 30, rows of 20 and a scroll of 10, a click
    // at 65 gives y = 45 and so row 45 / 20 + 1 = 3.
    h.row = y / detail_px_ + 1;
    h.object = find_in(detail_, h.row);
    return h;
  }
  // Below the last row only the summary is left. The hit then carries no row, and an object only
  // if one lies there.
  h.object = find_in(summary_, 0);
  return h;
}

void DataWindowView::update_scrollbars() {
  const int rows = store_ && store_->has_object() ? store_->RowCount() : 0;
  const int avail = std::max(0, viewport()->height() - header_px_ - footer_px_);
  const int content = rows * detail_px_ + summary_px_;
  // With 150 pixels between header and footer and 10 rows of 20, the content is 200 high and the
  // range runs from 0 to 50. Content that fits gives a range of 0.
  verticalScrollBar()->setRange(0, std::max(0, content - avail));
  verticalScrollBar()->setPageStep(std::max(1, avail));
  verticalScrollBar()->setSingleStep(std::max(1, detail_px_));
  horizontalScrollBar()->setRange(0, std::max(0, width_px_ - viewport()->width()));
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
  horizontalScrollBar()->setSingleStep(16);
}

void DataWindowView::scroll_to_row(int32_t row) {
  if (row < 1 || detail_px_ == 0) return;
  const int avail = std::max(0, viewport()->height() - header_px_ - footer_px_);
  const int top = (row - 1) * detail_px_;
  QScrollBar* v = verticalScrollBar();
  // Moves as little as needed: a row above goes to the top edge, a row below to the bottom edge, a
  // visible row stays. With 100 pixels free and rows of 20, row 8 starts at 140, so the view
  // scrolls to 140 + 20 - 100 = 60.
  if (top < v->value()) {
    v->setValue(top);
  } else if (top + detail_px_ > v->value() + avail) {
    v->setValue(top + detail_px_ - avail);
  }
}

QString DataWindowView::text_at(int32_t row, const dw::VisualObject& o) const {
  if (store_ == nullptr || !store_->has_object() || !o.visible()) return {};
  switch (o.kind) {
    case dw::ObjectKind::Text:
    case dw::ObjectKind::Button:
      return q(o.text());
    case dw::ObjectKind::Compute:
      return q(store_->display_text(row, o.name));
    case dw::ObjectKind::Column:
      break;
  }
  // Only columns need a real row. Texts, buttons and computed fields have returned above, also
  // when drawn in a band that has no row.
  if (row < 1 || row > store_->RowCount()) return {};
  // A check box gives its label here, since its value is shown by the mark and not as text.
  if (o.edit_kind() == dw::EditKind::CheckBox) return q(o.props.text("checkbox.text"));
  return q(store_->display_text(row, o.name));
}

void DataWindowView::paint_object(QPainter& p, const dw::VisualObject& o, int32_t row,
                                  const QRect& r) {
  if (!o.visible() || r.width() < 1 || r.height() < 1) return;
  const dw::Properties& props = o.props;
  // A background mode of 1 leaves the background unpainted, so what lies beneath shows through.
  if (props.has("background.color") && props.text("background.mode", "0") != "1") {
    p.fillRect(r, colour_of(props, "background.color", Qt::white));
  }
  if (props.number("border", 0) != 0) {
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline drawn by drawRect reaches one pixel past the rectangle's width and
    // height, so both are reduced to stay within the object.
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
  p.setFont(object_font(props));
  p.setPen(colour_of(props, "color", Qt::black));
  const QRect inner = r.adjusted(2, 0, -2, 0);

  switch (o.kind) {
    case dw::ObjectKind::Text:
      p.drawText(inner, int(alignment_of(props)), text_at(row, o));
      return;
    case dw::ObjectKind::Button: {
      QStyleOptionButton opt;
      opt.initFrom(this);
      opt.rect = r;
      opt.text = q(o.text());
      opt.state |= QStyle::State_Raised;
      style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
      return;
    }
    case dw::ObjectKind::Compute:
      p.drawText(inner, int(alignment_of(props)), text_at(row, o));
      return;
    case dw::ObjectKind::Column:
      break;
  }
  // A column has no value without a row, so in the header, or below an empty list, nothing but its
  // background and border appears.
  if (row < 1) return;
  // While printing, the cell is painted even with an editor open on the screen.
  if (!printing_ && editor_ && editor_row_ == row && editor_object_ == o.name) {
    return;  // the editor covers it
  }
  const dw::EditKind kind = o.edit_kind();
  // The field frame is a screen aid only: it is left out in print, for objects with a border of
  // their own, and for check boxes and radio buttons.
  if (!printing_ && props.number("border", 0) == 0 && kind != dw::EditKind::CheckBox &&
      kind != dw::EditKind::RadioButtons && editable(o)) {
    // an editable cell shows as a field even while empty, so an added row shows where it is
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = r;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.state |= QStyle::State_Sunken;
    // initFrom copies the state of the whole view. Without this, every cell would look focused or
    // hovered whenever the view is.
    frame.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p, this);
  }
  // The stored value, not the display text, decides which mark is set below.
  const std::string value = store_->GetItemString(row, o.name).str();
  switch (o.edit_kind()) {
    case dw::EditKind::CheckBox: {
      QStyleOptionButton opt;
      opt.initFrom(this);
      const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
      opt.rect = QRect(r.left() + 2, r.center().y() - box / 2, box, box);
      // Only the exact on value checks the box, so an empty or unexpected value shows as off.
      opt.state |= value == checkbox_on(o) ? QStyle::State_On : QStyle::State_Off;
      if (!editable(o)) opt.state &= ~QStyle::State_Enabled;
      style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
      p.drawText(inner.adjusted(box + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                 q(props.text("checkbox.text")));
      return;
    }
    case dw::EditKind::RadioButtons: {
      const auto* codes = codes_of(*store_, o);
      if (codes == nullptr) return;
      const int n = int(codes->size());
      const int box = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this);
      for (int i = 0; i < n; ++i) {
        const QRect cell = radio_rect(r, i, n, props.number("radiobuttons.columns", 0));
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = QRect(cell.left() + 2, cell.center().y() - box / 2, box, box);
        // The code's data value is compared and its display text is drawn. A value missing from
        // the table leaves all options off.
        opt.state |= (*codes)[size_t(i)].second == value ? QStyle::State_On : QStyle::State_Off;
        if (!editable(o)) opt.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &p, this);
        p.drawText(cell.adjusted(box + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   q((*codes)[size_t(i)].first));
      }
      return;
    }
    default:
      p.drawText(inner, int(alignment_of(props)), text_at(row, o));
  }
}

void DataWindowView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QRect all = viewport()->rect();
  QColor back = Qt::white;
  if (store_ && store_->has_object()) {
    back = colour_of(store_->definition().props, "color", Qt::white);
  }
  // A fully transparent colour would paint nothing over the old picture, so the palette's base
  // colour is used in its place.
  p.fillRect(all, back.alpha() == 0 ? palette().color(QPalette::Base) : back);
  if (store_ == nullptr || !store_->has_object()) return;

  const bool grid = store_->definition().style() == dw::Style::Grid;
  const int32_t rows = store_->RowCount();
  const int vs = verticalScrollBar()->value();
  const int body_top = header_px_, body_bottom = all.height() - footer_px_;
  const int32_t current = store_->GetRow();
  const std::string indicator = store_->row_focus_indicator();

  p.save();
  // Rows that are only partly scrolled in view are cut off here, so they do not run into the
  // header or footer.
  p.setClipRect(QRect(0, body_top, all.width(), std::max(0, body_bottom - body_top)));
  if (detail_px_ > 0) {
    // Starts at the first row still visible: with a scroll of 45 and rows of 20 that is row 3,
    // whose top lies 5 pixels above the body. The loop ends at the first row below the body, so
    // the cost depends on the visible rows, not on the row count.
    const int32_t first = std::max(1, vs / detail_px_ + 1);
    for (int32_t row = first; row <= rows; ++row) {
      const int top = header_px_ + (row - 1) * detail_px_ - vs;
      if (top >= body_bottom) break;
      for (const auto* o : detail_) paint_object(p, *o, row, object_rect(row, *o));
      if (grid) {
        p.setPen(palette().color(QPalette::Midlight));
        p.drawLine(0, top + detail_px_ - 1, width_px_ - horizontalScrollBar()->value(),
                   top + detail_px_ - 1);
      }
      // No marker is drawn for an empty indicator or for "Off!"; any other setting gives the same
      // small triangle at the left edge.
      if (row == current && !indicator.empty() && indicator != "Off!") {
        const int mid = top + detail_px_ / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Highlight));
        p.drawPolygon(QPolygon({QPoint(1, mid - 4), QPoint(6, mid), QPoint(1, mid + 4)}));
      }
    }
  }
  // The last row is passed as the row whose values the summary shows, while its position is worked
  // out without one.
  for (const auto* o : summary_) paint_object(p, *o, rows, object_rect(0, *o));
  if (grid) {
    p.setPen(palette().color(QPalette::Midlight));
    // The column lines end with the last row, or at the footer when the rows reach further.
    const int bottom = std::min(body_bottom, header_px_ + rows * detail_px_ - vs);
    for (const auto* o : detail_) {
      if (!o->visible() || o->width() < 1) continue;
      // One pixel right of the object's last one, at the scrolled position. Row 1 is used only
      // because the line's x is the same in every row.
      const int x = object_rect(1, *o).right() + 1;
      p.drawLine(x, 0, x, bottom);
    }
  }
  p.restore();

  if (header_px_ > 0) {
    const QRect band(0, 0, all.width(), header_px_);
    if (grid) p.fillRect(band, palette().color(QPalette::Button));
    p.save();
    p.setClipRect(band);
    for (const auto* o : header_) paint_object(p, *o, 0, object_rect(0, *o));
    p.restore();
  }
  if (footer_px_ > 0) {
    p.save();
    p.setClipRect(QRect(0, body_bottom, all.width(), footer_px_));
    for (const auto* o : footer_) paint_object(p, *o, rows, object_rect(0, *o));
    p.restore();
  }
}

// Returns the number of pages, 0 when there is nothing loaded, and -1 when the device cannot be
// painted on.
int DataWindowView::print_to(QPagedPaintDevice& device) {
  if (store_ == nullptr || !store_->has_object()) return 0;
  QPainter p;
  if (!p.begin(&device)) return -1;
  // lay out in the screen's pixels, whatever the device's resolution
  const double sx = device.logicalDpiX() / 96.0, sy = device.logicalDpiY() / 96.0;
  // The layout is computed for 96 dots per inch and scaled up. A device with 300 gets a factor of
  // 3.125, so a page of 3300 dots counts as 1056 pixels.
  p.scale(sx, sy);
  const int page_h = int(device.height() / sy);
  const int32_t rows = store_->RowCount();
  const int room = page_h - header_px_ - footer_px_;
  // At least one row goes on a page even when a row is taller than the room, or the loop would not
  // advance. With room for 1000 pixels and rows of 30 a page holds 33, so 70 rows take three
  // pages.
  const int32_t per_page = detail_px_ > 0 ? std::max(1, room / detail_px_) : std::max(1, rows);
  auto at = [](const dw::VisualObject& o, int top) {
    return UnitScale::rect(o.x(), o.y(), o.width(), o.height()).translated(0, top);
  };
  // Tells paint_object to leave out the screen-only field frames and to draw the cell that the
  // open editor covers.
  printing_ = true;
  int pages = 0;
  int32_t row = 1;
  // The body runs at least once, so an empty DataWindow still prints a page with its header,
  // summary and footer.
  do {
    if (pages > 0) device.newPage();
    ++pages;
    for (const auto* o : header_) paint_object(p, *o, 0, at(*o, 0));
    const int32_t last = std::min(rows, row + per_page - 1);
    int top = header_px_;
    for (int32_t r = row; r <= last; ++r, top += detail_px_) {
      for (const auto* o : detail_) paint_object(p, *o, r, at(*o, top));
    }
    // The summary comes once, on the last page, directly under the last row printed there.
    if (last >= rows) {
      for (const auto* o : summary_) paint_object(p, *o, rows, at(*o, top));
    }
    for (const auto* o : footer_) paint_object(p, *o, rows, at(*o, page_h - footer_px_));
    row = last + 1;
  } while (row <= rows);
  printing_ = false;
  p.end();
  return pages;
}

void DataWindowView::drop_editor() {
  if (editor_) {
    // The filters come off first, so the focus change and the hiding below no longer reach
    // eventFilter and cannot be taken for a person leaving the cell.
    editor_->removeEventFilter(this);
    if (QLineEdit* field = text_field(editor_.data())) field->removeEventFilter(this);
    // hiding a focused editor would send the focus on through the tab chain
    if (editor_->hasFocus()) setFocus(Qt::OtherFocusReason);
    editor_->hide();
    // Deleted later, not now, because the call may come from inside one of the editor's own events
    // or signals.
    editor_->deleteLater();
  }
  editor_ = nullptr;
  editor_row_ = 0;
  editor_object_.clear();
  refused_ = false;
}

const dw::VisualObject* DataWindowView::edited_object(int32_t row) const {
  const dw::VisualObject* o = current_object();
  // current_object has already returned null for a missing store, so store_ can be used in the
  // tests that follow.
  if (o == nullptr || row < 1 || row > store_->RowCount() || !editable(*o)) return nullptr;
  const dw::EditKind kind = o->edit_kind();
  // Check boxes and radio buttons get no editor widget. They are painted and then switched by
  // mousePressEvent.
  return kind == dw::EditKind::CheckBox || kind == dw::EditKind::RadioButtons ? nullptr : o;
}

void DataWindowView::place_editor() {
  // Replacing the editor moves the focus, which can lead back here before the members are
  // consistent, so a nested call does nothing.
  if (placing_) return;
  // the editor's focus-out while it is being replaced is no person leaving the cell
  const struct Placing {
    explicit Placing(bool& flag) : flag(flag) { flag = true; }
    ~Placing() { flag = false; }
    bool& flag;
  } placing(placing_);
  const int32_t row = store_ && store_->has_object() ? store_->GetRow() : 0;
  const dw::VisualObject* o = edited_object(row);
  if (o == nullptr) {
    drop_editor();
    return;
  }
  const QRect r = object_rect(row, *o);
  // The same cell keeps its editor, with its cursor and selection, and is only moved to follow
  // scrolling. A pending edit is left alone; otherwise the shown value is brought up to date.
  if (editor_ && editor_row_ == row && editor_object_ == o->name) {
    editor_->setGeometry(r);
    // a retrieve, a reset or a script's SetItem may have changed the value under the editor
    if (!store_->edit_pending()) show_value(*o, row);
    return;
  }
  // Read before the old editor is dropped, as dropping it passes the focus to the view. Without an
  // old editor the view's own focus decides, so a DataWindow that is not in use does not grab the
  // keys.
  const bool had_focus = editor_ ? editor_->hasFocus() : hasFocus();
  drop_editor();
  QWidget* w = make_editor(*o, row);
  w->setFont(object_font(o->props));
  w->setGeometry(r);
  w->installEventFilter(this);
  // In an editable drop-down the inner text field receives the mouse events, so it needs the
  // filter as well. For a plain line editor the two are the same widget.
  if (QLineEdit* field = text_field(w); field && field != w) field->installEventFilter(this);
  editor_ = w;
  editor_row_ = row;
  editor_object_ = o->name;
  w->show();
  if (had_focus) w->setFocus();
  viewport()->update();
}

void DataWindowView::show_value(const dw::VisualObject& o, int32_t row) {
  const QString text = q(store_->GetText());
  if (auto* cb = dynamic_cast<ChoiceCombo*>(editor_.data())) {
    // Returning early avoids reading the list again on every refresh while the box already shows
    // the value.
    if (cb->currentIndex() >= 0 && cb->currentData().toString() == text) return;
    if (cb->currentIndex() < 0 && text.isEmpty()) return;
    cb->show_value(text, q(store_->display_text(row, o.name)));
    return;
  }
  auto* le = qobject_cast<QLineEdit*>(editor_.data());
  if (le == nullptr) return;
  if (le->inputMask().isEmpty()) {
    // Written only when it differs, because setText would move the cursor to the end on every
    // refresh.
    if (le->text() != text) le->setText(text);
    return;
  }
  QLineEdit shown;  // what the editor would show, cut to the mask's places
  shown.setInputMask(le->inputMask());
  fill_mask(&shown, mask_digits(text));
  // The text is compared with what the same mask would show, since the stored value may have other
  // separators or more characters than the mask has places. Comparing the raw texts would then
  // find a difference every time.
  if (shown.text() == le->text()) return;
  le->clear();
  fill_mask(le, mask_digits(text));
}

QWidget* DataWindowView::make_editor(const dw::VisualObject& o, int32_t row) {
  const std::string text = store_->GetText();
  switch (o.edit_kind()) {
    case dw::EditKind::Ddlb:
      return ddlb_editor(o, row, text);
    case dw::EditKind::Dddw:
      return dddw_editor(o, row, text);
    case dw::EditKind::EditMask:
      return mask_editor(o, text);
    default:
      return line_editor(o, text);
  }
}

QWidget* DataWindowView::combo_editor(const dw::VisualObject& o, int32_t row, bool allow_edit,
                                      const std::function<Choices()>& read, const std::string& text,
                                      const std::vector<int>& widths, int shown_at) {
  auto* cb = new ChoiceCombo(viewport(), read, widths, shown_at);
  cb->setEditable(allow_edit);
  // Filled before choose, which can only select an entry that is already in the list.
  cb->fill(read());
  cb->choose(q(text), q(store_->display_text(row, o.name)));
  // activated fires for a person's choice only, not for setCurrentIndex, so filling the list or
  // showing a value does not count as an edit.
  connect(cb, qOverload<int>(&QComboBox::activated), this, [this, cb](int index) {
    if (store_ == nullptr || index < 0) return;
    rt::Scope scope;
    store_->SetText(cb->itemData(index).toString().toStdString());
    // A pick from the list is a finished entry, so it is accepted at once. Text typed into the box
    // stays pending until the cell is left or Enter is pressed.
    accept();
  });
  if (allow_edit) {
    connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
      if (store_) store_->SetText(t.toStdString());
    });
  }
  return cb;
}

QWidget* DataWindowView::ddlb_editor(const dw::VisualObject& o, int32_t row,
                                     const std::string& text) {
  Choices items;
  if (const auto* codes = codes_of(*store_, o)) {
    // The codes are copied into the list that the reader keeps, without extra cells, so the
    // drop-down uses the plain one-column list.
    for (const auto& [display, data] : *codes) items.push_back({display, data, {}});
  }
  return combo_editor(
      o, row, o.props.flag("ddlb.allowedit", false), [items] { return items; }, text);
}

QWidget* DataWindowView::dddw_editor(const dw::VisualObject& o, int32_t row,
                                     const std::string& text) {
  const std::string name = o.name;
  const std::string shown = o.props.text("dddw.displaycolumn");
  const std::string data = o.props.text("dddw.datacolumn");
  // the columns the drop-down DataWindow shows, left to right: its list shows them, even a
  // single one, while the cell keeps its display column
  std::vector<std::string> fields_shown;
  std::vector<int> widths;
  // Stays -1 until a visible field of the child shows the display column.
  int shown_at = -1;
  dw::DataStore* child = nullptr;
  if (store_->GetChild(name, child) == 1 && child != nullptr) {
    std::vector<const dw::VisualObject*> fields;
    for (const dw::VisualObject& f : child->definition().objects) {
      if (f.kind == dw::ObjectKind::Column && f.band() == "detail" && f.visible()) {
        fields.push_back(&f);
      }
    }
    // The fields are ordered by their x position, since the order in the definition need not be
    // the order on the screen.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto* a, const auto* b) { return a->x() < b->x(); });
    for (const dw::VisualObject* f : fields) {
      if (f->column() == shown) shown_at = int(fields_shown.size());
      fields_shown.push_back(f->name);
      // The width is the distance between the two converted edges, not the converted width, so
      // rounding does not add up across the columns.
      widths.push_back(UnitScale::px_x(f->x() + f->width()) - UnitScale::px_x(f->x()));
    }
    // The display column is not among the child's visible fields, so one more column is added for
    // it. The -1 makes ChoiceCombo give it no width, and fill puts the display text there.
    if (!fields.empty() && shown_at < 0) {
      shown_at = int(widths.size());
      widths.push_back(-1);
    }
  }
  // Captures names by value and asks for the child again at each reading. The child may have been
  // replaced or refilled since, and no pointer to it is kept between two openings of the list.
  auto read = [this, name, shown, data, fields_shown] {
    Choices items;
    dw::DataStore* child = nullptr;
    if (store_ && store_->GetChild(name, child) == 1 && child != nullptr) {
      for (int32_t i = 1; i <= child->RowCount(); ++i) {
        DropDownChoice c{
            child->GetItemString(i, shown).str(), child->GetItemString(i, data).str(), {}};
        for (const std::string& f : fields_shown) c.cells.push_back(child->display_text(i, f));
        items.push_back(std::move(c));
      }
    }
    return items;
  };
  // Without a child or visible fields the widths are empty and the plain list is used, so the -1
  // becomes a harmless 0.
  return combo_editor(o, row, o.props.flag("dddw.allowedit", false), read, text, widths,
                      std::max(shown_at, 0));
}

QLineEdit* DataWindowView::bare_line_editor(const dw::VisualObject& o) {
  auto* le = new QLineEdit(viewport());  // framed: the cell keeps its field outline
  le->setAlignment(alignment_of(o.props));
  // textEdited comes from typing and not from setText, so showing a value does not mark the cell
  // as edited.
  connect(le, &QLineEdit::textEdited, this, [this, le](const QString& t) {
    // a mask emptied of every letter and digit is an empty value, not the mask's literals
    const bool blank = !le->inputMask().isEmpty() && mask_digits(t).isEmpty();
    if (store_) store_->SetText(blank ? std::string() : t.toStdString());
  });
  return le;
}

QWidget* DataWindowView::line_editor(const dw::VisualObject& o, const std::string& text) {
  QLineEdit* le = bare_line_editor(o);
  const int limit = o.props.number("edit.limit", 0);
  // A limit of 0, also used when none is given, leaves Qt's own maximum in force.
  if (limit > 0) le->setMaxLength(limit);
  le->setText(q(text));
  return le;
}

QWidget* DataWindowView::mask_editor(const dw::VisualObject& o, const std::string& text) {
  const QString mask = q(o.props.text("editmask.mask"));
  if (mask.isEmpty()) return line_editor(o, text);
  QLineEdit* le = bare_line_editor(o);
  // A decimal number has no fixed places to fill, so such a mask becomes a validator that
  // restricts typing. The editor is the validator's parent and deletes it.
  if (MaskFormat::is_decimal(mask)) {
    le->setValidator(
        new QRegularExpressionValidator(QRegularExpression(MaskFormat::decimal_pattern(mask)), le));
    le->setText(q(text));
    return le;
  }
  // The mask must be in place before the value, since fill_mask relies on it to skip the literals.
  le->setInputMask(MaskFormat::input_mask(mask));
  fill_mask(le, mask_digits(q(text)));
  return le;
}

// Has the store take the pending edit and returns whether the cell may be left. With nothing
// pending it is true at once, so callers can ask before every move.
bool DataWindowView::accept() {
  if (store_ == nullptr || !store_->has_object() || !store_->edit_pending()) return true;
  // A message box shown during AcceptText runs its own event loop, in which the editor loses the
  // focus and asks to accept again. That second request is refused without starting another check.
  if (accepting_) return false;  // the refusal's box is still open
  int answer = 0;
  {
    const QScopedValueRollback<bool> busy(accepting_, true);
    answer = store_->AcceptText();
  }
  // A handler run by AcceptText may have taken the store away; only the answer itself can still be
  // used then.
  if (store_ == nullptr) return answer == 1;
  viewport()->update();
  if (answer == -1) {
    // Only a refusal by the column's type is marked, and only a marked one can be undone with
    // Escape. In each refusal the editor gets the focus back.
    if (store_->edit_refused_by_type()) mark_refused(true);
    if (editor_) editor_->setFocus();
    return false;
  }
  mark_refused(false);
  return true;
}

void DataWindowView::mark_refused(bool refused) {
  // Needs an editor to be true, as the mark belongs to the text in it. The text is then selected
  // so that typing replaces it.
  refused_ = refused && editor_;
  if (QLineEdit* field = text_field(editor_.data()); field && refused_) field->selectAll();
}

void DataWindowView::restore_refused() {
  // The pending text has to go first, because the new editor is filled with the store's current
  // text. The caller has made sure that there is a store.
  store_->discard_edit();
  // a new editor holds the cell's own value again
  drop_editor();
  place_editor();
  if (editor_) editor_->setFocus(Qt::OtherFocusReason);
}

// The one way by which clicks, Tab and arrow keys move to another cell. True means the store now
// stands on the row asked for; an empty column moves the row and leaves the column as it is.
bool DataWindowView::go_to_cell(int32_t row, const std::string& column) {
  if (store_ == nullptr || !store_->has_object()) return false;
  const dw::VisualObject* cur = current_object();
  // A click within the current cell does not count as leaving it, so the pending edit simply goes
  // on.
  const bool same = row == store_->GetRow() && cur != nullptr && cur->name == column;
  if (!same && !accept()) return false;
  if (row != store_->GetRow()) {
    // Taken as a copy because a handler may clear the hooks while this one runs.
    auto set_row = hooks.set_row;
    const bool moved = set_row ? set_row(row) : store_->SetRow(row) == 1;
    if (store_ == nullptr) return false;
    // Both are tested, since a handler may refuse the move or send the store to some other row.
    if (!moved || store_->GetRow() != row) {
      viewport()->update();
      return false;
    }
  }
  if (!column.empty()) store_->SetColumn(column);
  // Noted here so that the next sync_current does not see a row change and scroll a second time.
  shown_row_ = row;
  scroll_to_row(row);
  place_editor();
  viewport()->update();
  return true;
}

void DataWindowView::user_pick(int32_t row, const dw::VisualObject& o, const std::string& data) {
  // The store must stand on the cell before SetText, which has no row or column of its own and
  // writes to the current one. A refused move drops the pick.
  if (!editable(o) || !go_to_cell(row, o.name)) return;
  // The new value takes the same path as typed text, so the checks of accept apply to check boxes
  // and radio buttons too.
  store_->SetText(data);
  accept();
}

int DataWindowView::flags_of(Qt::MouseButtons b, Qt::KeyboardModifiers m) const {
  // Adds one bit for each button and modifier: a left click with Ctrl gives 1 + 8 = 9.
  int f = 0;
  if (b & Qt::LeftButton) f |= 1;
  if (b & Qt::RightButton) f |= 2;
  if (m & Qt::ShiftModifier) f |= 4;
  if (m & Qt::ControlModifier) f |= 8;
  if (b & Qt::MiddleButton) f |= 16;
  return f;
}

void DataWindowView::report(std::function<void(int32_t, const std::string&, int, int, int)> hook,
                            QMouseEvent* e, const Hit& h) {
  // The hook came in by value, so the function stays alive while it runs, even if its handler
  // clears the view's hooks.
  if (!hook) return;
  const QPoint pos = e->position().toPoint();
  // button() is added to buttons() so that the button which caused the event is in the flags in
  // any case. The position is handed over in units, not pixels.
  hook(h.row, h.object ? h.object->name : std::string(),
       flags_of(e->buttons() | e->button(), e->modifiers()), UnitScale::units_x(pos.x()),
       UnitScale::units_y(pos.y()));
}

void DataWindowView::mousePressEvent(QMouseEvent* e) {
  rt::Scope scope;  // a handler that closes the window leaves its memory until we are done
  setFocus(Qt::MouseFocusReason);
  if (store_ == nullptr || !store_->has_object()) return;
  const Hit h = hit(e->position().toPoint());
  if (e->button() == Qt::RightButton) {
    report(hooks.rbuttondown, e, h);
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  std::string object_name = h.object ? h.object->name : std::string();
  const std::string dwo = object_name;
  if (h.row > 0) {
    const bool takes = h.object && editable(*h.object);
    // Moves before reporting the click, so the handler already finds the clicked row current, and
    // a refused edit stops the click altogether. An object that takes no input moves only the row.
    if (!go_to_cell(h.row, takes ? dwo : std::string())) return;
  } else if (!accept()) {
    return;
  }
  report(hooks.clicked, e, h);
  if (store_ == nullptr || !store_->has_object()) return;  // a handler may have dropped it
  // the objects may have moved under a Modify in the handler; find the clicked one again
  const Hit again = hit(e->position().toPoint());
  // Ends the click when another object, or none, now lies under the pointer. A click on empty
  // space also ends here, after its clicked event.
  if (again.object == nullptr || again.object->name != dwo) return;
  const dw::VisualObject& o = *again.object;
  if (o.kind == dw::ObjectKind::Button && hooks.buttonclicked) {
    auto hook = hooks.buttonclicked;  // the handler may end the peer that set it
    // Reports the store's current row and not the row of the hit, so a button in the header or
    // footer passes one too.
    hook(store_->GetRow(), o.name);
    return;
  }
  if (again.row < 1 || !editable(o)) return;
  if (o.edit_kind() == dw::EditKind::CheckBox) {
    const std::string now = store_->GetItemString(again.row, o.name).str();
    // Anything that is not the on value, an empty one included, switches to on. The value was read
    // after the clicked handler, which may have changed it.
    user_pick(again.row, o, now == checkbox_on(o) ? checkbox_off(o) : checkbox_on(o));
  } else if (o.edit_kind() == dw::EditKind::RadioButtons) {
    const auto* codes = codes_of(*store_, o);
    if (codes == nullptr) return;
    const QRect r = object_rect(again.row, o);
    const int n = int(codes->size());
    for (int i = 0; i < n; ++i) {
      // The same rectangles as in paint_object, so a click picks the option drawn under it. The
      // whole cell counts, label included.
      if (radio_rect(r, i, n, o.props.number("radiobuttons.columns", 0))
              .contains(e->position().toPoint())) {
        user_pick(again.row, o, (*codes)[size_t(i)].second);
        break;
      }
    }
  } else if (editor_) {
    editor_->setFocus(Qt::MouseFocusReason);
  }
}

void DataWindowView::mouseDoubleClickEvent(QMouseEvent* e) {
  rt::Scope scope;
  if (store_ == nullptr || !store_->has_object() || e->button() != Qt::LeftButton) return;
  report(hooks.doubleclicked, e, hit(e->position().toPoint()));
}

const dw::VisualObject* DataWindowView::next_in_tab_order(const dw::VisualObject* from,
                                                          bool forward) const {
  if (tab_order_.empty()) return nullptr;
  auto it = std::find(tab_order_.begin(), tab_order_.end(), from);
  // From a cell outside the tab order, such as a read-only one, going forward starts at the first
  // object and going back at the last. Null means that the row is finished in that direction.
  if (it == tab_order_.end()) return forward ? tab_order_.front() : tab_order_.back();
  if (forward) return ++it == tab_order_.end() ? nullptr : *it;
  return it == tab_order_.begin() ? nullptr : *--it;
}

void DataWindowView::tab(bool forward) {
  if (store_ == nullptr || tab_order_.empty()) return;
  // With no current row the walk starts from row 1.
  int32_t row = std::max(1, store_->GetRow());
  const dw::VisualObject* next = next_in_tab_order(current_object(), forward);
  if (next == nullptr) {
    const int32_t other = row + (forward ? 1 : -1);
    if (other < 1 || other > store_->RowCount()) {
      // leave the DataWindow for the window's next control, taking the edit first
      if (accept()) QAbstractScrollArea::focusNextPrevChild(forward);
      return;
    }
    row = other;
    // From the last object of row 2, Tab goes to the first object of row 3, and from the first
    // object Shift+Tab goes to the last one of row 1.
    next = forward ? tab_order_.front() : tab_order_.back();
  }
  go_to_cell(row, next->name);
  // Also right after a refused move: the store has not left its cell, so the focus returns to the
  // editor there.
  if (editor_) editor_->setFocus(Qt::TabFocusReason);
}

bool DataWindowView::focusNextPrevChild(bool next) {
  rt::Scope scope;
  // Without editable fields Tab has nowhere to go inside and passes to the window's next control.
  if (tab_order_.empty()) return QAbstractScrollArea::focusNextPrevChild(next);
  tab(next);
  return true;
}

void DataWindowView::keyPressEvent(QKeyEvent* e) {
  rt::Scope scope;
  // The hook sees the key before the view does. True means that the view must not touch the store
  // any more.
  if (auto key = hooks.key; key && key(e->key(), e->modifiers())) return;
  if (store_ == nullptr || !store_->has_object()) return;
  // The column is kept so that Up and Down stay in the same field. At the first or last row the
  // key does nothing.
  const std::string column = current_object() ? current_object()->name : std::string();
  switch (e->key()) {
    case Qt::Key_Up:
      if (store_->GetRow() > 1) go_to_cell(store_->GetRow() - 1, column);
      return;
    case Qt::Key_Down:
      if (store_->GetRow() < store_->RowCount()) go_to_cell(store_->GetRow() + 1, column);
      return;
    default:
      QAbstractScrollArea::keyPressEvent(e);
  }
}

bool DataWindowView::editor_mouse(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::ContextMenu:
      return true;  // the list's own pop-up comes from its rbuttondown, not the editor's
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() != Qt::RightButton) return false;
      // The editor reports positions relative to itself. Going through the global position gives
      // viewport coordinates, which hit and the reported units need.
      const QPoint at = viewport()->mapFromGlobal(me->globalPosition().toPoint());
      QMouseEvent on_list(me->type(), at, me->globalPosition(), me->button(), me->buttons(),
                          me->modifiers());
      report(hooks.rbuttondown, &on_list, hit(at));
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      // the first click put the editor under the pointer; the double-click is still the list's
      auto* me = static_cast<QMouseEvent*>(e);
      QMouseEvent on_list(me->type(), viewport()->mapFromGlobal(me->globalPosition()),
                          me->globalPosition(), me->button(), me->buttons(), me->modifiers());
      // The handler may delete the editor that this event was sent to, so it is watched by a
      // QPointer and not used directly afterwards.
      const QPointer<QObject> editor = watched;
      mouseDoubleClickEvent(&on_list);
      // True keeps Qt from delivering the event to an editor that was deleted or replaced. If it
      // is still in place, the double-click goes on to it and can select a word.
      return editor.isNull() || (editor_.data() != watched &&
                                 text_field(editor_.data()) != watched);  // the handler dropped it
    }
    default:
      return false;
  }
}

bool DataWindowView::eventFilter(QObject* watched, QEvent* e) {
  if (watched != editor_.data()) {
    // the text field inside an editable drop-down takes the mouse for it
    if (editor_ && watched == text_field(editor_.data())) {
      rt::Scope scope;
      if (editor_mouse(watched, e)) return true;
    }
    return QAbstractScrollArea::eventFilter(watched, e);
  }
  rt::Scope scope;
  // The hook is copied before the call, as its handler may clear the hooks.
  if (auto focus_in = hooks.focus_in; e->type() == QEvent::FocusIn && focus_in) focus_in();
  if (e->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(e);
    // Comes before the key hook, so that Escape first gives back the old value of a refused cell.
    // Without a refusal it is an ordinary key.
    if (ke->key() == Qt::Key_Escape && refused_ && store_ && store_->edit_pending()) {
      restore_refused();
      return true;
    }
    if (auto key = hooks.key; key && key(ke->key(), ke->modifiers())) return true;
    switch (ke->key()) {
      case Qt::Key_Tab:
        tab(true);
        return true;
      case Qt::Key_Backtab:
        tab(false);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        accept();
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        // A line editor has no use for Up and Down, so they change the row. A drop-down keeps them
        // for moving through its list.
        if (qobject_cast<QLineEdit*>(editor_.data())) {
          keyPressEvent(ke);
          return true;
        }
        break;
      default:
        break;
    }
  } else if (editor_mouse(watched, e)) {
    return true;
  } else if (e->type() == QEvent::FocusOut) {
    auto* fe = static_cast<QFocusEvent*>(e);
    QWidget* to = QApplication::focusWidget();
    // Focus going to the view or to one of its children, such as the next cell's editor, is no
    // leaving of the DataWindow, and go_to_cell has its own accept.
    const bool inside = to != nullptr && (to == this || isAncestorOf(to));
    // a box or another window taking the focus is no leaving of the cell
    const bool away =
        fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason;
    // The order of the tests matters: accept has effects and runs only when the person really
    // leaves. The rest of the click is swallowed only when the mouse caused the leaving and the
    // value was refused by its type.
    if (!inside && !away && !placing_ && !accept() && refused_ &&
        fe->reason() == Qt::MouseFocusReason) {
      ClickEater::eat_current();
    }
  }
  return QAbstractScrollArea::eventFilter(watched, e);
}

void DataWindowView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  if (title_) {
    const QRect inside = contentsRect();
    title_->setGeometry(inside.left(), inside.top(), inside.width(), title_->height());
  }
  // The scroll ranges depend on the viewport's size, and the editor's place on the scroll
  // position, so the ranges are settled before the editor is placed.
  update_scrollbars();
  place_editor();
}

void DataWindowView::scrollContentsBy(int, int) {
  // The viewport's pixels are not shifted, as header and footer must stay where they are. The
  // editor is moved and everything is painted again.
  place_editor();
  viewport()->update();
}

void DataWindowView::set_title_bar(bool shown, const QString& title) {
  if (!shown) {
    delete title_;
    setViewportMargins(0, 0, 0, 0);
    return;
  }
  if (!title_) {
    // drawn as a caption: the selection colours, as an active window's title bar
    title_ = new QLabel(this);
    title_->setObjectName("xtgl_dw_title");
    title_->setAutoFillBackground(true);
    QPalette pal = title_->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::HighlightedText));
    title_->setPalette(pal);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setIndent(4);
    // The height of one line plus 6 pixels, so a font 14 high gives a bar of 20. It is fixed here
    // because the margin below and resizeEvent both use it.
    title_->setFixedHeight(title_->fontMetrics().height() + 6);
    title_->show();
  }
  title_->setText(title);
  // The margin moves the viewport below the bar, so the bands still count from 0 at the viewport's
  // top and no other calculation needs to know about the title.
  setViewportMargins(0, title_->height(), 0, 0);
  const QRect inside = contentsRect();
  title_->setGeometry(inside.left(), inside.top(), inside.width(), title_->height());
}

QLabel* DataWindowView::title_bar() const { return title_; }

}  // namespace qtd
