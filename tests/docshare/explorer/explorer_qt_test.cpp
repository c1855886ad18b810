// The explorer and the document chooser in the Qt display on the offscreen platform, on the
// demo workspace: the explorer opened from the frame's menu, the chooser as its callers open
// it; trees and lists are read back from the widgets, clicks on the widgets list and choose
// documents, and the administrator's drag with Ctrl reclassifies one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "database/transaction.h"
#include "display/qt/widget_peer.h"
#include "runtime/menu.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"
#include "tests/docshare/explorer/explorer_fixture.h"

namespace {

class ExplorerInQt : public shell_test::ShellQt {
 protected:
  void SetUp() override {
    Shell::SetUp();
    rt::classes().add_window<explorer_test::StandInDocument>("w_wjsxjnr");
    explorer_test::StandInDocument::opened().clear();
  }

  // Logs in as the administrator and opens the explorer through the frame's menu, as a person does.
  void open_from_the_menu(w_explorer*& w) {
    start_as_admin();
    w = open_sheet<w_explorer>("m_w文件浏览器");
    ASSERT_NE(w, nullptr);
  }
  // Expands 业务档案 (002) and clicks its child 合同协议 (002002) in the widget.
  static void click_contracts(rt::TreeView& tv, QTreeWidget& tree) {
    tv.ExpandItem(tv.children(0).at(1));
    QApplication::processEvents();
    QTreeWidgetItem* contracts = tree.topLevelItem(1)->child(1);
    ASSERT_NE(contracts, nullptr);
    EXPECT_EQ(contracts->text(0), "合同协议");
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree.visualItemRect(contracts).center());
  }
  static void double_click_row(QTreeWidget& list, int row) {
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                       list.visualItemRect(list.topLevelItem(row)).center());
  }
};

const QStringList kFirstLevel{"行政管理", "业务档案", "人事档案"};
const QStringList kContract{"0000000005", "档案管理系统建设合同", "赵敏", "2003年05月08日",
                            "与软件公司签订的系统建设合同及附件。"};

QStringList row(QTreeWidget& list, int r) {
  QStringList out;
  for (int c = 0; c < list.columnCount(); ++c) out << list.topLevelItem(r)->text(c);
  return out;
}

TEST_F(ExplorerInQt, OpensFromTheFrameMenuListsDocumentsAndOpensOneForConsulting) {
  w_explorer* w = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_from_the_menu(w));

  QTreeWidget& tree = tree_widget(w->tv_1);
  EXPECT_EQ(top_level(tree), kFirstLevel);
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), "通知公告");
  click_contracts(w->tv_1, tree);
  QTreeWidget& list = tree_widget(w->lv_1);
  ASSERT_EQ(list.topLevelItemCount(), 1);
  EXPECT_EQ(row(list, 0), kContract);
  EXPECT_EQ(list.headerItem()->text(0), "文件序列号");

  double_click_row(list, 0);
  using Opened = std::vector<std::pair<std::string, int16_t>>;
  EXPECT_EQ(explorer_test::StandInDocument::opened(), (Opened{{"0000000005", 1}}));
}

// Qt maximises a sheet opened while the active one is maximised; its panes must follow the
// size it shows, as they do when the window is maximised again.
TEST_F(ExplorerInQt, ASecondExplorerOpenedOverAMaximisedOneIsLaidOutMaximised) {
  w_explorer* first = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_from_the_menu(first));
  const int16_t normal_width = first->Width;
  first->WindowState = rt::WindowState::Maximized;
  QApplication::processEvents();
  rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
  ASSERT_TRUE(frame->MenuID()->find("m_w文件浏览器")->select());
  auto* second = dynamic_cast<w_explorer*>(frame->GetActiveSheet());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  QApplication::processEvents();
  auto* sub =
      qobject_cast<QMdiSubWindow*>(dynamic_cast<qtd::WidgetPeer*>(second->peer())->widget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(second->WindowState, rt::WindowState::Maximized);
  EXPECT_GT(second->Width, normal_width);
  auto geometry = [second] {
    std::vector<std::vector<int>> out;
    for (const rt::Control* c :
         std::initializer_list<const rt::Control*>{&second->tv_1, &second->lv_1, &second->cb_1}) {
      out.push_back({c->X, c->Y, c->Width, c->Height});
    }
    return out;
  };
  const auto shown = geometry();
  second->WindowState = rt::WindowState::Normal;
  QApplication::processEvents();
  second->WindowState = rt::WindowState::Maximized;
  QApplication::processEvents();
  EXPECT_EQ(shown, geometry());
}

