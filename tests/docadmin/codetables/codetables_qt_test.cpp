// The code-table sheets in the Qt display on the offscreen platform, on the demo workspace:
// opened from the frame's menu as the administrator and their lists read back from the
// widgets; a keyword typed, its type picked and saved through them, and its value list shown;
// an external program typed, saved from the frame's menu and read back with its settings, and
// its list's pop-up menu; a program picked for its templates, and a template added, named and
// saved through them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include "display/qt/data_window_view.h"
#include "display/qt/widget_peer.h"
#include "docadmin/codetables/w_gjcdy.h"
#include "docadmin/codetables/w_wbcxmb.h"
#include "docadmin/codetables/w_wjlxbm.h"
#include "docadmin/codetables/w_wjmjbm.h"
#include "suite/globals.h"
#include "suite/w_tycl1.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"
#include "tests/support/qt_typing.h"

namespace {

// Helpers for reading a list back as it is drawn. They compare displayed text, so a coded column
// shows its label: "代码" is drawn where "bm" is stored.
class CodeTablesInQt : public shell_test::ShellQt {
 protected:
  // The rows the view draws, each as its columns' texts joined by a blank.
  static QStringList drawn(const rt::Object& control, const QStringList& columns) {
    // Finds the view that belongs to a control of the sheet. A missing view is recorded as a
    // failure and gives an empty list instead of a crash.
    qtd::DataWindowView* v = widget<qtd::DataWindowView>(control);
    EXPECT_NE(v, nullptr);
    return v == nullptr ? QStringList() : drawn_in(*v, columns);
  }
  // Takes the view itself, for dialogs whose view is found through the widget tree and not through
  // a control.
  static QStringList drawn_in(qtd::DataWindowView& view, const QStringList& columns) {
    qtd::DataWindowView* v = &view;
    QStringList out;
    // Rows count from 1. An empty cell still takes its place between two blanks, so "002 网页文档
    // htm" has two empty columns in the middle.
    for (int32_t row = 1; row <= v->store()->RowCount(); ++row) {
      QStringList cells;
      for (const QString& c : columns) {
        // A column the definition does not have gives the text "no object" and its name, so the
        // failed comparison says which one is missing.
        const dw::VisualObject* o = v->store()->definition().find_object(c.toStdString());
        cells << (o ? v->text_at(row, *o) : "no object " + c);
      }
      out << cells.join(' ');
    }
    return out;
  }
};

TEST_F(CodeTablesInQt, TheSecrecyLevelsOpenFromTheFrameMenuWithTheirList) {
  start_as_admin();
  auto* w = open_sheet<w_wjmjbm>("m_m文件密级编码");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(drawn(w->dw_1, {"wjmjbm", "wjmjmc"}),
            (QStringList{"0 公开", "1 秘密", "2 机密", "3 绝密"}));
}

TEST_F(CodeTablesInQt, AKeywordIsTypedPickedAndSavedAndItsValueListOpens) {
  start_as_admin();
  auto* w = open_sheet<w_gjcdy>("m_d定义关键词");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(drawn(w->dw_1, {"gjcbm", "gjcmc", "gjcsjlx"}),
            (QStringList{"00001 发文单位 文字", "00002 发文日期 日期", "00003 金额 数字",
                         "00004 紧急程度 代码", "00005 主题词 文字"}));
  qtd::DataWindowView* list = widget<qtd::DataWindowView>(w->dw_1);
  ASSERT_NE(list, nullptr);
  // The list has five rows, so the new one is row 6. Processing the events lets the view catch up
  // before a cell in it is entered.
  ASSERT_EQ(w->call_function("insertrow"), 0);
  QApplication::processEvents();
  ASSERT_TRUE(list->go_to_cell(6, "gjcmc"));
  test_support::retype(list->editor(), "密级");
  ASSERT_TRUE(list->go_to_cell(6, "gjcsjlx"));
  auto* types = qobject_cast<QComboBox*>(list->editor());
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 4);
  EXPECT_EQ(types->itemText(3), "代码");
  // Setting the index from code would not emit activated, which Qt sends only for a user's choice,
  // so the signal is emitted here to stand for the pick.
  emit types->activated(3);
  // Hands the value of the open editor over to the row, so that the save triggered below sees it.
  ASSERT_TRUE(list->accept());

