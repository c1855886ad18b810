// The explorer variants in the Qt display on the offscreen platform, on the demo workspace:
// the explorer sheet with the rights check opened as a sheet of the frame, the browser by name
// as the start-up's XTGL_OPEN does, into the frame as well; trees, lists and the frame's relabelled
// Edit entries are read back from the widgets, and a double-click opens the document window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "app/xtgl_main.h"
#include "display/qt/widget_peer.h"
#include "display/qt/window_peer.h"
#include "docadmin/appshell/w_fzgj.h"
#include "docshare/document/w_wjsxjnr.h"
#include "docshare/variants/w_explorer_nomid.h"
#include "docshare/variants/w_flwjcx_bak.h"
#include "runtime/menu.h"
#include "suite/opensheetwin.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"

namespace {

class VariantsInQt : public shell_test::ShellQt {
 protected:
  // Expands 业务档案 and clicks its child 合同协议 in the widget; answers the list's first row.
  static QStringList contracts_listed(rt::TreeView& tv, QTreeWidget& tree, QTreeWidget& list) {
    tv.ExpandItem(tv.children(0).at(1));
    QApplication::processEvents();
    QTreeWidgetItem* contracts = tree.topLevelItem(1)->child(1);
    if (contracts == nullptr || list.columnCount() == 0) return {};
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree.visualItemRect(contracts).center());
    QStringList out;
    if (list.topLevelItemCount() != 1) return out;
    for (int c = 0; c < list.columnCount(); ++c) out << list.topLevelItem(0)->text(c);
    return out;
  }
};

const QStringList kFirstLevel{"行政管理", "业务档案", "人事档案"};
const QStringList kContract{"0000000005", "档案管理系统建设合同", "赵敏", "2003年05月08日",
                            "与软件公司签订的系统建设合同及附件。"};

TEST_F(VariantsInQt, TheSheetOpensInTheFrameRelabelsTheEditEntriesAndOpensADocument) {
  start_as_admin();
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(suite::opensheetwin("w_flwjcx_bak", frame, suite::kSheetCascaded), 1);
  auto* w = dynamic_cast<w_flwjcx_bak*>(frame->GetActiveSheet());
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  auto* sub = qobject_cast<QMdiSubWindow*>(qtd::WidgetPeer::of(*w)->widget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowTitle(), "文件浏览器");

  // the toolbar keeps the frame's pictures and captions; the sheet's labels are tips
  QStringList tools;
  for (QAction* a : dynamic_cast<qtd::WindowPeer*>(frame->peer())->toolbar()->actions()) {
    EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
    tools << a->text() + "|" + a->toolTip();
  }
  EXPECT_TRUE(tools.contains("I增加|增加新的文件分类")) << tools.join(",").toStdString();
  EXPECT_TRUE(tools.contains("R处理|编辑文件分类属性")) << tools.join(",").toStdString();

  QTreeWidget& tree = tree_widget(w->tv_1);
  EXPECT_EQ(top_level(tree), kFirstLevel);
  QTreeWidget& list = tree_widget(w->lv_1);
  EXPECT_EQ(contracts_listed(w->tv_1, tree, list), kContract);

  QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                     list.visualItemRect(list.topLevelItem(0)).center());
  QApplication::processEvents();
  auto* document = dynamic_cast<w_wjsxjnr*>(rt::classes().global_window("w_wjsxjnr"));
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->rece.wj_xlh.str(), "0000000005");
  EXPECT_EQ(document->rece.dyfs, 1);
  rt::Close(*document);
}

TEST_F(VariantsInQt, TheBrowserOpensByNameAsASheetWithItsTreeAndList) {
  start_as_admin();
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(open_by_class_name("w_explorer_nomid", base::Str("")), 1);
  auto* w = dynamic_cast<w_explorer_nomid*>(frame->GetActiveSheet());
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_NE(qobject_cast<QMdiSubWindow*>(qtd::WidgetPeer::of(*w)->widget()), nullptr);
  QTreeWidget& tree = tree_widget(w->tv_1);
  EXPECT_EQ(top_level(tree), kFirstLevel);
  EXPECT_EQ(contracts_listed(w->tv_1, tree, tree_widget(w->lv_1)), kContract);
  w->cb_1.click();
  EXPECT_FALSE(rt::IsValid(w));

  // a main window that is no sheet stays a window of its own; an unknown class opens nothing
  ASSERT_EQ(open_by_class_name("w_fzgj", base::Str("")), 1);
  auto* tools = dynamic_cast<w_fzgj*>(rt::classes().global_window("w_fzgj"));
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->frame(), nullptr);
  EXPECT_EQ(qobject_cast<QMdiSubWindow*>(qtd::WidgetPeer::of(*tools)->widget()), nullptr);
  rt::Close(*tools);
  EXPECT_EQ(open_by_class_name("w_no_such_window", 1.0), -1);
}

}  // namespace
