// The attribute editor's tests: docshare's database fixture with docadmin's classes and
// objects registered, the explorer as the editor's opener, and a small tree: 001 (kfxg 1,
// archiver E001) with a chain down to level 5, 002 (kfxg 2, an archiver nobody is), two
// users, two departments, keyword definitions and bindings at 001 and 001002.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "docadmin/register_docadmin.h"
#include "docshare/classification/w_flsxbj.h"
#include "docshare/explorer/w_explorer.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/docshare/tree_reader.h"

namespace editor_test {

using Lines = std::vector<std::string>;

class Editor : public docshare_test::Database, protected docshare_test::TreeReader {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    rt::global("user_gzfl") = base::Value("manager");
    exec(
        "insert into xt_user (ygbh, uname, hzm, bmbm) values ('E001', 'u1', '张三', 'D1'), "
        "('E002', 'u2', '李四', 'D2')");
    exec("insert into xt_bm (bmbm, bmm) values ('D1', '办公室'), ('D2', '档案室')");
    exec(
        "insert into gw_bmwjlb (wjlxdm, wjlxmc, kfxg, gdrbh) values ('001', '公文', 1, 'E001'), "
        "('002', '档案', 2, 'E999')");
    exec(
        "insert into gw_bmfl2 (sjbm, bm, bmnr, gdrbh) values ('001', '002', '发文', null), "
        "('002', '001', '合同', null)");
    exec("insert into gw_bmfl3 (sjbm, bm, bmnr, gdrbh) values ('001002', '001', '通知', 'E002')");
    exec("insert into gw_bmfl4 (sjbm, bm, bmnr) values ('001002001', '001', '会议')");
    exec("insert into gw_bmfl5 (sjbm, bm, bmnr) values ('001002001001', '001', '纪要')");
    exec("insert into gw_bmgjclx (lxbm, lxmc) values ('zf', '字符型'), ('rq', '日期型')");
    exec(
        "insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('00001', '文号', 'zf'), "
        "('00002', '日期', 'rq'), ('00003', '密级', 'zf'), ('00004', '无类型', 'xx'), "
        "('99900', '属性', 'zf')");
    exec(
        "insert into gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx) values ('001', '00001', 1, 1), "
        "('001002', '00002', 0, 1), ('001002001', '00003', 0, 2), ('001002001', '00001', 0, 1)");
    db::statement_log().clear();
  }

  w_explorer& explorer() {
    EXPECT_EQ(rt::Open("w_explorer"), 1);
    return dynamic_cast<w_explorer&>(*rt::classes().global_window("w_explorer"));
  }

  // Opens the editor from the explorer on `code`; `act` works in it as a person and leaves it
  // closed. Answers the tree's label of the node afterwards.
  std::string edit(const std::string& code, const std::function<void(w_flsxbj&)>& act) {
    w_explorer& w = explorer_ ? *explorer_ : *(explorer_ = &explorer());
    display.on_open("w_flsxbj",
                    [&act](rt::Window& editor) { act(dynamic_cast<w_flsxbj&>(editor)); });
    w.tv_1.keyboard_select(handle_of(w.tv_1, code));
    EXPECT_EQ(w.call_function("process"), 0);
    rt::TreeViewItem item;
    w.tv_1.GetItem(handle_of(w.tv_1, code), item);
    return item.Label;
  }

  // One value of the fixture's own connection.
  std::string scalar(const std::string& sql, const db::Params& params = {}) {
    base::Str v = base::Str::null();
    fixture_.select_into(sql, params, v);
    return v.is_null() ? "<null>" : v.str();
  }
  // The rows of a table as `expr` each, in order, joined by ", "; "<null>" for none.
  std::string rows(const std::string& expr, const std::string& from) {
    const std::string all = joined("select " + expr + " as x from " + from + " order by x", ", ");
    return all.empty() ? "<null>" : all;
  }
  // The values of `column` of every row of `dw`.
  static Lines column(const dw::DataStore& dw, const std::string& column) {
    Lines out;
    for (int32_t r = 1; r <= dw.RowCount(); ++r) {
      const base::Str v = dw.GetItemString(r, column);
      out.push_back(v.is_null() ? "<null>" : v.str());
    }
    return out;
  }

  w_explorer* explorer_ = nullptr;
};

}  // namespace editor_test
