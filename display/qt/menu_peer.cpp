// Menu bars, toolbars and pop-ups from rt::Menu trees.
#include "display/qt/menu_peer.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>
#include <map>
#include <memory>

#include "display/qt/picture_store.h"

namespace qtd {
namespace {

// Turns a tree of runtime menu items into Qt actions, either as a lasting bar with toolbar buttons
// or as a pop-up for one showing. Both ways walk submenus with fill(), which hands items and their
// actions to a callback. For the bar the callback hangs a MenuPeer on the item; later changes
// reach changed(), which refreshes the actions or asks the owner for a new bar. For the pop-up it
// only records which action stands for which item, and no peer is set.
bool is_separator(const rt::Menu& m) { return m.Text.get() == "-"; }

QString strip_access_key(QString s) {
  s.remove('&');
  return s;
}

// Adds `item`'s children to `into`; `act` is called with each leaf's action.
void fill(rt::Menu& item, QMenu* into, const std::function<void(rt::Menu&, QAction*)>& leaf) {
  // Items count from 1. The callback gets separators and submenus too, not just leaves, and a
  // submenu is filled before its own callback runs.
  for (int i = 1; i <= item.item_count(); ++i) {
    rt::Menu& child = item.Item(i);
    if (is_separator(child)) {
      QAction* sep = into->addSeparator();
      sep->setVisible(child.Visible);
      leaf(child, sep);
      continue;
    }
    if (child.item_count() > 0) {
      QMenu* sub = into->addMenu(MenuPeer::caption(child));
      fill(child, sub, leaf);
      leaf(child, sub->menuAction());
    } else {
      QAction* a = into->addAction(MenuPeer::caption(child));
      leaf(child, a);
    }
  }
}

}  // namespace

QString MenuPeer::caption(const rt::Menu& item) { return QString::fromStdString(item.Text); }

MenuPeer::MenuPeer(rt::Menu& menu, QAction* action, QAction* tool_action,
                   std::function<void()> rebuild)
    : menu_(menu),
      action_(action),
      tool_action_(tool_action),
      rebuild_(std::move(rebuild)),
      had_picture_(!menu.ToolbarItemName.get().empty()) {
  apply();
}

MenuPeer::~MenuPeer() = default;

void MenuPeer::apply() {
  // Either action may be null: an item without a toolbar picture has no button, and a QPointer
  // clears itself when Qt deletes its action.
  for (QAction* a : {action_.data(), tool_action_.data()}) {
    if (a == nullptr) continue;
    a->setEnabled(menu_.Enabled);
    a->setVisible(menu_.Visible);
    // Checkable follows Checked, so an unchecked item stays a plain entry that Qt does not tick by
    // itself on a click.
    a->setCheckable(menu_.Checked);
    a->setChecked(menu_.Checked);
    a->setStatusTip(QString::fromStdString(menu_.MicroHelp));
  }
  if (action_ && !action_->isSeparator()) {
    action_->setText(caption(menu_));
    action_->setShortcut(QKeySequence(QString::fromStdString(menu_.Shortcut)));
  }
  if (tool_action_) {
    // the button keeps its picture and caption; the label a sheet set is its tip, since
    // nothing takes the label back when another sheet comes to the front
    tool_action_->setIcon(PictureStore::pixmap(QString::fromStdString(menu_.ToolbarItemName)));
    tool_action_->setText(strip_access_key(caption(menu_)));
    const std::string& label = menu_.ToolbarItemText.get();
    tool_action_->setToolTip(QString::fromStdString(label.empty() ? menu_.MicroHelp.get() : label));
  }
}

void MenuPeer::changed(rt::Property property, int64_t) {
  const bool has_picture = !menu_.ToolbarItemName.get().empty();
  // A button exists only for an item with a picture name, so going from "" to "Save!" needs a
  // rebuild, while "Save!" to "Open!" only needs apply().
  if (property == rt::Property::Items || has_picture != had_picture_) {
    had_picture_ = has_picture;
    // The local copy keeps the function alive while it runs, as the member would die with this
    // peer. Nothing of this object may be used after the call.
    auto rebuild = rebuild_;  // the rebuild replaces this peer
    if (rebuild) rebuild();
    return;
  }
  apply();
}

void MenuPeer::build_bar(rt::Menu& root, QMenuBar* bar, QToolBar* tools,
                         const std::function<void()>& rebuild) {
  bar->clear();
  if (tools) tools->clear();
  auto leaf = [&](rt::Menu& item, QAction* a) {
    QAction* tool = nullptr;
    const bool is_leaf = item.item_count() == 0 && !is_separator(item);
    if (tools && is_leaf && !item.ToolbarItemName.get().empty()) tool = tools->addAction(QString());
    if (is_leaf) {
      rt::Menu* m = &item;
      for (QAction* x : {a, tool}) {
        if (x == nullptr) continue;
        // The action is the connection's context, so the connection ends with it. The item can go
        // first, hence the IsValid() test at the click.
        QObject::connect(x, &QAction::triggered, x, [m] {
          if (rt::IsValid(m)) m->select();
        });
      }
    }
    item.set_peer(std::make_unique<MenuPeer>(item, a, tool, rebuild));
  };
  for (int i = 1; i <= root.item_count(); ++i) {
    rt::Menu& top = root.Item(i);
    if (top.item_count() == 0) {
      QAction* a = bar->addAction(caption(top));
      leaf(top, a);
      continue;
    }
    QMenu* m = bar->addMenu(caption(top));
    fill(top, m, leaf);
    leaf(top, m->menuAction());
  }
}

rt::Menu* MenuPeer::popup(rt::Menu& root, QPoint global, QWidget* parent) {
  QMenu menu(parent);
  std::map<QAction*, rt::Menu*> chosen;
  fill(root, &menu, [&](rt::Menu& item, QAction* a) {
    a->setEnabled(item.Enabled);
    a->setVisible(item.Visible);
    a->setCheckable(item.Checked);
    a->setChecked(item.Checked);
    chosen[a] = &item;
  });
  QAction* a = menu.exec(global);
  if (a == nullptr) return nullptr;
  auto it = chosen.find(a);
  // Submenus were recorded as well, so an item with children counts as no choice.
  return it == chosen.end() || it->second->item_count() > 0 ? nullptr : it->second;
}

}  // namespace qtd
