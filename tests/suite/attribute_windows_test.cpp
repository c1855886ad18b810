// The department and user attribute windows as the routing-relation sheet opens them: on a
// row of its own datastore, which they edit in place once the database holds the change.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/fault_injector.h"
#include "database/statement_log.h"
#include "datawindow/data_store.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "suite/pass_var2.h"
#include "suite/w_qxgl_bmsxbj.h"
#include "suite/w_qxgl_yfsxbj.h"
#include "tests/suite/runtime_workspace.h"

namespace {

// Opens the department and user attribute windows on a datastore row, plays a person's actions and
// compares three things: the reply, the database and the row. SetUp logs in and fills one
// datastore per window, in that order because the stores read through db::sqlca. edit() registers
// the actions before it opens the window and reads the reply once OpenWithParm returns. A stored
// change replies "ok" and shows in the row, which still counts as unmodified; a cancelled,
// unchanged or refused edit replies "error" and leaves the row alone.
class AttributeWindows : public suite_test::RuntimeWorkspace {
 protected:
  void SetUp() override {
    RuntimeWorkspace::SetUp();
    log_in_as("admin", "manager");
    account.SetDataObject("dw_bmgl");
    rybm.SetDataObject("dw_yhgl");
    account.SetTransObject(db::sqlca);
    // The tests rely on these demo counts, 4 departments and 5 users: row 2 exists in both
    // datastores and row 9 in neither.
    ASSERT_EQ(account.Retrieve("01"), 4);
    rybm.SetTransObject(db::sqlca);
    ASSERT_EQ(rybm.Retrieve(), 5);
  }

  // Opens `window` on `row` of `ds` with `act` as the person (none: it must not show);
  // answers the reply.
  template <typename W>
  std::string edit(const char* window, dw::DataStore& ds, int32_t row, const char* dyfs,
                   const std::function<void(W&)>& act) {
    // The cast is to a reference, so a window of another class throws instead of handing the
    // action a null pointer.
    if (act) display.on_open(window, [&](rt::Window& w) { act(dynamic_cast<W&>(w)); });
    suite::pass_var2 request;
    request.dw = &ds;
    request.row = row;
    request.dyfs = dyfs;
    // Old text is planted here so that a window which sets no reply cannot pass for one that
    // answered "ok" or "error".
    rt::message.StringParm = "earlier";
    EXPECT_EQ(rt::OpenWithParm(window, request), 1);
    EXPECT_TRUE(rt::message.ReplySet());
    // However the window ended, it must leave no open transaction behind on the shared connection.
    EXPECT_FALSE(db::sqlca.pending());
    return rt::message.StringParm.str();
  }
  std::string stored(const char* sql) {
    base::Str a;
    read(sql, {}, a);
    return a.str();
  }

