// Draws each named picture once per size with QPainter and keeps it.
#include "display/qt/picture_store.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace qtd {
namespace {

using Draw = std::function<void(QPainter&)>;  // draws into a 16 x 16 box

// Paints small pictures from code and hands them out as pixmaps by name. The helpers draw shapes
// in a 16 x 16 box, and drawings() combines them into one table from name to drawing function,
// built at first use. pixmap() looks in its cache, then in the table, and scales the painter so
// that one drawing serves every size. Pointers are apart from this: cursor() maps its own set of
// names to Qt's standard shapes.
void folder(QPainter& p, QColor c, bool open) {
  p.setPen(c.darker(170));
  p.setBrush(c.lighter(115));
  p.drawRect(QRectF(1.5, 3.5, 5, 2));  // the tab
  p.setBrush(c);
  if (!open) {
    p.drawRect(QRectF(1.5, 5.5, 13, 8));
    return;
  }
  p.drawRect(QRectF(1.5, 5.5, 12, 8));
  // The open folder's front leans to the right: its top edge runs from 3.5 to 15.5 and its bottom
  // edge from 1.5 to 13.5. It is painted last so that it covers the back.
  QPainterPath flap;
  flap.moveTo(3.5, 8.5);
  flap.lineTo(15.5, 8.5);
  flap.lineTo(13.5, 13.5);
  flap.lineTo(1.5, 13.5);
  flap.closeSubpath();
  p.setBrush(c.lighter(140));
  p.drawPath(flap);
}

// Draws a sheet with its top right corner folded; the two short lines after the outline make the
// fold.
void page(QPainter& p, QColor fill, QColor lines) {
  QPainterPath sheet;
  sheet.moveTo(3.5, 1.5);
  sheet.lineTo(10.5, 1.5);
  sheet.lineTo(13.5, 4.5);
  sheet.lineTo(13.5, 14.5);
  sheet.lineTo(3.5, 14.5);
  sheet.closeSubpath();
  p.setPen(QColor(70, 70, 70));
  p.setBrush(fill);
  p.drawPath(sheet);
  p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
  p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
  p.setPen(lines);
  // The text lines fall at y = 7, 9 and 11, clear of the fold above and the edge at 14.5.
  for (int y = 7; y <= 12; y += 2) p.drawLine(5, y, 12, y);
}

// Sets only the pen: a polyline is not filled, so whatever brush the caller left has no effect.
void tick(QPainter& p, QColor c) {
  p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
}

void books(QPainter& p, bool open) {
  if (open) {
    p.setPen(QColor(60, 60, 120));
    p.setBrush(QColor(240, 240, 255));
    p.drawPolygon(
        QPolygonF({QPointF(1.5, 4), QPointF(8, 5.5), QPointF(8, 14), QPointF(1.5, 12.5)}));
    p.drawPolygon(
        QPolygonF({QPointF(14.5, 4), QPointF(8, 5.5), QPointF(8, 14), QPointF(14.5, 12.5)}));
    return;
  }
  const QColor spines[] = {QColor(170, 40, 40), QColor(40, 90, 170), QColor(40, 140, 60)};
  for (int i = 0; i < 3; ++i) {
    p.setPen(spines[i].darker(160));
    p.setBrush(spines[i]);
    // The middle book is one unit shorter but starts one unit lower, so all three stand on the
    // same base: 2.5 + 11 and 3.5 + 10 both give 13.5.
    p.drawRect(QRectF(2.5 + i * 4, 2.5 + (i == 1 ? 1 : 0), 3, 11 - (i == 1 ? 1 : 0)));
  }
  p.setPen(QColor(90, 60, 30));
  p.drawLine(1, 14, 15, 14);
}

void plus(QPainter& p, QPointF at, QColor c) {
  // The flat cap ends the arms exactly 3 units from the centre; a round one would lengthen them by
  // half the pen's width.
  p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(at + QPointF(-3, 0), at + QPointF(3, 0));
  p.drawLine(at + QPointF(0, -3), at + QPointF(0, 3));
}

void lens(QPainter& p, QPointF centre, double r) {
  p.setPen(QPen(QColor(60, 60, 60), 1.6));
  p.setBrush(QColor(200, 230, 250, 200));
  p.drawEllipse(centre, r, r);
  p.setPen(QPen(QColor(90, 60, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
  // On the diagonal the rim lies at about 0.707 r on each axis, so 0.72 r starts the handle just
  // at the rim. With centre 7 and r 3.5 it runs from 9.52 to 13.52, inside the box.
  const double d = r * 0.72;
  p.drawLine(centre + QPointF(d, d), centre + QPointF(d + 4, d + 4));
}

void disk(QPainter& p) {
  p.setPen(QColor(30, 50, 110));
  p.setBrush(QColor(60, 100, 190));
  // The body comes first, as the two lighter panels are painted over it.
  p.drawRect(QRectF(1.5, 1.5, 13, 13));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 1.5, 7, 5));
  p.setBrush(QColor(220, 220, 220));
  p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

const QHash<QString, Draw>& drawings() {
  // Built once, on the first call, and then only read, so iterators and references into it stay
  // good.
  static const QHash<QString, Draw> table = [] {
    QHash<QString, Draw> t;
    // One colour per classification level; "1" closed, "2" open (the selected look).
    const struct {
      const char* stem;
      QColor colour;
    } levels[] = {{"yjwj", QColor(230, 180, 40)},
                  {"ejwj", QColor(90, 160, 220)},
                  {"sjwj", QColor(110, 190, 100)},
                  {"sijwj", QColor(200, 120, 200)}};
    for (const auto& l : levels) {
      // The drawing functions run long after this local array is gone, so they capture the colour
      // by value. The stem "yjwj" gives "yjwj1.gif" (closed) and "yjwj2.gif" (open).
      const QColor c = l.colour;
      t.insert(QString(l.stem) + "1.gif", [c](QPainter& p) { folder(p, c, false); });
      t.insert(QString(l.stem) + "2.gif", [c](QPainter& p) { folder(p, c, true); });
    }
    t.insert("wj1.gif", [](QPainter& p) { page(p, Qt::white, QColor(150, 150, 150)); });
    t.insert("wj2.gif", [](QPainter& p) { page(p, QColor(255, 245, 190), QColor(120, 120, 120)); });
    t.insert("wj3.gif", [](QPainter& p) {
      page(p, Qt::white, QColor(200, 200, 200));
      tick(p, QColor(20, 140, 20));
    });
    t.insert("Library!", [](QPainter& p) { books(p, false); });
    t.insert("LibraryOpen!", [](QPainter& p) { books(p, true); });
    t.insert("LibraryList!", [](QPainter& p) {
      books(p, false);
      p.setPen(Qt::NoPen);
      // A nearly opaque white patch over the lower right of the books, so that the list lines
      // drawn on it can be read.
      p.setBrush(QColor(255, 255, 255, 220));
      p.drawRect(QRectF(8, 8, 7, 7));
      p.setPen(QColor(40, 40, 40));
      for (int y = 10; y <= 14; y += 2) p.drawLine(9, y, 14, y);
    });
    t.insert("NotFound!", [](QPainter& p) {
      p.setPen(QPen(QColor(190, 30, 30), 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(2, 2, 12, 12));
      p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
    });
    t.insert("Custom038!", [](QPainter& p) {
      p.setPen(QColor(20, 100, 20));
      p.setBrush(QColor(200, 240, 200));
      p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
      tick(p, QColor(20, 130, 20));
    });
    t.insert("Custom039!", [](QPainter& p) { page(p, Qt::white, QColor(60, 90, 170)); });
    t.insert("Custom076!", [](QPainter& p) {
      p.setPen(QColor(40, 40, 100));
      p.setBrush(QColor(250, 250, 220));
      p.drawRect(QRectF(1.5, 3.5, 13, 10));
      p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
    });
    t.insert("Update!", [](QPainter& p) {
      p.setPen(QPen(QColor(30, 110, 190), 2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
      // starts at 30 degrees and sweeps 270, leaving a gap at the lower right; the arrowhead sits
      // on its start at the upper right.
      p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 270 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(30, 110, 190));
      p.drawPolygon(QPolygonF({QPointF(11, 1.5), QPointF(15, 5), QPointF(10.5, 6.5)}));
    });
    t.insert("Exclamation!", [](QPainter& p) {
      p.setPen(QColor(150, 110, 0));
      p.setBrush(QColor(250, 210, 40));
      p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
      p.setPen(QPen(Qt::black, 2));
      p.drawLine(QPointF(8, 6), QPointF(8, 10));
      p.drawPoint(QPointF(8, 12.5));
    });
    // the frame's command buttons
    t.insert("New!", [](QPainter& p) {
      page(p, Qt::white, QColor(200, 200, 200));
      plus(p, QPointF(11.5, 11.5), QColor(20, 140, 20));
    });
    t.insert("Query!", [](QPainter& p) {
      page(p, Qt::white, QColor(170, 170, 170));
      lens(p, QPointF(7, 7), 3.5);
    });
    t.insert("Print!", [](QPainter& p) {
      p.setPen(QColor(70, 70, 70));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 1.5, 7, 5));
      p.setBrush(QColor(170, 170, 180));
      p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4.5, 10.5, 7, 4));
    });
    t.insert("Open!", [](QPainter& p) { folder(p, QColor(230, 180, 40), true); });
    t.insert("Insert!", [](QPainter& p) {
      p.setPen(QColor(90, 90, 90));
      p.setBrush(Qt::white);
      // The rows start at y = 1.5, 5.5 and 9.5, each 3 high, which leaves a gap of one unit
      // between them.
      for (int i = 0; i < 3; ++i) p.drawRect(QRectF(1.5, 1.5 + i * 4, 9, 3));
      plus(p, QPointF(12, 12), QColor(20, 140, 20));
    });
    t.insert("Delete!", [](QPainter& p) {
      p.setPen(QPen(QColor(190, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
      p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    });
    t.insert("Save!", [](QPainter& p) { disk(p); });
    t.insert("SaveAs!", [](QPainter& p) {
      disk(p);
      p.setPen(QPen(QColor(200, 120, 20), 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(9, 14), QPointF(15, 8));
    });
    t.insert("Search!", [](QPainter& p) { lens(p, QPointF(6.5, 6.5), 4.5); });
    t.insert("Run!", [](QPainter& p) {
      p.setPen(QColor(20, 100, 20));
      p.setBrush(QColor(60, 170, 60));
      p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
    });
    return t;
  }();
  return table;
}

}  // namespace

// Gives a shared copy of the cached pixmap, drawing it on the first request. Names match exactly,
// case included. Like other uses of QPixmap, it belongs on the GUI thread.
QPixmap PictureStore::pixmap(const QString& name, int size) {
  static QHash<QString, QPixmap> cache;
  // The size is part of the key, so "Save!@16" and "Save!@32" are drawn separately and neither is
  // a stretched copy of the other.
  const QString key = name + '@' + QString::number(size);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  const auto& table = drawings();
  auto d = table.constFind(name);
  // Failures are not cached, so asking for unknown names does not make the cache grow.
  if (d == table.constEnd() || size < 1) return {};
  QPixmap pm(size, size);
  // A new pixmap's content is undefined until it is filled; without this, stray pixels could show
  // around the drawing.
  pm.fill(Qt::transparent);
  {
    // The block ends the painter before the pixmap is copied into the cache, as a pixmap must not
    // be copied while it is being painted on.
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 16 unit box to the pixmap: at size 32 the factor is 2, so a pen 2.2 wide comes out
    // at 4.4 pixels.
    p.scale(size / 16.0, size / 16.0);
    (*d)(p);
  }
  cache.insert(key, pm);
  return pm;
}

bool PictureStore::known(const QString& name) { return drawings().contains(name); }

QStringList PictureStore::names() {
  QStringList n = drawings().keys();
  // A QHash gives its keys in no fixed order; sorting makes the list the same on each call.
  n.sort();
  return n;
}

QCursor PictureStore::cursor(const QString& name) {
  static const QHash<QString, Qt::CursorShape> shapes = {
      {"Arrow!", Qt::ArrowCursor},        {"SizeWE!", Qt::SizeHorCursor},
      {"SizeNS!", Qt::SizeVerCursor},     {"HourGlass!", Qt::WaitCursor},
      {"Hand!", Qt::PointingHandCursor},  {"IBeam!", Qt::IBeamCursor},
      {"Cross!", Qt::CrossCursor},        {"SizeNESW!", Qt::SizeBDiagCursor},
      {"SizeNWSE!", Qt::SizeFDiagCursor}, {"UpArrow!", Qt::UpArrowCursor},
  };
  return QCursor(shapes.value(name, Qt::ArrowCursor));
}

}  // namespace qtd
