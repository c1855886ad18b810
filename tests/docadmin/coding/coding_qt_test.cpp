// The classification coding sheet in the Qt display on the offscreen platform, on the demo
// workspace: opened from the frame's menu as the administrator, its tree and list read back
// from the widgets, and its pop-up menu shown by a right click on the tree at the pointer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "display/qt/widget_peer.h"
#include "docadmin/coding/w_wjflbm.h"
#include "runtime/menu.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"

namespace {

class CodingInQt : public shell_test::ShellQt {};

TEST_F(CodingInQt, OpensFromTheFrameMenuWithTheTreeAndPopsItsMenuOnARightClick) {
  start_as_admin();
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  ASSERT_NE(frame, nullptr);
  rt::Menu* coding = frame->MenuID()->find("m_bmsz");
  ASSERT_NE(coding, nullptr);
  EXPECT_EQ(coding->Text.get(), "&B编码设置");
  auto* w = open_sheet<w_wjflbm>("m_g文件分类编码");
  ASSERT_NE(w, nullptr);

  QTreeWidget& tree = tree_widget(w->tv_1);
  QStringList roots;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) roots << tree.topLevelItem(i)->text(0);
  EXPECT_EQ(roots, (QStringList{"行政管理", "业务档案", "人事档案"}));
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), "通知公告");
  QTreeWidget& list = tree_widget(w->lv_1);
  ASSERT_EQ(list.columnCount(), 2);
  EXPECT_EQ(list.headerItem()->text(0), "部门名");
  EXPECT_EQ(list.headerItem()->text(1), "人员汉字名");
  EXPECT_EQ(list.topLevelItemCount(), 0);

  // The pop-up shows the four items; it is closed without a choice.
  QStringList items;
  QPoint shown_at;
  QTimer timer;
  timer.setInterval(20);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* a : menu->actions()) items << a->text();
      shown_at = menu->pos();
      timer.stop();
      menu->close();
    }
  });
  timer.start();
  const QPoint on = tree.visualItemRect(tree.topLevelItem(1)).center();
  QCursor::setPos(tree.viewport()->mapToGlobal(on));
  QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, on);
  QApplication::processEvents();
  EXPECT_EQ(items, (QStringList{"增加", "删除", "编辑属性", "显示编码"}));
  EXPECT_LE((shown_at - QCursor::pos()).manhattanLength(), 4);
}

}  // namespace
