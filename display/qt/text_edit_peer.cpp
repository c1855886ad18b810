// QLineEdit or QPlainTextEdit relaying typing, Enter and keys.
#include "display/qt/text_edit_peer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "display/qt/key_tracker.h"
#include "display/qt/mask_format.h"
#include "runtime/edit_mask.h"
#include "runtime/multi_line_edit.h"
#include "runtime/single_line_edit.h"

namespace qtd {
namespace {

// Runs a runtime text edit as a QPlainTextEdit when it is multi-line and as a QLineEdit otherwise.
// Typing travels from Qt's signal through typed() to the runtime, and apply_text() then writes
// back what the runtime kept. Changes made by the runtime arrive in changed(), under Sync so that
// the peer's own writes are not read as typing. Key presses are also reported through press_key().
QWidget* make_widget(rt::TextEdit& edit, QWidget* parent) {
  if (dynamic_cast<rt::MultiLineEdit*>(&edit)) return new QPlainTextEdit(parent);
  return new QLineEdit(parent);
}

}  // namespace

TextEditPeer::TextEditPeer(rt::TextEdit& edit, QWidget* parent)
    : WidgetPeer(edit, make_widget(edit, parent)), edit_(edit) {
  multi_line_ = qobject_cast<QPlainTextEdit*>(widget()) != nullptr;
  if (auto* le = qobject_cast<QLineEdit*>(widget())) {
    QObject::connect(le, &QLineEdit::textEdited, le, [this, alive = guard()] {
      if (*alive && !syncing()) typed();
    });
  } else if (auto* te = qobject_cast<QPlainTextEdit*>(widget())) {
    // textChanged also fires for setPlainText(), so without the syncing() test apply_text() would
    // come back here as typing.
    QObject::connect(te, &QPlainTextEdit::textChanged, te, [this, alive = guard()] {
      if (*alive && !syncing()) typed();
    });
  }
  Sync s(this);
  // Limits come first because apply_text() chooses its way of writing by the input mask set here.
  apply_limits();
  apply_text();
  apply_all();
}

QString TextEditPeer::shown_text() const {
  if (auto* le = qobject_cast<QLineEdit*>(widget())) return le->text();
  if (auto* te = qobject_cast<QPlainTextEdit*>(widget())) return te->toPlainText();
  return {};
}

void TextEditPeer::typed() {
  auto alive = guard();
  edit_.type(shown_text().toStdString());
  if (*alive) apply_text();  // the runtime may have cut the text to its limit
}

void TextEditPeer::apply_text() {
  const QString text = QString::fromStdString(edit_.Text);
  // Rewriting equal text would move the cursor away from where the person is typing. If the
  // runtime keeps "abc" of a typed "abcd", the texts differ and the field is rewritten.
  if (shown_text() == text) return;
  Sync s(this);
  if (auto* le = qobject_cast<QLineEdit*>(widget())) {
    if (le->inputMask().isEmpty()) {
      le->setText(text);
    } else {
      // Under an input mask the field is emptied and the text entered from position 0, so that
      // insert() fits it to the mask's positions.
      le->clear();
      le->setCursorPosition(0);
      le->insert(text);
    }
  } else if (auto* te = qobject_cast<QPlainTextEdit*>(widget())) {
    te->setPlainText(text);
    // setPlainText() leaves the cursor at the start, and further typing would land before the
    // text.
    te->moveCursor(QTextCursor::End);
  }
}

void TextEditPeer::apply_read_only_look() {
  // a display-only field is drawn on the window's colour, as the style draws a disabled one,
  // so nobody takes it for a field to type into; a colour the window set stays
  if (edit_.BackColor != rt::GraphicObject::kButtonFace) return;
  QWidget* w = widget();
  QPalette pal = w->palette();
  // The colours come from the application's palette, not the widget's, which may still hold the
  // window colour set here earlier; clearing DisplayOnly thus brings the normal base back.
  const QPalette plain = QApplication::palette(w);
  for (auto g : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(g, QPalette::Base,
                 plain.color(g, edit_.DisplayOnly ? QPalette::Window : QPalette::Base));
  }
  w->setPalette(pal);
}

void TextEditPeer::apply_limits() {
  Sync s(this);
  apply_read_only_look();
  if (auto* le = qobject_cast<QLineEdit*>(widget())) {
    le->setReadOnly(edit_.DisplayOnly);
    if (auto* m = dynamic_cast<rt::EditMask*>(&edit_)) {
      const QString mask = QString::fromStdString(m->Mask);
      // Decimal masks are not given to Qt, so typed() passes on free text and the runtime shapes
      // it. The empty string also removes an input mask set before.
      if (MaskFormat::is_decimal(mask) || mask.isEmpty()) {
        le->setInputMask(QString());
      } else {
        le->setInputMask(MaskFormat::input_mask(mask));
      }
    } else if (edit_.Limit > 0) {
      le->setMaxLength(edit_.Limit);
    }
    if (auto* s = dynamic_cast<rt::SingleLineEdit*>(&edit_)) {
      le->setEchoMode(s->Password ? QLineEdit::Password : QLineEdit::Normal);
    }
    le->setFrame(edit_.Border || edit_.BorderStyle != rt::BorderStyle::None);
  } else if (auto* te = qobject_cast<QPlainTextEdit*>(widget())) {
    te->setReadOnly(edit_.DisplayOnly);
    if (auto* m = dynamic_cast<rt::MultiLineEdit*>(&edit_)) {
      te->setVerticalScrollBarPolicy(m->VScrollBar ? Qt::ScrollBarAsNeeded
                                                   : Qt::ScrollBarAlwaysOff);
      te->setHorizontalScrollBarPolicy(m->HScrollBar ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
      // Scrolling sideways has a use only when lines do not wrap, so HScrollBar decides the
      // wrapping too.
      te->setLineWrapMode(m->HScrollBar ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
    if (!edit_.Border && edit_.BorderStyle == rt::BorderStyle::None) {
      te->setFrameStyle(QFrame::NoFrame);
    }
  }
}

void TextEditPeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  Sync s(this);
  switch (property) {
    case rt::Property::Text:
      apply_text();
      break;
    case rt::Property::Limit:
    case rt::Property::Style:
    case rt::Property::Border:
      apply_limits();
      // Setting an input mask or maximum length can alter the text in a QLineEdit, so the
      // runtime's text is put back afterwards.
      apply_text();
      break;
    case rt::Property::Colour:
      // The base class goes first, so that the read-only look is laid over its colours and not
      // overwritten by them.
      WidgetPeer::changed(property, detail);
      apply_read_only_look();
      break;
    default:
      WidgetPeer::changed(property, detail);
  }
}

bool TextEditPeer::on_event(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    // Both Enter keys count alike. A multi-line field passes them on to WidgetPeer after
    // press_key().
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    // Shift is 1 and Control 2, so both together give 3.
    int keyflags = 0;
    if (ke->modifiers() & Qt::ShiftModifier) keyflags |= 1;
    if (ke->modifiers() & Qt::ControlModifier) keyflags |= 2;
    // Filled by to_rt(), and used only when that call succeeds; a key it does not map is not
    // reported to the runtime.
    rt::Key key;
    auto alive = guard();
    if (KeyTracker::to_rt(ke->key(), key)) edit_.press_key(key, keyflags);
    // The key handler may have ended this peer, so the event is reported as handled without
    // touching any member or the base class.
    if (!*alive) return true;
    // the runtime's Enter has clicked the default button; the window must not click it again
    if (enter && !multi_line_) return true;
  }
  return WidgetPeer::on_event(watched, event);
}

}  // namespace qtd
