// The explorer family's classification maintenance; see classification_maintenance.h.
// Classification writes are tested: an add INSERTs before it appends its item, a delete runs
// its DELETEs in one transaction on sqlca and removes its item only after the COMMIT. A
// delete that would take children or hide documents asks first.
#include "docshare/explorer/classification_maintenance.h"

#include <string>
#include <utility>
#include <vector>

#include "base/convert.h"
#include "base/text.h"
#include "database/transaction.h"
#include "docshare/explorer/explorer_panes.h"
#include "docshare/functions/pass_var_flbm1.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"

namespace docshare {

namespace {

// Adds, edits and deletes classifications at the tree's current item, keeping tables and tree in
// step. A full code grows by three digits per level, so a level 3 code has nine. Level 1 lives in
// gw_bmwjlb; the deeper tables hold the parent's full code in sjbm and the item's own three digits
// in bm. The functions read the item into the panes' shared test, take the code from Data and the
// depth from Level, and cut the code into parent and own part. insertrow gets its number through
// highest_code, and erase sizes its question with count_below.
constexpr int16_t kLevels = 5;
constexpr int32_t kFull = 999;

// Meant for levels 2 to 5: any other number falls through to gw_bmfl5, so callers handle level 1
// and its differently named columns themselves.
const char* level_table(int16_t level) {
  switch (level) {
    case 2:
      return "gw_bmfl2";
    case 3:
      return "gw_bmfl3";
    case 4:
      return "gw_bmfl4";
    default:
      return "gw_bmfl5";
  }
}

// The columns that carry a full classification code, whose groups a new code must not take.
constexpr std::pair<const char*, const char*> kCarriers[] = {
    {"gw_wjsx", "wjlb"},           {"gw_gdgjc", "wjlb"},          {"gw_gdcstj", "flbm"},
    {"gw_wjflkdyfw_bm", "wjflbm"}, {"gw_wjflkdyfw_ry", "wjflbm"}, {"gw_dzcx_sz", "flbm"}};

}  // namespace

// The registered functions hold this object's address, so it must stay in place for as long as the
// window can call them.
ClassificationMaintenance::ClassificationMaintenance(ExplorerPanes& panes) : p_(panes) {
  rt::Window& w = p_.window();
  w.define_function("new", [this] { return new_(); });
  w.define_function("insertrow", [this] { return insertrow(); });
  w.define_function("process", [this] { return process(); });
  w.define_function("erase", [this] { return erase(); });
}

int32_t ClassificationMaintenance::new_() { return 0; }

int32_t ClassificationMaintenance::highest_code(int16_t new_level, const base::Str& parent,
                                                base::Str& highest) {
  // group is the position, counted from 1, where the new level's three digits begin. For parent
  // "001002" group is 7 and prefix 6, so a document filed under "001002015" contributes "015".
  const int32_t group = static_cast<int32_t>(parent.str().size()) + 1;
  const int32_t prefix = group - 1;
  std::string sql = "SELECT max(c) FROM (";
  db::Params params;
  if (new_level == 1) {
    sql += "SELECT wjlxdm AS c FROM gw_bmwjlb";
  } else {
    sql += std::string("SELECT bm AS c FROM ") + level_table(new_level) + " WHERE sjbm = ?";
    params.push_back(base::Value(parent));
  }
  for (const auto& [table, column] : kCarriers) {
    sql += std::string(" UNION ALL SELECT substr(") + column + ", ?, 3) FROM " + table +
           " WHERE substr(" + column + ", 1, ?) = ?";
    params.push_back(base::Value(group));
    params.push_back(base::Value(prefix));
    params.push_back(base::Value(parent));
  }
  // The pattern drops whatever is not exactly three digits, such as the empty remainder of a
  // document filed directly at the parent. With equal widths the text maximum is also the numeric
  // one: "010" sorts above "009". If nothing is left, max yields null, which insertrow counts as
  // 0.
  sql += ") AS codes WHERE c GLOB '[0-9][0-9][0-9]'";
  highest = base::Str::null();
  return db::execsql.select_into(sql, params, highest) < 0 ? -1 : 0;
}

int32_t ClassificationMaintenance::count_below(int16_t level, const base::Str& code, int32_t& below,
                                               int32_t& documents) {
  const base::Value width(int32_t{3} * level);
  // One row with two columns, documents first and then below, matching the targets at the end. The
  // literal 0 lets each deeper table be appended as a further sum, and leaves plain 0 for level 5.
  // For "001002" the width is 6, so codes are compared by their first six characters.
  std::string sql = "SELECT (SELECT count(*) FROM gw_wjsx WHERE substr(wjlb, 1, ?) = ?), 0";
  db::Params params{width, base::Value(code)};
  for (int16_t deeper = static_cast<int16_t>(level + 1); deeper <= kLevels; ++deeper) {
    sql += std::string(" + (SELECT count(*) FROM ") + level_table(deeper) +
           " WHERE substr(sjbm, 1, ?) = ?)";
    params.push_back(width);
    params.push_back(base::Value(code));
  }
  return db::execsql.select_into(sql, params, documents, below) < 0 ? -1 : 0;
}

int32_t ClassificationMaintenance::insertrow() {
  if (!p_.levels) return 0;
  rt::TreeView& tv_1 = p_.tree();
  rt::TreeViewItem& test = p_.test;
  const rt::TreeHandle node = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  rt::TreeHandle parent_node = tv_1.FindItem(rt::TreeNavigation::ParentTreeItem, node);
  if (parent_node < 0) parent_node = 0;

  rt::Open("w_flmc", &p_.window());
  const base::Str bmnrr = rt::message.StringParm;

  int16_t cs1 = 1;
  base::Str sxzc;  // the parent code of the new classification
  rt::TreeHandle tree_parent = 0;
  // With no readable current item the defaults stand and a level 1 classification is added. A
  // child of "001002" goes to level 3 under that code; a sibling goes to level 2 under "001". At
  // level 5 the question is skipped, as no deeper level exists.
  if (node > 0 && tv_1.GetItem(node, test) == 1) {
    const int16_t cs = test.Level;
    const base::Str code = test.Data.as_str();
    const bool child = cs < kLevels && rt::MessageBox("提示", "是增加子级分类吗？",
                                                      rt::Icon::Question, rt::Buttons::YesNo) == 1;
    if (child) {
      cs1 = static_cast<int16_t>(cs + 1);
      sxzc = code;
      tree_parent = node;
    } else if (cs > 1) {
      cs1 = cs;
      sxzc = base::Left(code, base::Len(code) - 3);
      tree_parent = parent_node;
    }
  }

  base::Str bmm;
  if (highest_code(cs1, sxzc, bmm) != 0) {
    suite::database_error(db::execsql.SQLErrText);
    return -1;
  }
  // The number after the highest is taken, so gaps are not refilled: "014" gives 15, padded to
  // "015" below. Once 999 is in use the place counts as full, even if lower numbers are free.
  const int32_t ii = (bmm.is_null() ? 0 : base::Long(bmm)) + 1;
  if (ii > kFull) {
    rt::MessageBox("提示", "本级文件分类编码已满，不能再增加新的文件分类。");
    return -1;
  }
  const base::Str own = base::Right("000" + std::to_string(ii), 3);
  const base::Str code = sxzc + own;

  const int rc =
      cs1 == 1 ? db::execsql.execute("INSERT INTO gw_bmwjlb (wjlxdm, wjlxmc) VALUES (?, ?)",
                                     {base::Value(own), base::Value(bmnrr)})
               : db::execsql.execute(std::string("INSERT INTO ") + level_table(cs1) +
                                         " (sjbm, bm, bmnr) VALUES (?, ?, ?)",
                                     {base::Value(sxzc), base::Value(own), base::Value(bmnrr)});
  if (rc != 0) {
    suite::database_error(db::execsql.SQLErrText);
    return -1;
  }
  test.Label = bmnrr.str();
  test.Data = base::Value(code);
  test.PictureIndex = 1;
  test.SelectedPictureIndex = 2;
  tv_1.InsertItemLast(tree_parent, test);
  return 0;
}

int32_t ClassificationMaintenance::process() {
  if (!p_.levels) return 100;
  ClassificationLevels& levels = *p_.levels;
  if (levels.yj.RowCount() <= 0) return 0;
  rt::TreeView& tv_1 = p_.tree();
  rt::TreeViewItem& test = p_.test;
  const rt::TreeHandle current = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (current < 0 || tv_1.GetItem(current, test) != 1) return -1;
  p_.kmbm = test.Data.as_str();
  p_.kmmc = base::Str(test.Label);
  p_.level = test.Level;
  const base::Str& kmbm = p_.kmbm;
  const int16_t level = p_.level;

  pass_var_flbm1 send;
  send.js = level;
  send.jj = &levels.level(level);
  // Level 1 is searched in the rows already loaded. Deeper down, the siblings are retrieved by
  // parent first: for "001002003", the level 3 list of "001002" is searched for bm "003". A failed
  // or empty retrieval gives row 0 and ends in the error box.
  if (level == 1) {
    send.currentrow = levels.yj.find_eq({{"wjlxdm", base::Value(kmbm)}}, 1, levels.yj.RowCount());
  } else {
    const int32_t n = levels.retrieve(level, base::Left(kmbm, base::Len(kmbm) - 3));
    send.currentrow =
        n < 1 ? 0 : send.jj->find_eq({{"bm", base::Value(base::Right(kmbm, 3))}}, 1, n);
  }
  if (send.currentrow < 1) {
    rt::MessageBox("错误", "项目定位出错！！！" + std::to_string(level));
    return 100;
  }
  rt::OpenWithParm("w_flsxbj", send, &p_.window());
  // send.jj points at the list the editor was given, so the row is read again after the editor
  // returns to take the name it now holds.
  test.Label = send.jj->GetItemString(send.currentrow, level == 1 ? "wjlxmc" : "bmnr").str();
  tv_1.SetItem(current, test);
  return 0;
}

int32_t ClassificationMaintenance::erase() {
  if (!p_.levels) return 0;
  rt::TreeView& tv_1 = p_.tree();
  rt::TreeViewItem& test = p_.test;
  const rt::TreeHandle current = tv_1.FindItem(rt::TreeNavigation::CurrentTreeItem, 0);
  if (current < 0 || tv_1.GetItem(current, test) != 1) return -1;
  const base::Str code = test.Data.as_str();
  const int16_t n = test.Level;
  const base::Str own = base::Right(code, 3);
  const base::Str parent = base::Left(code, base::Len(code) - 3);

  // One slip of a row must not take a subtree and its documents out of every tree: ask
  // first unless the classification is an empty leaf.
  int32_t below = 0;
  int32_t documents = 0;
  if (count_below(n, code, below, documents) != 0) {
    suite::database_error(db::execsql.SQLErrText);
    return -1;
  }
  // The final argument makes the second button, No, the default. Any answer but Yes leaves
  // everything as it was.
  if ((below > 0 || documents > 0) &&
      rt::MessageBox("提示",
                     "将删除该分类及其下级分类，其下的" + std::to_string(documents) +
                         "份文件将不再显示在任何分类中，确定删除吗？",
                     rt::Icon::Question, rt::Buttons::YesNo, 2) != 1) {
    return 0;
  }

  struct Delete {
    std::string sql;
    db::Params params;
  };
  std::vector<Delete> deletes;
  if (n == 1) {
    deletes.push_back({"DELETE FROM gw_bmwjlb WHERE wjlxdm = ?", {base::Value(own)}});
  } else {
    deletes.push_back({std::string("DELETE FROM ") + level_table(n) + " WHERE sjbm = ? AND bm = ?",
                       {base::Value(parent), base::Value(own)}});
  }
  // The level directly beneath matches sjbm exactly; lower levels match its beginning. Deleting
  // "001002" removes level 4 rows whose sjbm is "001002005", because their first six characters
  // agree. Document rows are not touched and keep their codes, which highest_code therefore has to
  // consider.
  for (int16_t below = static_cast<int16_t>(n + 1); below <= kLevels; ++below) {
    if (below == n + 1) {
      deletes.push_back({std::string("DELETE FROM ") + level_table(below) + " WHERE sjbm = ?",
                         {base::Value(code)}});
    } else {
      deletes.push_back(
          {std::string("DELETE FROM ") + level_table(below) + " WHERE substr(sjbm, 1, ?) = ?",
           {base::Value(int32_t{3} * n), base::Value(code)}});
    }
  }
  for (const Delete& d : deletes) {
    // Only a negative result is a failure; a statement that finds no rows to delete is normal for
    // a leaf.
    if (db::sqlca.execute(d.sql, d.params) < 0) {
      suite::roll_back_with_error(db::sqlca);
      return -1;
    }
  }
  if (!suite::commit_or_error(db::sqlca)) return -1;
  tv_1.DeleteItem(current);
  return 0;
}

}  // namespace docshare
