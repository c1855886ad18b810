// The five classification level lists at work: the level datastores yj, ej, sj, ij and wj
// on dw_yjwjbm .. dw_wjwjbm, and the one depth-first walk through which every classification
// tree of the system is loaded. The walk knows no tree control: it hands each classification
// to the caller's insert function, which answers the handle of the item it made, and then
// loads that item's children before its next sibling.
//
// Invariants: one datastore per level, so a deeper retrieve never disturbs the loop of the
// level above; rows stand in the order the database returns them (nothing sorts); a failed
// retrieve adds nothing under its parent and the walk goes on with the next row above; the
// reads of one whole fill see one snapshot of the database (nothing writes in between).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "datawindow/data_store.h"

namespace db {
class Transaction;
}

namespace docshare {

class ClassificationLevels {
 public:
  // One classification as the walk hands it over. Its texts are views: the name and a
  // level-1 code stand in the row, a code below level 1 in the walk's own room for its level,
  // which the next node() of that level overwrites.
  struct Node {
    int16_t level = 0;       // 1 to 5
    std::string_view code;   // the full code: wjlxdm at level 1, sjbm followed by bm below
    bool null_code = false;  // a part of the code is null; code is then ""
    std::string_view name;   // wjlxmc at level 1, bmnr below ("" for null)
    // The code as a value, null where a part of it is.
    void code_into(base::Value& out) const {
      if (null_code)
        out = base::Value();
      else
        out.assign_text(code);
    }
  };
  // Makes the item for `node` under `parent` (0: the root) and answers its handle.
  using Insert = std::function<int64_t(const Node& node, int64_t parent)>;

  // Creates the five datastores on their lists and binds each to `trans`.
  explicit ClassificationLevels(db::Transaction& trans);

  dw::DataStore yj{"dw_yjwjbm"};
  dw::DataStore ej{"dw_ejwjbm"};
  dw::DataStore sj{"dw_sjwjbm"};
  dw::DataStore ij{"dw_ijwjbm"};
  dw::DataStore wj{"dw_wjwjbm"};

  // The datastore of `level` (1 to 5).
  dw::DataStore& level(int16_t level);
  // Retrieves level 1 (with the global ztbm, which the list does not use) or the children
  // of `parent_code` at levels 2 to 5; answers the row count, negative on failure.
  int32_t retrieve(int16_t level, const base::Str& parent_code = base::Str());
  // The classification of `row` of the datastore of `level`.
  Node node(int16_t level, int32_t row);

  // The whole tree: every level-1 classification, each followed by its subtree, in one read
  // scope of the transaction.
  void fill(const Insert& insert);
  // The children of `node` (of levels 1 to 4), whose item is `parent`, each followed by its
  // subtree.
  void fill_children(int64_t parent, const Node& node, const Insert& insert);

 private:
  // The columns node() reads, by number in each level's datastore (index level - 1), in one
  // read of the row: the code (or sjbm) and the name, and bm below level 1.
  enum { kCode, kName, kBm };
  using Columns = std::array<int, 3>;
  db::Transaction& trans_;
  std::array<Columns, 5> columns_{};
  // The full codes of levels 2 to 5 as node() last built them: a walk holds one per level.
  std::array<std::string, 4> codes_;
  // The argument of a child level's retrieve, kept so a walk builds no vector per retrieve;
  // a retrieve copies what it binds, so the nested ones may overwrite it.
  std::vector<base::Value> parent_arg_{base::Value()};
};

}  // namespace docshare
