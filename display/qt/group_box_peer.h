// A group box as a QGroupBox: a caption and a frame drawn behind the controls it encloses.
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/group_box.h"

namespace qtd {

class GroupBoxPeer : public WidgetPeer {
 public:
  GroupBoxPeer(rt::GroupBox& box, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;

 private:
  rt::GroupBox& box_;
};

}  // namespace qtd
