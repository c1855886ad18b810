// DataWindowView wired to rt::DataWindow.
#include "display/qt/data_window_peer.h"

#include "display/qt/data_window_view.h"
#include "display/qt/key_tracker.h"

namespace qtd {

// Joins a DataWindowView to a runtime DataWindow: the view's hooks carry mouse, button, key and
// focus events to the control, and changed carries the control's changes to the view. The view
// also reads and edits the control directly as its store. Each hook captures the shared guard and
// tests it first. The destructor empties the hooks and the store, after which the view shows
// nothing and reports nothing.
DataWindowPeer::DataWindowPeer(rt::DataWindow& dw, QWidget* parent)
    : WidgetPeer(dw, new DataWindowView(parent)), dw_(dw) {
  DataWindowView* v = view();
  auto alive = guard();
  v->hooks.clicked = [this, alive](int32_t row, const std::string& dwo, int, int x, int y) {
    if (*alive) dw_.click(row, dwo, x, y);
  };
  v->hooks.doubleclicked = [this, alive](int32_t row, const std::string& dwo, int, int x, int y) {
    if (*alive) dw_.double_click(row, dwo, x, y);
  };
  v->hooks.rbuttondown = [this, alive](int32_t row, const std::string& dwo, int, int x, int y) {
    if (*alive) dw_.right_click(row, dwo, x, y);
  };
  v->hooks.buttonclicked = [this, alive](int32_t row, const std::string& dwo) {
    if (*alive) dw_.click_button(row, dwo);
  };
  v->hooks.key = [this, alive](int qt_key, Qt::KeyboardModifiers mods) {
    rt::Key key;
    if (!*alive || !KeyTracker::to_rt(qt_key, key)) return false;
    // These key flags are 1 for Shift and 2 for Ctrl, unlike the mouse flags of the view, where
    // they are 4 and 8.
    int keyflags = 0;
    if (mods & Qt::ShiftModifier) keyflags |= 1;
    if (mods & Qt::ControlModifier) keyflags |= 2;
    dw_.press_key(key, keyflags);
    // True tells the view to stop handling the key, which is needed only when the key's handler
    // has ended this peer. A key the tracker cannot translate returns false above and stays with
    // the view.
    return !*alive;
  };
  v->hooks.focus_in = [this, alive] {
    if (*alive) note_focus_in();
  };
  // Set after the hooks, since it makes the view load the definition and place an editor at once.
  v->set_store(&dw_);
  apply_style();
  apply_all();
}

DataWindowPeer::~DataWindowPeer() {
  // the view outlives the peer until Qt deletes it; it must not reach the control meanwhile
  if (DataWindowView* v = view()) {
    v->hooks = {};
    v->set_store(nullptr);
  }
}

DataWindowView* DataWindowPeer::view() const { return static_cast<DataWindowView*>(widget()); }

void DataWindowPeer::set_focus() {
  if (widget() == nullptr) return;
  Sync s(this);
  view()->take_focus();
}

void DataWindowPeer::apply_style() {
  DataWindowView* v = view();
  v->setVerticalScrollBarPolicy(dw_.VScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  v->setHorizontalScrollBarPolicy(dw_.HScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // Either property is enough for a frame: Border alone gives the sunken panel, and the Box style
  // gives a plain line.
  const bool framed = dw_.Border || dw_.BorderStyle != rt::BorderStyle::None;
  v->setFrameStyle(framed ? (dw_.BorderStyle == rt::BorderStyle::Box
                                 ? QFrame::Box | QFrame::Plain
                                 : QFrame::StyledPanel | QFrame::Sunken)
                          : QFrame::NoFrame);
  v->set_title_bar(dw_.TitleBar, QString::fromStdString(dw_.Title));
}

void DataWindowPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  switch (property) {
    case rt::Property::Content:
      // The view holds pointers to the definition's objects, so a new definition needs a reload.
      // For other detail values a refresh of rows, scroll bars and editor is enough.
      if (detail == 1) {
        view()->reload();  // the definition itself changed
      } else {
        view()->refresh();
      }
      break;
    case rt::Property::Selection:
      view()->refresh();
      break;
    case rt::Property::Style:
    case rt::Property::Border:
    case rt::Property::Text:
      apply_style();
      break;
    default:
      WidgetPeer::changed(property, detail);
  }
}

}  // namespace qtd
