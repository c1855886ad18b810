// A tab control as a QTabWidget whose pages are the tab pages' own widgets. A person's
// choice of a tab goes to the runtime, which may refuse it (a disabled page); the widget
// then shows the page the runtime holds.
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/tab.h"

namespace qtd {

class TabPeer : public WidgetPeer {
 public:
  TabPeer(rt::Tab& tab, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;
  // A page's widget joins the tabs, in creation order.
  void add_page(QWidget* page, const QString& text);
  void set_page_text(QWidget* page, const QString& text);
  void set_page_enabled(QWidget* page, bool enabled);

 private:
  void apply_selection();
  rt::Tab& tab_;
};

}  // namespace qtd
