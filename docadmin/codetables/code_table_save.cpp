// The code-table sheets' save; see code_table_save.h.
#include "docadmin/codetables/code_table_save.h"

#include <string>

#include "database/transaction.h"
#include "runtime/system_functions.h"

namespace codetables {

namespace {

int32_t refused() {
  const std::string text = db::sqlca.SQLErrText;
  db::sqlca.rollback();
  rt::MessageBox("信息", "保存失败！！！" + text);
  return -1;
}

}  // namespace

int32_t save_list(rt::DataWindow& dw, OnSuccess on_success) {
  dw.AcceptText();
  if (dw.ModifiedCount() == 0 && dw.DeletedCount() == 0) return 0;
  // The flags are reset only once the commit stored the change, so a refused commit leaves it
  // in the list to be saved again.
  if (dw.Update(true, false) != 1) return refused();
  if (!db::sqlca.commit()) return refused();
  dw.ResetUpdate();
  if (on_success == OnSuccess::Tell)
    rt::MessageBox("信息", "保存成功！！！" + db::sqlca.SQLErrText);
  return 1;
}

}  // namespace codetables
