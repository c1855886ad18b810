// QTabWidget following SelectedTab.
#include "display/qt/tab_peer.h"

#include <QTabBar>
#include <QTabWidget>

namespace qtd {

// Keeps a QTabWidget and the runtime's SelectedTab in step, with the runtime having the last word.
// A person's choice goes to select_tab(), and apply_selection() then turns the widget to whichever
// page the runtime holds. Qt counts pages from 0 and the runtime from 1, so index 2 is SelectedTab
// 3.
TabPeer::TabPeer(rt::Tab& tab, QWidget* parent)
    : WidgetPeer(tab, new QTabWidget(parent)), tab_(tab) {
  auto* t = static_cast<QTabWidget*>(widget());
  t->setUsesScrollButtons(true);
  QObject::connect(t->tabBar(), &QTabBar::tabBarClicked, t, [this, alive = guard()](int i) {
    // Qt reports index -1 for a click on the bar beside the tabs.
    if (!*alive || syncing() || i < 0) return;
    tab_.select_tab(i + 1);
    if (*alive) apply_selection();
  });
  // keyboard changes arrive as a current-page change that the runtime did not make
  QObject::connect(t, &QTabWidget::currentChanged, t, [this, alive = guard()](int i) {
    // After a click that select_tab() accepted, the page already matches SelectedTab and is not
    // selected twice.
    if (!*alive || syncing() || i < 0 || i + 1 == tab_.SelectedTab) return;
    tab_.select_tab(i + 1);
    if (*alive) apply_selection();
  });
  apply_all();
}

void TabPeer::add_page(QWidget* page, const QString& text) {
  // QTabWidget makes the first page added current and signals it; under Sync that is not taken for
  // a person's choice.
  Sync s(this);
  static_cast<QTabWidget*>(widget())->addTab(page, text);
  apply_selection();
}

void TabPeer::set_page_text(QWidget* page, const QString& text) {
  auto* t = static_cast<QTabWidget*>(widget());
  if (const int i = t->indexOf(page); i >= 0) t->setTabText(i, text);
}

void TabPeer::set_page_enabled(QWidget* page, bool enabled) {
  auto* t = static_cast<QTabWidget*>(widget());
  if (const int i = t->indexOf(page); i >= 0) t->setTabEnabled(i, enabled);
}

void TabPeer::apply_selection() {
  Sync s(this);
  auto* t = static_cast<QTabWidget*>(widget());
  const int want = tab_.SelectedTab - 1;
  // SelectedTab may name a page that has not joined yet. With SelectedTab 3 and two pages, want is
  // 2 and nothing moves until add_page() brings the third.
  if (want >= 0 && want < t->count() && t->currentIndex() != want) t->setCurrentIndex(want);
}

void TabPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  if (property == rt::Property::Selection) {
    apply_selection();
  } else {
    WidgetPeer::changed(property, detail);
  }
}

}  // namespace qtd
