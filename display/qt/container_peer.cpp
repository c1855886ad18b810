// Containers: user objects, tab pages and the MDI client.
#include "display/qt/container_peer.h"

#include <QEvent>
#include <algorithm>

#include "display/qt/tab_peer.h"
#include "display/qt/unit_scale.h"
#include "runtime/tab_page.h"

namespace qtd {
namespace {

// Gives three kinds of container a widget and decides how much of WidgetPeer's behaviour applies
// to each. A user object gets all of it; a tab page is made without a parent and handed to its
// tab's peer, which places it; an MDI client uses the widget it is given and reports that widget's
// size back to the runtime object.
QWidget* make_widget(ContainerPeer::Kind kind, QWidget* parent, QWidget* given) {
  if (kind == ContainerPeer::Kind::MdiClient) return given;
  return new QWidget(kind == ContainerPeer::Kind::TabPage ? nullptr : parent);
}

// Null when the page has no parent or the parent's peer is not a TabPeer; the callers test for it.
TabPeer* tab_of(rt::Control& page) {
  return dynamic_cast<TabPeer*>(page.GetParent() ? WidgetPeer::of(*page.GetParent()) : nullptr);
}

}  // namespace

ContainerPeer::ContainerPeer(rt::Control& control, Kind kind, QWidget* parent, QWidget* widget)
    : WidgetPeer(control, make_widget(kind, parent, widget), kind != Kind::MdiClient), kind_(kind) {
  if (kind_ == Kind::MdiClient) return;
  if (kind_ == Kind::TabPage) {
    if (TabPeer* tab = tab_of(control)) {
      tab->add_page(this->widget(), QString::fromStdString(control.Text));
      tab->set_page_enabled(this->widget(), control.Enabled);
    }
    // A page takes only font and colours here instead of apply_all, because its place and
    // visibility are the tab's business.
    apply_font();
    apply_colours();
    return;
  }
  apply_all();
}

void ContainerPeer::apply_geometry() {
  if (kind_ == Kind::UserObject) WidgetPeer::apply_geometry();
}

bool ContainerPeer::on_event(QObject* watched, QEvent* event) {
  if (kind_ == Kind::MdiClient && watched == widget() && event->type() == QEvent::Resize) {
    Sync s(this);
    const QSize size = widget()->size();
    // Width and Height are 16-bit, so a larger size is capped at 32767 instead of wrapping to a
    // negative number.
    object().Width = int16_t(std::min(UnitScale::units_x(size.width()), 32767));
    object().Height = int16_t(std::min(UnitScale::units_y(size.height()), 32767));
  }
  return WidgetPeer::on_event(watched, event);
}

void ContainerPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr || kind_ == Kind::MdiClient) return;
  if (kind_ == Kind::TabPage) {
    auto& c = static_cast<rt::Control&>(object());
    TabPeer* tab = tab_of(c);
    if (property == rt::Property::Text && tab) {
      tab->set_page_text(widget(), QString::fromStdString(c.Text));
      return;
    }
    if (property == rt::Property::Enabled && tab) {
      tab->set_page_enabled(widget(), c.Enabled);
      return;
    }
    // Swallowed so that the base class does not move or show a page that the tab lays out.
    if (property == rt::Property::Visible || property == rt::Property::Geometry) return;
  }
  WidgetPeer::changed(property, detail);
}

}  // namespace qtd
