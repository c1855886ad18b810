// QTreeWidget mirror of an rt::TreeView, updated item by item where the runtime names one.
#include "display/qt/tree_view_peer.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>
#include <cassert>
#include <functional>

#include "display/qt/picture_store.h"
#include "display/qt/unit_scale.h"

namespace qtd {
namespace {

constexpr int kHandleItem = QTreeWidgetItem::UserType + 1;

// An item that carries the handle of the runtime's item it shows, its label and its picture.
// Members rather than item data: data would cost each item of a fill a list of roles and an
// entry (a variant) for each to make, search on every paint and free, where the picture is
// one of a few shared by the whole tree.
class HandleItem : public QTreeWidgetItem {
 public:
  explicit HandleItem(rt::TreeHandle h) : QTreeWidgetItem(kHandleItem), handle(h) {}
  // An item of a fill, made with its label and picture before the view has it.
  HandleItem(rt::TreeHandle h, QString label, const QIcon& picture)
      : QTreeWidgetItem(kHandleItem),
        handle(h),
        label_(std::move(label)),
        picture_(picture),
        labelled_(true),
        pictured_(true) {}
  const rt::TreeHandle handle;

  // As setText(0, label) and setIcon(0, picture). An item already shown takes them as data,
  // as before, so its view hears of the change the usual way; only a fill's items, made before
  // the view has them, keep them as members.
  void set_label(const QString& label) {
    if (treeWidget() != nullptr) return setData(0, Qt::DisplayRole, label);
    label_ = label;
    labelled_ = true;
  }
  void set_picture(const QIcon& picture) {
    if (treeWidget() != nullptr) return setData(0, Qt::DecorationRole, picture);
    picture_ = picture;
    pictured_ = true;
  }
  QVariant data(int column, int role) const override {
    if (column == 0) {
      if ((role == Qt::DisplayRole || role == Qt::EditRole) && labelled_) return label_;
      if (role == Qt::DecorationRole && pictured_) return picture_;
    }
    return QTreeWidgetItem::data(column, role);
  }
  // A text or picture set as data stands over the member.
  void setData(int column, int role, const QVariant& value) override {
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) labelled_ = false;
    if (column == 0 && role == Qt::DecorationRole) pictured_ = false;
    QTreeWidgetItem::setData(column, role, value);
  }

 private:
  QString label_;
  QIcon picture_;
  bool labelled_ = false;
  bool pictured_ = false;
};

// Every item this peer puts in its tree is one.
HandleItem& handle_item(QTreeWidgetItem* qi) {
  assert(qi->type() == kHandleItem);
  return *static_cast<HandleItem*>(qi);
}

rt::TreeHandle handle_of(const QTreeWidgetItem* qi) {
  return qi && qi->type() == kHandleItem ? static_cast<const HandleItem*>(qi)->handle : 0;
}

}  // namespace

TreeViewPeer::TreeViewPeer(rt::TreeView& tree, QWidget* parent)
    : WidgetPeer(tree, new QTreeWidget(parent)), tree_(tree) {
  auto* t = static_cast<QTreeWidget*>(widget());
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  // a label wider than the tree scrolls sideways, as on a desktop tree
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  t->header()->setStretchLastSection(false);
  t->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setExpandsOnDoubleClick(true);
  t->viewport()->setMouseTracking(true);
  relay(t->viewport());
  QObject::connect(t, &QTreeWidget::itemExpanded, t, [this, alive = guard()](QTreeWidgetItem* qi) {
    if (*alive && !syncing()) tree_.user_expand(handle_of(qi));
  });
  QObject::connect(t, &QTreeWidget::itemCollapsed, t, [this, alive = guard()](QTreeWidgetItem* qi) {
    if (*alive && !syncing()) tree_.user_collapse(handle_of(qi));
  });
  QObject::connect(t, &QTreeWidget::currentItemChanged, t,
                   [this, alive = guard()](QTreeWidgetItem* now, QTreeWidgetItem*) {
                     if (!*alive || syncing() || now == nullptr) return;
                     const rt::TreeHandle h = handle_of(now);
                     if (h == tree_.FindItem(rt::TreeNavigation::CurrentTreeItem, 0)) return;
                     tree_.keyboard_select(h);
                     if (*alive) apply_selection();
                   });
  rebuild();
  apply_all();
}

void TreeViewPeer::make_icons() {
  const auto& pics = tree_.pictures();
  const int side = std::max<int>(1, tree_.PictureWidth);
  icons_.reserve(pics.size() + 1);
  icons_.emplace_back();  // an index outside the list draws nothing
  for (const auto& name : pics)
    icons_.emplace_back(PictureStore::pixmap(QString::fromStdString(name), side));
}

