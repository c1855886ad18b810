// The routing sheets' tests: docshare's database fixture with docadmin's classes registered,
// a small organisation (departments of the log-in's set and one of another set, persons with
// and without a department) and the frame menu the sheets relabel, held by the global m_id.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "docadmin/register_docadmin.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/list_view.h"
#include "suite/globals.h"
#include "suite/m_main_mid.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/docshare/tree_reader.h"

namespace routing_test {

class Routing : public docshare_test::Database, protected docshare_test::TreeReader {
 protected:
  void SetUp() override {
    Database::SetUp();
    if (HasFatalFailure()) return;
    register_docadmin();
    suite::m_id = &frame_menu;
    rt::global("ztbm") = base::Value("01");
    rt::global("user_gzfl") = base::Value("manager");
    db::statement_log().clear();
  }
  void TearDown() override {
    suite::m_id = nullptr;
    Database::TearDown();
  }

  void organisation() {
    exec(
        "insert into xt_bm (bmbm, bmm, ztbm) values ('01', '办公室', '01'), "
        "('02', '财务部', '01'), ('03', '后勤部', '01'), ('09', '分公司', '02')");
    exec(
        "insert into xt_user (ygbh, uname, hzm, bmbm) values "
        "('E001', 'u1', '张三', '01'), ('E002', 'u2', '李四', '01'), "
        "('E003', 'u3', '王五', '02'), ('E004', 'u4', '赵六', '02'), "
        "('E009', 'u9', '钱九', '09')");
  }

  rt::Menu& edit_item(const char* name) { return *frame_menu.find(name); }

  // The list as "department|person=data" lines.
  static std::vector<std::string> listed(const rt::ListView& lv) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= lv.TotalItems(); ++i) {
      rt::ListViewItem item;
      lv.GetItem(i, item);
      out.push_back(lv.item_text(i, 1) + "|" + lv.item_text(i, 2) + "=" + item.Data.text());
    }
    return out;
  }

  // One value of the fixture's own connection, which sees only what was committed.
  std::string scalar(const std::string& sql, const db::Params& params = {}) {
    base::Str v = base::Str::null();
    fixture_.select_into(sql, params, v);
    return v.is_null() ? "<null>" : v.str();
  }

  suite::m_main_mid frame_menu;
};

}  // namespace routing_test
