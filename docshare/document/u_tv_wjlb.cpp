// The classification path tree; see u_tv_wjlb.h.
#include "docshare/document/u_tv_wjlb.h"

#include <array>
#include <vector>

#include "base/text.h"
#include "database/transaction.h"

namespace {

// The name column and table of levels 2 to 5.
constexpr std::array<const char*, 4> kLevelNames = {
    "select bmnr from gw_bmfl2 where sjbm = ? and bm = ?",
    "select bmnr from gw_bmfl3 where sjbm = ? and bm = ?",
    "select bmnr from gw_bmfl4 where sjbm = ? and bm = ?",
    "select bmnr from gw_bmfl5 where sjbm = ? and bm = ?",
};

}  // namespace

u_tv_wjlb::u_tv_wjlb(rt::GraphicObject* parent, std::string name)
    : rt::TreeView(parent, std::move(name)) {
  FaceName = "Arial";
  TextSize = -12;
  Weight = 400;
  BorderStyle = rt::BorderStyle::Lowered;
  Border = true;
  // The order matters: xswjlb picks the pictures by position, two for each level, the plain one
  // before the selected one. Level 3 uses pictures 5 and 6.
  set_picture_names({"yjwj1.gif", "yjwj2.gif", "ejwj1.gif", "ejwj2.gif", "sjwj1.gif", "sjwj2.gif",
                     "sijwj1.gif", "sijwj2.gif", "wj1.gif", "wj2.gif"});
}

int32_t u_tv_wjlb::xswjlb(const base::Str& bl_wjlb) {
  const base::Str code = bl_wjlb.is_null() ? base::Str("") : bl_wjlb;
  if (code.str().empty()) {
    DeleteItem(0);
    return 0;
  }
  // Integer division ignores an incomplete last level: 8 characters give 2 levels, and fewer than
  // 3 give none. The loop also stops at level 5, the last one with a query in kLevelNames.
  const int32_t n = base::Len(code) / 3;
  base::Str name("");
  std::vector<rt::TreeHandle> chain;
  for (int32_t k = 1; k <= n && k <= 5; ++k) {
    // For "001002003" at k = 3 the prefix is the whole code, the level code "003" and the parent
    // code "001002", looked up with kLevelNames[1], which reads gw_bmfl3.
    const base::Str prefix = base::Left(code, 3 * k);
    const base::Str level_code = base::Right(prefix, 3);
    if (k == 1) {
      db::execsql.select_into("select wjlxmc from gw_bmwjlb where wjlxdm = ?", {level_code}, name);
    } else {
      const base::Str parent_code = base::Left(prefix, 3 * (k - 1));
      db::execsql.select_into(kLevelNames[k - 2], {parent_code, level_code}, name);
    }
    rt::TreeViewItem item;
    item.Label = name.is_null() ? "" : name.str();
    item.Data = base::Value(level_code);
    item.PictureIndex = static_cast<int16_t>(2 * k - 1);
    item.SelectedPictureIndex = static_cast<int16_t>(2 * k);
    // Each item hangs under the one inserted just before it, and the first under the root, handle
    // 0. This makes a single chain, so expanding its first item opens the whole path.
    chain.push_back(InsertItemLast(k == 1 ? 0 : chain.back(), item));
  }
  if (!chain.empty()) ExpandAll(chain.front());
  return 0;
}
