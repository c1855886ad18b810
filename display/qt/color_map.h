// The system's 32-bit colour values as Qt colours. A value up to 0xFFFFFF is RGB with red in
// the low byte; larger values are runtime codes for the desktop's colours, taken from the
// application palette so the windows follow the platform theme.
#pragma once

#include <QColor>
#include <cstdint>

namespace qtd {

class ColorMap {
 public:
  // The colour for `code`; an invalid QColor for a code we do not know, so the caller keeps
  // the widget's own colour. The transparent code gives Qt::transparent.
  static QColor color(int64_t code);
};

}  // namespace qtd
