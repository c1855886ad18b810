// A definition editor opened from the list sheet on definition 1, with keywords of every type
// and document-column keywords (sound, malformed, empty and missing column names), and
// helpers that store its display columns and conditions before it opens.
#pragma once

#include <functional>
#include <string>

#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "runtime/class_registry.h"
#include "runtime/window_manager.h"
#include "suite/opensheetwin.h"
#include "tests/docadmin/customquery/frame_fixture.h"

namespace customquery_test {

class Definition : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    if (HasFatalFailure()) return;
    exec(
        "insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx, bz) values "
        "('00012', '文本', 'zf', null), ('00007', '日期', 'rq', null), "
        "('00009', '数字', 'sz', null), ('00003', '编码', 'bm', null), "
        "('99899', '末码', 'bm', null), ('99901', '文件名', 'zf', 'wjm'), "
        "('99902', '创建日期', 'rq', 'cjrq'), ('99903', '页数', 'sz', 'ys'), "
        "('99904', '创建人', 'bm', 'uname'), ('99950', '坏名', 'zf', 'wjm;drop'), "
        "('99951', '空名', 'zf', ''), ('99952', '无名', 'zf', null)");
    exec("insert into gw_dzcx_sz (bh, cxmc, qdflf, flbm) values (1, '报表', '1', '001')");
  }

  void column(int xssxh, const char* code, const char* sfqh = "0") {
    exec("insert into gw_dzcx_xssz (cxbh, xssxh, xsnr, sfqh) values (1, ?, ?, ?)",
         {base::Value(xssxh), base::Value(code), base::Value(sfqh)});
  }
  void condition(int tjbh, const char* code, const char* op, const char* content,
                 const char* glysf = "and") {
    exec("insert into gw_dzcx_tjsz (cxbh, tjbh, tjzdm, ysf, tjnr, glysf) values (1, ?, ?, ?, ?, ?)",
         {base::Value(tjbh), base::Value(code), base::Value(op), base::Value(content),
          base::Value(glysf)});
  }

  // Opens the editor on definition 1, runs `act` on it and cancels it.
  void edit(const std::function<void(w_szdzcx_sxbj&)>& act) {
    ASSERT_EQ(suite::opensheetwin("w_szdzcx", frame_, suite::kSheetCascaded), 1);
    auto* list = dynamic_cast<w_szdzcx*>(frame_->GetActiveSheet());
    ASSERT_NE(list, nullptr);
    bool opened = false;
    display.on_open("w_szdzcx_sxbj", [&](rt::Window& w) {
      opened = true;
      act(dynamic_cast<w_szdzcx_sxbj&>(w));
      if (rt::IsValid(w)) w.click("cb_2");
    });
    list->dw_1.SetRow(1);
    db::statement_log().clear();
    EXPECT_EQ(list->open_xj(), 0);
    EXPECT_TRUE(opened);
  }
};

}  // namespace customquery_test
