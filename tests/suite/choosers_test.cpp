// The suite's choosers as their callers open them: the code chooser with the requests the
// callers send, the person picker and the template picker, each chosen from, cancelled and
// closed through the close box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "suite/pass_var_bm.h"
#include "suite/w_choose_bm.h"
#include "suite/w_fjmbxz.h"
#include "suite/w_xzry.h"
#include "tests/suite/runtime_workspace.h"

namespace {

// What a person does with a chooser's list once it shows.
enum class Act { DoubleClickRow2, MoveToRow2AndEnter, Ok, Cancel, CloseBox };

// Opens the code chooser and the person and template pickers, ends each in one of five ways and
// checks the reply left in rt::message. act() plays the ending and is shared by both fixtures, so
// every window must have its list in dw_1, cb_1 to accept and cb_2 to cancel. choose() and pick()
// register a callback before opening: it first examines the list, then ends the window, and the
// reply is read after OpenWithParm returns. Left without a choice, the code chooser sets no reply,
// while the pickers answer "no select" or "*".
void act(rt::Window& w, rt::DataWindow& list, Act a) {
  switch (a) {
    case Act::DoubleClickRow2:
      list.double_click(2);
      break;
    case Act::MoveToRow2AndEnter:
      // A single click only moves to the row; Enter is what chooses it.
      list.click(2);
      w.press_enter();
      break;
    case Act::Ok:
      // No row is clicked first, so this accepts the row that is current when the list opens,
      // which the tests expect to be row 1.
      w.click("cb_1");
      break;
    case Act::Cancel:
      w.click("cb_2");
      break;
    case Act::CloseBox:
      w.close_box();
      break;
  }
}

class CodeChooser : public suite_test::RuntimeWorkspace {
 protected:
  void SetUp() override {
    RuntimeWorkspace::SetUp();
    connect();
    // The request is a structure and leaves this text alone, so finding "earlier" afterwards shows
    // that the window wrote no reply.
    rt::message.StringParm = "earlier";
  }
  // Opens the chooser with a request; `look` sees the list before `a` is done.
  void choose(const char* sqlsyn, const char* dwform, const char* column, Act a,
              const std::function<void(suite::w_choose_bm&)>& look = {}) {
    // The callback captures locals by reference, which holds because it runs inside the
    // OpenWithParm call below, while they still exist.
    display.on_open("w_choose_bm", [&](rt::Window& w) {
      auto& c = dynamic_cast<suite::w_choose_bm&>(w);
      if (look) look(c);
      act(w, c.dw_1, a);
    });
    suite::pass_var_bm request;
    request.sqlsyn = sqlsyn;
    request.dwform = dwform;
    request.return_colname = column;
    EXPECT_EQ(rt::OpenWithParm("w_choose_bm", request), 1);
  }
};

TEST_F(CodeChooser, RepliesTheChosenRowsValueForEachCallersRequest) {
  // The row under 00002 must be left out by the requests for 00001, which therefore list 2 rows.
  exec(
      "insert into gw_zhbmb (gjcbm, bm, bmnr, bmsx) values ('00001', '0001', '红', 1), "
      "('00001', '0002', '绿', 2), ('00002', '0001', '甲', 1)");
  // This sixth user makes the full list 6 rows long, and its null login name serves the last case.
  exec("insert into xt_user (ygbh, uname, hzm) values ('000006', null, '吴斌')");
  struct Case {
    const char* sqlsyn;
    const char* dwform;
    const char* column;
    std::vector<std::string> headings;  // "column=heading"
    int32_t rows;
    Act act;
    const char* reply;
  } cases[] = {
      // the archiver field and the internal-mail search: numbers and names of every user
      {"select ygbh,hzm from xt_user",
       "ygbh_t.text='员工编号'\thzm_t.text='员工姓名'",
       "ygbh",
       {"ygbh=员工编号", "hzm=员工姓名"},
       6,
       Act::DoubleClickRow2,
       "000002"},
      {"select ygbh,hzm from xt_user",
       "ygbh_t.text='员工编号'\thzm_t.text='员工姓名'",
       "ygbh",
       {"ygbh=员工编号", "hzm=员工姓名"},
       6,
       Act::MoveToRow2AndEnter,
       "000002"},
      // a keyword's value list, the settings separated by the written "~t"
      {"select bm,bmnr from gw_zhbmb where gjcbm='00001'",
       "bm_t.text='编码'~tbmnr_t.text='编码内容'",
       "bm",
       {"bm=编码", "bmnr=编码内容"},
       2,
       Act::DoubleClickRow2,
       "0002"},
      {"select bm,bmnr from gw_zhbmb where gjcbm='00001'",
       "bm_t.text='编码'~tbmnr_t.text='编码内容'",
       "bmnr",
       {"bm=编码"},
       2,
       Act::Ok,
       "红"},
      // a null value replies as the empty string
      {"select uname, hzm from xt_user where ygbh = '000006'", "", "uname", {}, 1, Act::Ok, ""},
  };
  for (const Case& c : cases) {
    choose(c.sqlsyn, c.dwform, c.column, c.act, [&](suite::w_choose_bm& w) {
      EXPECT_EQ(w.dw_1.RowCount(), c.rows) << c.sqlsyn;
      for (const std::string& h : c.headings) {
        // "ygbh=员工编号" splits at the equals sign into the column, asked for as ygbh_t.text, and the
        // heading expected there.
        const auto eq = h.find('=');
        EXPECT_EQ(w.dw_1.Describe(h.substr(0, eq) + "_t.text"), h.substr(eq + 1)) << c.sqlsyn;
      }
    });
    // The flag is what tells a chosen empty value from no choice: the user with a null login name
    // replies "" with the flag set.
    EXPECT_TRUE(rt::message.ReplySet()) << c.sqlsyn;
    EXPECT_EQ(rt::message.StringParm, c.reply) << c.sqlsyn;
  }
  EXPECT_FALSE(db::sqlca.pending());
}

TEST_F(CodeChooser, LeavingWithoutAChoiceRepliesNothing) {
  // In the third case the list is empty, so OK has no row to accept and must end like a cancel.
  struct Case {
    const char* sqlsyn;
    Act act;
  } cases[] = {
      {"select ygbh,hzm from xt_user", Act::Cancel},
      {"select ygbh,hzm from xt_user", Act::CloseBox},
      {"select ygbh,hzm from xt_user where ygbh = 'none'", Act::Ok},
  };
  for (const Case& c : cases) {
    choose(c.sqlsyn, "", "ygbh", c.act);
    EXPECT_FALSE(rt::message.ReplySet()) << c.sqlsyn;
    EXPECT_EQ(rt::message.StringParm, "earlier") << c.sqlsyn;
  }
}

TEST_F(CodeChooser, ATextThatWritesListsNothingAndWritesNothing) {
  const char* writes[] = {
      "delete from xt_user returning ygbh, hzm",
      "select ygbh, hzm from xt_user; delete from xt_user",
      "update xt_user set hzm = 'x' returning ygbh, hzm",
  };
  for (const char* sql : writes) {
    // The window still opens for a refused text, but with an empty list, so OK has nothing to
    // reply.
    choose(sql, "", "ygbh", Act::Ok,
           [&](suite::w_choose_bm& w) { EXPECT_EQ(w.dw_1.RowCount(), 0) << sql; });
    EXPECT_FALSE(rt::message.ReplySet()) << sql;
  }
  EXPECT_FALSE(db::sqlca.pending());
  int32_t users = 0;
  // All five demo users must remain with their names; a delete or the update to x would lower the
  // count.
  ASSERT_EQ(read("select count(*) from xt_user where hzm <> 'x'", {}, users), 0);
  EXPECT_EQ(users, 5);
}

// The person and template pickers reply on every end, since their callers read the reply
// without testing the flag.
class Pickers : public suite_test::RuntimeWorkspace {
 protected:
  void SetUp() override {
    RuntimeWorkspace::SetUp();
    connect();
    // Template 002 is stored before 001, so finding 通知 (001) in row 1 later shows that the list is
    // sorted and not in stored order.
    exec("insert into gw_bmwjlx (wjlxdm, wjlxmc) values ('901', '文字处理'), ('902', '表格')");
    exec(
        "insert into gw_wbwjmb (wjlxdm, mbbm, mbmc) values ('901', '002', '请示'), "
        "('901', '001', '通知'), ('902', '001', '报表')");
  }
  template <typename W>
  void pick(const char* name, const char* parm, Act a, const std::function<void(W&)>& look = {}) {
    display.on_open(name, [&](rt::Window& w) {
      auto& c = dynamic_cast<W&>(w);
      if (look) look(c);
      act(w, c.dw_1, a);
    });
    // Planted so that a window which set no text of its own could not pass the reply checks.
    rt::message.StringParm = "earlier";
    EXPECT_EQ(rt::OpenWithParm(name, base::Str(parm)), 1);
    EXPECT_TRUE(rt::message.ReplySet()) << name;
  }
};

TEST_F(Pickers, ThePersonPickerRepliesALoginNameOrNoSelect) {
  // This user's number sorts before all the others, so if it were not left out it would take row 1
  // and make the list six rows long.
  exec("insert into xt_user (ygbh, uname, hzm, bmbm) values ('000000', null, '无名', '0001')");
  struct Case {
    Act act;
    const char* reply;
  } cases[] = {{Act::DoubleClickRow2, "zhangli"},
               {Act::MoveToRow2AndEnter, "zhangli"},
               {Act::Ok, "admin"},
               {Act::Cancel, "no select"},
               {Act::CloseBox, "no select"}};
  for (const Case& c : cases) {
    pick<suite::w_xzry>("w_xzry", "000001", c.act, [](suite::w_xzry& w) {
      // A failed ASSERT leaves only this lambda; the ending is still played, so the window closes.
      ASSERT_EQ(w.dw_1.RowCount(), 5);  // the sender too; not the user without a login name
      EXPECT_EQ(w.dw_1.GetItemString(1, "ygbh"), "000001");
      EXPECT_EQ(w.dw_1.GetItemString(2, "bmm"), "档案科");
    });
    EXPECT_EQ(rt::message.StringParm, c.reply);
  }

  // With no login name left the list is empty, and OK must answer the same as a cancel.
  exec("update xt_user set uname = null");
  pick<suite::w_xzry>("w_xzry", "000001", Act::Ok,
                      [](suite::w_xzry& w) { EXPECT_EQ(w.dw_1.RowCount(), 0); });
  EXPECT_EQ(rt::message.StringParm, "no select");
}

TEST_F(Pickers, TheTemplatePickerRepliesATemplateCodeOrAStar) {
  // Sorted by code, row 1 is 001 and row 2 is 002; leaving without a choice gives the star.
  struct Case {
    Act act;
    const char* reply;
  } cases[] = {{Act::DoubleClickRow2, "002"},
               {Act::MoveToRow2AndEnter, "002"},
               {Act::Ok, "001"},
               {Act::Cancel, "*"},
               {Act::CloseBox, "*"}};
  for (const Case& c : cases) {
    pick<suite::w_fjmbxz>("w_fjmbxz", "901", c.act, [](suite::w_fjmbxz& w) {
      ASSERT_EQ(w.dw_1.RowCount(), 2);
      EXPECT_EQ(w.dw_1.GetItemString(1, "mbmc"), "通知");
    });
    EXPECT_EQ(rt::message.StringParm, c.reply);
  }

  // a program without templates: "*" at once, nothing shown
  for (const char* program : {"903", ""}) {
    // The text starts out as the program's code, so the "*" found afterwards must have come from
    // the window.
    rt::message.StringParm = program;
    EXPECT_EQ(rt::OpenWithParm("w_fjmbxz", base::Str(program)), 1);
    EXPECT_TRUE(rt::message.ReplySet());
    EXPECT_EQ(rt::message.StringParm, "*");
  }
  // The five runs are the five cases of the first loop; the two programs without templates added
  // none.
  EXPECT_EQ(display.modal_runs().size(), 5u);
}

}  // namespace
