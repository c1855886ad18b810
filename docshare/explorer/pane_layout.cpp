// The explorer family's pane layout; see pane_layout.h.
#include "docshare/explorer/pane_layout.h"

#include <cassert>

#include "runtime/command_button.h"
#include "runtime/int16.h"
#include "runtime/static_text.h"
#include "runtime/system_functions.h"
#include "suite/w_tycl.h"

namespace docshare {

namespace {
// Both the width a release gives the bar and the step from the bar's x to the list's x, so the
// list starts where the bar ends.
constexpr int32_t kBarWidth = 13;
}

PaneLayout::PaneLayout(suite::w_tycl& window) : w_(window) {}

void PaneLayout::follow(rt::GraphicObject& pane, ResizeRecord& rec, Follow follow) {
  auto* control = dynamic_cast<rt::Control*>(&pane);
  if (control != nullptr) {
    // The record comes first; whatever else the pane's constructor does follows it.
    auto rest = control->constructor.handler();
    // `rest` is a copy of the handler found here, so the wrapper chains to it instead of calling
    // itself. `pane` and `rec` are held by reference and must outlive the control's events.
    control->constructor = [&pane, &rec, follow, rest] {
      rec.take(pane, follow);
      return rest ? rest() : 0;
    };
  }
  pane.user_event("parentresize") = [&pane, &rec] { rec.apply(pane); };
}

void PaneLayout::splitter(rt::StaticText& bar, rt::GraphicObject& tree, rt::GraphicObject& list) {
  bar.mousedown = [&bar](int32_t, int32_t, int32_t) { bar.BackColor = 0; };
  bar.mousemove = [this, &bar](int32_t, int32_t, int32_t) {
    if (rt::KeyDown(rt::Key::LeftButton)) bar.X = rt::Int16(w_.PointerX());
  };
  bar.mouseup = [this, &bar, &tree, &list](int32_t, int32_t, int32_t) { release(bar, tree, list); };
}

void PaneLayout::release(rt::StaticText& bar, rt::GraphicObject& tree, rt::GraphicObject& list) {
#ifndef NDEBUG
  const ResizeRecord before[] = {record, record1, record2};
#endif
  bar.BackColor = w_.BackColor.get();
  // Taken before anything moves, so the list's right edge stays put. With the tree at 22 and the
  // list at 936, 1317 wide, right is 2253; a release at 1000 gives tree width 978, list x 1013 and
  // list width 1240.
  const int32_t right = int32_t{list.X} + list.Width;
  // Inside these bounds the layout is the plain formula; outside them a width would go
  // below zero.
  const int32_t highest = right - kBarWidth;
  int32_t x = bar.X;
  if (x > highest) x = highest;
  // Checked last, so the tree's x wins if the two bounds ever cross.
  if (x < tree.X) x = tree.X;
  bar.X = rt::Int16(x);
  tree.Width = rt::Int16(x - tree.X);
  list.Width = rt::Int16(right - x - kBarWidth);
  list.X = rt::Int16(x + kBarWidth);
  bar.Width = rt::Int16(kBarWidth);
  w_.pfc_getcontrolpos();
  // A record changes only in its panes' constructors, never on a splitter move.
  assert(before[0] == record && before[1] == record1 && before[2] == record2);
}

void PaneLayout::button(rt::CommandButton& button, LowerEdge edge) {
  button_ = &button;
  edge_ = edge;
  button.user_event("parentresize") = [this] {
    button_->X = rt::position_div(int32_t{w_.Width} - button_->Width, 2);
    // Needs b_y1 from note_button. With the window's y at 0, height 1843 and button y 1600 note
    // 243; height 2043 then puts the button at 1800.
    button_->Y = rt::Int16(lower_edge() - b_y1);
  };
}

void PaneLayout::note_button() {
  if (button_ == nullptr) return;
  b_width = button_->Width;
  b_y = button_->Y;
  b_y1 = lower_edge() - b_y;
  button_->X = rt::position_div(int32_t{w_.Width} - b_width, 2);
}

void PaneLayout::resize(std::initializer_list<rt::GraphicObject*> controls) {
  w_.SetRedraw(false);
  for (rt::GraphicObject* c : controls) c->TriggerEvent("parentresize");
  w_.SetRedraw(true);
}

// Shared by note_button and the button's "parentresize", so the distance is measured and applied
// from the same edge.
int32_t PaneLayout::lower_edge() const {
  return (edge_ == LowerEdge::YPlusHeight ? int32_t{w_.Y} : 0) + w_.Height;
}

}  // namespace docshare
