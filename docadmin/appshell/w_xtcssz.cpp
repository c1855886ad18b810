// The system parameter window; see w_xtcssz.h.
#include "docadmin/appshell/w_xtcssz.h"

#include <string>

#include "database/transaction.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"
#include "suite/rights.h"

namespace {

// Loads two parameter rows into the controls at open and writes the controls back at OK. Open
// leaves early, closing the window, when the user is not the administrator or a statement fails,
// so the controls are filled only after both rows are settled. Failures are reported from
// execsql's own error text, which therefore has to be read before another statement runs there.
void database_error() { suite::database_error(db::execsql.SQLErrText); }

}  // namespace

w_xtcssz::w_xtcssz() : rt::Window(rt::WindowType::Main) {
  Title = "系统运行参数设置";
  TitleBar = true;
  ControlMenu = true;
  MinBox = true;
  MaxBox = true;
  Resizable = true;
  Center = true;
  Resize(1280, 640);

  cbx_1.Move(110, 80);
  cbx_1.Resize(800, 80);
  cbx_1.TabOrder = 0;
  em_1.Text = "none";
  em_1.Move(580, 220);
  em_1.Resize(300, 84);
  em_1.BorderStyle = rt::BorderStyle::Lowered;
  em_1.TabOrder = 10;
  st_1.Move(110, 232);
  st_1.Resize(450, 72);
  cb_2.Move(700, 400);
  cb_2.Resize(300, 100);
  cb_2.TabOrder = 20;
  cb_1.Move(250, 400);
  cb_1.Resize(300, 100);
  cb_1.TabOrder = 10;

  cb_1.clicked = [this] { cb_1_clicked(); };
  cb_2.clicked = [this] { rt::Close(*this); };
}

int32_t w_xtcssz::open() {
  // The system's parameters are the administrator's; an empty or unset work class is not
  // "manager" either.
  if (!suite::user_is_administrator()) {
    rt::MessageBox("警告", "本窗口只能由系统管理员使用");
    rt::Close(*this);
    return 0;
  }
  // Only a negative answer is a failure here; a missing row answers 100 and lets the window go on
  // opening.
  if (db::execsql.select_into("select xtcsnr from xt_xtcssz where xtcsdm = '003'", {}, jgsj) < 0) {
    database_error();
    rt::Close(*this);
    return 0;
  }
  const int found =
      db::execsql.select_into("select xtcsnr from xt_xtcssz where xtcsdm = '004'", {}, sfkz);
  if (found < 0) {
    database_error();
    rt::Close(*this);
    return 0;
  }
  // Creating the row now gives the update at OK something to hit. The select delivered no value,
  // so sfkz is set by hand to match what was inserted.
  if (found == 100) {
    if (db::execsql.execute("insert into xt_xtcssz (xtcsdm, hzm, xtcsnr) values ('004', ?, '0')",
                            {base::Value("启用可发文对象控制")}) != 0) {
      database_error();
      rt::Close(*this);
      return 0;
    }
    sfkz = "0";
  }
  em_1.Text = jgsj.str();
  // Any text except "0" ticks the box: a stored "2" shows as ticked, and OK then writes it back as
  // "1".
  cbx_1.Checked = !(sfkz == "0");
  return 0;
}

// After a failed update the window stays open with the user's entries, and pressing OK again
// repeats both updates from the controls.
void w_xtcssz::cb_1_clicked() {
  jgsj = base::Str(em_1.Text.get());
  if (db::execsql.execute("update xt_xtcssz set xtcsnr = ? where xtcsdm = '003'",
                          {base::Value(jgsj)}) < 0) {
    database_error();
    return;
  }
  const char* control = cbx_1.Checked ? "1" : "0";
  if (db::execsql.execute("update xt_xtcssz set xtcsnr = ? where xtcsdm = '004'",
                          {base::Value(control)}) < 0) {
    database_error();
    return;
  }
  rt::Close(*this);
}
