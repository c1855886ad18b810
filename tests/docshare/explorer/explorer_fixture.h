// The explorer family's tests: docshare's database fixture (which registers the explorer and
// the chooser with the rest of the library), stand-ins for the document window w_wjsxjnr and
// the attribute editor w_flsxbj (their own subsystems register the real ones), a small
// classification tree with documents, helpers that read the tree and the list back, and the
// printers and the splitter drag that the layout tests of every window on the panes share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "docshare/chooser/w_explorer_nomid_xz.h"
#include "docshare/explorer/resize_record.h"
#include "docshare/explorer/w_explorer.h"
#include "docshare/functions/pass_var_flbm1.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/static_text.h"
#include "runtime/testing/scripted_display.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/docshare/tree_reader.h"
#include "tests/support/stand_in_windows.h"

namespace explorer_test {

// An object's place "X,Y", size "WIDTHxHEIGHT", and both, in window units.
inline std::string at(const rt::GraphicObject& o) {
  return std::to_string(o.X.get()) + "," + std::to_string(o.Y.get());
}
inline std::string size(const rt::GraphicObject& o) {
  return std::to_string(o.Width.get()) + "x" + std::to_string(o.Height.get());
}
inline std::string geometry(const rt::GraphicObject& o) { return at(o) + " " + size(o); }
// A resize record's gaps and limits, then "h"/"v" for the sides it follows ("-" for neither).
inline std::string fields(const docshare::ResizeRecord& r) {
  return std::to_string(r.i_nrightgap) + " " + std::to_string(r.i_nbottomgap) + " " +
         std::to_string(r.i_nminwidth) + " " + std::to_string(r.i_nmaxwidth) + " " +
         std::to_string(r.i_nminheight) + " " + std::to_string(r.i_nmaxheight) + " " +
         (r.i_bautoresizehorizontal ? "h" : "-") + (r.i_bautoresizevertical ? "v" : "-");
}
// Presses the left button on the bar, moves it to `x` (when given) and releases it.
inline void drag_bar(rt::testing::ScriptedDisplay& display, rt::StaticText& bar, int32_t x,
                     bool move = true) {
  display.set_key(rt::Key::LeftButton, true);
  bar.mouse_down(1, 0, 0);
  if (move) {
    display.set_pointer_position(x, 300);
    bar.mouse_move(1, 0, 0);
  }
  display.set_key(rt::Key::LeftButton, false);
  bar.mouse_up(0, 0, 0);
}

// Records what each opening of the document window was given.
class StandInDocument : public rt::Window {
 public:
  static std::vector<std::pair<std::string, int16_t>>& opened() {
    static std::vector<std::pair<std::string, int16_t>> v;
    return v;
  }
  int32_t open() override {
    auto* p = rt::message.PowerObjectParmAs<pass_var_wjsxjnr>();
    if (p != nullptr) opened().emplace_back(p->wj_xlh.str(), p->dyfs);
    return 0;
  }
};

using test_support::StandInEditor;

class Explorer : public docshare_test::Database, protected docshare_test::TreeReader {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    rt::classes().add_window<StandInDocument>("w_wjsxjnr");
    test_support::stand_in_missing_windows();
    StandInDocument::opened().clear();
    rt::global("user_gzfl") = base::Value("manager");
    exec("insert into xt_user (ygbh, uname, hzm, bmbm) values ('E001', 'u1', '张三', 'D1')");
    exec("insert into xt_user (ygbh, uname, hzm, bmbm) values ('E002', 'u2', '李四', 'D2')");
    // 001 with a chain down to level 5 and children out of code order, 002 with one child;
    // rows whose parent does not exist.
    exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('001', '公文'), ('002', '档案')");
    exec(
        "insert into gw_bmfl2 (sjbm, bm, bmnr) values ('001', '002', '发文'), "
        "('001', '001', '收文'), ('002', '001', '合同'), ('009', '001', '孤儿')");
    exec(
        "insert into gw_bmfl3 (sjbm, bm, bmnr) values ('001002', '001', '通知'), "
        "('002009', '001', '孤儿3')");
    exec("insert into gw_bmfl4 (sjbm, bm, bmnr) values ('001002001', '001', '会议')");
    exec("insert into gw_bmfl5 (sjbm, bm, bmnr) values ('001002001001', '001', '纪要')");
    // Under 发文 (001002): an archived document, one with nothing but its serial number and
    // an unknown creator, one not archived by date, one without archiver (never listed); one
    // in the sub-classification 通知.
    exec(
        "insert into gw_wjsx (xlh, wjm, cjrq, uname, wjlb, gdr, gdrq, zynr) values "
        "('0000000001', '年度报告', '2003-09-23 10:11:00', 'E001', '001002', 'E001', "
        "'2003-10-01 00:00:00', '总结'), "
        "('0000000002', null, null, 'E999', '001002', 'E001', '2004-01-05 08:00:00', null), "
        "('0000000003', '草稿', '2004-01-05 08:00:00', 'E002', '001002', 'E002', null, '待归档'), "
        "('0000000004', '未归档', null, 'E001', '001002', null, null, null), "
        "('0000000005', '会议通知', null, 'E001', '001002001', 'E001', "
        "'2004-02-01 00:00:00', null)");
    db::statement_log().clear();
  }

  static w_explorer& explorer() {
    EXPECT_EQ(rt::Open("w_explorer"), 1);
    return dynamic_cast<w_explorer&>(*rt::classes().global_window("w_explorer"));
  }

  static rt::TreeViewItem item_of(const rt::TreeView& tv, const std::string& code) {
    rt::TreeViewItem item;
    tv.GetItem(handle_of(tv, code), item);
    return item;
  }
  // The labels of the list in its current order.
  static std::vector<std::string> labels(const rt::ListView& lv) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= lv.TotalItems(); ++i) {
      rt::ListViewItem item;
      lv.GetItem(i, item);
      out.push_back(item.Label);
    }
    return out;
  }
  // The serial numbers of the list in its current order.
  static std::vector<std::string> serials(const rt::ListView& lv) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= lv.TotalItems(); ++i) out.push_back(lv.item_text(i, 1));
    return out;
  }
  // One value of the fixture's own connection.
  std::string scalar(const std::string& sql, const db::Params& params = {}) {
    base::Str v = base::Str::null();
    fixture_.select_into(sql, params, v);
    return v.is_null() ? "<null>" : v.str();
  }
};

}  // namespace explorer_test
