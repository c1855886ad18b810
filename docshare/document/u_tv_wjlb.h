// u_tv_wjlb: the classification path tree. xswjlb shows one classification as a chain of one
// item per level, from the first level down, each labelled with the level's name and holding
// the level's own three-character code, the whole chain expanded. It offers no choice of its
// own; rightclicked does nothing until a placing window extends it.
//
// Invariant: a level whose row is missing keeps the name of the level above (an empty label
// at level 1); look-ups run on execsql and report nothing.
#pragma once

#include <cstdint>
#include <string>

#include "base/value.h"
#include "runtime/tree_view.h"

class u_tv_wjlb : public rt::TreeView {
 public:
  u_tv_wjlb(rt::GraphicObject* parent, std::string name);

  // Shows the path of `bl_wjlb` (null or empty: removes every item). The tree must be empty
  // otherwise. Always 0.
  int32_t xswjlb(const base::Str& bl_wjlb);
};
