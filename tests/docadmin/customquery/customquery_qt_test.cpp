// The custom-query list and its definition editor in the Qt display on the offscreen platform,
// on the demo workspace: the list from the frame's menu, a double-click on the definition opens
// the editor, whose pages, header and preview are read back from the widgets; a display column
// and a condition are entered through them, OK stores the definition and the rows are read
// back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

#include "database/transaction.h"
#include "display/qt/data_window_view.h"
#include "docadmin/customquery/w_szdzcx.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "runtime/window_manager.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"
#include "tests/support/qt_typing.h"

namespace {

// Drives the custom-query list and its editor through their Qt widgets with simulated mouse and
// key events, then checks the rows that were stored. The test queues its editing steps on a zero
// timer and double-clicks the definition; the editor is modal, so the steps run inside its event
// loop and end by pressing OK, which lets the double-click return. Texts gathered on the way are
// compared afterwards, together with the tables. The button helper searches the active modal
// window, so it works only while the editor is open.
class CustomQueryInQt : public shell_test::ShellQt {
 protected:
  static const dw::VisualObject& object(qtd::DataWindowView& v, const char* name) {
    const dw::VisualObject* o = v.store()->definition().find_object(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  static void type(qtd::DataWindowView& v, int32_t row, const char* column, const QString& text) {
    // The cell must be current before typing, because editor() belongs to the current cell. A
    // failed assertion leaves this helper only, not the calling test.
    ASSERT_TRUE(v.go_to_cell(row, column)) << column;
    test_support::retype(v.editor(), text);
  }
  static void click_tab(QTabWidget& pages, int index) {
    // A real click on the tab bar changes the page as a user would. The index counts from 0, so
    // the preview, the sixth page, is 5.
    QTest::mouseClick(pages.tabBar(), Qt::LeftButton, Qt::NoModifier,
                      pages.tabBar()->tabRect(index).center());
    // Lets events queued by the page change run before the next step reads the widgets.
    QApplication::processEvents();
  }
  static void click_button(const QString& text) {
    // The first button with the text is clicked and ends the search, so the failure below is
    // reached only when none matches.
    for (QPushButton* b : QApplication::activeModalWidget()->findChildren<QPushButton*>()) {
      if (b->text() == text) return b->click();
    }
    ADD_FAILURE() << "no button " << text.toStdString();
  }
  static std::string rows(const std::string& sql) { return stored_rows(sql, " | "); }
};

TEST_F(CustomQueryInQt, ADefinitionOpensFromTheListIsEditedOnItsPagesAndStored) {
  start_as_admin();
  auto* list = open_sheet<w_szdzcx>("m_d定制查询设置");
  ASSERT_NE(list, nullptr);
  auto* lines = widget<qtd::DataWindowView>(list->dw_1);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(shown(*lines, 1, "cxmc"), "年度归档文件统计");
  EXPECT_EQ(shown(*lines, 1, "cxfs"), "年查询");

  QString title;
  QStringList tabs, header, buttons, preview;
  // Has to be queued before the double-click, which does not return until the editor is closed.
  QTimer::singleShot(0, qApp, [&] {
    // The editor was opened last and so stands at the end of the window list.
    auto* e = dynamic_cast<w_szdzcx_sxbj*>(rt::WindowManager::get().open_windows().back());
    ASSERT_NE(e, nullptr);
    title = QApplication::activeModalWidget()->windowTitle();
    auto* pages = widget<QTabWidget>(e->tab_1);
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i) tabs << pages->tabText(i);
    auto* form = widget<qtd::DataWindowView>(e->dw_1);
    ASSERT_NE(form, nullptr);
    for (const char* c : {"cxmc", "fbtlx", "fbt", "yltlx", "cxfs", "jzrqzd", "bzr"})
      header << shown(*form, 1, c);
    // A new name typed key by key; every key passes the form's key event on its way.
    ASSERT_TRUE(form->go_to_cell(1, "cxmc"));
    auto* name = qobject_cast<QLineEdit*>(form->editor());
    ASSERT_NE(name, nullptr);
    // With the old name selected, the first key replaces it instead of adding to it.
    name->selectAll();
    QTest::keyClicks(name, "Report 2");
    // Accepting moves the typed text into the data window; the preview title and the saved header
    // are both checked against it later.
    ASSERT_TRUE(form->accept());

    // A text column after the three stored ones, 300 wide.
    click_tab(*pages, 1);
    buttons << QString::number(widget<QPushButton>(e->cb_3)->isEnabled());
    click_button("添加");
    auto* columns = widget<qtd::DataWindowView>(e->dw_2);
    ASSERT_NE(columns, nullptr);
    type(*columns, 4, "xssxh", "4");
    pick(*columns, 4, "xsnr", "发文单位");
    type(*columns, 4, "xskd", "300");
    ASSERT_TRUE(columns->accept());
    // Neither text was typed: choosing the keyword filled in the column title and the type.
    EXPECT_EQ(shown(*columns, 4, "xslm"), "发文单位");
    EXPECT_EQ(shown(*columns, 4, "xsnr_lx"), "文字");

    // A condition on the code-list keyword, with an existing code.
    click_tab(*pages, 2);
    click_button("添加");
    auto* conditions = widget<qtd::DataWindowView>(e->dw_3);
    ASSERT_NE(conditions, nullptr);
    // Row 2 follows the one stored condition. Its number and its connective are not entered here,
    // yet the stored row must show 2 and "and".
    pick(*conditions, 2, "tjzdm", "紧急程度");
    pick(*conditions, 2, "ysf", "等于");
    type(*conditions, 2, "tjnr", "0001");
    ASSERT_TRUE(conditions->accept());

    // The preview: every column in display order, the new one under its title.
    click_tab(*pages, 5);
    buttons << QString::number(widget<QPushButton>(e->cb_3)->isEnabled());
    auto* layout = widget<qtd::DataWindowView>(e->dw_4);
    ASSERT_NE(layout, nullptr);
    // Starting at -1 lets a first column at x = 0 count as right; after that each column must
    // begin further right than the one before.
    int last = -1;
    for (const char* c : {"s1", "d1", "m1", "s2"}) {
      const int x = layout->object_rect(1, object(*layout, c)).x();
      preview << QString("%1 %2").arg(c).arg(x > last ? "right" : "left");
      last = x;
    }
    // Row 0 addresses the texts outside the data rows, here the column heading and the title. The
    // definition has two text columns, so s3 has to be hidden.
    preview << shown(*layout, 0, "s2_t") << shown(*layout, 0, "t_title1")
            << QString::number(object(*layout, "s3").visible());
    click_button("确定");
  });
  // Blocks until the queued steps have pressed OK, so everything below sees the finished save.
  QTest::mouseDClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier,
                     lines->object_rect(1, object(*lines, "cxmc")).center());
  EXPECT_EQ(title, "编辑定制查询属性---年度归档文件统计");
  EXPECT_EQ(tabs,
            (QStringList{"基本属性", "显示列定义", "限制条件", "排序", "可执行范围", "预览"}));
  EXPECT_EQ(header, (QStringList{"年度归档文件统计", "固定文字", "按归档日期", "执行查询日期",
                                 "按年查询", "归档日期", "王建国"}));
  // Adding is possible on the column page and switched off on the preview.
  EXPECT_EQ(buttons, (QStringList{"1", "0"}));
  EXPECT_EQ(preview, (QStringList{"s1 right", "d1 right", "m1 right", "s2 right", "发文单位",
                                  "Report 2", "0"}));
  for (rt::Window* w : rt::WindowManager::get().open_windows())
    EXPECT_EQ(dynamic_cast<w_szdzcx_sxbj*>(w), nullptr);

