// The routing sheets in the Qt display on the offscreen platform, on the demo workspace, as
// the administrator: the routing-relation sheet opened from the frame's menu shows the
// departments and persons, and a click on a person lists his send targets; the internal-mail
// sheet lists the circulating documents of a creator searched by number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "display/qt/data_window_view.h"
#include "display/qt/widget_peer.h"
#include "docadmin/routing/w_nbyjcdgl.h"
#include "docadmin/routing/w_wjcdgx.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"

namespace {

class RoutingInQt : public shell_test::ShellQt {};

TEST_F(RoutingInQt, TheTreeShowsTheOrganisationAndAClickListsAPersonsTargets) {
  start_as_admin();
  auto* w = open_sheet<w_wjcdgx>("m_w文件传递关系定义");
  ASSERT_NE(w, nullptr);

  QTreeWidget& tree = tree_widget(w->tv_1);
  EXPECT_EQ(top_level(tree), (QStringList{"办公室", "档案科", "财务科", "技术科"}));
  QTreeWidgetItem* office = tree.topLevelItem(0);
  ASSERT_EQ(office->childCount(), 1);
  EXPECT_EQ(office->child(0)->text(0), "王建国");
  QTreeWidgetItem* archives = tree.topLevelItem(1);
  ASSERT_EQ(archives->childCount(), 2);
  EXPECT_EQ(archives->child(0)->text(0), "张丽");
  EXPECT_EQ(archives->child(1)->text(0), "刘洋");

  tree.expandItem(office);
  QApplication::processEvents();
  const QPoint on = tree.visualItemRect(office->child(0)).center();
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, on);
  QApplication::processEvents();
  QTreeWidget& list = tree_widget(w->lv_1);
  ASSERT_EQ(list.columnCount(), 2);
  EXPECT_EQ(list.headerItem()->text(0), "部门名");
  EXPECT_EQ(list.headerItem()->text(1), "人员汉字名");
  ASSERT_EQ(list.topLevelItemCount(), 2);
  EXPECT_EQ(list.topLevelItem(0)->text(0), "档案科");
  EXPECT_EQ(list.topLevelItem(0)->text(1), "张丽");
  EXPECT_EQ(list.topLevelItem(1)->text(0), "财务科");
  EXPECT_EQ(list.topLevelItem(1)->text(1), "李明");
}

TEST_F(RoutingInQt, TheMailSheetListsTheCirculatingDocumentsOfACreator) {
  start_as_admin();
  auto* w = open_sheet<w_nbyjcdgl>("m_n内部邮件传递管理");
  ASSERT_NE(w, nullptr);

  auto& creator = widget_of<QLineEdit>(w->sle_1);
  creator.setFocus();
  QTest::keyClicks(&creator, "000001");
  QApplication::processEvents();
  ASSERT_TRUE(frame()->MenuID()->find("m_open")->select());  // the search
  QApplication::processEvents();

  auto& view = widget_of<qtd::DataWindowView>(w->dw_1);
  ASSERT_EQ(w->dw_1.RowCount(), 1);
  auto object = [&](const char* name) { return *w->dw_1.definition().find_object(name); };
  EXPECT_EQ(view.text_at(1, object("xlh")), "0000000007");
  EXPECT_EQ(view.text_at(1, object("wjm")), "关于国庆节放假安排的通知");
  EXPECT_EQ(view.text_at(1, object("uname")), "王建国");
}

}  // namespace
