// The suite's choosers, attribute windows and the drop-down list filled from a SELECT in the
// Qt display on the offscreen platform: each opens as a modal window, its texts are read back
// from the widgets, and a person's keys and clicks on those widgets give the reply.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "display/qt/data_window_view.h"
#include "display/qt/qt_display.h"
#include "runtime/command_button.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "suite/pass_var2.h"
#include "suite/pass_var_bm.h"
#include "suite/u_ddlb_sqlselect_new1.h"
#include "tests/suite/runtime_workspace.h"
#include "tests/support/qt_modal.h"

namespace {

// A window holding the list: OK replies the current entry's code.
class w_list_test : public rt::Window {
 public:
  w_list_test() : rt::Window(rt::WindowType::Response) {
    Title = "模板";
    Resize(1200, 600);
    ddlb_1.Move(40, 40);
    ddlb_1.Resize(800, 500);
    cb_1.Move(880, 40);
    cb_1.Resize(300, 100);
    // The reply is the entry's code and not its text, since two entries of this list share the
    // text "通知".
    cb_1.clicked = [this] { rt::CloseWithReturn(*this, ddlb_1.getdata()); };
  }
  int32_t open() override {
    // The first column gives the text shown and the second the code that getdata answers.
    ddlb_1.createitem("select mbmc, mbbm from gw_wbwjmb where wjlxdm = '901'");
    return 0;
  }
  suite::u_ddlb_sqlselect_new1 ddlb_1{this, "ddlb_1"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
};

class StandInsInQt : public suite_test::RuntimeWorkspace {
 protected:
  // The base set-up must come first: it makes the database that log_in_as connects to and exec
  // writes to. The three templates include two with the same name, which the list test relies on.
  void SetUp() override {
    RuntimeWorkspace::SetUp();
    log_in_as("admin", "manager");
    rt::classes().add_window<w_list_test>("w_list_test");
    exec(
        "insert into gw_wbwjmb (wjlxdm, mbbm, mbmc) values ('901', '001', '通知'), "
        "('901', '002', '通知'), ('901', '003', '请示')");
  }
  void TearDown() override {
    RuntimeWorkspace::TearDown();
    // Outside a running event loop processEvents does not deliver deferred deletions, so they are
    // sent explicitly. Deleting one object can post further events, hence several rounds.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // Finds a button by its exact caption and answers null when the window has none.
  static QPushButton* button(QWidget& w, const QString& text) {
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    return nullptr;
  }
  // Text as an input method delivers it: one key event carrying the characters.
  static void type(QWidget& w, const QString& text) {
    // Key code 0 leaves only the text to act on, so characters without a key of their own, such as
    // Chinese ones, reach the widget.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &press);
  }
  // The name must be one the definition holds, because the result is dereferenced at once.
  static const dw::VisualObject& object(qtd::DataWindowView& v, const char* name) {
    return *v.store()->definition().find_object(name);
  }
  static void double_click(qtd::DataWindowView& v, int32_t row, const char* column) {
    // The click goes to the viewport, the child widget that receives a scroll area's mouse events,
    // at the middle of the column's cell in that row.
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {},
                       v.object_rect(row, object(v, column)).center());
  }

  qtd::QtDisplay qt_display;
};

TEST_F(StandInsInQt, TheCodeChooserShowsItsHeadingsAndRepliesADoubleClickedRow) {
  exec(
      "insert into gw_zhbmb (gjcbm, bm, bmnr, bmsx) values ('00001', '0001', '红', 1), "
      "('00001', '0002', '绿', 2)");
  suite::pass_var_bm request;
  request.sqlsyn = "select bm,bmnr from gw_zhbmb where gjcbm='00001'";
  // "~t" separates two property settings, one for each heading; both new texts are read back
  // below.
  request.dwform = "bm_t.text='编码'~tbmnr_t.text='编码内容'";
  // The reply comes from this column whichever one is clicked: the double click lands on bmnr in
  // row 2, and the answer is that row's bm, "0002".
  request.return_colname = "bm";
  // The opening call returns only when the modal window closes, so the second lambda does its work
  // while the window is up.
  test_support::act_on_modal(
      "w_choose_bm", [&] { EXPECT_EQ(rt::OpenWithParm("w_choose_bm", request), 1); },
      [](QWidget& w) {
        auto* view = w.findChild<qtd::DataWindowView*>();
        ASSERT_NE(view, nullptr);
        // Row 0 addresses the headings; data rows count from 1.
        EXPECT_EQ(view->text_at(0, object(*view, "bm_t")), "编码");
        EXPECT_EQ(view->text_at(0, object(*view, "bmnr_t")), "编码内容");
        EXPECT_EQ(view->text_at(2, object(*view, "bmnr")), "绿");
        ASSERT_NE(button(w, "取消"), nullptr);
        double_click(*view, 2, "bmnr");
      });
  EXPECT_TRUE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "0002");

  // Closing the window without a choice sets no reply, and the "0002" of the first round does not
  // linger in StringParm.
  test_support::act_on_modal(
      "w_choose_bm", [&] { rt::OpenWithParm("w_choose_bm", request); },
      [](QWidget& w) { w.close(); });
  EXPECT_FALSE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "earlier");
}

