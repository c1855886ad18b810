// The attribute editor in the Qt display on the offscreen platform, on the demo workspace: the
// explorer from the frame's menu, a classification clicked, the Edit menu's process entry
// opens the editor; its pages are read back from the widgets and its save relabels the node.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "docshare/classification/w_flsxbj.h"
#include "docshare/explorer/w_explorer.h"
#include "runtime/window_manager.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"
#include "tests/support/qt_typing.h"

namespace {

using EditorInQt = shell_test::ShellQt;

// The test runs in two halves: a queued lambda drives and reads the modal editor while the menu
// entry's select() is still on the stack, and the expectations compare what it gathered once the
// editor has closed.
TEST_F(EditorInQt, OpensFromTheExplorersEditMenuShowsItsPagesAndSaves) {
  start_as_admin();
  auto* explorer = open_sheet<w_explorer>("m_w文件浏览器");
  ASSERT_NE(explorer, nullptr);
  auto* tree = widget<QTreeWidget>(explorer->tv_1);
  ASSERT_NE(tree, nullptr);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    tree->visualItemRect(tree->topLevelItem(0)).center());

  QString title;
  QStringList tabs, basic, keywords, titles, choices, scope;
  // Queued before select() because the modal editor holds up the test body; the lambda fires in
  // the event loop that runs meanwhile. The locals captured by reference are still alive then. An
  // ASSERT in here leaves the lambda alone, so the checks after select() still run.
  QTimer::singleShot(0, qApp, [&] {
    auto* w = dynamic_cast<w_flsxbj*>(rt::WindowManager::get().open_windows().back());
    ASSERT_NE(w, nullptr);
    title = QApplication::activeModalWidget()->windowTitle();
    auto* pages = widget<QTabWidget>(w->tab_jbsx);
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i) tabs << pages->tabText(i);
    basic << widget<QLineEdit>(w->sle_1)->text() << widget<QLineEdit>(w->sle_2)->text()
          << widget<QLabel>(w->st_6)->text();
    pages->setCurrentIndex(1);
    QApplication::processEvents();
    auto* keys = widget<qtd::DataWindowView>(w->dw_1);
    ASSERT_NE(keys, nullptr);
    // Row 0 answers the heading, rows 1 and 2 the first two keywords.
    keywords << shown(*keys, 0, "gjcbm_1_t") << shown(*keys, 1, "gjcbm_1")
             << shown(*keys, 2, "gjcbm_1") << shown(*keys, 1, "gw_gdgjc_sfbl");
    // dw_3 comes first, so the titles read upper level, then own level. A missing or hidden bar
    // adds "none", and a bar overlapping its rows adds a suffix; either one breaks the comparison
    // below.
    for (rt::DataWindow* list : {&w->dw_3, &w->dw_1}) {
      auto* view = widget<qtd::DataWindowView>(*list);
      QLabel* bar = view->title_bar();
      if (bar == nullptr || !bar->isVisibleTo(pages)) {
        titles << "none";
        continue;
      }
      // the rows start below the bar
      const bool clear = bar->geometry().bottom() < view->viewport()->geometry().top();
      titles << bar->text() + (clear ? "" : " over the rows");
    }
    // the keyword cell's list offers names; the cell keeps the code
    EXPECT_TRUE(keys->go_to_cell(1, "gjcbm"));
    // With no combo box in the cell, choices stays empty and the comparison after the menu call
    // fails.
    if (auto* box = qobject_cast<QComboBox*>(keys->editor())) {
      box->showPopup();
      auto* list = qobject_cast<QTreeView*>(box->view());
      for (int row = 0; row < box->count(); ++row) {
        QStringList line;
        bool whole = true;  // the open list is tall enough to read the entry
        for (int col = 0; col < box->model()->columnCount(); ++col) {
          // Hidden and zero-width columns are skipped, so a line holds what a user can read. A
          // visible code column would give "name|code" and fail the comparison.
          if (list != nullptr && (list->isColumnHidden(col) || list->columnWidth(col) == 0))
            continue;
          const QModelIndex at = box->model()->index(row, col);
          line << at.data().toString();
          if (list == nullptr) continue;
          // An entry reaching past the viewport's top or bottom is marked " cut".
          const QRect r = list->visualRect(at);
          whole = whole && r.top() >= 0 && r.bottom() <= list->viewport()->rect().bottom();
        }
        choices << line.join('|') + (whole ? "" : " cut");
      }
      // The last element is the box's own text, "00001": the code, after five names.
      choices << box->currentText();
      box->hidePopup();
    }
    pages->setCurrentIndex(3);
    QApplication::processEvents();
    scope << QString::number(w->dw_4.RowCount()) << QString::number(w->dw_5.RowCount());
    auto* name = widget<QLineEdit>(w->sle_1);
    test_support::retype(name, "行政");
    // OK comes last, since it saves the new name and ends the modal loop, which lets select()
    // return.
    for (QPushButton* b : QApplication::activeModalWidget()->findChildren<QPushButton*>())
      if (b->text() == "确定") b->click();
  });
  ASSERT_TRUE(frame()->MenuID()->find("m_process")->select());
  EXPECT_EQ(title, "分类属性编辑");
  EXPECT_EQ(tabs, (QStringList{"基本属性", "固定关键词", "固定传送路径", "可调阅范围"}));
  EXPECT_EQ(basic, (QStringList{"行政管理", "000001", "王建国"}));
  EXPECT_EQ(keywords, (QStringList{"关键词名称", "发文单位", "发文日期", "是"}));
  EXPECT_EQ(titles, (QStringList{"上级绑定关键词", "本级绑定关键词"}));
  EXPECT_EQ(choices, (QStringList{"发文单位", "发文日期", "金额", "紧急程度", "主题词", "00001"}));
  EXPECT_EQ(scope, (QStringList{"0", "0"}));
  QApplication::processEvents();
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "行政");
}

}  // namespace
