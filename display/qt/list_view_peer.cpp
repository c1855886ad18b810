// QTreeWidget mirror of an rt::ListView.
#include "display/qt/list_view_peer.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>

#include "display/qt/picture_store.h"
#include "display/qt/unit_scale.h"

namespace qtd {
namespace {

// Shows a runtime list view as a flat QTreeWidget, with columns in report view and a single column
// otherwise. The runtime owns order and selection: changed() rebuilds, appends or reselects rows
// from list_, while mouse input on the viewport is taken from Qt in on_event() and handed to
// list_. Keyboard moves go the other way, through Qt's current item. Sync marks the updates made
// from the runtime so that currentItemChanged does not report them as key presses. Runtime indexes
// start at 1, with 0 for no item, and Qt's rows start at 0.
bool report(const rt::ListView& l) { return l.View == rt::ListViewView::Report; }

}  // namespace

ListViewPeer::ListViewPeer(rt::ListView& list, QWidget* parent)
    : WidgetPeer(list, new QTreeWidget(parent)), list_(list) {
  auto* t = static_cast<QTreeWidget*>(widget());
  t->setRootIsDecorated(false);
  t->setItemsExpandable(false);
  // Qt's own sorting stays off, as a new view has it: the order is the runtime's
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setAllColumnsShowFocus(true);
  t->header()->setSectionsClickable(true);
  t->header()->setStretchLastSection(false);
  // Without tracking, Qt delivers moves only while a button is down, and mouse_move would miss
  // plain hovering.
  t->viewport()->setMouseTracking(true);
  relay(t->viewport());
  QObject::connect(t->header(), &QHeaderView::sectionClicked, t, [this, alive = guard()](int c) {
    if (*alive && report(list_)) list_.column_click(c + 1);
  });
  // only keys move Qt's current row (mouse presses go to the runtime)
  QObject::connect(t, &QTreeWidget::currentItemChanged, t,
                   [this, t, alive = guard()](QTreeWidgetItem* now, QTreeWidgetItem*) {
                     // apply_selection() and rebuild() also move the current item; syncing()
                     // filters those out, and a null item comes when the list empties.
                     if (!*alive || syncing() || now == nullptr) return;
                     const int32_t index = t->indexOfTopLevelItem(now) + 1;
                     if (index == list_.SelectedIndex()) return;
                     list_.keyboard_select(index);
                   });
  apply_columns();
  // a new view is empty already; only items added before it was made need showing
  if (list_.TotalItems() > 0) rebuild();
  apply_all();
}

void ListViewPeer::apply_columns() {
  Sync s(this);
  auto* t = static_cast<QTreeWidget*>(widget());
  // A report view that has no columns yet is laid out like the other views, with one stretched
  // column and no header.
  const bool rep = report(list_) && list_.TotalColumns() > 0;
  t->setHeaderHidden(!rep || !list_.ShowHeader);
  if (!rep) {
    t->setColumnCount(1);
    t->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    return;
  }
  const auto& cols = list_.columns();
  t->setColumnCount(int(cols.size()));
  QStringList headers;
  for (const auto& c : cols) headers << QString::fromStdString(c.header);
  t->setHeaderLabels(headers);
  for (int i = 0; i < int(cols.size()); ++i) {
    // The mode is set before the width because column 0 may still be stretched from another view,
    // and a stretched section ignores a set width.
    t->header()->setSectionResizeMode(i, QHeaderView::Interactive);
    t->setColumnWidth(i, UnitScale::px_x(cols[size_t(i)].width));
    const Qt::Alignment a = cols[size_t(i)].alignment == rt::Alignment::Right    ? Qt::AlignRight
                            : cols[size_t(i)].alignment == rt::Alignment::Center ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft;
    t->headerItem()->setTextAlignment(i, a | Qt::AlignVCenter);
  }
}

QTreeWidgetItem* ListViewPeer::make_item(const rt::ListViewItem& item) {
  auto* qi = new QTreeWidgetItem();
  const std::string& label = item.Label;
  if (report(list_)) {
    // each column's text converted once, straight from its part of the label
    int c = 0;
    // Label "a\tb" gives "a" to column 0, moves from to 2, gives "b" to column 1 and stops as no
    // tab follows. An empty label still sets column 0, and a trailing tab yields an empty last
    // text.
    for (size_t from = 0;;) {
      const size_t tab = label.find('\t', from);
      const size_t end = tab == std::string::npos ? label.size() : tab;
      qi->setText(c++, QString::fromUtf8(label.data() + from, qsizetype(end - from)));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    const auto& cols = list_.columns();
    for (int k = 0; k < int(cols.size()); ++k) {
      if (cols[size_t(k)].alignment == rt::Alignment::Right)
        qi->setTextAlignment(k, Qt::AlignRight);
    }
  } else {
    // Outside report view only the part before the first tab shows. Without a tab, find() answers
    // npos, the largest size_t, so min() picks the full length.
    qi->setText(
        0, QString::fromUtf8(label.data(), qsizetype(std::min(label.find('\t'), label.size()))));
  }
  const QIcon& picture = icon(item.PictureIndex);
  if (!picture.isNull()) qi->setIcon(0, picture);
  return qi;
}

const QIcon& ListViewPeer::icon(int index) {
  // The icons are loaded on first use and kept until rebuild() clears them. Slot 0 holds a null
  // icon, so picture indexes, which start at 1, need no shift, and a list without pictures is not
  // loaded again for each item.
  if (icons_.empty()) {
    const bool rep = report(list_);
    const auto& pics = rep ? list_.small_pictures() : list_.large_pictures();
    icons_.reserve(pics.size() + 1);
    icons_.emplace_back();
    for (const auto& name : pics)
      icons_.emplace_back(PictureStore::pixmap(QString::fromStdString(name), rep ? 16 : 32));
  }
  // An index of 0 or past the last picture gets the null icon, which make_item() leaves off the
  // row.
  return index >= 1 && index < int(icons_.size()) ? icons_[size_t(index)] : icons_.front();
}

void ListViewPeer::append(int32_t index) {
  auto* t = static_cast<QTreeWidget*>(widget());
  if (index < 1 || index > list_.TotalItems()) return;
  const rt::ListViewItem& item = list_.items()[size_t(index - 1)];
  QTreeWidgetItem* qi = make_item(item);
  t->addTopLevelItem(qi);
  // Selection belongs to the tree, so it can be set only once the item has been added.
  qi->setSelected(item.Selected);
}

// Every item made apart from the widget and handed to it at once, so the view hears of the
// whole list once rather than of each item and each of its texts.
void ListViewPeer::rebuild() {
  Sync s(this);
  auto* t = static_cast<QTreeWidget*>(widget());
  t->setUpdatesEnabled(false);
  t->clear();
  // Must come before the items are made: the pictures may have changed, or the view may have
  // switched between small and large ones.
  icons_.clear();
  QList<QTreeWidgetItem*> rows;
  rows.reserve(list_.TotalItems());
  for (const rt::ListViewItem& item : list_.items()) rows.push_back(make_item(item));
  t->addTopLevelItems(rows);
  t->setUpdatesEnabled(true);
  // Clearing the tree dropped Qt's selection, so it is taken again from the runtime.
  apply_selection();
}

void ListViewPeer::apply_selection() {
  Sync s(this);
  auto* t = static_cast<QTreeWidget*>(widget());
  const int32_t sel = list_.SelectedIndex();
  // An index outside the rows present counts as no selection, which leaves everything deselected.
  QTreeWidgetItem* want =
      sel >= 1 && sel <= t->topLevelItemCount() ? t->topLevelItem(sel - 1) : nullptr;
  // only the rows Qt shows selected are told, not every row of a long list
  for (QTreeWidgetItem* qi : t->selectedItems())
    if (qi != want) qi->setSelected(false);
  if (want == nullptr) return;
  want->setSelected(true);
  t->setCurrentItem(want);
}

void ListViewPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  Sync s(this);
  auto* t = static_cast<QTreeWidget*>(widget());
  switch (property) {
    case rt::Property::Items:
      // the common case is one more item at the end; anything else is shown afresh
      if (detail > 0 && detail == list_.TotalItems() && t->topLevelItemCount() == detail - 1 &&
          t->columnCount() == std::max(1, report(list_) ? list_.TotalColumns() : 1)) {
        append(int32_t(detail));
      } else {
        apply_columns();
        rebuild();
      }
      break;
    case rt::Property::Style:
    case rt::Property::Picture:
      // A style change can alter the columns, how labels are split and the icon size, so both
      // steps are repeated.
      apply_columns();
      rebuild();
      break;
    case rt::Property::Selection:
      apply_selection();
      break;
    default:
      WidgetPeer::changed(property, detail);
  }
}

int32_t ListViewPeer::index_at(QPoint pos) const {
  auto* t = static_cast<QTreeWidget*>(widget());
  QTreeWidgetItem* qi = t->itemAt(pos);
  return qi ? t->indexOfTopLevelItem(qi) + 1 : 0;
}

int32_t ListViewPeer::index_at_global(QPoint global) const {
  auto* t = static_cast<QTreeWidget*>(widget());
  // itemAt() expects viewport coordinates, which exclude the header and frame.
  return index_at(t->viewport()->mapFromGlobal(global));
}

bool ListViewPeer::on_event(QObject* watched, QEvent* event) {
  auto* t = static_cast<QTreeWidget*>(widget());
  if (watched != t->viewport()) return WidgetPeer::on_event(watched, event);
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
    // Keys, painting and the rest go on to Qt, whose key handling then reports through
    // currentItemChanged.
    return false;
  }
  auto* me = static_cast<QMouseEvent*>(event);
  const QPoint pos = me->position().toPoint();
  // Each call into list_ may run script that destroys this peer, so alive is tested before members
  // are used again.
  auto alive = guard();
  switch (type) {
    case QEvent::MouseMove: {
      // The runtime gets positions within the whole control, header included, while pos stays in
      // viewport coordinates for index_at() and the drag test.
      const QPoint in_list = t->viewport()->mapTo(t, pos);
      list_.mouse_move(mouse_flags(me->buttons(), me->modifiers()), UnitScale::units_x(in_list.x()),
                       UnitScale::units_y(in_list.y()));
      if (!*alive) return true;
      // A drag begins once per press, after the pointer has travelled far enough. From (20,20) to
      // (26,24) is 6 + 4 = 10, enough where the start distance is 10. The item dragged is the one
      // under the press, not the one now under the pointer; a press on empty space drags nothing.
      if ((me->buttons() & Qt::LeftButton) && !drag_started_ &&
          (pos - press_at_).manhattanLength() >= QApplication::startDragDistance()) {
        drag_started_ = true;
        if (const int32_t i = index_at(press_at_); i > 0) list_.begin_drag(i);
      }
      return true;
    }
    case QEvent::MouseButtonPress:
      t->setFocus(Qt::MouseFocusReason);
      if (!*alive) return true;
      // Stored before the click is reported, because the peer may be gone afterwards.
      press_at_ = pos;
      drag_started_ = false;
      if (me->button() == Qt::LeftButton) list_.click(index_at(pos));
      if (me->button() == Qt::RightButton) list_.right_click(index_at(pos));
      // Taking the event stops Qt from selecting the row itself; the selection appears when the
      // runtime announces it. A click on empty space is reported with index 0.
      return true;
    case QEvent::MouseButtonDblClick:
      if (me->button() == Qt::LeftButton) list_.double_click(index_at(pos));
      return true;
    default:
      drag_started_ = false;
      return true;
  }
}

}  // namespace qtd
