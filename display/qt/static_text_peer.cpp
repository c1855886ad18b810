// QLabel with the splitter's mouse relay.
#include "display/qt/static_text_peer.h"

#include <QLabel>
#include <QMouseEvent>

#include "display/qt/unit_scale.h"

namespace qtd {

// Shows a runtime static text in a QLabel and passes mouse input on it back to the runtime. A
// change of text, style or border rebuilds the label's text, alignment and frame together, while
// other properties go to WidgetPeer. Presses, moves and releases on the label are converted to the
// parent's coordinates in runtime units, handed to the text object and consumed here.
StaticTextPeer::StaticTextPeer(rt::StaticText& text, QWidget* parent)
    : WidgetPeer(text, new QLabel(parent)), text_(text) {
  auto* l = static_cast<QLabel*>(widget());
  // Without tracking, Qt sends moves only while a button is held, and mouse_move() would hear
  // nothing of a pointer passing over.
  l->setMouseTracking(true);
  l->setWordWrap(true);
  apply_text();
  apply_all();
}

void StaticTextPeer::apply_text() {
  auto* l = static_cast<QLabel*>(widget());
  // QLabel otherwise guesses the format, and text such as "<b>" would be taken as markup instead
  // of shown.
  l->setTextFormat(Qt::PlainText);
  l->setText(QString::fromStdString(text_.Text));
  Qt::Alignment a = Qt::AlignTop;
  switch (text_.Alignment.get()) {
    case rt::Alignment::Center:
      a |= Qt::AlignHCenter;
      break;
    case rt::Alignment::Right:
      a |= Qt::AlignRight;
      break;
    default:
      a |= Qt::AlignLeft;
  }
  l->setAlignment(a);
  switch (text_.BorderStyle.get()) {
    case rt::BorderStyle::Lowered:
      l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case rt::BorderStyle::Raised:
      l->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case rt::BorderStyle::Box:
    case rt::BorderStyle::ShadowBox:
      l->setFrameStyle(QFrame::Box | QFrame::Plain);
      break;
    default:
      // The Border flag counts only when BorderStyle is none of the four styles above.
      l->setFrameStyle(text_.Border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  }
}

void StaticTextPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  Sync s(this);
  if (property == rt::Property::Text || property == rt::Property::Style ||
      property == rt::Property::Border) {
    apply_text();
  } else {
    WidgetPeer::changed(property, detail);
  }
}

bool StaticTextPeer::on_event(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (watched != widget() || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                              type != QEvent::MouseButtonRelease)) {
    return WidgetPeer::on_event(watched, event);
  }
  auto* me = static_cast<QMouseEvent*>(event);
  // the position in the parent's coordinates, as the splitter compares it with the panes
  const QPoint in_parent = widget()->mapToParent(me->position().toPoint());
  const int x = UnitScale::units_x(in_parent.x()), y = UnitScale::units_y(in_parent.y());
  // On a release Qt has already dropped the button from buttons(), so button() is added to keep it
  // in the flags.
  const int flags = mouse_flags(me->buttons() | me->button(), me->modifiers());
  auto alive = guard();
  if (type == QEvent::MouseButtonPress) {
    text_.mouse_down(flags, x, y);
  } else if (type == QEvent::MouseMove) {
    text_.mouse_move(mouse_flags(me->buttons(), me->modifiers()), x, y);
  } else {
    text_.mouse_up(flags, x, y);
    // The handler may have ended this peer, so alive is tested before widget() is used. A release
    // outside the label gives mouse_up() but no click().
    if (*alive && me->button() == Qt::LeftButton &&
        widget()->rect().contains(me->position().toPoint())) {
      text_.click();
    }
  }
  return true;
}

}  // namespace qtd
