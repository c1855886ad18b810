// The shell's windows in the Qt display on the offscreen platform, where the windows leave
// their placement to the display: the auxiliary tools opened maximised fill the screen, the
// module binding opens centred over the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "display/qt/unit_scale.h"
#include "display/qt/widget_peer.h"
#include "docadmin/appshell/w_fzgj.h"
#include "runtime/message.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"

namespace {

using ShellInQt = shell_test::ShellQt;

TEST_F(ShellInQt, TheAuxiliaryToolsOpenedMaximisedFillTheScreenAtTheirMargins) {
  start_as_admin();
  ASSERT_EQ(rt::Open("w_fzgj"), 1);
  QApplication::processEvents();
  auto* w = dynamic_cast<w_fzgj*>(rt::classes().global_window("w_fzgj"));
  ASSERT_NE(w, nullptr);
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(w->WindowState, rt::WindowState::Maximized);
  EXPECT_NEAR(w->Width, qtd::UnitScale::units_x(screen.width()), 10);
  EXPECT_NEAR(w->Height, qtd::UnitScale::units_y(screen.height()), 10);
  EXPECT_EQ(w->tab_fzgj.Width, w->Width - 60);
  EXPECT_EQ(w->tab_fzgj.Height, w->Height - 100);
  for (const rt::DataWindow* dw : {&w->dw_wjql, &w->dw_dmjc}) {
    EXPECT_EQ(dw->Width, w->tab_fzgj.Width - 60) << dw->name();
    EXPECT_EQ(dw->Height, w->tab_fzgj.Height - 160) << dw->name();
  }
  EXPECT_EQ(widget(w->tab_fzgj)->size(),
            qtd::UnitScale::size(w->tab_fzgj.Width, w->tab_fzgj.Height));
}

TEST_F(ShellInQt, TheModuleBindingOpensCentredOnTheFrame) {
  start_as_admin();
  QApplication::processEvents();
  QWidget* frame = widget(*rt::classes().global_window("w_xtgl_mid"));
  ASSERT_NE(frame, nullptr);
  QPoint centre;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    centre = modal->frameGeometry().center();
    modal->close();
  });
  rt::OpenWithParm("w_szyhz_szqx_bak", 1.0);
  // within what the title bar's estimate (before a window manager tells) leaves
  EXPECT_LE((centre - frame->frameGeometry().center()).manhattanLength(), 24)
      << centre.x() << "," << centre.y();
}

}  // namespace
