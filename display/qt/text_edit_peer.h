// Single-line edits, edit masks and multi-line edits. What a person types goes to the
// runtime as typed text (which cuts it to the limit and keeps the mask's positions); Enter
// and key presses go to the runtime's modified and keydown handling.
#pragma once

#include "display/qt/widget_peer.h"
#include "runtime/text_edit.h"

namespace qtd {

class TextEditPeer : public WidgetPeer {
 public:
  TextEditPeer(rt::TextEdit& edit, QWidget* parent);
  void changed(rt::Property property, int64_t detail) override;

 protected:
  bool on_event(QObject* watched, QEvent* event) override;

 private:
  QString shown_text() const;
  void apply_text();
  void apply_limits();
  void apply_read_only_look();
  void typed();
  rt::TextEdit& edit_;
  bool multi_line_ = false;
};

}  // namespace qtd
