// The explorer family's picture rule; see tree_pictures.h.
#include "docshare/explorer/tree_pictures.h"

#include <cassert>

namespace docshare {

void switch_pictures(rt::TreeView& tree, rt::TreeViewItem& work, bool expanded) {
  const rt::TreeHandle current = tree.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (tree.GetItem(current, work) != 1) return;
  const bool first_kind = work.PictureIndex == 1 || work.PictureIndex == 2;
  const int16_t picture = first_kind ? (expanded ? 2 : 1) : (expanded ? 5 : 4);
  work.PictureIndex = picture;
  work.SelectedPictureIndex = picture;
  tree.SetItem(current, work);
  assert(work.ItemHandle == current);  // the work item holds the current item after a switch
}

void switch_pictures_on_expansion(rt::TreeView& tree, rt::TreeViewItem& work) {
  tree.itemexpanded = [&tree, &work](rt::TreeHandle) { switch_pictures(tree, work, true); };
  tree.itemcollapsed = [&tree, &work](rt::TreeHandle) { switch_pictures(tree, work, false); };
}

}  // namespace docshare
