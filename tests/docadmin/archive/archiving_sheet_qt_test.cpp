// The archiving sheet in the Qt display on the offscreen platform, on the demo workspace: a
// person opens it from the frame's menu, calls up a document through the serial dialog, reads
// its five pages back from the widgets, edits the title and the main content, saves from the
// menu and finds the edit stored; the close then frees the document.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <string>

#include "display/qt/data_window_view.h"
#include "display/qt/widget_peer.h"
#include "docadmin/archive/w_yywjgd.h"
#include "runtime/menu.h"
#include "runtime/single_line_edit.h"
#include "runtime/window_manager.h"
#include "suite/globals.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"
#include "tests/support/qt_typing.h"

namespace {

// Presses the first button of the next message box and keeps its text.
class OkToTheNextBox {
 public:
  OkToTheNextBox() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        if (++ticks_ > 100) timer_.stop();
        return;
      }
      timer_.stop();
      text = box->text();
      box->buttons().first()->click();
    });
    timer_.start();
  }
  QString text;

 private:
  QTimer timer_;
  int ticks_ = 0;
};

class ArchivingSheetInQt : public shell_test::ShellQt {
 protected:
  template <typename W>
  static W& widget(const rt::Object& object) {
    W* w = ShellQt::widget<W>(object);
    if (w == nullptr) throw std::runtime_error("no widget");
    return *w;
  }
  static std::string shown(rt::DataWindow& dw, int32_t row, const char* name) {
    return widget<qtd::DataWindowView>(dw)
        .text_at(row, *dw.definition().find_object(name))
        .toStdString();
  }
};

TEST_F(ArchivingSheetInQt, APersonCallsUpADocumentEditsItAndSavesIt) {
  start_as_admin();
  auto* w = open_sheet<w_yywjgd>("m_y已有文件归档");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::string(suite::m_id->Item(1).Item(1).ToolbarItemText), "新建");
  EXPECT_EQ(std::string(suite::m_id->Item(1).Item(2).ToolbarItemText), "查询");

  // 查询: the serial dialog, answered through its widgets.
  QString dialog_title;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    dialog_title = modal->windowTitle();
    rt::Window* d = rt::classes().global_window("w_lrxlh");
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(&widget<QLineEdit>(d->control<rt::SingleLineEdit>("sle_1")), "0000000001");
    widget<QPushButton>(d->control<rt::Object>("cb_1")).click();
  });
  ASSERT_TRUE(frame()->MenuID()->find("m_open")->select());
  QApplication::processEvents();
  EXPECT_EQ(dialog_title, "录入序列号");
  ASSERT_EQ(w->wj_xlh.str(), "0000000001");

  auto& tabs = widget<QTabWidget>(w->tab_1);
  ASSERT_EQ(tabs.count(), 5);
  EXPECT_EQ(tabs.tabText(0), "基本属性");
  EXPECT_EQ(tabs.tabText(4), "可调阅范围");
  EXPECT_EQ(shown(w->dw_1, 1, "xlh"), "0000000001");
  EXPECT_EQ(shown(w->dw_1, 1, "wjm"), "关于做好二〇〇三年档案归档工作的通知");
  auto& content = widget<QPlainTextEdit>(w->mle_1);
  EXPECT_EQ(content.toPlainText(), "布置全年文件归档的范围、时间和要求。");
  QTreeWidget& path = widget<QTreeWidget>(w->tv_1);
  ASSERT_EQ(path.topLevelItemCount(), 1);
  QTreeWidgetItem* level = path.topLevelItem(0);
  std::string levels;
  for (; level != nullptr; level = level->childCount() > 0 ? level->child(0) : nullptr)
    levels += level->text(0).toStdString() + "/";
  EXPECT_EQ(levels, "行政管理/通知公告/本单位发文/二〇〇三年/");
  tabs.setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(shown(w->dw_2, 1, "s1"), "办公室");
  tabs.setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_EQ(w->dqy, 3);
  ASSERT_EQ(w->dw_3.RowCount(), 2);
  EXPECT_EQ(shown(w->dw_3, 1, "gw_wjnr_fjmc"), "通知正文");
  EXPECT_EQ(shown(w->dw_3, 2, "gw_wjnr_fjh"), "02");
  tabs.setCurrentIndex(3);
  QApplication::processEvents();
  EXPECT_EQ(shown(w->dw_4, 1, "czwjxlh"), "0000000002");
  tabs.setCurrentIndex(4);
  QApplication::processEvents();
  EXPECT_EQ(w->dw_5.RowCount(), 0);
  EXPECT_EQ(w->dw_6.RowCount(), 0);
  EXPECT_EQ(stored("select count(*) from gw_wjsd where xlh = '0000000001'"), "1");

  // The title and the main content edited through their widgets, saved from the menu.
  tabs.setCurrentIndex(0);
  QApplication::processEvents();
  auto& form = widget<qtd::DataWindowView>(w->dw_1);
  ASSERT_TRUE(form.go_to_cell(1, "wjm"));
  auto* title = qobject_cast<QLineEdit*>(form.editor());
  ASSERT_NE(title, nullptr);
  title->selectAll();
  test_support::type_keys(title, "归档工作通知（修订）");
  ASSERT_TRUE(form.accept());
  content.setFocus();
  content.moveCursor(QTextCursor::End);
  test_support::type_keys(&content, "补充");
  OkToTheNextBox ok;
  ASSERT_TRUE(frame()->MenuID()->find("m_save")->select());
  QApplication::processEvents();
  EXPECT_EQ(ok.text, "保存成功！！！");
  EXPECT_EQ(stored("select wjm || '|' || zynr from gw_wjsx where xlh = '0000000001'"),
            "归档工作通知（修订）|布置全年文件归档的范围、时间和要求。补充");
  EXPECT_EQ(stored("select gjcnr_str from gw_bmgjcnr where xlh = '0000000001' and gjcbm = "
                   "'00001'"),
            "办公室");

  // Nothing changed since: the close asks nothing and frees the document.
  rt::Close(*w);
  QApplication::processEvents();
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(stored("select count(*) from gw_wjsd where xlh = '0000000001'"), "0");
}

}  // namespace