  // The save's box, then the value list of the new keyword, which is empty.
  QString box;
  QStringList values;
  QTimer timer;
  timer.setInterval(20);
  // open_xj blocks in two modal windows, one after the other, so nothing after the call can answer
  // them. The timer keeps firing inside their event loops: it accepts the message box first, then
  // reads the value list and closes it.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (auto* mb = qobject_cast<QMessageBox*>(modal)) {
      box = mb->text();
      mb->accept();
      return;
    }
    auto* d = modal->findChild<qtd::DataWindowView*>();
    if (d == nullptr) return;
    values << QString::number(d->store()->RowCount());
    // The labels are collected to check that the dialog names the new keyword; "0" in the same
    // list is its row count.
    for (QLabel* l : modal->findChildren<QLabel*>()) values << l->text();
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
      if (b->text() == "取消") b->click();
    }
  });
  timer.start();
  ASSERT_EQ(w->call_function("open_xj"), 0);
  timer.stop();
  EXPECT_EQ(box, "保存成功！！！");
  EXPECT_TRUE(values.contains("0")) << values.join('|').toStdString();
  EXPECT_TRUE(values.contains("密级")) << values.join('|').toStdString();
  // The box showed "代码", but the row must hold the code behind it.
  EXPECT_EQ(w->dw_1.GetItemString(6, "gjcsjlx").str(), "bm");
  EXPECT_EQ(w->dw_1.ModifiedCount(), 0);
}

TEST_F(CodeTablesInQt, TheValueListShowsTheKeywordsValues) {
  start_as_admin();
  QStringList shown;
  // Queued before the dialog opens, because OpenWithParm() returns only after it closes. The
  // function runs once the dialog's event loop starts.
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto* d = modal->findChild<qtd::DataWindowView*>();
    ASSERT_NE(d, nullptr);
    shown = drawn_in(*d, {"bm", "bmnr", "bmsx"});
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
      if (b->text() == "取消") b->click();
    }
  });
  rt::OpenWithParm("w_gjcdy_zhbm", base::Str("00004"));
  EXPECT_EQ(shown, (QStringList{"0001 特急 1", "0002 加急 2", "0003 平件 3"}));
}

// An order that is no whole number says so when the person clicks 确定, and the click goes
// no further: nothing is saved, no failed save is reported and the list stays open with the
// value to correct; Escape brings back the order it had.
TEST_F(CodeTablesInQt, AnOrderThatIsNoNumberSaysSoAndTheValueListStaysOpen) {
  start_as_admin();
  QStringList boxes;
  QTimer answer;
  answer.setInterval(10);
  // Answers message boxes only. It is a second timer because the click on 确定 blocks in such a box
  // while the function below is still running.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes << mb->windowTitle() + "/" + mb->text();
      mb->accept();
    }
  });
  bool open_after = false;
  QString order_after;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    modal->activateWindow();
    QApplication::processEvents();
    auto* d = modal->findChild<qtd::DataWindowView*>();
    ASSERT_NE(d, nullptr);
    const dw::VisualObject& bmsx = *d->store()->definition().find_object("bmsx");
    const QRect cell = d->object_rect(1, bmsx);
    // Clicks the middle of the cell as drawn, which opens its editor the way a person would.
    QTest::mouseClick(d->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_NE(d->editor(), nullptr);
    test_support::retype(d->editor(), "二");
    // Must be running before the click, which does not return until the box is answered.
    answer.start();
    QPushButton* ok = nullptr;
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
      if (b->text() == "确定") ok = b;
    }
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
    // Recorded before the test closes the dialog itself with 取消.
    open_after = modal->isVisible();
    // Escape drops the text "二", and the cell shows its stored order 1 again.
    QTest::keyClick(d->editor(), Qt::Key_Escape);
    order_after = d->text_at(1, bmsx);
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
      if (b->text() == "取消") b->click();
    }
  });
  rt::OpenWithParm("w_gjcdy_zhbm", base::Str("00004"));
  answer.stop();
  // Exactly one box: a second one would mean that the click had gone on to a save and reported its
  // failure.
  EXPECT_EQ(boxes, QStringList{"提示/编码顺序应为整数"});
  EXPECT_TRUE(open_after);
  EXPECT_EQ(order_after, "1");
}

