// A tree of items addressed by handles. Items keep their insertion order (no sorting) and
// are inserted collapsed. A click selects the item under the pointer and then runs
// clicked(handle) (0 when the click misses every item); a right click runs rightclicked
// without changing the selection; itemexpanded and itemcollapsed run after the change.
// Selecting by keyboard changes the selection and runs selectionchanged only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/control.h"
#include "runtime/tree_view_item.h"

namespace rt {

enum class TreeNavigation : uint8_t {
  RootTreeItem,
  NextTreeItem,
  PreviousTreeItem,
  ParentTreeItem,
  ChildTreeItem,
  FirstVisibleTreeItem,
  NextVisibleTreeItem,
  PreviousVisibleTreeItem,
  CurrentTreeItem,
  DropHighlightTreeItem,
};

class TreeView : public Control {
 public:
  TreeView(GraphicObject* parent, std::string name);
  ~TreeView() override;
  ObjectType object_type() const override { return ObjectType::TreeView; }

  Prop<bool> LinesAtRoot{this, Property::Style, false};
  Prop<bool> HasButtons{this, Property::Style, true};
  Prop<bool> HasLines{this, Property::Style, true};
  Prop<bool> DisableDragDrop{this, Property::Style, true};
  Prop<bool> DragAuto{this, Property::Style, false};
  Prop<int16_t> PictureWidth{this, Property::Picture, 16};
  Prop<int16_t> PictureHeight{this, Property::Picture, 16};
  Prop<int32_t> PictureMaskColor{this, Property::Picture, 12632256};

  Event<TreeHandle> clicked;
  Event<TreeHandle> doubleclicked;
  Event<TreeHandle> rightclicked;
  Event<TreeHandle> itemexpanding;  // 1 prevents the expansion
  Event<TreeHandle> itemexpanded;
  Event<TreeHandle> itemcollapsing;
  Event<TreeHandle> itemcollapsed;
  Event<TreeHandle, TreeHandle> selectionchanged;  // oldhandle, newhandle
  Event<TreeHandle> begindrag;
  Event<int32_t, int32_t, int32_t> mousemove;  // flags, xpos, ypos

  // --- items ---
  // Appends `item` as the last child of `parent` (0: the last root item); answers the new
  // handle, or -1 when `parent` names no item.
  TreeHandle InsertItemLast(TreeHandle parent, const TreeViewItem& item);
  TreeHandle InsertItemFirst(TreeHandle parent, const TreeViewItem& item);
  // As InsertItemLast with `label`, the rest of the new item's record (a fresh one) written
  // in place by write(record) instead of copied from the caller's, so a fill copies no text
  // twice; a Label that `write` sets is not kept. `write` is not run when -1 is answered.
  template <class Write>
  TreeHandle emplace_last(TreeHandle parent, std::string_view label, Write&& write) {
    return emplace(parent, false, label, write);
  }
  // Answers 1, or -1 for a handle that names no item (the record then stays as it was).
  int32_t GetItem(TreeHandle handle, TreeViewItem& item) const;
  int32_t SetItem(TreeHandle handle, const TreeViewItem& item);
  // Removes the item with its subtree; 0 removes every item. Answers 1 or -1.
  int32_t DeleteItem(TreeHandle handle);
  // Answers the handle found, or -1.
  TreeHandle FindItem(TreeNavigation how, TreeHandle handle) const;
  int32_t SelectItem(TreeHandle handle);
  int32_t ExpandItem(TreeHandle handle);
  int32_t CollapseItem(TreeHandle handle);
  int32_t ExpandAll(TreeHandle handle);
  int32_t SetDropHighlight(TreeHandle handle);
  int32_t item_count() const { return live_; }
  // The handles of `parent`'s children in order (0: the root items).
  std::vector<TreeHandle> children(TreeHandle parent) const;
  // For the display, without copies: the stored record of `handle` (nullptr for no item; its
  // Label, Selected and Children are not kept there), its label ("" for no item) and the
  // first child of `parent` (0: the first root; 0 where there is none).
  const TreeViewItem* stored_item(TreeHandle handle) const {
    const Node* n = node(handle);
    return n == nullptr ? nullptr : &n->item;
  }
  std::string_view stored_label(TreeHandle handle) const {
    const Node* n = node(handle);
    return n == nullptr ? std::string_view() : label_of(*n);
  }
  TreeHandle first_child(TreeHandle parent) const {
    if (parent == 0) return roots_.first;
    const Node* n = node(parent);
    return n == nullptr ? 0 : n->children.first;
  }
  // A display's walk, one look-up per item: visit(handle, record, label, first child) for the
  // item `first` and each sibling after it, in order; the record is as stored_item's. `visit`
  // must not change the tree.
  template <class Visit>
  void visit_siblings(TreeHandle first, Visit&& visit) const {
    for (const Node* n = node(first); n != nullptr; n = node(n->next))
      visit(n->item.ItemHandle, n->item, label_of(*n), n->children.first);
  }
  // No item has a lower handle, and handles from it on are handed out in order, so a display
  // can keep its items by handle in a vector that starts here.
  TreeHandle first_handle() const { return first_; }

