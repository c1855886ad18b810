// ExplorerPanes: the tree-and-list half of the explorer family, one implementation for every
// window that shows the classification tree beside the archived-document list. It owns the
// six datastores and the window's shared state (test, kmbm, level, sort_bl, the drag
// record) and wires the tree's and the list's events. A window gives its own switches and
// controls; the classification maintenance works on these panes.
//
// Invariants:
// - The tree is filled once, by open(), through the shared level lists; afterwards its items
//   change only through the classification maintenance.
// - A handler whose item read fails does nothing; `test` is never used as an earlier read
//   left it.
// - wjsx holds exactly the listed documents; a refused move is discarded, never re-sent.
// - Before open() (or when a window never calls it) listing and moving do nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/value.h"
#include "datawindow/data_store.h"
#include "docshare/functions/classification_levels.h"
#include "runtime/list_view.h"
#include "runtime/tree_view.h"

namespace rt {
class Window;
}

namespace docshare {

class ExplorerPanes {
 public:
  struct Switches {
    // The tree's pictures, and the pair (picture, selected picture) the fill gives a level.
    std::vector<std::string> pictures{"yjwj1.gif", "yjwj2.gif", "ejwj1.gif",  "ejwj2.gif",
                                      "sjwj1.gif", "sjwj2.gif", "sijwj1.gif", "sijwj2.gif",
                                      "wj1.gif",   "wj2.gif"};
    std::function<std::pair<int16_t, int16_t>(int16_t level)> level_pictures = [](int16_t n) {
      return std::pair<int16_t, int16_t>(static_cast<int16_t>(2 * n - 1),
                                         static_cast<int16_t>(2 * n));
    };
    // A tree click lists only a classification that dyqxjc_wjfl allows.
    bool check_classification = true;
    // The text of a missing value in the list (a null serial number is always one blank).
    std::string missing = "无";
    // The warning for a document the user may not consult.
    std::string refused = "你没有调阅该文件的权限，也不能复制该文件";
    // What a double-click on a document the user may consult does.
    std::function<void(const base::Str& xlh)> chosen;
    // The administrator drags a listed document onto a tree item to reclassify it.
    bool reclassify = false;
    // The left button, alone or with Ctrl, puts the tree into drag mode (nothing takes it).
    bool tree_drags = false;
  };

  ExplorerPanes(rt::Window& window, rt::TreeView& tree, rt::ListView& list, Switches switches);
  ~ExplorerPanes();

  rt::Window& window() const { return w_; }
  rt::TreeView& tree() const { return tv_1; }
  rt::ListView& list() const { return lv_1; }

  // --- the window's shared state ---
  std::unique_ptr<ClassificationLevels> levels;  // yj, ej, sj, ij, wj
  std::unique_ptr<dw::DataStore> wjsx;
  rt::TreeViewItem test;
  base::Str kmbm;
  base::Str kmmc;
  int16_t level = 0;
  std::array<int16_t, 5> sort_bl{};  // sort_bl[column - 1]: 0 none, 1 ascending, 2 descending
  // The drag record.
  int32_t i_index = 0;
  rt::TreeHandle b_handle = 0;
  base::Str drag_xlh;
  rt::TreeHandle e_handle = 0;
  rt::TreeHandle b_p_handle = 0;

  // The open event's part: the datastores on sqlca, then the whole tree through the shared
  // level lists, whose walk is the loader fcxs of every classification tree.
  void open();

  // --- functions ---
  int32_t listview_d(const base::Str& kmbmbl, int16_t cs);
  int32_t change_wjlb(rt::TreeHandle b_h, rt::TreeHandle e_h);

 private:
  rt::TreeHandle insert(const ClassificationLevels::Node& node, rt::TreeHandle parent);
  void tree_clicked(rt::TreeHandle handle);
  void tree_rightclicked(rt::TreeHandle handle);
  void tree_dragdrop(rt::TreeHandle handle);
  void list_constructor();
  int32_t list_doubleclicked(int32_t index);
  void list_columnclick(int32_t column);
  void list_clicked();
  void list_mousemove(int32_t flags);
  void list_begindrag(int32_t index);

  rt::Window& w_;
  rt::TreeView& tv_1;
  rt::ListView& lv_1;
  Switches s_;
  // The drag record belongs to the drag now under way: its begin-drag ran during it, or
  // just before it started with no press in between (record_pending_).
  bool drag_recorded_ = false;
  bool record_pending_ = false;
};

}  // namespace docshare
