// The document window's fixture: the docshare database fixture with a user, a secrecy level,
// a classification path, external programs and helpers that put documents, attachments,
// references and routing steps in, and open the window as its openers do.
#pragma once

#include <string>

#include "base/convert.h"
#include "docshare/document/w_wjsxjnr.h"
#include "runtime/class_registry.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/support/first_column.h"

namespace docshare_test {

class Documents : public Database {
 protected:
  void SetUp() override {
    Database::SetUp();
    exec(
        "insert into xt_user (ygbh, uname, hzm, bmbm, ssgzz) values ('E001', 'u1', '张三', "
        "'D1', 'P2'), ('E002', 'u2', '李四', 'D2', 'P2')");
    exec("insert into xt_bmzwjsx (zwbm, kywjmj) values ('P2', '2')");
    exec("insert into gw_bmwjmj (wjmjbm, wjmjmc) values ('1', '秘密')");
    exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('001', '行政')");
    exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values ('001', '002', '人事')");
    exec(
        "insert into gw_bmwjlx (wjlxdm, wjlxmc, bzhzm) values ('W01', '文字处理', 'txt'), "
        "('X01', '无后缀', null)");
    db::statement_log().clear();
  }

  // A document; archived (gdr and gdrq set) unless `gdr` is null.
  void document(const std::string& xlh, const base::Value& wjlb = base::Value("001002"),
                const base::Value& gdr = base::Value("E001")) {
    exec(
        "insert into gw_wjsx (xlh, wjm, wjlb, mj, uname, zynr, gdr, gdrq) values (?, ?, ?, "
        "'1', 'E001', ?, ?, ?)",
        {base::Value(xlh), base::Value("标题" + xlh), wjlb, base::Value("内容" + xlh), gdr,
         gdr.is_null() ? base::Value::null() : base::Value("2024-03-01 00:00:00")});
  }
  void attachment(const std::string& xlh, const std::string& fjh, const base::Value& glcx,
                  const base::Value& content = base::Value::null(),
                  const base::Value& bz = base::Value::null()) {
    exec("insert into gw_wjnr (xlh, fjh, fjmc, glcx, wjnr, bz) values (?, ?, ?, ?, ?, ?)",
         {base::Value(xlh), base::Value(fjh), base::Value("附件" + fjh), glcx, content, bz});
  }
  void reference(const std::string& xlh, const std::string& czwjxlh) {
    exec("insert into gw_czwjb (xlh, czwjxlh) values (?, ?)",
         {base::Value(xlh), base::Value(czwjxlh)});
  }
  void step(const std::string& table, const std::string& xlh, int cdxh, const std::string& dxx) {
    exec("insert into " + table +
             " (xlh, cdxh, rybm, swrbm, dxx) values (?, ?, 'E001', "
             "'E002', ?)",
         {base::Value(xlh), base::Value(int32_t{cdxh}), base::Value(dxx)});
  }

  // Opens the document window through its global reference, as the explorers do.
  static w_wjsxjnr* open(const std::string& xlh, int16_t dyfs) {
    pass_var_wjsxjnr send;
    send.wj_xlh = base::Str(xlh);
    send.dyfs = dyfs;
    rt::OpenWithParm("w_wjsxjnr", send);
    rt::Window* w = rt::classes().global_window("w_wjsxjnr");
    return rt::IsValid(w) ? dynamic_cast<w_wjsxjnr*>(w) : nullptr;
  }
  // The open document windows, in opening order.
  static std::vector<w_wjsxjnr*> windows() {
    std::vector<w_wjsxjnr*> out;
    for (rt::Window* w : rt::WindowManager::get().open_windows()) {
      if (auto* d = dynamic_cast<w_wjsxjnr*>(w)) out.push_back(d);
    }
    return out;
  }
  std::string one(const std::string& sql, const db::Params& params = {}) {
    return test_support::one_value(fixture_, sql, params);
  }
};

}  // namespace docshare_test
