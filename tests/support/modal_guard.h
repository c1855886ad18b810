// A modal dialog that a test does not answer waits for a person for ever, and the test program
// hangs until CTest kills it, without saying why. The Qt test programs keep one ModalGuard: it
// ends a modal dialog that still stands after its limit and fails the running test with the
// dialog's title and text.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <chrono>

namespace test_support {

class ModalGuard {
 public:
  explicit ModalGuard(std::chrono::milliseconds limit = std::chrono::seconds(10)) : limit_(limit) {
    timer_.setInterval(100);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start();
  }

 private:
  void check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != standing_) {
      standing_ = modal;
      since_.start();
      return;
    }
    if (modal == nullptr || since_.elapsed() < limit_.count()) return;
    std::string text = modal->windowTitle().toStdString();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text += " / " + box->text().toStdString();
    ADD_FAILURE() << "a modal dialog nothing answered stood for " << limit_.count()
                  << " ms and was ended: " << text;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->done(QDialog::Rejected);
    else
      modal->close();
    standing_ = nullptr;
  }

  std::chrono::milliseconds limit_;
  QTimer timer_;
  QPointer<QWidget> standing_;
  QElapsedTimer since_;
};

}  // namespace test_support
