// The administrator's user sheet; see w_qxgl.h.
#include "suite/w_qxgl.h"

#include <stdexcept>
#include <string>

#include "database/transaction.h"
#include "password/password.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"
#include "suite/rights.h"

namespace suite {
// Joins the user list and the password entry to two separate writes on sqlca: save sends the edits
// in dw_1, set_password updates mmhx for the current row with its own statement. Each rolls back
// on a refused statement and otherwise ends in commit_or_error. Registering save by name also
// makes the inherited closequery ask about unsaved rows.
w_qxgl::w_qxgl() {
  Title = "用户及权限管理";
  Resize(2400, 1600);
  dw_1.SetDataObject("dw_qxgl_yh");
  dw_1.Move(40, 40);
  dw_1.Resize(2300, 1200);
  st_1.Move(40, 1300);
  st_1.Resize(240, 72);
  sle_1.Move(290, 1290);
  sle_1.Resize(500, 84);
  sle_1.Password = true;
  cb_1.Move(820, 1290);
  cb_2.Move(1200, 1290);
  cb_3.Move(1580, 1290);
  for (rt::CommandButton* b : {&cb_1, &cb_2, &cb_3}) b->Resize(330, 96);
  cb_1.clicked = [this] { set_password(); };
  cb_2.clicked = [this] { save(); };
  cb_3.clicked = [this] { rt::Close(*this); };
  define_function("save", [this] { return save(); });
}

int32_t w_qxgl::open() {
  w_tycl1::open();
  // The user list is the administrator's alone; a log-in that left no work class is not his.
  if (!user_is_administrator()) {
    rt::MessageBox("警告", "本窗口只能由系统管理员使用");
    rt::Close(*this);
    return 1;
  }
  dw_1.Retrieve();
  return 0;
}

int32_t w_qxgl::save() {
  // A value still being typed is not in the row buffer until AcceptText takes it; if it is
  // refused, nothing is sent.
  if (dw_1.AcceptText() != 1) return -1;
  if (dw_1.Update() != 1) {
    roll_back_with_error(db::sqlca);
    return -1;
  }
  if (!commit_or_error(db::sqlca)) return -1;
  return 0;
}

// Answers 100 when there is no current row or no entry, -1 after a failed hash or write, 0 once
// committed.
int32_t w_qxgl::set_password() {
  const int32_t row = dw_1.GetRow();
  if (row < 1) return 100;
  const std::string typed = sle_1.Text;
  if (typed.empty()) {
    rt::MessageBox("提示", "口令不能为空");
    return 100;
  }
  std::string hash;
  try {
    hash = pw::hash_password(typed);
  } catch (const std::runtime_error& e) {
    sle_1.Text = "";
    database_error(e.what());
    return -1;
  }
  // Emptied before the update, so the entry field keeps no password even when the write fails.
  sle_1.Text = "";
  if (db::sqlca.execute("update xt_user set mmhx = ? where ygbh = ?",
                        {base::Value(hash), base::Value(dw_1.GetItemString(row, "ygbh"))}) != 0) {
    roll_back_with_error(db::sqlca);
    return -1;
  }
  if (!commit_or_error(db::sqlca)) return -1;
  rt::MessageBox("提示", "口令已设置");
  return 0;
}

}  // namespace suite
