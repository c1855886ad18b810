// The shared layout and keys of the list choosers; see list_chooser.h.
#include "suite/list_chooser.h"

#include <utility>

namespace suite {

void set_up_list_chooser(rt::Window& w, int16_t width, int16_t height, rt::DataWindow& list,
                         rt::CommandButton& ok, rt::CommandButton& cancel,
                         std::function<void(int32_t row)> choose, std::function<void()> cancelled) {
  constexpr int16_t kMargin = 40, kButtonWidth = 320, kButtonHeight = 100;
  w.Center = true;
  w.Resize(width, height);
  list.Move(kMargin, kMargin);
  // With a height of 1000 the list is 660 high and ends at 700; the buttons start at 740, one
  // margin below.
  list.Resize(width - 2 * kMargin, height - 3 * kMargin - kButtonHeight - 120);
  list.VScrollBar = true;
  list.Border = true;
  list.TabOrder = 10;
  const int16_t y = height - kMargin - kButtonHeight - 120;
  ok.Move(width / 2 - kButtonWidth - kMargin, y);
  cancel.Move(width / 2 + kMargin, y);
  for (rt::CommandButton* b : {&ok, &cancel}) b->Resize(kButtonWidth, kButtonHeight);
  ok.TabOrder = 20;
  cancel.TabOrder = 30;
  ok.Default = true;
  cancel.Cancel = true;
  // The list is captured by reference, so it must outlive this handler. The row is read at the
  // click, not now.
  ok.clicked = [&list, choose] { choose(list.GetRow()); };
  cancel.clicked = std::move(cancelled);
  list.doubleclicked = [choose](int32_t, int32_t, int32_t row, const rt::DwObject&) {
    // Row 0 is dropped here but passed on by OK, so choose must still cope with 0.
    if (row > 0) choose(row);
  };
}

}  // namespace suite
