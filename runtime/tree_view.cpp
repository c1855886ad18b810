// Tree items by handle. Handles are never reused within a tree, so a handle kept after its
// item was deleted names no item rather than another one.
#include "runtime/tree_view.h"

#include <algorithm>
#include <cstring>

#include "runtime/window_manager.h"

namespace rt {

// Keeps the items in chunked arrays indexed by handle, linked to parents, children and siblings by
// handles where 0 means none. An insert takes a place, fills its record, and then sets the label
// and the fields the tree owns. Later calls turn a handle into its node first, which fails for a
// deleted item. Labels and the current selection live outside the records, so GetItem adds them to
// the copy it gives out. user_expand and user_collapse put the events around ExpandItem and
// CollapseItem.
TreeView::TreeView(GraphicObject* parent, std::string name)
    : Control(parent, std::move(name), "treeview") {}

TreeView::~TreeView() = default;

// Needs 0 or the handle of a live item, as the node is used unchecked. children() tests its
// argument first, and a live item's parent is live too because deletion takes the whole subtree.
TreeView::Links& TreeView::children_of(TreeHandle parent) {
  if (parent == 0) return roots_;
  return node(parent)->children;
}

const TreeView::Links& TreeView::children_of(TreeHandle parent) const {
  return const_cast<TreeView*>(this)->children_of(parent);
}

namespace {

// Copies all of a record but its Label, which the tree keeps apart.
void copy_but_label(TreeViewItem& to, const TreeViewItem& from) {
  static_assert(sizeof(TreeViewItem) == sizeof(std::string) + sizeof(base::Value) + 32,
                "a field added to the record must be copied here too");
  to.Data = from.Data;
  to.Level = from.Level;
  to.PictureIndex = from.PictureIndex;
  to.SelectedPictureIndex = from.SelectedPictureIndex;
  to.StatePictureIndex = from.StatePictureIndex;
  to.OverlayPictureIndex = from.OverlayPictureIndex;
  to.Children = from.Children;
  to.Expanded = from.Expanded;
  to.Selected = from.Selected;
  to.Bold = from.Bold;
  to.HasFocus = from.HasFocus;
  to.DropHighLighted = from.DropHighLighted;
  to.CutHighLighted = from.CutHighLighted;
  to.ExpandedOnce = from.ExpandedOnce;
  // The handle is copied as well, which gives GetItem's caller the right one, but SetItem and
  // emplace must put the tree's own handle back after the copy.
  to.ItemHandle = from.ItemHandle;
}

}  // namespace

void TreeView::set_label(Node& n, std::string_view text) {
  if (text.size() > n.label_room) {
    if (text.size() > text_left_) {
      // A text longer than kTextBlock gets a block of its own size: 10000 bytes fill a 10000-byte
      // block, so the next label that needs room starts another.
      const size_t size = std::max(kTextBlock, text.size());
      texts_.push_back(std::make_unique_for_overwrite<char[]>(size));
      text_free_ = texts_.back().get();
      text_left_ = size;
    }
    n.label = text_free_;
    n.label_room = static_cast<uint32_t>(text.size());
    text_free_ += text.size();
    text_left_ -= text.size();
  }
  // memmove allows for a text that is a view of this same label, and the test keeps a null label
  // out of the call when the text is empty.
  if (!text.empty()) std::memmove(n.label, text.data(), text.size());
  n.label_size = static_cast<uint32_t>(text.size());
}

TreeView::Node* TreeView::place(TreeHandle parent, bool first) {
  Node* p = nullptr;
  if (parent != 0) {
    p = node(parent);
    if (p == nullptr) return nullptr;
  }
  // With 256 places per chunk, the 257th item makes the second chunk and takes its place 0.
  // Existing nodes do not move, so `p` still holds after the push_back.
  if (count_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<Node[]>(kChunk));
  const TreeHandle h = next_++;
  Node& n = chunks_[count_ / kChunk][count_ % kChunk];
  ++count_;
  n.item.ItemHandle = h;
  n.item.Level = static_cast<int16_t>(p == nullptr ? 1 : p->item.Level + 1);
  n.parent = parent;
  n.alive = true;
  ++live_;
  Links& siblings = p == nullptr ? roots_ : p->children;
  if (siblings.first == 0) {
    siblings.first = siblings.last = h;
  } else if (first) {
    n.next = siblings.first;
    node(siblings.first)->prev = h;
    siblings.first = h;
  } else {
    n.prev = siblings.last;
    node(siblings.last)->next = h;
    siblings.last = h;
  }
  return &n;
}

// The copied handle, level, expansion and selection last only until emplace sets its own, so a
// record from GetItem can be inserted again as a new, collapsed item.
TreeHandle TreeView::insert(TreeHandle parent, const TreeViewItem& item, bool first) {
  auto copy = [&item](TreeViewItem& record) { copy_but_label(record, item); };
  return emplace(parent, first, item.Label, copy);
}

TreeHandle TreeView::InsertItemLast(TreeHandle parent, const TreeViewItem& item) {
  return insert(parent, item, false);
}

TreeHandle TreeView::InsertItemFirst(TreeHandle parent, const TreeViewItem& item) {
  return insert(parent, item, true);
}

int32_t TreeView::GetItem(TreeHandle handle, TreeViewItem& item) const {
  const Node* n = node(handle);
  if (n == nullptr) return -1;
  copy_but_label(item, n->item);
  item.Label.assign(label_of(*n));
  item.Selected = handle == selected_;
  item.Children = n->children.first != 0;
  return 1;
}

int32_t TreeView::SetItem(TreeHandle handle, const TreeViewItem& item) {
  Node* n = node(handle);
  if (n == nullptr) return -1;
  // Level and expansion stay the tree's own, whatever the caller's record says; ExpandItem and
  // CollapseItem change the expansion.
  int16_t level = n->item.Level;
  bool expanded = n->item.Expanded;
  copy_but_label(n->item, item);
  set_label(*n, item.Label);
  n->item.ItemHandle = handle;
  n->item.Level = level;
  n->item.Expanded = expanded;
  n->item.Selected = handle == selected_;
  notify(Property::Items, handle);
  return 1;
}

void TreeView::erase_subtree(TreeHandle h) {
  Node* n = node(h);
  if (n == nullptr) return;
  for (TreeHandle c = n->children.first; c != 0;) {
    // Emptying the child clears its links too, so the next sibling is read first.
    const TreeHandle next = node(c)->next;
    erase_subtree(c);
    c = next;
  }
  if (selected_ == h) selected_ = 0;
  if (drop_highlight_ == h) drop_highlight_ = 0;
  *n = Node();
  --live_;
}

int32_t TreeView::DeleteItem(TreeHandle handle) {
  if (handle == 0) {
    chunks_.clear();
    texts_.clear();
    text_free_ = nullptr;
    text_left_ = 0;
    count_ = 0;
    // With handles 1 to 5 given out, next_ is 6 and so first_ becomes 6: handle 3 is then below
    // the range, and the next item, 6, takes place 0.
    first_ = next_;
    live_ = 0;
    roots_ = Links();
    selected_ = 0;
    drop_highlight_ = 0;
    notify(Property::Items);
    return 1;
  }
  Node* n = node(handle);
  if (n == nullptr) return -1;
  // Closes the gap before the subtree is emptied: deleting 2 from 1, 2, 3 links 1 and 3 to each
  // other, and deleting an only child leaves both ends 0.
  Links& siblings = children_of(n->parent);
  (n->prev == 0 ? siblings.first : node(n->prev)->next) = n->next;
  (n->next == 0 ? siblings.last : node(n->next)->prev) = n->prev;
  erase_subtree(handle);
  notify(Property::Items);
  return 1;
}

std::vector<TreeHandle> TreeView::children(TreeHandle parent) const {
  std::vector<TreeHandle> out;
  if (parent != 0 && node(parent) == nullptr) return out;
  for (TreeHandle c = children_of(parent).first; c != 0; c = node(c)->next) out.push_back(c);
  return out;
}

bool TreeView::visible_item(TreeHandle h) const {
  const Node* n = node(h);
  while (n != nullptr && n->parent != 0) {
    const Node* p = node(n->parent);
    if (p == nullptr || !p->item.Expanded) return false;
    n = p;
  }
  return n != nullptr;
}

std::vector<TreeHandle> TreeView::visible_order() const {
  std::vector<TreeHandle> out;
  // Goes depth first, an item before its children: with roots 1 and 2, and 3 under an expanded 1,
  // the order is 1, 3, 2.
  std::function<void(TreeHandle)> walk = [&](TreeHandle first) {
    for (TreeHandle h = first; h != 0; h = node(h)->next) {
      out.push_back(h);
      const Node* n = node(h);
      if (n->item.Expanded) walk(n->children.first);
    }
  };
  walk(roots_.first);
  return out;
}

TreeHandle TreeView::FindItem(TreeNavigation how, TreeHandle handle) const {
  auto sibling = [&](TreeHandle h, int step) -> TreeHandle {
    const Node* n = node(h);
    if (n == nullptr) return -1;
    const TreeHandle s = step > 0 ? n->next : n->prev;
    return s == 0 ? -1 : s;
  };
  switch (how) {
    case TreeNavigation::RootTreeItem:
      return roots_.first == 0 ? -1 : roots_.first;
    case TreeNavigation::CurrentTreeItem:
      return selected_ == 0 ? -1 : selected_;
    case TreeNavigation::DropHighlightTreeItem:
      return drop_highlight_ == 0 ? -1 : drop_highlight_;
    case TreeNavigation::ParentTreeItem: {
      const Node* n = node(handle);
      return n == nullptr || n->parent == 0 ? -1 : n->parent;
    }
    case TreeNavigation::ChildTreeItem: {
      const Node* n = node(handle);
      return n == nullptr || n->children.first == 0 ? -1 : n->children.first;
    }
    case TreeNavigation::NextTreeItem:
      return sibling(handle, 1);
    case TreeNavigation::PreviousTreeItem:
      return sibling(handle, -1);
    case TreeNavigation::FirstVisibleTreeItem:
      return roots_.first == 0 ? -1 : roots_.first;
    case TreeNavigation::NextVisibleTreeItem:
    case TreeNavigation::PreviousVisibleTreeItem: {
      // A hidden item is refused here because it is not in the order: find would give the end, and
      // one step back from there is the last visible item.
      if (!visible_item(handle)) return -1;
      auto order = visible_order();
      auto it = std::find(order.begin(), order.end(), handle);
      auto pos = (it - order.begin()) + (how == TreeNavigation::NextVisibleTreeItem ? 1 : -1);
      if (pos < 0 || pos >= static_cast<long>(order.size())) return -1;
      return order[static_cast<size_t>(pos)];
    }
  }
  return -1;
}

void TreeView::change_selection(TreeHandle h) {
  if (selected_ == h) return;
  TreeHandle old = selected_;
  // Set before the event runs, so a selectionchanged handler that asks for the current item gets
  // the new one.
  selected_ = h;
  notify(Property::Selection, h);
  selectionchanged(old, h);
}

int32_t TreeView::SelectItem(TreeHandle handle) {
  if (handle != 0 && node(handle) == nullptr) return -1;
  Scope scope;
  change_selection(handle);
  return 1;
}

// Runs neither itemexpanding nor itemexpanded. An item already expanded answers 1 without telling
// the display.
int32_t TreeView::ExpandItem(TreeHandle handle) {
  Node* n = node(handle);
  if (n == nullptr) return -1;
  if (!n->item.Expanded) {
    n->item.Expanded = true;
    n->item.ExpandedOnce = true;
    notify(Property::State, handle);
  }
  return 1;
}

int32_t TreeView::CollapseItem(TreeHandle handle) {
  Node* n = node(handle);
  if (n == nullptr) return -1;
  if (n->item.Expanded) {
    n->item.Expanded = false;
    notify(Property::State, handle);
  }
  return 1;
}

// An item already expanded still answers 1, so the walk goes on into its children; childless items
// are marked expanded too.
int32_t TreeView::ExpandAll(TreeHandle handle) {
  if (ExpandItem(handle) != 1) return -1;
  for (TreeHandle c : children(handle)) ExpandAll(c);
  return 1;
}

int32_t TreeView::SetDropHighlight(TreeHandle handle) {
  if (handle != 0 && node(handle) == nullptr) return -1;
  drop_highlight_ = handle;
  notify(Property::Selection, handle);
  return 1;
}

int32_t TreeView::AddPicture(const std::string& name) {
  pictures_.push_back(name);
  notify(Property::Picture);
  return static_cast<int32_t>(pictures_.size());
}

int32_t TreeView::DeletePictures() {
  pictures_.clear();
  notify(Property::Picture);
  return 1;
}

void TreeView::set_picture_names(std::vector<std::string> names) {
  pictures_ = std::move(names);
  notify(Property::Picture);
}

void TreeView::click(TreeHandle handle) {
  with_focus([&] {
    if (node(handle) == nullptr) handle = 0;
    if (handle != 0) change_selection(handle);
    // A selectionchanged handler may have destroyed the tree, so clicked runs only if it still
    // exists.
    if (IsValid(this)) clicked(handle);
  });
}

void TreeView::double_click(TreeHandle handle) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  if (node(handle) == nullptr) handle = 0;
  doubleclicked(handle);
}

void TreeView::right_click(TreeHandle handle) {
  if (!Visible.get() || !Enabled.get()) return;
  Scope scope;
  if (node(handle) == nullptr) handle = 0;
  rightclicked(handle);
}

void TreeView::user_expand(TreeHandle handle) {
  Node* n = node(handle);
  if (n == nullptr || n->item.Expanded) return;
  Scope scope;
  if (itemexpanding(handle) != 0) return;
  // Looks the handle up again instead of using `n`, since an itemexpanding handler can delete the
  // item.
  ExpandItem(handle);
  itemexpanded(handle);
}

void TreeView::user_collapse(TreeHandle handle) {
  Node* n = node(handle);
  if (n == nullptr || !n->item.Expanded) return;
  Scope scope;
  if (itemcollapsing(handle) != 0) return;
  CollapseItem(handle);
  itemcollapsed(handle);
}

void TreeView::keyboard_select(TreeHandle handle) {
  // Handle 0 names no node, so unlike SelectItem this cannot clear the selection.
  if (node(handle) == nullptr) return;
  Scope scope;
  change_selection(handle);
}

void TreeView::mouse_move(int32_t flags, int32_t x, int32_t y) {
  Scope scope;
  mousemove(flags, x, y);
}

}  // namespace rt
