// The custom-query editor's OK button: the check, the old pieces deleted, the compile and the
// five updates in one transaction on sqlca; see w_szdzcx_sxbj.h. Every DataWindow keeps its
// change flags until the COMMIT has succeeded, so a refused confirmation leaves the header
// pending in the list, which writes it with its next save.
#include <string>

#include "base/value.h"
#include "database/transaction.h"
#include "docadmin/customquery/definition_rows.h"
#include "docadmin/customquery/w_szdzcx_sxbj.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"

void w_szdzcx_sxbj::confirm() {
  const int32_t bh = query_number();
  if (check(0) < 0) return;
  const base::Value number(bh);
  if (db::sqlca.execute("DELETE FROM gw_dzcx_select WHERE cxbh = ?", {number}) < 0 ||
      db::sqlca.execute("DELETE FROM gw_dzcx_where WHERE cxbh = ?", {number}) < 0) {
    return database_failure();
  }
  for (rt::DataWindow* d : {&dw_1, &dw_2, &dw_3, &dw_5, &dw_6}) d->AcceptText();
  for (const char* kind : {"fbtlx", "zltlx", "yltlx"}) {
    if (dw_1.GetItemString(rece.currentrow, kind).is_null()) {
      dw_1.SetItem(rece.currentrow, kind, base::Value("1"));
    }
  }
  switch (compile(bh)) {
    case Compiled::Done:
      break;
    case Compiled::Refused:
      db::sqlca.rollback();
      return;
    case Compiled::Failed:
      db::sqlca.rollback();
      rt::Close(*this);
      return;
  }
  if (!customquery::write_headers(dw_1) || dw_2.Update(true, false) != 1 ||
      dw_5.Update(true, false) != 1 || dw_6.Update(true, false) != 1 ||
      dw_3.Update(true, false) != 1 || !db::sqlca.commit()) {
    return database_failure();
  }
  for (rt::DataWindow* d : {&dw_1, &dw_2, &dw_3, &dw_5, &dw_6}) d->ResetUpdate();
  rt::Close(*this);
}

void w_szdzcx_sxbj::database_failure() {
  const std::string text = db::sqlca.SQLErrText;
  db::sqlca.rollback();
  rt::MessageBox("错误", "数据库出错，保存失败！！！" + text);
  rt::Close(*this);
}