void TreeViewPeer::apply_item(QTreeWidgetItem* qi, const rt::TreeViewItem& item, bool selected) {
  HandleItem& hi = handle_item(qi);
  hi.set_label(QString::fromStdString(item.Label));
  hi.set_picture(icon(selected ? item.SelectedPictureIndex : item.PictureIndex));
  qi->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  QFont f = qi->font(0);
  f.setBold(item.Bold);
  qi->setFont(0, f);
  if (qi->isExpanded() != item.Expanded) qi->setExpanded(item.Expanded);
}

// Every item made apart from the widget and handed to it at once, so the view hears of the
// whole tree once rather than of each item and each of its looks.
void TreeViewPeer::rebuild() {
  Sync s(this);
  auto* t = static_cast<QTreeWidget*>(widget());
  t->setUpdatesEnabled(false);
  t->clear();
  items_.clear();
  items_.reserve(size_t(tree_.item_count()));
  first_ = tree_.first_handle();
  const rt::TreeHandle selected = tree_.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  QFont bold = t->font();
  bold.setBold(true);
  QList<QTreeWidgetItem*> roots;
  std::vector<QTreeWidgetItem*> expanded;
  const auto fill = [&](const auto& self, rt::TreeHandle first, QTreeWidgetItem* qparent) -> void {
    tree_.visit_siblings(first, [&](rt::TreeHandle h, const rt::TreeViewItem& item,
                                    std::string_view label, rt::TreeHandle first_child) {
      auto* qi =
          new HandleItem(h, QString::fromUtf8(label.data(), qsizetype(label.size())),
                         icon(h == selected ? item.SelectedPictureIndex : item.PictureIndex));
      if (item.Bold) qi->setFont(0, bold);
      if (item.Expanded) expanded.push_back(qi);
      if (qparent) {
        qparent->addChild(qi);
      } else {
        roots.push_back(qi);
      }
      keep(h, qi);
      if (first_child != 0) self(self, first_child, qi);
    });
  };
  fill(fill, tree_.first_child(0), nullptr);
  t->addTopLevelItems(roots);
  for (QTreeWidgetItem* qi : expanded) qi->setExpanded(true);
  t->setRootIsDecorated(tree_.LinesAtRoot);
  t->setUpdatesEnabled(true);
  shown_selected_ = 0;
  apply_selection();
}

void TreeViewPeer::keep(rt::TreeHandle h, QTreeWidgetItem* qi) {
  if (h < first_) return;
  const auto i = size_t(h - first_);
  if (i == items_.size()) {
    items_.push_back(qi);  // a fill keeps its items in the order of their handles
    return;
  }
  if (i > items_.size()) items_.resize(i + 1, nullptr);
  items_[i] = qi;
}

void TreeViewPeer::add_item(rt::TreeHandle h) {
  const rt::TreeHandle parent = tree_.FindItem(rt::TreeNavigation::ParentTreeItem, h);
  QTreeWidgetItem* qparent = parent > 0 ? this->item(parent) : nullptr;
  if (parent > 0 && qparent == nullptr) return rebuild();
  const auto siblings = tree_.children(parent > 0 ? parent : 0);
  const auto pos = std::find(siblings.begin(), siblings.end(), h) - siblings.begin();
  rt::TreeViewItem item;
  if (tree_.GetItem(h, item) != 1) return;
  auto* qi = new HandleItem(h);
  auto* t = static_cast<QTreeWidget*>(widget());
  if (qparent) {
    qparent->insertChild(int(std::min<qsizetype>(pos, qparent->childCount())), qi);
  } else {
    t->insertTopLevelItem(int(std::min<qsizetype>(pos, t->topLevelItemCount())), qi);
  }
  keep(h, qi);
  apply_item(qi, item, false);
  if (qparent) {
    rt::TreeViewItem pitem;
    if (tree_.GetItem(parent, pitem) == 1 && qparent->isExpanded() != pitem.Expanded) {
      qparent->setExpanded(pitem.Expanded);
    }
  }
}

void TreeViewPeer::remove_item(rt::TreeHandle h) {
  QTreeWidgetItem* qi = this->item(h);
  if (qi == nullptr) return;
  std::function<void(QTreeWidgetItem*)> forget = [&](QTreeWidgetItem* i) {
    keep(handle_of(i), nullptr);
    for (int c = 0; c < i->childCount(); ++c) forget(i->child(c));
  };
  forget(qi);
  if (shown_selected_ == h) shown_selected_ = 0;
  delete qi;
}

