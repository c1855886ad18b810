// Typing into the Qt display's widgets as a person does, for the Qt tests of every library.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace test_support {

// Types `text` into `w` key by key, each press carrying its character, as an input method
// delivers Chinese (QTest's key clicks take ASCII only).
inline void type_keys(QWidget* w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

// Replaces what the line edit `editor` holds: selects it all and types `text` key by key.
inline void retype(QWidget* editor, const QString& text) {
  auto* line = qobject_cast<QLineEdit*>(editor);
  ASSERT_NE(line, nullptr);
  line->selectAll();
  type_keys(line, text);
}

}  // namespace test_support
