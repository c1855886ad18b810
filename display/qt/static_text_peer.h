// A static text as a QLabel. Its mouse events go to the runtime with the runtime's mouse
// flags and the position in the parent's units, as the splitter bars need them; a press and
// release on it is a click.
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/static_text.h"

namespace qtd {

class StaticTextPeer : public WidgetPeer {
 public:
  StaticTextPeer(rt::StaticText& text, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;

 protected:
  bool on_event(QObject* watched, QEvent* event) override;

 private:
  void apply_text();
  rt::StaticText& text_;
};

}  // namespace qtd
