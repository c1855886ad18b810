// The explorer family's picture rule for a tree's current item, usable on any tree whose
// pictures 1 and 2 are its first kind: expanding or collapsing an item switches the pictures
// of the tree's current item (not necessarily the item expanded): 1 or 2 become 2 when
// expanded and 1 when collapsed, any other picture 5 or 4. Both picture indexes get the same
// number. A window composes it by calling switch_pictures_on_expansion with its tree and its
// work item once, in its constructor.
//
// Invariant: the work item holds the current item after a switch; with no current item, or
// one that cannot be read, the tree is left unchanged.
#pragma once

#include "runtime/tree_view.h"

namespace docshare {

// Applies the rule to `tree`'s current item, read into and written from `work`.
void switch_pictures(rt::TreeView& tree, rt::TreeViewItem& work, bool expanded);

// Wires `tree`'s itemexpanded and itemcollapsed to the rule.
void switch_pictures_on_expansion(rt::TreeView& tree, rt::TreeViewItem& work);

}  // namespace docshare