  dw::DataStore account;
  dw::DataStore rybm;
};

TEST_F(AttributeWindows, ADepartmentsNewNameIsStoredAndSetInTheRow) {
  const std::string reply =
      edit<suite::w_qxgl_bmsxbj>("w_qxgl_bmsxbj", account, 2, "be", [](suite::w_qxgl_bmsxbj& w) {
        EXPECT_EQ(w.sle_1.Text.get(), "0002");
        EXPECT_TRUE(w.sle_1.DisplayOnly.get());
        EXPECT_EQ(w.sle_2.Text.get(), "档案科");
        w.sle_2.type("档案室");
        // Enter has to save just as a click on cb_1 does in the next test.
        w.press_enter();
      });
  EXPECT_EQ(reply, "ok");
  EXPECT_EQ(stored("select bmm from xt_bm where bmbm = '0002'"), "档案室");
  EXPECT_EQ(account.GetItemString(2, "bmm"), "档案室");
  // Column 0 asks for the status of the whole row. It must be NotModified because the window has
  // already stored the change; otherwise a later Update of this datastore would write it again.
  EXPECT_EQ(account.GetItemStatus(2, 0), dw::ItemStatus::NotModified);
  EXPECT_EQ(account.ModifiedCount(), 0);
}

TEST_F(AttributeWindows, APersonsNameAndDepartmentAreStoredAndSetInTheRow) {
  // rybm is by department: row 2 is 000002 (0002), row 4 000003 (0003)
  ASSERT_EQ(rybm.GetItemString(2, "ygbh"), "000002");
  const std::string reply =
      edit<suite::w_qxgl_yfsxbj>("w_qxgl_yfsxbj", rybm, 2, "ye", [](suite::w_qxgl_yfsxbj& w) {
        EXPECT_EQ(w.sle_1.Text.get(), "000002");
        EXPECT_EQ(w.sle_2.Text.get(), "张丽");
        EXPECT_EQ(w.ddlb_1.getdata(), "0002");
        EXPECT_EQ(w.ddlb_1.Text.get(), "档案科");
        w.sle_2.type("张莉");
        // The list shows names but getdata() gives codes, so picking 财务科 is what stores 0003.
        w.ddlb_1.select(w.ddlb_1.FindItem("财务科"));
        w.click("cb_1");
      });
  EXPECT_EQ(reply, "ok");
  // Joining the two columns lets one read check both: 张莉 and 0003 come back as 张莉0003.
  EXPECT_EQ(stored("select hzm || bmbm from xt_user where ygbh = '000002'"), "张莉0003");
  EXPECT_EQ(rybm.GetItemString(2, "hzm"), "张莉");
  EXPECT_EQ(rybm.GetItemString(2, "bmbm"), "0003");
  EXPECT_EQ(rybm.GetItemStatus(2, 0), dw::ItemStatus::NotModified);
}

TEST_F(AttributeWindows, NoChangeCancelAndTheCloseBoxReplyError) {
  // Emptied here so that the count at the end sees only the statements of these edits.
  db::statement_log().clear();
  // The actions take the base window class and find controls by name, so the same four run against
  // both windows.
  const std::function<void(rt::Window&)> acts[] = {
      [](rt::Window& w) { w.click("cb_1"); },
      [](rt::Window& w) { w.click("cb_2"); },
      [](rt::Window& w) { w.close_box(); },
      [](rt::Window& w) {  // typed and typed back
        w.control<rt::SingleLineEdit>("sle_2").type("x");
        // sle_1 tells which window is open: 0002 is the department's code, so its name is typed
        // back, and otherwise the user's. The text ends equal to the stored one, which must count
        // as no change.
        w.control<rt::SingleLineEdit>("sle_2").type(
            w.control<rt::SingleLineEdit>("sle_1").Text == "0002" ? "档案科" : "张丽");
        w.click("cb_1");
      },
  };
  for (const auto& a : acts) {
    EXPECT_EQ(edit<suite::w_qxgl_bmsxbj>("w_qxgl_bmsxbj", account, 2, "be",
                                         [&](suite::w_qxgl_bmsxbj& w) { a(w); }),
              "error");
    EXPECT_EQ(edit<suite::w_qxgl_yfsxbj>("w_qxgl_yfsxbj", rybm, 2, "ye",
                                         [&](suite::w_qxgl_yfsxbj& w) { a(w); }),
              "error");
  }
  EXPECT_EQ(db::statement_log().count("update"), 0u);
  EXPECT_EQ(account.ModifiedCount() + rybm.ModifiedCount(), 0);
  // a row the datastore does not have: nothing to edit
  EXPECT_EQ(edit<suite::w_qxgl_bmsxbj>("w_qxgl_bmsxbj", account, 9, "be", {}), "error");
}

// A refused write is shown; the window stays open and the row as it was.
TEST_F(AttributeWindows, ARefusedWriteLeavesTheRowAsItWas) {
  // The probe breaks the length check on purpose to learn the database's own message for it, which
  // the last case expects after the window's prefix. The rollback ends the attempt.
  db::Transaction probe("probe");
  database_->point_at(probe);
  ASSERT_EQ(probe.connect(), 0);
  probe.execute("update xt_user set hzm = '一二三四五六七八九' where ygbh = '000002'");
  const std::string too_long = probe.SQLErrText;
  probe.rollback();
  ASSERT_FALSE(too_long.empty());

  struct Case {
    const char* fault;  // a statement made to fail, or none
    const char* name;   // typed as a script sets it, past the edit's limit
    std::string shown;
  } cases[] = {
      {"update xt_user", "张莉", "数据库操作错！disk full"},
      {"commit", "张莉", "数据库操作错！disk full"},
      {"", "一二三四五六七八九", "数据库操作错！" + too_long},
  };
  // The faults strike at different points: the update itself, the commit after an update that went
  // through, and, with no fault set, the column's own check. In the commit case the old name in
  // the database shows that the update was undone.
  for (const Case& c : cases) {
    if (*c.fault) db::faults().fail_matching(c.fault, -1, "disk full");
    display.expect_message("错误", c.shown);
    const std::string reply =
        edit<suite::w_qxgl_yfsxbj>("w_qxgl_yfsxbj", rybm, 2, "ye", [&](suite::w_qxgl_yfsxbj& w) {
          w.sle_2.Text = c.name;
          w.click("cb_1");
          // An ASSERT inside the lambda leaves only the lambda, not the test. The window must
          // still exist after the failed save, since cb_2 then closes it.
          ASSERT_TRUE(rt::IsValid(&w)) << c.fault;
          w.click("cb_2");
        });
    // The fault is lifted before the checks and the next case, so that it can't hit a statement it
    // was not meant for.
    db::faults().clear();
    EXPECT_EQ(reply, "error") << c.fault;
    EXPECT_EQ(rybm.GetItemString(2, "hzm"), "张丽") << c.fault;
    EXPECT_EQ(rybm.GetItemStatus(2, 0), dw::ItemStatus::NotModified) << c.fault;
    EXPECT_EQ(stored("select hzm from xt_user where ygbh = '000002'"), "张丽") << c.fault;
  }

  // The datastore still has the row although its department is gone from the database, so the
  // window opens normally and only saving reports the loss. The row keeps its old name.
  exec("delete from xt_bm where bmbm = '0002'");  // gone meanwhile
  display.expect_message("错误", "该部门已不存在");
  EXPECT_EQ(edit<suite::w_qxgl_bmsxbj>("w_qxgl_bmsxbj", account, 2, "be",
                                       [](suite::w_qxgl_bmsxbj& w) {
                                         w.sle_2.type("档案室");
                                         w.click("cb_1");
                                         w.close_box();
                                       }),
            "error");
  EXPECT_EQ(account.GetItemString(2, "bmm"), "档案科");
}

}  // namespace
