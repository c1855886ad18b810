// The entry point of the Qt display tests of docshare's and docadmin's windows: one
// QApplication for the whole program, on whichever platform QT_QPA_PLATFORM names; offscreen
// when it names none, as while CTest lists tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/modal_guard.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  test_support::ModalGuard guard;
  return RUN_ALL_TESTS();
}
