// The fixture of the Qt display tests: the real display on the offscreen platform, windows
// made in the tests, and helpers that act inside modal loops and find widgets to read back.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "display/qt/qt_display.h"
#include "display/qt/widget_peer.h"
#include "runtime/class_registry.h"
#include "runtime/globals.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"

namespace qtd::testing {

class QtTest : public ::testing::Test {
 protected:
  void TearDown() override {
    {
      rt::Scope scope;
      rt::WindowManager::get().close_all();
    }
    rt::classes().reset_instances();
    rt::globals().clear();
    rt::message.StringParm = base::Str();
    rt::message.set_reply(false);
    settle();
  }

  // Lets Qt deliver what is queued (deferred deletes, first shows).
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  // Runs `act` once the event loop turns, e.g. inside a modal run that is about to start.
  static void later(std::function<void()> act) { QTimer::singleShot(0, qApp, std::move(act)); }

  // Types `text` into `w` as key presses carrying the text, as an input method delivers
  // Chinese (QTest's key clicks take ASCII only).
  static void type_text(QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
    }
  }

  // The widget that draws `object`.
  template <typename W = QWidget>
  static W* widget_of(const rt::Object& object) {
    WidgetPeer* p = WidgetPeer::of(object);
    return p ? qobject_cast<W*>(p->widget()) : nullptr;
  }

  QtDisplay display;
};

}  // namespace qtd::testing
