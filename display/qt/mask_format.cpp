// Mask translation. Qt's mask letters are escaped when they stand as literals.
#include "display/qt/mask_format.h"

namespace qtd {

QString MaskFormat::input_mask(const QString& mask) {
  static const QString qt_meta = "AaNnXx90Dd#HhBb><![]{}\\";
  QString out;
  for (QChar c : mask) {
    switch (c.unicode()) {
      case '#':
      case 'y':
      case 'm':
      case 'd':
      case 'h':
      case 's':
      case 'f':
        out += '9';
        break;
      case '!':
        out += ">a<";
        break;
      case '^':
        out += "<a>";
        break;
      case 'a':
        out += 'n';
        break;
      case 'x':
        out += 'x';
        break;
      default:
        if (qt_meta.contains(c)) out += '\\';
        out += c;
    }
  }
  // '>' and '<' switch case for the rest of the mask; end with case left alone.
  if (out.contains('>') || out.contains('<')) out += '!';
  return out + "; ";  // unfilled positions show as blanks
}

bool MaskFormat::is_decimal(const QString& mask) {
  const int dot = int(mask.indexOf('.'));
  if (dot < 0) return false;
  for (QChar c : mask) {
    if (c != '#' && c != '0' && c != '.' && c != ',') return false;
  }
  return true;
}

QString MaskFormat::decimal_pattern(const QString& mask) {
  const int dot = int(mask.indexOf('.'));
  const int whole = int(mask.left(dot).count('#') + mask.left(dot).count('0'));
  const int frac = int(mask.size()) - dot - 1;
  return QString("-?\\d{0,%1}(\\.\\d{0,%2})?").arg(whole).arg(frac);
}

}  // namespace qtd