TEST_F(CodeTablesInQt, AProgramIsTypedSavedFromTheMenuAndReadBackWithItsSettings) {
  start_as_admin();
  const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltrix\\qavo\\";
  // Set before the sheet opens, because the list takes its temporary file column from this store;
  // only program 001 has one.
  registry_store.set(key + "001", "temp", "/tmp/temp001.txt");
  auto* w = open_sheet<w_wjlxbm>("m_h定义外部关联程序");
  ASSERT_NE(w, nullptr);
  const QStringList columns{"wjlxdm", "wjlxmc", "glcx", "lswj", "bzhzm"};
  EXPECT_EQ(drawn(w->dw_1, columns), (QStringList{"001 文本文档  /tmp/temp001.txt txt",
                                                  "002 网页文档   htm", "003 PDF文档   pdf"}));
  qtd::DataWindowView* list = widget<qtd::DataWindowView>(w->dw_1);
  ASSERT_NE(list, nullptr);
  // Goes through the frame's menu and not the sheet's function, so the path from the menu to the
  // active sheet is tested too.
  ASSERT_TRUE(suite::m_id->find("m_insert")->select());
  QApplication::processEvents();
  // Types into the new fourth row, cell by cell. The temporary file is left out and must still be
  // empty when the row is read back.
  for (const auto& [column, text] : std::vector<std::pair<std::string, QString>>{
           {"wjlxdm", "004"}, {"wjlxmc", "图片"}, {"glcx", "/usr/bin/feh"}, {"bzhzm", "png"}}) {
    ASSERT_TRUE(list->go_to_cell(4, column)) << column;
    test_support::retype(list->editor(), text);
  }
  ASSERT_TRUE(list->accept());
  ASSERT_TRUE(suite::m_id->find("m_save")->select());  // silent when it succeeds
  // The path was typed without quotation marks and is stored with them.
  EXPECT_EQ(registry_store.get(key + "004", "path").value_or("-"), "\"/usr/bin/feh\"");
  rt::Close(*w);
  QApplication::processEvents();

  // A new sheet has to read the row and its settings afresh, so the text cannot come from what the
  // first sheet held.
  auto* again = open_sheet<w_wjlxbm>("m_h定义外部关联程序");
  ASSERT_NE(again, nullptr);
  // value() counts from 0, so 3 is the fourth row, and a missing row gives an empty text instead
  // of stopping the program.
  EXPECT_EQ(drawn(again->dw_1, columns).value(3), "004 图片 \"/usr/bin/feh\"  png");

  // A right click on a row pops the five items up.
  QStringList items;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // A menu is a popup and not a modal window, so it is looked up differently from the message
    // boxes. Its items are read and it is closed, so that it does not stay open.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions()) items << a->text();
      timer.stop();
      menu->close();
    }
  });
  timer.start();
  qtd::DataWindowView* shown = widget<qtd::DataWindowView>(again->dw_1);
  ASSERT_NE(shown, nullptr);
  const dw::VisualObject* cell = shown->store()->definition().find_object("wjlxmc");
  ASSERT_NE(cell, nullptr);
  QTest::mouseClick(shown->viewport(), Qt::RightButton, Qt::NoModifier,
                    shown->object_rect(2, *cell).center());
  QApplication::processEvents();
  EXPECT_EQ(items, (QStringList{"增加", "删除", "保存", "自动搜索外部程序启动文件",
                                "读入外部程序默认空白模版文件"}));
  // The right click was made on row 2 and must also have made that row the current one.
  EXPECT_EQ(again->dw_1.GetRow(), 2);
}

