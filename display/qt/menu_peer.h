// Menus as Qt actions. An attached menu becomes the frame's menu bar (and the toolbar
// buttons of the items that name a toolbar picture, each with its picture and caption and the
// display text as its tip); each item's peer keeps its actions in step with its caption,
// picture, display text, Enabled, Visible and Checked. A pop-up menu is built
// for one showing and answers the item chosen; the runtime then runs it.
#pragma once

#include <QPointer>
#include <functional>

#include "runtime/menu.h"
#include "runtime/peer.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace qtd {

class MenuPeer : public rt::Peer {
 public:
  // `rebuild` is called when items were added or removed, or an item's toolbar presence
  // changed; the owner then builds the bar again.
  MenuPeer(rt::Menu& menu, QAction* action, QAction* tool_action, std::function<void()> rebuild);
  ~MenuPeer() override;
  void changed(rt::Property property, int64_t detail) override;

  // Fills `bar` (and `tools`, when given) from `root`'s items, giving every item a peer.
  static void build_bar(rt::Menu& root, QMenuBar* bar, QToolBar* tools,
                        const std::function<void()>& rebuild);
  // Shows `root`'s items as a pop-up at `global`; answers the item chosen or nullptr.
  static rt::Menu* popup(rt::Menu& root, QPoint global, QWidget* parent);
  // The caption as Qt shows it ("&" marks the access key, as in the runtime).
  static QString caption(const rt::Menu& item);

 private:
  void apply();
  rt::Menu& menu_;
  QPointer<QAction> action_;
  QPointer<QAction> tool_action_;
  std::function<void()> rebuild_;
  bool had_picture_;
};

}  // namespace qtd
