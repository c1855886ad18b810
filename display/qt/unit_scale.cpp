// Window units to pixels and back, rounding to the nearest pixel or unit.
#include "display/qt/unit_scale.h"

#include <cstdint>

namespace qtd {
namespace {

int scale(int v, int num, int den) {
  // Round half away from zero so that -x maps to -(x) and layouts mirror cleanly.
  const int64_t p = int64_t(v) * num;
  const int64_t r = p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den);
  return int(r);
}

}  // namespace

int UnitScale::px_x(int units) { return scale(units, kNumX, kDenX); }
int UnitScale::px_y(int units) { return scale(units, kNumY, kDenY); }
int UnitScale::units_x(int px) { return scale(px, kDenX, kNumX); }
int UnitScale::units_y(int px) { return scale(px, kDenY, kNumY); }

QRect UnitScale::rect(int x, int y, int w, int h) {
  const int left = px_x(x), top = px_y(y);
  if (w < 1 || h < 1) return QRect(left, top, 0, 0);
  return QRect(QPoint(left, top), QPoint(px_x(x + w) - 1, px_y(y + h) - 1));
}

QSize UnitScale::size(int w, int h) { return QSize(w < 1 ? 0 : px_x(w), h < 1 ? 0 : px_y(h)); }

}  // namespace qtd