TEST_F(StandInsInQt, ThePickersReplyOnEnterAndOnTheCloseBox) {
  const QString title = test_support::act_on_modal(
      "w_xzry", [] { rt::OpenWithParm("w_xzry", base::Str("000001")); },
      [](QWidget& w) {
        auto* view = w.findChild<qtd::DataWindowView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->text_at(0, object(*view, "hzm_t")), "姓名");
        EXPECT_EQ(view->text_at(2, object(*view, "hzm")), "张丽");
        // A single click only makes row 2 current; Enter then accepts it, and the reply is the
        // log-in name of the person shown as "张丽".
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->object_rect(2, object(*view, "hzm")).center());
        QTest::keyClick(view, Qt::Key_Return);
      });
  EXPECT_EQ(title, "选择人员");
  EXPECT_EQ(rt::message.StringParm, "zhangli");

  test_support::act_on_modal(
      "w_fjmbxz", [] { rt::OpenWithParm("w_fjmbxz", base::Str("901")); },
      [](QWidget& w) {
        auto* view = w.findChild<qtd::DataWindowView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->text_at(3, object(*view, "mbmc")), "请示");
        w.close();
      });
  // Unlike the code chooser, this picker does set a reply when it is closed without a choice: "*".
  EXPECT_TRUE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "*");

  test_support::act_on_modal(
      "w_fjmbxz", [] { rt::OpenWithParm("w_fjmbxz", base::Str("901")); },
      [](QWidget& w) { double_click(*w.findChild<qtd::DataWindowView*>(), 3, "mbbm"); });
  // Row 3 is the third template from SetUp, so its code is "003".
  EXPECT_EQ(rt::message.StringParm, "003");
}

TEST_F(StandInsInQt, TheAttributeWindowsStoreWhatIsTypedAndPicked) {
  dw::DataStore account("dw_bmgl");
  account.SetTransObject(db::sqlca);
  ASSERT_EQ(account.Retrieve("01"), 4);
  suite::pass_var2 department;
  // The window works on the caller's store through this pointer, so the store must outlive the
  // modal call; the new name is read back from it afterwards.
  department.dw = &account;
  department.row = 3;
  department.dyfs = "be";
  const QString title = test_support::act_on_modal(
      "w_qxgl_bmsxbj", [&] { rt::OpenWithParm("w_qxgl_bmsxbj", department); },
      [](QWidget& w) {
        QList<QLineEdit*> edits = w.findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 2);
        // The order in which the two edits are found is not relied on: the one showing the code is
        // put first.
        if (edits[0]->text() != "0003") edits.swapItemsAt(0, 1);
        EXPECT_EQ(edits[0]->text(), "0003");
        EXPECT_TRUE(edits[0]->isReadOnly());
        EXPECT_EQ(edits[1]->text(), "财务科");
        // With the whole text selected, the typed name replaces the old one instead of being added
        // to it.
        edits[1]->selectAll();
        type(*edits[1], "财务处");
        QTest::keyClick(edits[1], Qt::Key_Return);
      });
  EXPECT_EQ(title, "部门属性");
  EXPECT_EQ(rt::message.StringParm, "ok");
  EXPECT_EQ(account.GetItemString(3, "bmm"), "财务处");

  dw::DataStore rybm("dw_yhgl");
  rybm.SetTransObject(db::sqlca);
  ASSERT_EQ(rybm.Retrieve(), 5);
  suite::pass_var2 person;
  person.dw = &rybm;
  person.row = 5;  // 000004, department 0004
  person.dyfs = "ye";
  test_support::act_on_modal(
      "w_qxgl_yfsxbj", [&] { rt::OpenWithParm("w_qxgl_yfsxbj", person); },
      [](QWidget& w) {
        auto* list = w.findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->currentText(), "技术科");
        // The list already shows the name typed in the first half, so the two halves must stay in
        // this order.
        EXPECT_EQ(list->itemText(2), "财务处");
        // Up moves from the last of the four entries, index 3, to index 2, which is department
        // 0003.
        QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(list->currentText(), "财务处");
        button(w, "确定")->click();
      });
  EXPECT_EQ(rt::message.StringParm, "ok");
  EXPECT_EQ(rybm.GetItemString(5, "bmbm"), "0003");
  base::Str bmbm;
  // read uses a connection of its own, so finding 0003 here shows that the change was committed
  // and not merely left pending on sqlca.
  read("select bmbm from xt_user where ygbh = '000004'", {}, bmbm);
  EXPECT_EQ(bmbm, "0003");
}

TEST_F(StandInsInQt, TheListShowsItsEntriesAndAPickCarriesItsCode) {
  test_support::act_on_modal(
      "w_list_test", [] { rt::Open("w_list_test"); },
      [](QWidget& w) {
        auto* list = w.findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->itemText(0), "通知");
        EXPECT_EQ(list->itemText(1), "通知");
        EXPECT_EQ(list->currentIndex(), 0);
        QTest::keyClick(list, Qt::Key_Down);  // the second "通知"
        // Down has moved from index 0 to 1. Both entries read "通知", so only a reply taken by
        // position gives "002"; a search by text would stop at "001".
        button(w, "确定")->click();
      });
  EXPECT_EQ(rt::message.StringParm, "002");
}

}  // namespace
