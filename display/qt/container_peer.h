// Objects that only hold controls: a user object (a plain widget at its position), a tab
// page (a page of its tab's QTabWidget, placed by the tab) and a frame's MDI client (the
// frame's QMdiArea, which the frame owns and lays out).
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/control.h"

namespace qtd {

class ContainerPeer : public WidgetPeer {
 public:
  enum class Kind { UserObject, TabPage, MdiClient };
  // For an MDI client `widget` is the frame's area; otherwise a new widget is made.
  ContainerPeer(rt::Control& control, Kind kind, QWidget* parent, QWidget* widget = nullptr);
  void changed(rt::Property property, int64_t detail) override;

 protected:
  void apply_geometry() override;
  // The MDI client follows its area's size, in which the frame's commands arrange sheets.
  bool on_event(QObject* watched, QEvent* event) override;

 private:
  Kind kind_;
};

}  // namespace qtd
