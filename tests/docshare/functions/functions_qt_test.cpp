// The functions part's windows in the Qt display on the offscreen platform: each opens as a
// modal window, its texts are read back from the widgets, and a person's keys and clicks on
// those widgets give the reply.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>

#include "display/qt/qt_display.h"
#include "runtime/window_manager.h"
#include "tests/docshare/docshare_fixture.h"
#include "tests/support/qt_modal.h"

namespace {

// Runs the windows through real Qt widgets. A test calls open, which starts the modal window and
// hands its widget to a callback; the callback reads texts, sends keys and clicks, and has to end
// by closing the window, or the call would not return. The reply is then read from rt::message or
// the registry store. Widgets are found by type or visible text.
class FunctionsInQt : public docshare_test::Database {
 protected:
  void TearDown() override {
    Database::TearDown();
    // Objects passed to deleteLater go away only when their DeferredDelete event is delivered.
    // Repeating the round also catches deletions that an earlier round queued.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // Opens `class_name` with `parm` and runs `act` on the modal widget once it shows.
  QString open(const char* class_name, const base::Str& parm,
               const std::function<void(QWidget&)>& act) {
    // Gives back the window's title, which the callers compare after the window is gone.
    return test_support::act_on_modal(
        class_name, [&] { EXPECT_EQ(rt::OpenWithParm(class_name, parm), 1); }, act);
  }

  static QStringList labels(QWidget& w) {
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>()) out << l->text();
    return out;
  }
  // Null when no button bears the text, so a caller that clicks the result directly relies on the
  // button being there.
  static QPushButton* button(QWidget& w, const QString& text) {
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    return nullptr;
  }
  static QStringList shown_buttons(QWidget& w) {
    QStringList out;
    for (QPushButton* b : w.findChildren<QPushButton*>()) {
      // Leaves out buttons that exist as children but are hidden in the window.
      if (b->isVisibleTo(&w)) out << b->text();
    }
    // Sorted so that the comparison doesn't depend on the order in which the buttons were created;
    // expected lists have to be written in this sorted order.
    out.sort();
    return out;
  }

  // The Qt display is installed after the fixture's scripted one, so it is the one in use.
  qtd::QtDisplay qt_display;
};

TEST_F(FunctionsInQt, SerialNumberEntryRepliesOnEnter) {
  exec("insert into gw_wjsx (xlh, gdr) values ('0000000007', '000001')");
  const QString title = open("w_lrxlh", base::Str(), [](QWidget& w) {
    EXPECT_EQ(labels(w), QStringList{"请录入文件序列号："});
    EXPECT_EQ(shown_buttons(w), (QStringList{"取消", "确定"}));
    auto* edit = w.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "0000000007");
    QTest::keyClick(edit, Qt::Key_Escape);  // no cancel button
    ASSERT_EQ(QApplication::activeModalWidget(), &w);
    // Return presses the default button, and the archived number passes the look-up, so this key
    // closes the window with a reply.
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_EQ(title, "录入序列号");
  EXPECT_TRUE(rt::message.ReplySet());
  EXPECT_EQ(rt::message.StringParm, "0000000007");
}

TEST_F(FunctionsInQt, ClassificationNameEntry) {
  open("w_flmc", base::Str(), [](QWidget& w) {
    EXPECT_EQ(labels(w), QStringList{"请录入分类名称："});
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowTitleHint));
    QTest::keyClicks(w.findChild<QLineEdit*>(), " a  b ");
    QTest::keyClick(w.findChild<QLineEdit*>(), Qt::Key_Return);  // no default button
    QTest::keyClick(w.findChild<QLineEdit*>(), Qt::Key_Escape);
    // Still modal after both keys, so neither Return nor Escape closed the window and the reply
    // must come from the button.
    ASSERT_EQ(QApplication::activeModalWidget(), &w);
    ASSERT_NE(button(w, "确定"), nullptr);
    button(w, "确定")->click();
  });
  EXPECT_EQ(rt::message.StringParm, " a  b ");
}

TEST_F(FunctionsInQt, ReminderAndAbout) {
  open("w_xyjtx", "2", [](QWidget& w) {
    auto* text = w.findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "有抄送给您的新内部邮件，请速到Veltrix信箱中接收处理！");
    EXPECT_TRUE(text->isReadOnly());
    auto* box = w.findChild<QCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "知道了，不要再显示本窗口");
    box->click();
    button(w, "关闭")->click();
  });
  // The "2" isn't the code passed in: a ticked box stores the same value when the window is opened
  // with "1".
  EXPECT_EQ(registry_store.get("HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo", "txbz"), "2");

  open("about", base::Str(), [](QWidget& w) {
    // Has to stop the callback on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(w.findChildren<QLabel*>().size(), 1);
    QLabel* version = w.findChildren<QLabel*>().front();
    EXPECT_EQ(version->text(), "版本号：1.00");
    EXPECT_FALSE(version->isEnabled());
    button(w, "确定")->click();
  });
  EXPECT_FALSE(rt::message.ReplySet());
}

TEST_F(FunctionsInQt, ChooserShowsTheTreeAndRepliesADoubleClickedItem) {
  exec("insert into gw_bmwjlb (wjlxdm, wjlxmc) values ('001', '公文'), ('002', '档案')");
  // sjbm names the parent, so this row becomes a child of 公文 and not a third top-level item.
  exec("insert into gw_bmfl2 (sjbm, bm, bmnr) values ('001', '001', '收文')");
  // Opened with "002*" but answered on the item for 001, so the "001*" expected at the end can't
  // be the parameter left over.
  const QString title = open("w_xzwjlb", "002*", [](QWidget& w) {
    EXPECT_EQ(shown_buttons(w), (QStringList{"上一步", "下一步", "取消"}));
    auto* tree = w.findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "公文");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "档案");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    QTreeWidgetItem* item = tree->topLevelItem(0);
    // visualItemRect gives viewport coordinates, which is why the double click goes to the
    // viewport and not to the tree widget.
    QPoint at = tree->visualItemRect(item).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    button(w, "下一步")->click();
  });
  EXPECT_EQ(title, "选择文件类别");
  EXPECT_EQ(rt::message.StringParm, "001*");
}

}  // namespace