TEST_F(CodeTablesInQt, ATemplateIsAddedToThePickedProgramAndSaved) {
  start_as_admin();
  auto* w = open_sheet<w_wbcxmb>("m_m定义外部程序模板");
  ASSERT_NE(w, nullptr);
  auto* programs = widget<QComboBox>(w->ddlb_1);
  ASSERT_NE(programs, nullptr);
  QStringList shown;
  for (int i = 0; i < programs->count(); ++i) shown << programs->itemText(i);
  EXPECT_EQ(shown, (QStringList{"文本文档", "网页文档", "PDF文档"}));
  EXPECT_EQ(programs->currentText(), "文本文档");
  EXPECT_EQ(drawn(w->dw_1, {"mbbm", "mbmc"}), (QStringList{"001 通知模板", "002 会议纪要模板"}));

  // Positions in the box count from 0, so this picks "网页文档", which has no templates yet. The
  // signal is emitted because setting the index from code would not count as a choice.
  emit programs->activated(1);
  QApplication::processEvents();
  EXPECT_EQ(drawn(w->dw_1, {"mbbm", "mbmc"}), QStringList());
  ASSERT_EQ(w->call_function("insertrow"), 0);
  QApplication::processEvents();
  qtd::DataWindowView* list = widget<qtd::DataWindowView>(w->dw_1);
  ASSERT_NE(list, nullptr);
  // Only the name is typed. The number 001 read back at the end is supplied by the sheet.
  ASSERT_TRUE(list->go_to_cell(1, "mbmc"));
  test_support::retype(list->editor(), "空白网页");
  ASSERT_TRUE(list->accept());

  QString box;
  QTimer timer;
  timer.setInterval(20);
  // save() waits in its message box, so the timer has to accept it from within.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box = mb->text();
      mb->accept();
    }
  });
  timer.start();
  ASSERT_EQ(w->call_function("save"), 0);
  timer.stop();
  EXPECT_EQ(box, "保存成功！！！");

  // Read back from the database: away to another program and back again.
  emit programs->activated(0);
  emit programs->activated(1);
  QApplication::processEvents();
  EXPECT_EQ(programs->currentText(), "网页文档");
  EXPECT_EQ(drawn(w->dw_1, {"mbbm", "mbmc"}), (QStringList{"001 空白网页"}));
}

TEST_F(CodeTablesInQt, EachSheetShowsItsWholeListAndItsControls) {
  start_as_admin();
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  ASSERT_NE(frame, nullptr);
  for (const char* item :
       {"m_m文件密级编码", "m_d定义关键词", "m_h定义外部关联程序", "m_m定义外部程序模板"}) {
    SCOPED_TRACE(item);
    // Opened through the class the four sheets share, so one loop can check them all.
    auto* w = open_sheet<suite::w_tycl1>(item);
    ASSERT_NE(w, nullptr);
    qtd::WidgetPeer* peer = qtd::WidgetPeer::of(*w);
    ASSERT_NE(peer, nullptr);
    QWidget* sheet = peer->content();
    ASSERT_TRUE(sheet->isVisible());
    // Direct children only, because a widget's geometry is given relative to its parent; deeper
    // ones could not be compared with the sheet's rectangle.
    for (QWidget* c : sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Hidden widgets may lie anywhere, so only those a person can see are checked.
      if (!c->isVisible()) continue;
      EXPECT_TRUE(sheet->rect().contains(c->geometry()))
          << c->metaObject()->className() << " at " << c->geometry().x() << "," << c->geometry().y()
          << " " << c->geometry().width() << "x" << c->geometry().height() << " in "
          << sheet->width() << "x" << sheet->height();
    }
    // The program list's box does not lie under the template list.
    if (auto* t = dynamic_cast<w_wbcxmb*>(w)) {
      QWidget* programs = qtd::WidgetPeer::of(t->ddlb_1)->widget();
      EXPECT_FALSE(
          programs->geometry().intersects(widget<qtd::DataWindowView>(t->dw_1)->geometry()));
    }
    // Closed before the next round, so that the sheets do not pile up in the frame.
    rt::Close(*w);
    QApplication::processEvents();
  }
}

}  // namespace
