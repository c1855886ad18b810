// Opening a modal window in the Qt display and acting on it as it shows, for the Qt tests of
// the dialogs: the act runs inside the modal run that the opening starts.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "runtime/message.h"

namespace test_support {

// Opens the modal window `class_name` through `open_it` and runs `act` on its widget once it
// shows; answers the widget's title. The message's string starts as "earlier", so a reply
// the window did not set shows.
inline QString act_on_modal(const char* class_name, const std::function<void()>& open_it,
                            const std::function<void(QWidget&)>& act) {
  QString title;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr) << class_name;
    title = modal->windowTitle();
    act(*modal);
  });
  rt::message.StringParm = "earlier";
  open_it();
  return title;
}

}  // namespace test_support
