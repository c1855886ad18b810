// The new-attachment dialog w_fj opened by name as other modules open it: the proposed
// number, the checks of OK, the template list and the replies, a refused save and a failed
// commit, and the limit of two-digit numbers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "docshare/document/w_fj.h"
#include "tests/docshare/document/document_fixture.h"

namespace {

using docshare_test::Documents;

// Gives the dialog one document to attach to and templates under three programs: two for W01, one
// for X01 and one for Q'1, whose quote shows whether a code survives being put into a query.
class NewAttachment : public Documents {
 protected:
  void SetUp() override {
    Documents::SetUp();
    document("0000000001");
    exec("insert into gw_bmwjlx (wjlxdm, wjlxmc) values ('Q''1', '引号')");
    exec(
        "insert into gw_wbwjmb (wjlxdm, mbbm, mbmc) values ('W01', '001', '公文'), "
        "('W01', '002', '报告'), ('X01', '001', '别的'), ('Q''1', '009', '引号模板')");
  }
  // Opens the dialog and acts on it; answers the reply.
  std::string run(const std::function<void(w_fj&)>& act) {
    // The handler is registered before the opening because it acts while OpenWithParm is still
    // running; the reply is read after that returns.
    display.on_open("w_fj", [&](rt::Window& w) { act(dynamic_cast<w_fj&>(w)); });
    // A stale text is planted so that a dialog that sets no reply cannot pass for one that does.
    rt::message.StringParm = "left over";
    EXPECT_EQ(rt::OpenWithParm("w_fj", base::Str("0000000001")), 1);
    EXPECT_TRUE(rt::message.ReplySet());
    return rt::message.StringParm.str();
  }
  static void choose(w_fj& w, const std::string& glcx, const std::string& fjmc) {
    w.dw_1.type(1, "glcx", glcx);
    w.dw_1.type(1, "fjmc", fjmc);
    // Ends the entry in the title cell, which has no later cell typed into after it, before the
    // caller clicks a button.
    w.dw_1.leave_cell();
  }
  static std::vector<std::string> templates(const w_fj& w) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= w.ddlb_1.TotalItems(); ++i)
      out.push_back(w.ddlb_1.item_text(i) + "=" + w.ddlb_1.item_data(i));
    return out;
  }
  std::string rows() {
    // cjr goes through coalesce because joining a null with || makes the whole text null. Rows put
    // in by attachment() have no cjr and show "null"; rows saved by the dialog show the user's
    // ygbh.
    return joined(
        "select fjh || ':' || glcx || ':' || coalesce(cjr, 'null') from gw_wjnr order by fjh", ",");
  }
};

TEST_F(NewAttachment, ProposesTheNumberAfterTheHighest) {
  struct Case {
    std::vector<std::string> stored;
    std::string proposed;
  };
  // The second case crosses from one digit to two, 09 to 10. The third has a gap: 01, 02, 05 gives
  // 06, so the free 03 is not reused.
  const std::vector<Case> cases = {
      {{}, "01"},
      {{"01", "02", "03", "04", "05", "06", "07", "08", "09"}, "10"},
      {{"01", "02", "05"}, "06"},
  };
  for (const Case& c : cases) {
    exec("delete from gw_wjnr");
    for (const auto& fjh : c.stored) attachment("0000000001", fjh, base::Value("W01"));
    EXPECT_EQ(run([&](w_fj& w) {
                EXPECT_EQ(w.dw_1.RowCount(), 1);
                EXPECT_EQ(w.dw_1.GetItemString(1, "fjh").str(), c.proposed);
                EXPECT_EQ(w.dw_1.Describe("fjh.tabsequence"), "0");
                EXPECT_FALSE(w.ddlb_1.Enabled);
                EXPECT_FALSE(w.cbx_1.Checked);
                w.click("cb_cancel");
              }),
              "-1");
  }
  // The rows of the last case are left over from the loop; no 06 among them shows that a cancel
  // stores nothing.
  EXPECT_EQ(rows(), "01:W01:null,02:W01:null,05:W01:null");
}

