// ExplorerPanes: the explorer family's classification tree beside its archived-document list,
// one implementation for every window that shows them. It owns the level lists and the
// document datastore and the window's shared state (test, kmbm, level, sort_bl), fills the
// tree when the window opens and lists a classification's documents.
//
// A window composes it as a member built with its tree, its list and the values in which it
// differs (Values). The constructor wires what every such window does alike: the tree's
// pictures and their switch on expansion, and the list's columns in its constructor. The
// other events are the window's to wire, each to a handler below or to one of its own; an
// event it leaves alone does nothing.
//
// Invariants:
// - The tree is filled once, by open(), through the shared level lists; afterwards only the
//   classification maintenance adds, relabels or removes an item.
// - The tree's fill and each listing reach the display as one batch: items are added one by
//   one, and shown in one rebuild when the fill or the listing ends.
// - A listing's creator look-ups share one snapshot (a read scope of execsql).
// - A handler whose item read fails does nothing; `test` is never used as an earlier read
//   left it.
// - wjsx holds exactly the listed documents.
// - Before open() (or when a window never calls it) listing does nothing.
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
#include "docshare/functions/dyqxjc.h"
#include "runtime/list_view.h"
#include "runtime/tree_view.h"

namespace rt {
class Window;
}

namespace docshare {

class ExplorerPanes {
 public:
  struct Column {
    std::string header;
    int16_t width;
  };
  // What differs between the windows; the defaults are the explorer's.
  struct Values {
    // The tree's pictures, and the pair (picture, selected picture) the fill gives a level.
    std::vector<std::string> pictures{"yjwj1.gif", "yjwj2.gif", "ejwj1.gif",  "ejwj2.gif",
                                      "sjwj1.gif", "sjwj2.gif", "sijwj1.gif", "sijwj2.gif",
                                      "wj1.gif",   "wj2.gif"};
    std::function<std::pair<int16_t, int16_t>(int16_t level)> level_pictures = [](int16_t n) {
      return std::pair<int16_t, int16_t>(static_cast<int16_t>(2 * n - 1),
                                         static_cast<int16_t>(2 * n));
    };
    // The list's columns, left-aligned, added by its constructor.
    std::vector<Column> columns{{"文件序列号", 400},
                                {"文件名", 600},
                                {"创建人", 500},
                                {"创建日期", 500},
                                {"主要内容", 700}};
    // The text of a missing value in the list (a null serial number is always one blank).
    std::string missing = "无";
    // The warning for a document the user may not consult.
    std::string refused = kConsultRefused;
  };
  // What a window does with a document the user may consult.
  using Chosen = std::function<void(const base::Str& xlh)>;

  ExplorerPanes(rt::Window& window, rt::TreeView& tree, rt::ListView& list, Values values);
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

  // The open event's part: the datastores on sqlca, then the whole tree through the shared
  // level lists, whose walk is the loader fcxs of every classification tree.
  void open();

  // Lists the archived documents of the classification `kmbmbl`; 100 for a null code.
  int32_t listview_d(const base::Str& kmbmbl, int16_t cs);

  // --- handlers a window wires to its events ---
  // The tree's click: lists the clicked classification's documents; the checked form only
  // when dyqxjc_wjfl allows the classification, leaving the list as it was otherwise.
  void list_classification(rt::TreeHandle handle);
  void list_consultable_classification(rt::TreeHandle handle);
  // The tree's right click: shows the item's code and keeps it in kmbm.
  void show_code(rt::TreeHandle handle);
  // The list's double-click: `chosen` takes a document dyqxjc allows; a refused one shows
  // the warning and answers -1.
  int32_t consult(int32_t index, const Chosen& chosen);
  // The same, opening the document window w_wjsxjnr in consult mode 1 on the chosen one.
  int32_t consult_in_document_window(int32_t index);
  // The list's column click: ascending, then descending, each column on its own.
  void sort_by(int32_t column);

 private:
  rt::TreeHandle insert(const ClassificationLevels::Node& node, rt::TreeHandle parent);

  // The item the fill made last, whose record `test` takes when the fill ends; 0 when the
  // last insert failed and `test` took its record then.
  rt::TreeHandle filled_last_ = 0;

  rt::Window& w_;
  rt::TreeView& tv_1;
  rt::ListView& lv_1;
  Values v_;
  // The numbers of the columns a listing reads in wjsx, from open() on.
  struct Listed {
    int xlh = 0, uname = 0, wjm = 0, zynr = 0;
  } listed_;
};

}  // namespace docshare
