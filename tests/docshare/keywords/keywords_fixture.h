// The keyword tests' fixture: docshare's database fixture with the logged-in user u1 as employee
// 000001, a test window placing both keyword forms (no window of the system places them), and
// helpers that write keyword definitions, bindings, code lists and values the way the code
// tables and the classification editor store them.
#pragma once

#include <string>
#include <vector>

#include "base/convert.h"
#include "docshare/keywords/u_dw_gjc.h"
#include "docshare/keywords/u_dw_gjc_tj.h"
#include "runtime/window.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"

namespace docshare_test {

class w_kw_test : public rt::Window {
 public:
  w_kw_test() {
    Resize(3000, 2000);
    dw_2.Move(10, 10);
    dw_2.Resize(1400, 1800);
    dw_2.VScrollBar = true;
    dw_2.edit_enabled = true;
    dw_3.Move(1450, 10);
    dw_3.Resize(1500, 1800);
  }
  u_dw_gjc dw_2{this, "dw_2"};
  u_dw_gjc_tj dw_3{this, "dw_3"};
};

class Keywords : public Database {
 protected:
  void SetUp() override {
    Database::SetUp();
    rt::classes().add_window<w_kw_test>("w_kw_test");
    exec("insert into xt_user (ygbh, uname) values ('000001', 'u1')");
    db::statement_log().clear();
  }

  // The test window, opened once per test.
  w_kw_test& window() {
    if (window_ == nullptr) {
      rt::Open("w_kw_test");
      window_ = dynamic_cast<w_kw_test*>(rt::classes().global_window("w_kw_test"));
    }
    return *window_;
  }

  void keyword(const std::string& gjcbm, const base::Str& gjcmc, const std::string& type) {
    exec("insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values (?, ?, ?)", {gjcbm, gjcmc, type});
  }
  void bind(const std::string& wjlb, const std::string& gjcbm, const base::Value& sfbl,
            const base::Value& gjcsx) {
    exec("insert into gw_gdgjc (wjlb, gjcbm, sfbl, gjcsx) values (?, ?, ?, ?)",
         {wjlb, gjcbm, sfbl, gjcsx});
  }
  void code(const std::string& gjcbm, const std::string& bm, const std::string& bmnr,
            int32_t bmsx) {
    exec("insert into gw_zhbmb (gjcbm, bm, bmnr, bmsx) values (?, ?, ?, ?)",
         {gjcbm, bm, bmnr, bmsx});
  }
  void document(const std::string& xlh) { exec("insert into gw_wjsx (xlh) values (?)", {xlh}); }
  void value(const std::string& xlh, const std::string& gjcbm, const char* column,
             const base::Value& v) {
    exec(std::string("insert into gw_bmgjcnr (xlh, gjcbm, ") + column + ") values (?, ?, ?)",
         {xlh, gjcbm, v});
  }

  // Every committed value row, "xlh gjcbm str|money|datetime" in key order.
  std::vector<std::string> stored() {
    std::vector<std::string> out;
    fixture_.query(
        "select xlh, gjcbm, gjcnr_str, gjcnr_money, gjcnr_datetime from gw_bmgjcnr "
        "order by xlh, gjcbm",
        {}, [&](const db::Row& r) {
          std::string line = r[0].text() + " " + r[1].text();
          for (int c = 2; c < 5; ++c) {
            const base::Str s = base::String(r[c]);
            line += (c == 2 ? " " : "|") + (s.is_null() ? std::string("-") : s.str());
          }
          out.push_back(line);
          return true;
        });
    return out;
  }

  // The current user's scratch rows in the table, "gjcbm gjcsx" in insertion order.
  std::vector<std::string> scratch_rows() {
    std::vector<std::string> out;
    fixture_.query("select gjcbm, gjcsx from gw_gjc_zjgx2 where ygbh = '000001'", {},
                   [&](const db::Row& r) {
                     const base::Str s = base::String(r[1]);
                     out.push_back(r[0].text() + " " + (s.is_null() ? "-" : s.str()));
                     return true;
                   });
    return out;
  }

 private:
  w_kw_test* window_ = nullptr;
};

}  // namespace docshare_test
