// ReclassifyingDrag: the explorer family's reclassification by drag and drop. The
// administrator drags a listed document with the left button and Ctrl held onto a tree item,
// answers the question, and change_wjlb moves the document there and commits at once.
//
// A window composes it as a member built after its panes; the constructor wires the drag's
// start on the list and the drop on the tree. The list's begin-drag, which records the
// dragged document, is the window's to wire to record(): a window that leaves it alone has a
// drag that records nothing, whose drop asks the question and changes nothing.
//
// Invariants:
// - A drop acts only on the record of the drag now under way: its begin-drag ran during it,
//   or just before it started with no press in between.
// - A refused move is discarded from wjsx, never re-sent.
#pragma once

#include <cstdint>

#include "base/value.h"
#include "runtime/tree_view_item.h"

namespace docshare {

class ExplorerPanes;

class ReclassifyingDrag {
 public:
  explicit ReclassifyingDrag(ExplorerPanes& panes);

  // The drag record: nothing clears it; each begin-drag writes the first three.
  int32_t i_index = 0;
  rt::TreeHandle b_handle = 0;
  base::Str drag_xlh;
  rt::TreeHandle e_handle = 0;
  rt::TreeHandle b_p_handle = 0;

  // The list's begin-drag: records the document at `index` and the tree's current item.
  void record(int32_t index);

  // Moves the dragged document from the classification of `b_h` to that of `e_h`: 0 when
  // committed, -1 when refused (rolled back), 100 when there is nothing to move.
  int32_t change_wjlb(rt::TreeHandle b_h, rt::TreeHandle e_h);

 private:
  void list_clicked();
  void list_mousemove(int32_t flags);
  void tree_dragdrop(rt::TreeHandle handle);

  ExplorerPanes& p_;
  // The record belongs to the drag now under way (drag_recorded_), or to the next one when
  // its begin-drag came before the move that starts it (record_pending_).
  bool drag_recorded_ = false;
  bool record_pending_ = false;
};

}  // namespace docshare
