// The pane rule of the explorer family; see resize_record.h. Gaps and sizes are 16-bit window
// units; sums are formed in 32 bits and stored back as 16-bit values.
#include "docshare/explorer/resize_record.h"

#include "runtime/int16.h"
#include "runtime/window.h"

namespace docshare {

void ResizeRecord::take(rt::GraphicObject& pane, Follow follow) {
  i_wparent = pane.ParentWindow();
  const int32_t w = i_wparent == nullptr ? 0 : int32_t{i_wparent->Width};
  const int32_t h = i_wparent == nullptr ? 0 : int32_t{i_wparent->Height};
  i_nrightgap = rt::Int16(w - pane.X - pane.Width);
  i_nbottomgap = rt::Int16(h - pane.Y - pane.Height);
  i_nminwidth = pane.Width;
  i_nmaxwidth = -1;
  i_nminheight = pane.Height;
  i_nmaxheight = -1;
  i_bautoresizehorizontal = follow == Follow::WidthAndHeight;
  i_bautoresizevertical = true;
}

namespace {

// The new extent of one direction, or the current one when neither bound applies.
int16_t fitted(int32_t window_extent, int32_t pos, int32_t gap, int16_t min, int16_t max,
               int16_t current) {
  const int16_t wanted = rt::Int16(window_extent - pos - gap);
  if (wanted >= min && (max == -1 || pos + wanted <= max)) return wanted;
  if (wanted < min) return min;
  return current;
}

}  // namespace

void ResizeRecord::apply(rt::GraphicObject& pane) const {
  if (i_wparent == nullptr) return;
  pane.SetRedraw(false);
  if (i_bautoresizehorizontal) {
    pane.Width =
        fitted(i_wparent->Width, pane.X, i_nrightgap, i_nminwidth, i_nmaxwidth, pane.Width);
  }
  if (i_bautoresizevertical) {
    pane.Height =
        fitted(i_wparent->Height, pane.Y, i_nbottomgap, i_nminheight, i_nmaxheight, pane.Height);
  }
  pane.SetRedraw(true);
}

}  // namespace docshare
