// The document window in the Qt display on the offscreen platform, on the demo workspace: a
// person opens the explorer from the frame's menu, double-clicks a document, reads its pages
// back from the widgets and double-clicks its attachment, which runs in its program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <fstream>
#include <sstream>
#include <string>

#include "display/qt/data_window_view.h"
#include "display/qt/widget_peer.h"
#include "docshare/document/w_wjsxjnr.h"
#include "docshare/explorer/w_explorer.h"
#include "runtime/program_runner.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"

namespace {

// Records the command line and what the temporary file held when the program started.
struct Recorder : rt::ProgramRunner {
  // Set temp before the runner is called: it names the file whose bytes are copied into seen. If
  // that file can't be opened, seen ends up empty.
  std::string line, seen, temp;
  // Reading the file inside the call captures what the program would find at launch, whatever
  // happens to the file afterwards.
  int32_t run_and_wait(const std::string& command_line) override {
    line = command_line;
    std::ifstream in(temp, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    seen = s.str();
    return 0;
  }
};

class DocumentInQt : public shell_test::ShellQt {
 protected:
  // The recorder is a local of the test body and is already gone here, so the runner pointer is
  // cleared before the base teardown can run anything that might use it.
  void TearDown() override {
    rt::set_program_runner(nullptr);
    ShellQt::TearDown();
  }
  // Hides the base class's helper of the same name and turns its null result into an exception, so
  // the tests can work with references.
  template <typename W>
  static W& widget(const rt::Object& object) {
    W* w = ShellQt::widget<W>(object);
    if (w == nullptr) throw std::runtime_error("no widget");
    return *w;
  }
};

TEST_F(DocumentInQt, APersonOpensADocumentFromTheExplorerReadsItAndOpensItsAttachment) {
  start_as_admin();
  auto* explorer = open_sheet<w_explorer>("m_w文件浏览器");
  ASSERT_NE(explorer, nullptr);

  // 业务档案 / 合同协议, then a double-click on its one document.
  QTreeWidget& tree = widget<QTreeWidget>(explorer->tv_1);
  // These indexes count from 0: children(0).at(1) and topLevelItem(1) both mean the second root,
  // and child(1) is its second child.
  explorer->tv_1.ExpandItem(explorer->tv_1.children(0).at(1));
  QApplication::processEvents();
  QTreeWidgetItem* contracts = tree.topLevelItem(1)->child(1);
  // visualItemRect gives viewport coordinates, so the mouse events go to the viewport and not to
  // the tree widget itself.
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(contracts).center());
  QTreeWidget& list = widget<QTreeWidget>(explorer->lv_1);
  ASSERT_EQ(list.topLevelItemCount(), 1);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {},
                     list.visualItemRect(list.topLevelItem(0)).center());
  QApplication::processEvents();

  auto* w = dynamic_cast<w_wjsxjnr*>(rt::classes().global_window("w_wjsxjnr"));
  ASSERT_NE(w, nullptr);
  // Mode 1 is a viewing mode, which is why mle_1 must be read-only below and why cb_3 is the
  // button that closes the window at the end.
  EXPECT_EQ(w->rece.dyfs, 1);
  auto& tabs = widget<QTabWidget>(w->tab_1);
  ASSERT_EQ(tabs.count(), 5);
  EXPECT_EQ(tabs.tabText(0), "基本属性");
  EXPECT_EQ(tabs.tabText(4), "传递情况");
  auto& form = widget<qtd::DataWindowView>(w->dw_1);
  auto object = [](rt::DataWindow& dw, const char* name) {
    return *dw.definition().find_object(name);
  };
  EXPECT_EQ(form.text_at(1, object(w->dw_1, "xlh")), "0000000005");
  EXPECT_EQ(form.text_at(1, object(w->dw_1, "wjm")), "档案管理系统建设合同");
  EXPECT_EQ(form.text_at(1, object(w->dw_1, "cjrq")), "2003年05月08日");
  EXPECT_FALSE(widget<QPlainTextEdit>(w->mle_1).toPlainText().isEmpty());
  EXPECT_TRUE(widget<QPlainTextEdit>(w->mle_1).isReadOnly());
  QTreeWidget& path = widget<QTreeWidget>(w->tv_1);
  ASSERT_EQ(path.topLevelItemCount(), 1);
  EXPECT_EQ(path.topLevelItem(0)->text(0), "业务档案");
  EXPECT_EQ(path.topLevelItem(0)->child(0)->text(0), "合同协议");

  // Qt counts tabs from 0 and dqy counts pages from 1, so index 2 must give dqy 3, and index 4
  // further down must give 5.
  tabs.setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_EQ(w->dqy, 3);
  auto& attachments = widget<qtd::DataWindowView>(w->dw_3);
  EXPECT_EQ(attachments.text_at(1, object(w->dw_3, "gw_wjnr_fjmc")), "合同正文");
  EXPECT_EQ(attachments.text_at(1, object(w->dw_3, "gw_wjnr_fjh")), "01");

  Recorder recorder;
  // The same path goes to the recorder and to the registry value "temp", so the recorder reads the
  // file that the window has been told to use. Both must be in place before the double-click.
  recorder.temp = (std::filesystem::current_path() / "w001.tmp").string();
  rt::set_program_runner(&recorder);
  registry_store.set("HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001", "path",
                     "\"/usr/bin/editor\"");
  registry_store.set("HKEY_LOCAL_MACHINE\\Software\\Veltrix\\qavo\\001", "temp", recorder.temp);
  const QRect cell = attachments.object_rect(1, object(w->dw_3, "gw_wjnr_fjmc"));
  QTest::mouseDClick(attachments.viewport(), Qt::LeftButton, {}, cell.center());
  QApplication::processEvents();
  // The registry's program path already carries its quotes and is used as it stands; the temporary
  // path is quoted when it is appended after a space.
  EXPECT_EQ(recorder.line, "\"/usr/bin/editor\" \"" + recorder.temp + "\"");
  EXPECT_EQ(recorder.seen, "档案管理系统建设合同（正文）\n");

  tabs.setCurrentIndex(4);
  QApplication::processEvents();
  EXPECT_EQ(w->dqy, 5);
  w->cb_3.click();
  // The click has closed the window, so from here w may be tested for validity but not
  // dereferenced.
  EXPECT_FALSE(rt::IsValid(w));
}

}  // namespace
