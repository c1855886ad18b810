// QLabel with a pixmap scaled to the control unless it keeps its original size.
#include "display/qt/picture_peer.h"

#include <QLabel>
#include <QMouseEvent>

#include "display/qt/picture_store.h"

namespace qtd {

// Shows a named drawing in a QLabel and redraws it when the name, style or size changes, because
// the pixmap is made to fit the label. A left click released over the label goes to the runtime.
PicturePeer::PicturePeer(rt::Picture& picture, QWidget* parent)
    : WidgetPeer(picture, new QLabel(parent)), picture_(picture) {
  apply_all();
  apply_picture();
}

void PicturePeer::apply_picture() {
  auto* l = static_cast<QLabel*>(widget());
  const QString name = QString::fromStdString(picture_.PictureName);
  // A 100 x 40 label gets a 40 pixel square, the largest that fits. The lower bound of 1 matters
  // for an empty label, since the store gives a null pixmap for size 0.
  const int side = picture_.OriginalSize ? 32 : std::max(1, std::min(l->width(), l->height()));
  l->setPixmap(PictureStore::pixmap(name, side));
  l->setAlignment(Qt::AlignCenter);
}

void PicturePeer::changed(rt::Property property, int64_t detail) {
  if (widget() == nullptr) return;
  WidgetPeer::changed(property, detail);
  if (property == rt::Property::Picture || property == rt::Property::Geometry ||
      property == rt::Property::Style) {
    apply_picture();
  }
}

bool PicturePeer::on_event(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    // A button let go after the pointer has left the label is not a click.
    if (me->button() == Qt::LeftButton && widget()->rect().contains(me->position().toPoint())) {
      picture_.click();
      return true;
    }
  }
  return WidgetPeer::on_event(watched, event);
}

}  // namespace qtd
