// TreeReader: reads a classification tree back for the tests of every window that shows one,
// as lines a test can compare and as the handle of a code.
#pragma once

#include <string>
#include <vector>

#include "runtime/tree_view.h"

namespace docshare_test {

class TreeReader {
 protected:
  // Every item depth first as "code label picture/selected-picture", indented by level.
  static std::vector<std::string> tree(const rt::TreeView& tv, rt::TreeHandle parent = 0,
                                       int depth = 0) {
    std::vector<std::string> out;
    for (rt::TreeHandle h : tv.children(parent)) {
      rt::TreeViewItem item;
      tv.GetItem(h, item);
      out.push_back(std::string(2 * depth, ' ') + item.Data.text() + " " + item.Label + " " +
                    std::to_string(item.PictureIndex) + "/" +
                    std::to_string(item.SelectedPictureIndex));
      for (auto& s : tree(tv, h, depth + 1)) out.push_back(s);
    }
    return out;
  }
  // The first item depth first whose data is `code`, 0 for none.
  static rt::TreeHandle handle_of(const rt::TreeView& tv, const std::string& code,
                                  rt::TreeHandle parent = 0) {
    for (rt::TreeHandle h : tv.children(parent)) {
      rt::TreeViewItem item;
      tv.GetItem(h, item);
      if (item.Data.text() == code) return h;
      if (rt::TreeHandle found = handle_of(tv, code, h)) return found;
    }
    return 0;
  }
};

}  // namespace docshare_test
