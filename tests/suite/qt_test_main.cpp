// The entry point of the suite's Qt display tests: one QApplication for the whole program, on
// whichever platform QT_QPA_PLATFORM names; offscreen when it names none, as while CTest lists
// tests.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
