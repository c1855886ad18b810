// A command button as a QPushButton. A click goes to the runtime, which gives the button
// the focus and runs clicked; the window's Enter handling clicks the default button.
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/command_button.h"

namespace qtd {

class CommandButtonPeer : public WidgetPeer {
 public:
  CommandButtonPeer(rt::CommandButton& button, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;

 private:
  rt::CommandButton& button_;
};

}  // namespace qtd
