// The editor's pages as a person uses them: the add and delete buttons by page, the header's
// fields shown by mode and restriction, the classification picker, the content source, the
// sum flag, the width carried to the next column, the conditions' code picker and the active
// run-scope list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "runtime/class_registry.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "suite/opensheetwin.h"
#include "suite/pass_var_bm.h"
#include "tests/docadmin/customquery/frame_fixture.h"

namespace {

// Seeds one definition, number 4, which the tests reach through edit and then drive by page, cell
// and button. It has a text and a number display column, and three conditions: one on a text
// keyword, one on a coded keyword, and one on a coded keyword with a quote in its code. The tests
// count on these rows, so the first added display column is row 3, and a row added here would
// shift their expected values.
class Pages : public customquery_test::Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    // A fatal failure inside the base SetUp returns from that function alone, so without this
    // check the inserts would still run.
    if (HasFatalFailure()) return;
    exec(
        "insert into gw_bmgjclx (lxbm, lxmc) values ('zf', '字符'), ('rq', '日期'), "
        "('sz', '数字'), ('bm', '编码')");
    // The doubled quote is SQL escaping: the stored code is 00'05, which the picker test needs to
    // see whether the code is escaped again in the query text.
    exec(
        "insert into gw_bmgjcbm (gjcbm, gjcmc, gjcsjlx) values ('00001', '标题', 'zf'), "
        "('00002', '发文日期', 'rq'), ('00003', '份数', 'sz'), ('00004', '密级', 'bm'), "
        "('00''05', '引号', 'bm')");
    // Mode s and restriction 0 go with a stored base date keyword and classification, so the
    // header test can tell hiding a field from clearing it.
    exec(
        "insert into gw_dzcx_sz (bh, cxmc, cxfs, jzrqzd, qdflf, flbm) values "
        "(4, '月报', 's', '00002', '0', '001')");
    exec(
        "insert into gw_dzcx_xssz (cxbh, xssxh, xsnr, xslm, xskd, sfqh, xsllx) values "
        "(4, 1, '00001', '标题', 300, '0', 'zf'), (4, 2, '00003', '份数', 200, '0', 'sz')");
    exec(
        "insert into gw_dzcx_tjsz (cxbh, tjbh, tjzdm, ysf, tjnr, glysf) values "
        "(4, 1, '00001', '=', 'x', 'and'), (4, 2, '00004', '=', '0001', 'and'), "
        "(4, 3, '00''05', '=', 'y', 'and')");
  }
};

TEST_F(Pages, TheAddAndDeleteButtonsServePagesTwoThreeAndFive) {
  edit([](w_szdzcx_sxbj& e) {
    // Page 2 comes before page 1, so the step to page 1 must switch the buttons off after they
    // were on.
    for (int page : {2, 1, 3, 4, 5, 6}) {
      e.tab_1.select_tab(page);
      const bool rows = page == 2 || page == 3 || page == 5;
      EXPECT_EQ(e.tabpage, page);
      EXPECT_EQ(e.cb_3.Enabled.get(), rows) << page;
      EXPECT_EQ(e.cb_4.Enabled.get(), rows) << page;
    }
  });
}

// Each visit of the preview page numbers the result columns afresh from the rows' own types
// and lays the preview out; at a limit the preview keeps what it showed.
TEST_F(Pages, ThePreviewPageNumbersTheResultColumnsAfreshUnlessALimitRefuses) {
  edit([this](w_szdzcx_sxbj& e) {
    // Lists jgbzdm in row order, with a dash for a row that has been given no result column.
    auto columns = [&e] {
      std::string out;
      for (int32_t r = 1; r <= e.dw_2.RowCount(); ++r) {
        const base::Str c = e.dw_2.GetItemString(r, "jgbzdm");
        out += (c.is_null() ? "-" : c.str()) + " ";
      }
      return out;
    };
    e.tab_1.select_tab(2);
    e.cb_3.clicked();
    // The new column needs order 3 to be placed: 9 + 300 + 5 puts m1 at 314, and 314 + 200 + 5
    // puts s2 at 519. The row added after it has no type and so stays a dash.
    e.dw_2.SetItem(3, "xssxh", base::Value(int32_t{3}));
    e.dw_2.type(3, "xsnr", "00004");
    e.cb_3.clicked();
    e.tab_1.select_tab(6);
    EXPECT_EQ(columns(), "s1 m1 s2 - ");
    EXPECT_EQ(e.dw_4.Describe("s1_t.text s2.visible s2.x m1.x"), "标题\n1\n519\n314");
    e.tab_1.select_tab(2);
    e.dw_2.SetRow(1);
    // With the first row gone, the coded column moves from s2 to s1, so s2 must be hidden again
    // and the s1 title must change to the coded keyword's name.
    e.cb_4.clicked();
    e.tab_1.select_tab(6);
    EXPECT_EQ(columns(), "m1 s1 - ");
    EXPECT_EQ(e.dw_4.Describe("s2.visible s1_t.text"), "0\n密级");
    e.tab_1.select_tab(2);
    // s1 is already taken, so nine of these ten rows get s2 to s10 and the last one is refused.
    for (int i = 0; i < 10; ++i) e.dw_2.SetItem(e.dw_2.InsertRow(0), "xsllx", base::Value("zf"));
    display.expect_message("提示", "最多只能有10个字符或编码型显示列");
    e.tab_1.select_tab(6);
    EXPECT_EQ(columns(), "m1 s1 - s2 s3 s4 s5 s6 s7 s8 s9 s10 - ");
    // Rows now hold s2 to s10, yet s2 is still hidden here: the refused run did not reach the
    // layout.
    EXPECT_EQ(e.dw_4.Describe("s2.visible s1_t.text"), "0\n密级");
  });
}

