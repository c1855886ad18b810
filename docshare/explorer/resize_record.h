// ResizeRecord: how one pane follows its window's size, taken from the pane's geometry when
// it is constructed. A pane never gets smaller than it was then in a direction it follows; a
// maximum other than -1 bounds its far edge (x + width, y + height), not its size.
#pragma once

#include <cstdint>

namespace rt {
class GraphicObject;
class Window;
}  // namespace rt

namespace docshare {

// The directions in which a pane follows its window.
enum class Follow : uint8_t { Height, WidthAndHeight };

struct ResizeRecord {
  rt::Window* i_wparent = nullptr;
  int16_t i_nrightgap = 0;
  int16_t i_nbottomgap = 0;
  int16_t i_nminwidth = 0;
  int16_t i_nmaxwidth = -1;
  int16_t i_nminheight = 0;
  int16_t i_nmaxheight = -1;
  bool i_bautoresizehorizontal = true;
  bool i_bautoresizevertical = true;

  // Takes the gaps and minima from `pane` and its window as they are now.
  void take(rt::GraphicObject& pane, Follow follow);
  // Fits `pane` to the window's current width and height.
  void apply(rt::GraphicObject& pane) const;

  bool operator==(const ResizeRecord&) const = default;
};

}  // namespace docshare