TEST_F(NewAttachment, OkChecksProgramAndTitleAndRepliesTheTemplate) {
  EXPECT_EQ(run([&](w_fj& w) {
              EXPECT_EQ(w.Title.get(), "新增附件录入");
              EXPECT_TRUE(w.is_response());
              display.expect_message("注意！", "关联程序不正确！");
              w.click("cb_ok");
              // X01 is chosen first so that the switch to W01 must replace its list: W01's two
              // templates remain and X01's is gone.
              choose(w, "X01", "");
              choose(w, "W01", "");
              EXPECT_TRUE(w.ddlb_1.Enabled);
              EXPECT_EQ(templates(w), (std::vector<std::string>{"公文=001", "报告=002"}));
              display.expect_message("注意！", "附件标题不正确！");
              w.click("cb_ok");
              // An empty title was refused just above, but two spaces pass. Item 2 of the list is
              // 002, which makes the reply "W01;002".
              choose(w, "W01", "  ");
              w.ddlb_1.select(2);
              w.click("cb_ok");
            }),
            "W01;002");
  EXPECT_EQ(rows(), "01:W01:E001");

  // Ticked: the program alone, whatever the list shows; a quoted code lists its own.
  EXPECT_EQ(run([&](w_fj& w) {
              w.cbx_1.click();
              EXPECT_FALSE(w.ddlb_1.Enabled);
              choose(w, "Q'1", "标题");
              EXPECT_TRUE(w.ddlb_1.Enabled);
              EXPECT_EQ(templates(w), (std::vector<std::string>{"引号模板=009"}));
              w.click("cb_ok");
            }),
            "Q'1");
  EXPECT_EQ(run([&](w_fj& w) {
              // Two clicks leave the box unticked. With the templates deleted before X01 is
              // chosen, the reply is still the bare code, with no separator after it.
              w.cbx_1.click();
              w.cbx_1.click();
              EXPECT_TRUE(w.ddlb_1.Enabled);
              EXPECT_TRUE(templates(w).empty());
              exec("delete from gw_wbwjmb");
              choose(w, "X01", "无模板");
              w.click("cb_ok");
            }),
            "X01");
  EXPECT_EQ(rows(), "01:W01:E001,02:Q'1:E001,03:X01:E001");
}

TEST_F(NewAttachment, EveryOtherEndRepliesMinusOneAndStoresNothing) {
  // No xt_user row has this name, so the dialog's ygbh is empty, as the last run below checks.
  log_in("nobody", "D1");
  EXPECT_EQ(run([](w_fj& w) { w.close_box(); }), "-1");
  attachment("0000000001", "01", base::Value("X01"));
  // The number is taken meanwhile: the key refuses it.
  EXPECT_EQ(run([&](w_fj& w) {
              // The dialog opened with 01 stored and so proposes 02; swapping the rows behind it
              // puts another 02 in its way.
              exec("delete from gw_wjnr");
              attachment("0000000001", "02", base::Value("X01"));
              choose(w, "W01", "标题");
              display.expect_message("注意！", "保存失败！");
              w.click("cb_ok");
            }),
            "-1");
  // This time the number is free, 03 after 02, and the failure comes at the commit. The row must
  // not remain and no transaction may stay open on sqlca.
  db::faults().fail_matching("COMMIT", -1, "commit refused");
  EXPECT_EQ(run([&](w_fj& w) {
              EXPECT_EQ(w.ygbh.str(), "");
              choose(w, "W01", "标题");
              display.expect_message("注意！", "保存失败！");
              w.click("cb_ok");
            }),
            "-1");
  EXPECT_EQ(rows(), "02:X01:null");
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(NewAttachment, NinetyNineIsTheLast) {
  attachment("0000000001", "99", base::Value("W01"));
  EXPECT_EQ(run([&](w_fj& w) {
              // After 99 there is no two-digit number left, so the cell is null from the start.
              // The user learns of it at OK, here with a valid program and title, and the dialog
              // is then ended by cancel.
              EXPECT_TRUE(w.dw_1.GetItemString(1, "fjh").is_null());
              choose(w, "W01", "标题");
              display.expect_message("提示", "附件编号已满，不能再增加新的附件。");
              w.click("cb_ok");
              w.click("cb_cancel");
            }),
            "-1");
  EXPECT_EQ(rows(), "99:W01:null");
}

}  // namespace