TEST_F(Pages, TheHeaderShowsTheBaseDateByModeAndTheCodeByRestrictionAndKeepsThemHidden) {
  edit([this](w_szdzcx_sxbj& e) {
    e.dw_1.type(1, "cxfs", "y");
    e.dw_1.leave_cell();
    EXPECT_EQ(e.dw_1.Describe("t_1.visible jzrqzd.visible"), "1\n1");
    e.dw_1.type(1, "cxfs", "s");
    e.dw_1.leave_cell();
    EXPECT_EQ(e.dw_1.Describe("t_1.visible jzrqzd.visible"), "0\n0");
    // The value seeded for the base date is still there after being shown and hidden again.
    EXPECT_EQ(e.dw_1.GetItemString(1, "jzrqzd").str(), "00002");
    e.dw_1.type(1, "qdflf", "1");
    e.dw_1.leave_cell();
    EXPECT_EQ(e.dw_1.Describe("t_5.visible flbm.visible"), "1\n1");
    e.dw_1.type(1, "qdflf", "0");
    e.dw_1.leave_cell();
    EXPECT_EQ(e.dw_1.Describe("t_5.visible flbm.visible"), "0\n0");
    EXPECT_EQ(e.dw_1.GetItemString(1, "flbm").str(), "001");
  });
}

TEST_F(Pages, TheClassificationPickerStoresTheBareCodeAndACancelOrNoReplyLeavesIt) {
  // Each step: the code typed first (nullptr: none), how the chooser is opened, its reply
  // (nullptr: closed through its frame, the message still holding the last reply) and flbm
  // afterwards; the chooser is passed the code stored before.
  struct Step {
    const char* typed;
    bool f2;
    const char* reply;
    const char* flbm;
  };
  // The star at the end of a reply is dropped, a reply without one loses nothing, and "^" leaves
  // the field alone while a bare star empties it. In the fourth step the last reply is still
  // 001009*, so typing 001002 first shows whether that stale reply is picked up.
  const std::vector<Step> steps = {{"001", false, "001002*", "001002"},
                                   {nullptr, true, "^", "001002"},
                                   {nullptr, false, "001009*", "001009"},
                                   {"001002", false, nullptr, "001002"},
                                   {nullptr, true, "001002", "001002"},
                                   {nullptr, false, "001002003004005*", "001002003004005"},
                                   {nullptr, true, "*", ""}};
  edit([&, this](w_szdzcx_sxbj& e) {
    for (const Step& s : steps) {
      if (s.typed != nullptr) {
        e.dw_1.type(1, "flbm", s.typed);
        e.dw_1.leave_cell();
      }
      // Read after the typed code has left its cell, so this is the stored value the chooser
      // should be given.
      const std::string before = e.dw_1.GetItemString(1, "flbm").str();
      // If the chooser never opens, this marker stays and the comparison with the stored code
      // fails.
      std::string passed = "<none>";
      // The handler has to be in place before the key or double-click, because the chooser opens
      // and closes within that call.
      display.on_open("w_xzwjlb", [&](rt::Window& w) {
        passed = rt::message.StringParm.str();
        if (s.reply == nullptr) {
          w.close_box();
        } else {
          rt::CloseWithReturn(w, base::Str(s.reply));
        }
      });
      if (s.f2) {
        e.dw_1.press_key(rt::Key::F2);
      } else {
        e.dw_1.double_click(1, "flbm");
      }
      EXPECT_EQ(passed, before);
      EXPECT_EQ(e.dw_1.GetItemString(1, "flbm").str(), s.flbm);
    }
    // Outside flbm neither a double-click nor F2 opens the chooser.
    const size_t runs = display.modal_runs().size();
    // Typing here moves the current cell to cxmc, so the F2 below acts outside flbm.
    e.dw_1.type(1, "cxmc", "月报");
    e.dw_1.double_click(1, "cxmc");
    e.dw_1.press_key(rt::Key::F2);
    EXPECT_EQ(display.modal_runs().size(), runs);
  });
}

