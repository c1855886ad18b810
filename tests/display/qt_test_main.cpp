// The Qt display tests' entry point: one QApplication for the whole program, on whichever
// platform QT_QPA_PLATFORM names; offscreen when it names none, as while CTest lists tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "display/qt/font_chooser.h"
#include "tests/support/modal_guard.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  test_support::ModalGuard guard;
  QApplication::setFont(qtd::FontChooser::application_font());
  return RUN_ALL_TESTS();
}