  // The new text column takes s2, because the first stored column already holds s1.
  EXPECT_EQ(rows("select xssxh || ' ' || xsnr || ' ' || xsllx || ' ' || jgbzdm || ' ' || xskd r "
                 "from gw_dzcx_xssz where cxbh = 1 order by xssxh"),
            "1 99901 zf s1 40 | 2 99904 rq d1 20 | 3 00003 sz m1 15 | 4 00001 zf s2 300");
  EXPECT_EQ(rows("select tjbh || ' ' || tjzdm || ' ' || ysf || ' ' || tjnr || ' ' || glysf r "
                 "from gw_dzcx_tjsz where cxbh = 1 order by tjbh"),
            "1 00001 like 办公 and | 2 00004 = 0001 and");
  // Null would blank the whole concatenated line, so it is shown as "-". Document pieces carry no
  // keyword code, and the new column has no qhf because that cell was left untouched.
  EXPECT_EQ(
      rows(
          "select ssb || ' ' || yjbh || ' ' || sqlnr || ' ' || dyjgzd || ' ' || coalesce(qhf, '-') "
          "|| ' ' || coalesce(bz, '-') r from gw_dzcx_select where cxbh = 1 order by ssb, yjbh"),
      "1 1 aa.wjm s1 0 - | 1 2 aa.gdrq d1 0 - | 2 1 bb.gjcnr_money m1 1 00003 | "
      "2 2 bb.gjcnr_str s2 - 00001");
  EXPECT_EQ(rows("select ssb || ' ' || yjbh || ' ' || yjnr || ' ' || ljc || ' ' || sxh r "
                 "from gw_dzcx_where where cxbh = 1 order by sxh"),
            "2 1 (bb.gjcbm='00001' and bb.gjcnr_str like \"办公\") and 1 | "
            "2 2 (bb.gjcbm='00004' and bb.gjcnr_str = \"0001\") and 2");
  EXPECT_EQ(rows("select cxmc r from gw_dzcx_sz where bh = 1"), "Report 2");
  // The list shows the new name without being read again, and the next check makes sure that no
  // change is left pending in it.
  EXPECT_EQ(shown(*lines, 1, "cxmc"), "Report 2");
  EXPECT_EQ(list->dw_1.ModifiedCount(), 0);
}

}  // namespace
