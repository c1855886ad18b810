// A DataWindow control drawn by a DataWindowView. The view edits through the engine the
// control holds; clicks, double clicks, right button presses, button objects and keys go to
// the control, which raises its events.
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/data_window.h"

namespace qtd {

class DataWindowView;

class DataWindowPeer : public WidgetPeer {
 public:
  DataWindowPeer(rt::DataWindow& dw, QWidget* parent);
  ~DataWindowPeer() override;
  void changed(rt::Property property, int64_t detail) override;
  // The keys go to the current cell's editor, where it has one.
  void set_focus() override;
  DataWindowView* view() const;

 private:
  void apply_style();
  rt::DataWindow& dw_;
};

}  // namespace qtd
