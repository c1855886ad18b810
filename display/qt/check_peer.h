// Check boxes and radio buttons as QCheckBox and QRadioButton. The runtime decides the
// state (it toggles a check box and keeps one radio button of a group checked), so after a
// click the widget is set back to what the runtime holds.
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/check_box.h"
#include "runtime/radio_button.h"

namespace qtd {

class CheckPeer : public WidgetPeer {
 public:
  CheckPeer(rt::CheckBox& box, QWidget* parent);
  CheckPeer(rt::RadioButton& button, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;

 private:
  void setup();
  void sync_state();
  rt::Control& control_;
  rt::CheckBox* box_ = nullptr;
  rt::RadioButton* radio_ = nullptr;
};

}  // namespace qtd
