// Colour codes: plain RGB, the runtime's named codes, and the desktop's indexed colours.
#include "display/qt/color_map.h"

#include <QGuiApplication>
#include <QPalette>

namespace qtd {
namespace {

QColor role(QPalette::ColorRole r) { return QGuiApplication::palette().color(r); }

// Windows-style indexed system colours, 134217728 + index.
QColor indexed(int64_t index) {
  switch (index) {
    case 5:
      return role(QPalette::Base);
    case 8:
    case 18:
      return role(QPalette::WindowText);
    case 13:
      return role(QPalette::Highlight);
    case 14:
      return role(QPalette::HighlightedText);
    case 15:
      return role(QPalette::Button);
    case 12:
      return role(QPalette::Dark);
    default:
      return {};
  }
}

}  // namespace

QColor ColorMap::color(int64_t code) {
  if (code >= 0 && code <= 0xFFFFFF) {
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
  }
  switch (code) {
    case 67108864:  // button face
    case 80269528:  // header labels
    case 273962025:
      return role(QPalette::Button);
    case 33554432:  // window text
      return role(QPalette::WindowText);
    case 1073741824:  // window background
      return role(QPalette::Base);
    case 268435456:  // application workspace
      return role(QPalette::Mid);
    case 553648127:  // transparent
      return QColor(Qt::transparent);
    case 80269524:  // the consult colour of read-only forms
      return role(QPalette::Window);
    case 134217857:  // the mandatory-label colour
      return QColor(192, 0, 0);
    default:
      break;
  }
  if (code >= 134217728 && code < 134217728 + 256) return indexed(code - 134217728);
  return {};
}

}  // namespace qtd