TEST_F(Pages, TheContentSourceSetsTypeAndTitleAndTheSumFlagNeedsANumberColumn) {
  edit([this](w_szdzcx_sxbj& e) {
    e.tab_1.select_tab(2);
    // A typed title is overwritten by the keyword's name; an unknown code empties both.
    e.dw_2.type(1, "xslm", "自定");
    e.dw_2.type(1, "xsnr", "00002");
    e.dw_2.leave_cell();
    EXPECT_EQ(e.dw_2.GetItemString(1, "xsllx").str(), "rq");
    EXPECT_EQ(e.dw_2.GetItemString(1, "xslm").str(), "发文日期");
    EXPECT_EQ(e.dw_2.display_text(1, "xsnr_lx"), "日期");
    // No seeded keyword has this code, so the lookup finds nothing.
    e.dw_2.type(1, "xsnr", "09999");
    e.dw_2.leave_cell();
    EXPECT_EQ(e.dw_2.GetItemString(1, "xsllx").str(), "");
    EXPECT_EQ(e.dw_2.GetItemString(1, "xslm").str(), "");

    e.cb_3.clicked();
    struct Case {
      int32_t row;
      const char* value;
      const char* message;  // nullptr: none
      const char* stored;
      int accepted;
    };
    // Both refusals store 0 but differ in what AcceptText returns: 1 for a row without a type, -1
    // for a type that is not a number. Row 1 was left with an empty type by the unknown code
    // above, whereas row 3 is new and has none. Row 2 is the seeded number column and goes to 1
    // and back.
    const std::vector<Case> cases = {
        {3, "1", "你必须先选择一个列内容来源", "0", 1},   // no type yet
        {1, "1", "要求和列的类型必须是数字型", "0", -1},  // an empty type is no number
        {2, "1", nullptr, "1", 1},
        {2, "0", nullptr, "0", 1},
    };
    for (const Case& c : cases) {
      if (c.message != nullptr) display.expect_message("提示", c.message);
      e.dw_2.SetRow(c.row);
      e.dw_2.SetColumn("sfqh");
      e.dw_2.SetText(c.value);
      EXPECT_EQ(e.dw_2.AcceptText(), c.accepted) << c.row << c.value;
      // Checked for the refused values too: even where AcceptText returns -1, no edit may stay
      // open in the cell.
      EXPECT_FALSE(e.dw_2.edit_pending());
      EXPECT_EQ(e.dw_2.GetItemString(c.row, "sfqh").str(), c.stored) << c.row << c.value;
    }
    // Gives row 1 a real text type, so the refusal is also checked for a type that is filled in,
    // this time by leaving the cell instead of calling AcceptText.
    e.dw_2.type(1, "xsnr", "00001");
    e.dw_2.leave_cell();
    display.expect_message("提示", "要求和列的类型必须是数字型");
    e.dw_2.type(1, "sfqh", "1");
    e.dw_2.leave_cell();
    EXPECT_EQ(e.dw_2.GetItemString(1, "sfqh").str(), "0");
  });
}

TEST_F(Pages, TheWidthLeftLastIsTheNextColumnsWithAWarningBelowOne) {
  edit([this](w_szdzcx_sxbj& e) {
    e.tab_1.select_tab(2);
    // Before any width was left a new column gets 10.
    e.cb_3.clicked();
    EXPECT_EQ(e.dw_2.GetItem(3, "xskd").long_value(), 10);
    e.dw_2.type(1, "xskd", "0");
    display.expect_message("提示", "列宽度应大于0");
    // Moving to row 2 is what triggers the check on row 1. The message is a warning: the move goes
    // through, the 0 stays stored, and the next new column takes it over.
    e.dw_2.click(2);
    EXPECT_EQ(e.dw_2.GetRow(), 2);
    EXPECT_EQ(e.dw_2.GetItem(1, "xskd").long_value(), 0);
    e.cb_3.clicked();
    EXPECT_EQ(e.dw_2.GetItem(4, "xskd").long_value(), 0);
    // Leaving the list takes the current row's width; an empty one passes on as none.
    e.dw_2.type(2, "xskd", "250");
    e.cb_3.SetFocus();
    EXPECT_EQ(e.xskdd, 250);
    e.dw_2.type(2, "xskd", "");
    e.tab_1.select_tab(3);
    // An emptied width is carried as no value, which differs from the starting 10 and from 0, so
    // the column added next has a null width.
    EXPECT_FALSE(e.xskdd.has_value());
    e.tab_1.select_tab(2);
    e.cb_3.clicked();
    EXPECT_TRUE(e.dw_2.GetItem(5, "xskd").is_null());
  });
}

