// The code-table sheets in the Qt display on the offscreen platform, on the demo workspace:
// opened from the frame's menu as the administrator and their lists read back from the
// widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>

#include "display/qt/data_window_view.h"
#include "display/qt/qt_display.h"
#include "display/qt/widget_peer.h"
#include "docadmin/codetables/w_wjmjbm.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

class CodeTablesInQt : public shell_test::Shell {
 protected:
  void TearDown() override {
    Shell::TearDown();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  // Opens the sheet of the frame menu item `item` and answers it.
  template <class W>
  W* open(const char* item) {
    rt::Window* frame = rt::classes().global_window("w_xtgl_mid");
    EXPECT_NE(frame, nullptr);
    if (frame == nullptr) return nullptr;
    rt::Menu* m = frame->MenuID()->find(item);
    EXPECT_NE(m, nullptr) << item;
    if (m == nullptr || !m->select()) return nullptr;
    QApplication::processEvents();
    return dynamic_cast<W*>(frame->GetActiveSheet());
  }
  // The rows the view draws, each as its columns' texts joined by a blank.
  static QStringList drawn(const rt::Object& control, const QStringList& columns) {
    qtd::WidgetPeer* p = qtd::WidgetPeer::of(control);
    auto* v = p ? qobject_cast<qtd::DataWindowView*>(p->widget()) : nullptr;
    EXPECT_NE(v, nullptr);
    QStringList out;
    if (v == nullptr) return out;
    for (int32_t row = 1; row <= v->store()->RowCount(); ++row) {
      QStringList cells;
      for (const QString& c : columns) {
        const dw::VisualObject* o = v->store()->definition().find_object(c.toStdString());
        cells << (o ? v->text_at(row, *o) : "no object " + c);
      }
      out << cells.join(' ');
    }
    return out;
  }

  qtd::QtDisplay qt_display;
};

TEST_F(CodeTablesInQt, TheSecrecyLevelsOpenFromTheFrameMenuWithTheirList) {
  start_as_admin();
  auto* w = open<w_wjmjbm>("m_m文件密级编码");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(drawn(w->dw_1, {"wjmjbm", "wjmjmc"}),
            (QStringList{"0 公开", "1 秘密", "2 机密", "3 绝密"}));
}

}  // namespace