  // --- pictures: a list of names; indexes count from 1 ---
  int32_t AddPicture(const std::string& name);
  int32_t DeletePictures();
  const std::vector<std::string>& pictures() const { return pictures_; }
  // Property-style list, as a class sets it at creation.
  void set_picture_names(std::vector<std::string> names);

  // --- what a person does ---
  void click(TreeHandle handle);
  void double_click(TreeHandle handle);
  void right_click(TreeHandle handle);
  void user_expand(TreeHandle handle);
  void user_collapse(TreeHandle handle);
  void keyboard_select(TreeHandle handle);
  void mouse_move(int32_t flags, int32_t x, int32_t y);

 private:
  // Siblings are linked through their handles, so an insert allocates nothing for them.
  struct Links {
    TreeHandle first = 0, last = 0;
  };
  struct Node {
    TreeViewItem item;  // its Label stays empty: the label lies in the tree's text room
    char* label = nullptr;
    uint32_t label_size = 0;
    uint32_t label_room = 0;  // the bytes at `label` that are this item's to overwrite
    TreeHandle parent = 0;
    Links children;
    TreeHandle prev = 0, next = 0;  // siblings
    bool alive = false;
  };
  static std::string_view label_of(const Node& n) {
    return n.label_size == 0 ? std::string_view() : std::string_view(n.label, n.label_size);
  }
  // Gives `n` the label `text`, in its own bytes when they are room enough.
  void set_label(Node& n, std::string_view text);
  // A fresh item linked in as the first or last child of `parent`, its handle and level set
  // in its record, the display not yet told; nullptr when `parent` names no item.
  Node* place(TreeHandle parent, bool first);
  // A new item under `parent` with `label`, whose record write(record) fills; the tree then
  // sets what is its own (handle, level, expansion, selection) and tells the display.
  template <class Write>
  TreeHandle emplace(TreeHandle parent, bool first, std::string_view label, Write& write) {
    Node* n = place(parent, first);
    if (n == nullptr) return -1;
    TreeViewItem& record = n->item;
    const TreeHandle h = record.ItemHandle;
    const int16_t level = record.Level;
    write(record);
    if (!record.Label.empty()) std::string().swap(record.Label);
    set_label(*n, label);
    record.ItemHandle = h;
    record.Level = level;
    record.Expanded = false;
    record.Selected = false;
    notify(Property::Items, h);
    return h;
  }
  TreeHandle insert(TreeHandle parent, const TreeViewItem& item, bool first);
  // Inline, as a display walks every item through it.
  const Node* node(TreeHandle h) const {
    if (h < first_ || h - first_ >= static_cast<TreeHandle>(count_)) return nullptr;
    const auto i = static_cast<size_t>(h - first_);
    const Node& n = chunks_[i / kChunk][i % kChunk];
    return n.alive ? &n : nullptr;
  }
  Node* node(TreeHandle h) {
    return const_cast<Node*>(static_cast<const TreeView*>(this)->node(h));
  }
  Links& children_of(TreeHandle parent);
  const Links& children_of(TreeHandle parent) const;
  void erase_subtree(TreeHandle h);
  void change_selection(TreeHandle h);
  bool visible_item(TreeHandle h) const;
  std::vector<TreeHandle> visible_order() const;

  // By handle, from the handle first_ on: handles are handed out in order and never reused,
  // so a deleted item's place stays, emptied and no longer alive. The places lie in chunks
  // that never move, so a growing tree copies no item it holds.
  static constexpr size_t kChunk = 256;
  std::vector<std::unique_ptr<Node[]>> chunks_;
  size_t count_ = 0;
  TreeHandle first_ = 1;
  int32_t live_ = 0;
  Links roots_;
  // The labels, end to end in blocks that never move, so an item's label is no allocation of
  // its own. The bytes of a deleted item's label, or of one replaced by a longer one, stay
  // unused until every item is deleted.
  static constexpr size_t kTextBlock = 8192;
  std::vector<std::unique_ptr<char[]>> texts_;
  char* text_free_ = nullptr;
  size_t text_left_ = 0;
  std::vector<std::string> pictures_;
  TreeHandle next_ = 1;
  TreeHandle selected_ = 0;
  TreeHandle drop_highlight_ = 0;
};

}  // namespace rt