TEST_F(Pages, F2InACodeListConditionsContentPicksFromItsValueList) {
  edit([this](w_szdzcx_sxbj& e) {
    e.tab_1.select_tab(3);
    std::vector<std::string> requests;
    auto chooser = [&](const char* reply) {
      // The handler runs after chooser has returned, so reply is captured by value; a reference to
      // the parameter would dangle. The requests list outlives it and is shared, so that the order
      // of the openings can be compared at the end.
      display.on_open("w_choose_bm", [&requests, reply](rt::Window& w) {
        auto* r = rt::message.PowerObjectParmAs<suite::pass_var_bm>();
        ASSERT_NE(r, nullptr);
        requests.push_back(r->sqlsyn.str() + " | " + r->dwform.str() + " | " +
                           r->return_colname.str());
        if (reply == nullptr) {
          w.close_box();
        } else {
          rt::CloseWithReturn(w, base::Str(reply));
        }
      });
    };
    // A text keyword: nothing opens. Outside tjnr: nothing opens.
    e.dw_3.type(1, "tjnr", "x");
    e.dw_3.press_key(rt::Key::F2);
    // Row 2 has a coded keyword, so here it is the column, not the keyword, that keeps the chooser
    // shut.
    e.dw_3.type(2, "glysf", "or");
    e.dw_3.press_key(rt::Key::F2);
    EXPECT_TRUE(requests.empty());

    chooser("0003");
    e.dw_3.type(2, "tjnr", "00");
    e.dw_3.press_key(rt::Key::F2);
    EXPECT_EQ(e.dw_3.GetItemString(2, "tjnr").str(), "0003");
    // The message still holds the last reply; a chooser closed without one leaves the typed
    // content.
    chooser(nullptr);
    // The last reply was 0003, so finding 0002 afterwards shows that the closed chooser's stale
    // message was not used.
    e.dw_3.type(2, "tjnr", "0002");
    e.dw_3.press_key(rt::Key::F2);
    EXPECT_EQ(e.dw_3.GetItemString(2, "tjnr").str(), "0002");
    chooser("0001");
    e.dw_3.type(3, "tjnr", "y");
    e.dw_3.press_key(rt::Key::F2);
    EXPECT_EQ(e.dw_3.GetItemString(3, "tjnr").str(), "0001");
    // One entry for each opening: two for row 2, including the one closed without a reply, and one
    // for row 3, whose quote must be doubled to keep the query's literal whole.
    EXPECT_EQ(requests,
              (std::vector<std::string>{"select bm,bmnr from gw_zhbmb where gjcbm='00004' | "
                                        "bm_t.text='编码'~tbmnr_t.text='编码内容' | bm",
                                        "select bm,bmnr from gw_zhbmb where gjcbm='00004' | "
                                        "bm_t.text='编码'~tbmnr_t.text='编码内容' | bm",
                                        "select bm,bmnr from gw_zhbmb where gjcbm='00''05' | "
                                        "bm_t.text='编码'~tbmnr_t.text='编码内容' | bm"}));
  });
}

TEST_F(Pages, TheRunScopeListWithTheFocusIsMarkedAndServesAdd) {
  edit([](w_szdzcx_sxbj& e) {
    e.tab_1.select_tab(5);
    // Row 0 gives the list the focus without needing a row in it. From then on jd 2 stands for
    // dw_6 and jd 1 for dw_5, and add inserts into that list while the other keeps its count.
    e.dw_6.click(0);
    EXPECT_EQ(e.jd, 2);
    EXPECT_EQ(e.dw_6.BorderStyle.get(), rt::BorderStyle::Lowered);
    EXPECT_EQ(e.dw_5.BorderStyle.get(), rt::BorderStyle::Box);
    e.click("cb_3");
    EXPECT_EQ(e.dw_6.RowCount(), 1);
    EXPECT_EQ(e.dw_5.RowCount(), 0);
    e.dw_5.click(0);
    EXPECT_EQ(e.jd, 1);
    EXPECT_EQ(e.dw_5.BorderStyle.get(), rt::BorderStyle::Lowered);
    EXPECT_EQ(e.dw_6.BorderStyle.get(), rt::BorderStyle::Box);
    e.click("cb_3");
    EXPECT_EQ(e.dw_5.RowCount(), 1);
  });
}

}  // namespace
