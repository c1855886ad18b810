// The record a list view item is read into and added from. In report view the Label holds
// the texts of all columns joined by TAB.
#pragma once

#include <cstdint>
#include <string>

#include "base/value.h"

namespace rt {

struct ListViewItem {
  std::string Label;
  base::Value Data;
  int16_t PictureIndex = 0;
  int16_t StatePictureIndex = 0;
  int16_t OverlayPictureIndex = 0;
  bool Selected = false;
  bool HasFocus = false;
  bool CutHighLighted = false;
  bool DropHighLighted = false;
};

}  // namespace rt
