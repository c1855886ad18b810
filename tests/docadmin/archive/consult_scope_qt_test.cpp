// The consult-scope window in the Qt display on the offscreen platform, on the demo workspace:
// opened by name with a serial as another module opens it, a department and a person picked
// in the lists' drop-downs, OK pressed, and the stored rows read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>

#include "display/qt/data_window_view.h"
#include "display/qt/qt_display.h"
#include "display/qt/widget_peer.h"
#include "docadmin/archive/w_dyfw_gd.h"
#include "runtime/window_manager.h"
#include "tests/docadmin/appshell/shell_fixture.h"

namespace {

class ConsultScopeInQt : public shell_test::Shell {
 protected:
  void TearDown() override {
    Shell::TearDown();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  template <class W>
  static W* widget(const rt::Object& control) {
    qtd::WidgetPeer* p = qtd::WidgetPeer::of(control);
    return p ? qobject_cast<W*>(p->widget()) : nullptr;
  }
  // The texts the list draws for `column`, row by row.
  static QStringList drawn(qtd::DataWindowView& v, const char* column) {
    QStringList out;
    const dw::VisualObject* o = v.store()->definition().find_object(column);
    for (int32_t row = 1; o != nullptr && row <= v.store()->RowCount(); ++row)
      out << v.text_at(row, *o);
    return out;
  }
  // Picks the drop-down entry shown as `shown` in `row`'s `column`.
  static void pick(qtd::DataWindowView& v, int32_t row, const char* column, const QString& shown) {
    ASSERT_TRUE(v.go_to_cell(row, column));
    auto* combo = qobject_cast<QComboBox*>(v.editor());
    ASSERT_NE(combo, nullptr);
    const int at = combo->findText(shown);
    ASSERT_GE(at, 0) << shown.toStdString();
    emit combo->activated(at);
  }
  static void press(const rt::Object& button) {
    auto* b = widget<QPushButton>(button);
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
  static std::string stored(const char* sql) {
    base::Str v = base::Str::null();
    db::execsql.select_into(sql, {}, v);
    return v.is_null() ? "" : v.str();
  }

  qtd::QtDisplay qt_display;
};

TEST_F(ConsultScopeInQt, OpenedByNameADepartmentAndAPersonArePickedAndStored) {
  start_as_admin();
  ASSERT_EQ(rt::OpenWithParm("w_dyfw_gd", base::Str("0000000004")), 1);
  auto* w = dynamic_cast<w_dyfw_gd*>(rt::classes().global_window("w_dyfw_gd"));
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  QWidget* top = qtd::WidgetPeer::of(*w)->widget();
  EXPECT_EQ(top->windowTitle(), "文件调阅范围");
  auto* departments = widget<qtd::DataWindowView>(w->dw_1);
  auto* persons = widget<qtd::DataWindowView>(w->dw_2);
  ASSERT_NE(departments, nullptr);
  ASSERT_NE(persons, nullptr);
  EXPECT_EQ(drawn(*departments, "bmbm"), QStringList{"财务科"});
  EXPECT_EQ(drawn(*persons, "ygbh"), QStringList{"刘洋"});

  press(w->cb_3);
  pick(*departments, 2, "bmbm", "技术科");
  press(w->cb_5);
  pick(*persons, 2, "ygbh", "赵敏");
  EXPECT_EQ(drawn(*departments, "bmbm"), (QStringList{"财务科", "技术科"}));
  EXPECT_EQ(drawn(*persons, "ygbh"), (QStringList{"刘洋", "赵敏"}));
  press(w->cb_1);
  EXPECT_FALSE(rt::IsValid(w));
  EXPECT_EQ(stored("select group_concat(bmbm, ',') from (select bmbm from gw_wjkdyfw_bm where "
                   "xlh = '0000000004' order by bmbm)"),
            "0003,0004");
  EXPECT_EQ(stored("select group_concat(ygbh, ',') from (select ygbh from gw_wjkdyfw_ry where "
                   "xlh = '0000000004' order by ygbh)"),
            "000004,000005");
}

}  // namespace
