// The tree's own drag; see tree_drag.h.
#include "docshare/explorer/tree_drag.h"

#include "runtime/display.h"

namespace docshare {

void drag_on_left_button(rt::TreeView& tree) {
  tree.mousemove = [&tree](int32_t flags, int32_t, int32_t) {
    if (flags == rt::kMouseLeft || flags == (rt::kMouseLeft | rt::kMouseCtrl)) {
      tree.Drag(rt::DragMode::Begin);
    }
  };
}

}  // namespace docshare
