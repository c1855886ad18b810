// Window units to pixels and back: the one linear mapping every peer uses, so that controls
// a window lays out edge to edge stay edge to edge on the screen. Edges are converted, never
// sizes, and a size is the difference of its two converted edges.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace qtd {

class UnitScale {
 public:
  // About 4.57 units per pixel across and 4 down, at the 96 dots per inch Qt lays out in.
  static constexpr int kNumX = 7, kDenX = 32;
  static constexpr int kNumY = 1, kDenY = 4;

  static int px_x(int units);
  static int px_y(int units);
  static int units_x(int px);
  static int units_y(int px);

  // The rectangle of an object at (x, y) with size (w, h) in units; a width or height
  // below 1 unit gives an empty rectangle.
  static QRect rect(int x, int y, int w, int h);
  static QSize size(int w, int h);
  static QPoint units(QPoint px) { return {units_x(px.x()), units_y(px.y())}; }
};

}  // namespace qtd
