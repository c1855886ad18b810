// The pictures and pointers the windows name: the tree level pictures ("yjwj1.gif" ...), the
// chooser's marks ("wj1.gif" ... "wj3.gif") and the runtime's stock pictures ("Library!",
// "Custom039!", ...). All are drawn here, small and simple, so nothing is loaded from disk.
// An unknown name gives a null pixmap, which draws nothing.
#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace qtd {

class PictureStore {
 public:
  // The picture called `name` at size x size pixels (16 or 32 in the windows), cached.
  static QPixmap pixmap(const QString& name, int size = 16);
  static bool known(const QString& name);
  static QStringList names();

  // The pointer called `name` ("SizeWE!", "HourGlass!", "Arrow!", "Hand!", ...); the arrow
  // for an unknown name.
  static QCursor cursor(const QString& name);
};

}  // namespace qtd
