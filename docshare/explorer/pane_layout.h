// PaneLayout: the layout half of the explorer family, shared by every window that shows a
// tree and a list side by side: the panes' resize records, each filled by its pane's
// constructor and applied by the pane's "parentresize" event; the splitter bar between tree
// and list; and the close button that stays centred at its distance from the lower edge.
// A window composes it as a member: its constructor calls follow for each pane with the
// record that pane uses, splitter for its bar and, when it has one, button for its close
// button; its open calls note_button, and its resize calls resize with the panes and the
// button in the order they follow.
//
// Invariants: a record changes only in its panes' constructors, never on a splitter move; a
// splitter release keeps the bar within [tree x, list right edge - 13], so no pane is given a
// negative width; the button distance is recorded by the window's open, before any resize.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "docshare/explorer/resize_record.h"

namespace rt {
class CommandButton;
class GraphicObject;
class StaticText;
}  // namespace rt

namespace suite {
class w_tycl;
}

namespace docshare {

// Where the close button finds the window's lower edge: at the window's y + height, or at its
// height alone.
enum class LowerEdge : uint8_t { YPlusHeight, Height };

class PaneLayout {
 public:
  explicit PaneLayout(suite::w_tycl& window);

  // i_wparent .. i_bautoresizevertical: the tree's record (in the explorer also the bar's).
  ResizeRecord record;
  // The same names ending in 1: the list's record.
  ResizeRecord record1;
  // A splitter bar's own record, for the windows that keep one.
  ResizeRecord record2;

  // The button distance and what it is taken from.
  int32_t b_width = 0;
  int32_t b_y = 0;
  int32_t b_y1 = 0;

  // `pane`'s constructor fills `rec` and its "parentresize" fits it by `rec`.
  void follow(rt::GraphicObject& pane, ResizeRecord& rec, Follow follow);
  // Wires the bar's mouse events: pressed it turns black, with the left button down it
  // follows the pointer, released it lays out tree and list from its x.
  void splitter(rt::StaticText& bar, rt::GraphicObject& tree, rt::GraphicObject& list);
  // `button`'s "parentresize" centres it and keeps it b_y1 above the window's lower edge.
  void button(rt::CommandButton& button, LowerEdge edge);
  // The open event's part: records the button distance and centres the button.
  void note_button();
  // The resize event: with the window's redraw suspended, triggers "parentresize" on each of
  // `controls` in the order given.
  void resize(std::initializer_list<rt::GraphicObject*> controls);

 private:
  void release(rt::StaticText& bar, rt::GraphicObject& tree, rt::GraphicObject& list);
  int32_t lower_edge() const;

  suite::w_tycl& w_;
  rt::CommandButton* button_ = nullptr;
  LowerEdge edge_ = LowerEdge::YPlusHeight;
};

}  // namespace docshare
