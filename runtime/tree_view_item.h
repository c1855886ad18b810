// The record a tree view item is read into and written from. GetItem copies the item into
// the record; SetItem and InsertItem copy the record into the item. Level and ItemHandle
// are the tree's to set; what a caller writes there is ignored.
#pragma once

#include <cstdint>
#include <string>

#include "base/value.h"

namespace rt {

// Item handles are positive and of native width; 0 and negative name no item.
using TreeHandle = int64_t;

struct TreeViewItem {
  std::string Label;
  base::Value Data;
  int16_t Level = 0;  // 1 for a root item
  int16_t PictureIndex = 0;
  int16_t SelectedPictureIndex = 0;
  int16_t StatePictureIndex = 0;
  int16_t OverlayPictureIndex = 0;
  // Whether the item has children, as GetItem answers it. Never stored: a record read from an
  // item with children and inserted again makes no empty item show an expansion button.
  bool Children = false;
  bool Expanded = false;
  bool Selected = false;
  bool Bold = false;
  bool HasFocus = false;
  bool DropHighLighted = false;
  bool CutHighLighted = false;
  bool ExpandedOnce = false;
  TreeHandle ItemHandle = 0;
};

}  // namespace rt