// Sends one mouse event of a person to `target` at `at` (in `target`'s coordinates).
void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, modifiers);
  QApplication::sendEvent(target, &e);
}

// Answers the next message box with its Yes button and keeps its text; when none has shown
// within two seconds, a modal dialog that stands then is ended.
class YesToTheNextBox {
 public:
  YesToTheNextBox() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        text = box->text();
        timer_.stop();
        for (QAbstractButton* b : box->buttons()) {
          if (b->text() == "是(&Y)") {
            b->click();
            return;
          }
        }
        box->done(0);
      } else if (++ticks_ > 100) {
        timer_.stop();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
      }
    });
    timer_.start();
  }
  QString text;

 private:
  QTimer timer_;
  int ticks_ = 0;
};

TEST_F(ExplorerInQt, TheAdministratorDragsADocumentOntoAClassification) {
  w_explorer* w = nullptr;
  ASSERT_NO_FATAL_FAILURE(open_from_the_menu(w));
  QTreeWidget& tree = tree_widget(w->tv_1);
  click_contracts(w->tv_1, tree);
  QTreeWidget& list = tree_widget(w->lv_1);
  ASSERT_EQ(list.topLevelItemCount(), 1);

  // Ctrl and the left button on the document, a move that starts the drag, the release over
  // the first-level classification 行政管理 (001); the question is answered Yes.
  YesToTheNextBox answer;
  const QPoint from = list.visualItemRect(list.topLevelItem(0)).center();
  const QPoint onto = list.viewport()->mapFromGlobal(
      tree.viewport()->mapToGlobal(tree.visualItemRect(tree.topLevelItem(0)).center()));
  mouse(list.viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton,
        Qt::ControlModifier);
  for (const QPoint& at : {from + QPoint(30, 0), onto}) {
    mouse(list.viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton,
          Qt::ControlModifier);
  }
  mouse(list.viewport(), QEvent::MouseButtonRelease, onto, Qt::LeftButton, Qt::NoButton,
        Qt::ControlModifier);
  QApplication::processEvents();

  EXPECT_EQ(answer.text, "是否要改变被拖动文件所属分类？");
  base::Str wjlb = base::Str::null();
  db::sqlca.select_into("SELECT wjlb FROM gw_wjsx WHERE xlh = '0000000005'", {}, wjlb);
  EXPECT_EQ(wjlb.str(), "001");
  EXPECT_EQ(list.topLevelItemCount(), 0);
}

TEST_F(ExplorerInQt, TheChooserShowsTreeAndListAndRepliesTheDocumentDoubleClicked) {
  log_in_as("admin", "manager");
  QString title;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    title = modal->windowTitle();
    auto& w =
        dynamic_cast<w_explorer_nomid_xz&>(*rt::classes().global_window("w_explorer_nomid_xz"));
    QTreeWidget& tree = tree_widget(w.tv_1);
    EXPECT_EQ(top_level(tree), kFirstLevel);
    click_contracts(w.tv_1, tree);
    QTreeWidget& list = tree_widget(w.lv_1);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(row(list, 0), kContract);
    double_click_row(list, 0);
  });
  rt::message.StringParm = "earlier";
  ASSERT_EQ(rt::Open("w_explorer_nomid_xz"), 1);
  EXPECT_EQ(title, "归档文件浏览器");
  EXPECT_EQ(rt::message.StringParm, "0000000005");
}

}  // namespace
