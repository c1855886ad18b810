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
  // 4 units per pixel across and down, at the 96 dots per inch Qt lays out in. The layouts
  // were made for a face whose digits and Latin letters are 6 pixels wide at 9 points; the
  // CJK faces here draw them up to a tenth wider, and the list cells add the icon's margins,
  // so across a unit stands for a little more than the layouts' own 4.57 units per pixel.
  static constexpr int kNumX = 1, kDenX = 4;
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