void TreeViewPeer::update_item(rt::TreeHandle h) {
  rt::TreeViewItem item;
  if (tree_.GetItem(h, item) != 1) return remove_item(h);
  QTreeWidgetItem* qi = this->item(h);
  if (qi == nullptr) return add_item(h);
  apply_item(qi, item, h == tree_.FindItem(rt::TreeNavigation::CurrentTreeItem, 0));
}

void TreeViewPeer::apply_selection() {
  Sync s(this);
  auto* t = static_cast<QTreeWidget*>(widget());
  const rt::TreeHandle h = tree_.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  const rt::TreeHandle before = shown_selected_;
  shown_selected_ = h > 0 ? h : 0;
  if (before > 0 && before != h) update_item(before);  // back to its unselected picture
  QTreeWidgetItem* qi = h > 0 ? this->item(h) : nullptr;
  if (qi) {
    update_item(h);
    t->setCurrentItem(qi);
    qi->setSelected(true);
  } else {
    t->clearSelection();
    t->setCurrentItem(nullptr);
  }
}

void TreeViewPeer::apply_pictures() {
  icons_.clear();
  const rt::TreeHandle selected = tree_.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  auto* t = static_cast<QTreeWidget*>(widget());
  const int side = std::max<int>(1, tree_.PictureWidth);
  t->setIconSize(QSize(side, std::max<int>(1, tree_.PictureHeight)));
  for (size_t i = 0; i < items_.size(); ++i) {
    const rt::TreeHandle h = first_ + rt::TreeHandle(i);
    rt::TreeViewItem item;
    if (items_[i] && tree_.GetItem(h, item) == 1) apply_item(items_[i], item, h == selected);
  }
}

void TreeViewPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  Sync s(this);
  switch (property) {
    case rt::Property::Items:
      if (detail > 0) {
        update_item(detail);
      } else {
        rebuild();
      }
      break;
    case rt::Property::State:
      if (detail > 0) {
        update_item(detail);
      } else {
        rebuild();
      }
      break;
    case rt::Property::Selection:
      apply_selection();
      break;
    case rt::Property::Picture:
      apply_pictures();
      break;
    case rt::Property::Style:
      static_cast<QTreeWidget*>(widget())->setRootIsDecorated(tree_.LinesAtRoot);
      break;
    default:
      WidgetPeer::changed(property, detail);
  }
}

rt::TreeHandle TreeViewPeer::handle_at(QPoint pos) const {
  auto* t = static_cast<QTreeWidget*>(widget());
  QTreeWidgetItem* qi = t->itemAt(pos);
  if (qi == nullptr) return 0;
  // only the item's own row counts, not the indentation beside it
  const QRect r = t->visualItemRect(qi);
  return pos.x() >= r.left() ? handle_of(qi) : 0;
}

rt::TreeHandle TreeViewPeer::handle_at_global(QPoint global) const {
  auto* t = static_cast<QTreeWidget*>(widget());
  return handle_at(t->viewport()->mapFromGlobal(global));
}

bool TreeViewPeer::on_event(QObject* watched, QEvent* event) {
  auto* t = static_cast<QTreeWidget*>(widget());
  if (watched != t->viewport()) return WidgetPeer::on_event(watched, event);
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseMove) {
    return false;
  }
  auto* me = static_cast<QMouseEvent*>(event);
  const QPoint pos = me->position().toPoint();
  auto alive = guard();
  if (type == QEvent::MouseMove) {
    const QPoint in_tree = t->viewport()->mapTo(t, pos);
    tree_.mouse_move(mouse_flags(me->buttons(), me->modifiers()), UnitScale::units_x(in_tree.x()),
                     UnitScale::units_y(in_tree.y()));
    return false;
  }
  QTreeWidgetItem* qi = t->itemAt(pos);
  const bool on_button = qi != nullptr && pos.x() < t->visualItemRect(qi).left();
  if (on_button) return false;  // Qt expands or collapses; the signals tell the runtime
  t->setFocus(Qt::MouseFocusReason);
  if (!*alive) return true;
  const rt::TreeHandle h = handle_at(pos);
  if (type == QEvent::MouseButtonDblClick) {
    if (me->button() == Qt::LeftButton) {
      tree_.double_click(h);
      if (*alive && qi &&
          (qi->childCount() > 0 || qi->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)) {
        Sync s(this);
        qi->setExpanded(!qi->isExpanded());
        if (qi->isExpanded()) {
          tree_.user_expand(h);
        } else {
          tree_.user_collapse(h);
        }
      }
    }
    return true;
  }
  if (me->button() == Qt::LeftButton) {
    tree_.click(h);
  } else if (me->button() == Qt::RightButton) {
    tree_.right_click(h);
  }
  return true;
}

}  // namespace qtd
