// A tree that drags itself: a mouse move over it with the left button held, alone or with
// Ctrl and nothing else, puts the tree into drag mode. Nothing in the explorer family takes
// such a drag, so it ends where the button is released and changes nothing. A window that
// has the gesture composes it by calling drag_on_left_button with its tree once, in its
// constructor; a window without it leaves the tree's mousemove alone.
#pragma once

#include "runtime/tree_view.h"

namespace docshare {

void drag_on_left_button(rt::TreeView& tree);

}  // namespace docshare
