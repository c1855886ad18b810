// The consult-scope window in the Qt display on the offscreen platform, on the demo workspace:
// opened by name with a serial as another module opens it, a department and a person picked
// in the lists' drop-downs, OK pressed, and the stored rows read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "display/qt/widget_peer.h"
#include "docadmin/archive/w_dyfw_gd.h"
#include "runtime/window_manager.h"
#include "tests/docadmin/appshell/shell_qt_fixture.h"

namespace {

class ConsultScopeInQt : public shell_test::ShellQt {
 protected:
  static void press(const rt::Object& button) {
    auto* b = widget<QPushButton>(button);
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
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
  EXPECT_EQ(
      stored_rows("select bmbm from gw_wjkdyfw_bm where xlh = '0000000004' order by bmbm", ","),
      "0003,0004");
  EXPECT_EQ(
      stored_rows("select ygbh from gw_wjkdyfw_ry where xlh = '0000000004' order by ygbh", ","),
      "000004,000005");
}

}  // namespace
