// A picture control as a QLabel showing one of our drawn pictures; a click goes to the
// runtime.
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/picture.h"

namespace qtd {

class PicturePeer : public WidgetPeer {
 public:
  PicturePeer(rt::Picture& picture, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;

 protected:
  bool on_event(QObject* watched, QEvent* event) override;

 private:
  void apply_picture();
  rt::Picture& picture_;
};

}  // namespace qtd
