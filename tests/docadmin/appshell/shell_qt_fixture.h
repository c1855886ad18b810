// The shell's tests in the Qt display on the offscreen platform: the shell fixture with the real
// display, and helpers that find the widgets drawing the windows' controls, open sheets from the
// frame's menu as a person does, and read and pick in a DataWindow's view.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTreeWidget>
#include <string>

#include "base/convert.h"
#include "database/transaction.h"
#include "display/qt/data_window_view.h"
#include "display/qt/qt_display.h"
#include "display/qt/widget_peer.h"
#include "runtime/control.h"
#include "runtime/menu.h"
#include "tests/docadmin/appshell/shell_fixture.h"
#include "tests/support/first_column.h"

namespace shell_test {

class ShellQt : public Shell {
 protected:
  void TearDown() override {
    Shell::TearDown();
    // the closed windows' widgets go with the deferred deletes
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }

  // The widget that draws `control`, null when there is none of that class.
  template <class W = QWidget>
  static W* widget(const rt::Object& control) {
    qtd::WidgetPeer* p = qtd::WidgetPeer::of(control);
    return p ? qobject_cast<W*>(p->widget()) : nullptr;
  }

  // The widget of class W that draws `control`; a failure when there is none.
  template <class W>
  static W& widget_of(rt::Control& control) {
    auto* peer = dynamic_cast<qtd::WidgetPeer*>(control.peer());
    EXPECT_NE(peer, nullptr) << control.name();
    auto* w = peer == nullptr ? nullptr : qobject_cast<W*>(peer->widget());
    EXPECT_NE(w, nullptr) << control.name();
    return *w;
  }
  // The tree widget that draws a tree or list control.
  static QTreeWidget& tree_widget(rt::Control& control) { return widget_of<QTreeWidget>(control); }
  // The texts of the tree's top-level items.
  static QStringList top_level(QTreeWidget& tree) {
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) out << tree.topLevelItem(i)->text(0);
    return out;
  }

  static rt::Window* frame() { return rt::classes().global_window("w_xtgl_mid"); }
  // Opens the sheet of the frame menu item `item` and answers it.
  template <class W>
  static W* open_sheet(const char* item) {
    rt::Window* f = frame();
    EXPECT_NE(f, nullptr);
    if (f == nullptr) return nullptr;
    rt::Menu* m = f->MenuID()->find(item);
    EXPECT_NE(m, nullptr) << item;
    if (m == nullptr) return nullptr;
    const bool selected = m->select();
    EXPECT_TRUE(selected) << item;
    if (!selected) return nullptr;
    QApplication::processEvents();
    return dynamic_cast<W*>(f->GetActiveSheet());
  }

  // What the view draws for `object` in `row`.
  static QString shown(qtd::DataWindowView& v, int32_t row, const char* object) {
    const dw::VisualObject* o = v.store()->definition().find_object(object);
    return o ? v.text_at(row, *o) : QString("no object %1").arg(object);
  }
  // The texts the view draws for `column`, row by row.
  static QStringList drawn(qtd::DataWindowView& v, const char* column) {
    QStringList out;
    const dw::VisualObject* o = v.store()->definition().find_object(column);
    for (int32_t row = 1; o != nullptr && row <= v.store()->RowCount(); ++row)
      out << v.text_at(row, *o);
    return out;
  }
  // Picks the drop-down entry shown as `text` in `row`'s `column`.
  static void pick(qtd::DataWindowView& v, int32_t row, const char* column, const QString& text) {
    ASSERT_TRUE(v.go_to_cell(row, column)) << column;
    auto* box = qobject_cast<QComboBox*>(v.editor());
    ASSERT_NE(box, nullptr) << column;
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    emit box->activated(at);
  }

  // The one text `sql` selects, empty when it is null.
  static std::string stored(const char* sql) {
    base::Str v = base::Str::null();
    db::execsql.select_into(sql, {}, v);
    return v.is_null() ? "" : v.str();
  }
  // The first column of each row `sql` selects on execsql, joined by `separator`; see
  // tests/support/first_column.h.
  static std::string stored_rows(const std::string& sql, const std::string& separator) {
    return test_support::first_column_joined(db::execsql, sql, separator);
  }

  qtd::QtDisplay qt_display;
};

}  // namespace shell_test
