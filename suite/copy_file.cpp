// The document copy; see copy_file.h. Invariant: sqlca holds nothing pending when it returns.
#include "suite/copy_file.h"

#include <string>

#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/system_functions.h"
#include "runtime/window_manager.h"
#include "suite/database_error.h"
#include "suite/djhcs.h"
#include "suite/pass_var_bm.h"

namespace suite {
namespace {

// A serial from djhcs is ten digits, so this answer cannot be mistaken for one.
constexpr const char* kError = "error";

// The rows that go with a document, each copied under the new serial (the first ? ) from the
// old one (the second ?).
constexpr const char* kCopies[] = {
    "insert into gw_wjnr (xlh, fjh, fjmc, cjr, cjrq, glcx, bz, wjnr) "
    "select ?, fjh, fjmc, cjr, cjrq, glcx, null, wjnr from gw_wjnr where xlh = ?",
    "insert into gw_czwjb (xlh, czwjxlh) select ?, czwjxlh from gw_czwjb where xlh = ?",
    "insert into gw_bmgjcnr (xlh, gjcbm, gjcnr_str, gjcnr_money, gjcnr_datetime) "
    "select ?, gjcbm, gjcnr_str, gjcnr_money, gjcnr_datetime from gw_bmgjcnr where xlh = ?",
    "insert into gw_wjkdyfw_bm (xlh, bmbm) select ?, bmbm from gw_wjkdyfw_bm where xlh = ?",
    "insert into gw_wjkdyfw_ry (xlh, ygbh) select ?, ygbh from gw_wjkdyfw_ry where xlh = ?",
};

// The archived document a person picks, or null.
base::Str choose_document() {
  pass_var_bm request;
  request.sqlsyn = "select xlh, wjm from gw_wjsx where gdr is not null order by xlh";
  request.dwform = "xlh_t.text='文件序号'\twjm_t.text='文件标题'";
  request.return_colname = "xlh";
  if (rt::OpenWithParm("w_choose_bm", request) != 1 || !rt::message.ReplySet())
    return base::Str::null();
  const base::Str chosen = rt::message.StringParm;
  // An empty reply counts as no choice, so the caller has only null to test.
  return chosen.is_null() || chosen.empty() ? base::Str::null() : chosen;
}

}  // namespace

// The argument is ignored: the source comes from the chooser alone.
base::Str copy_file(const base::Str&) {
  // Tested before the chooser opens, so nobody picks a document for a copy that cannot go ahead.
  if (db::sqlca.pending()) return kError;
  const base::Str source = choose_document();
  if (source.is_null()) return kError;
  // Taken after the choice, so a cancel uses up no number. The counter moves on execsql, outside
  // sqlca's transaction, so a later rollback does not give the number back: if 0000000042 fails,
  // the next copy gets 0000000043 or higher.
  const base::Str serial = djhcs("w");
  if (serial.is_null()) {
    database_error(db::execsql.SQLErrText);
    return kError;
  }
  // The order matters: the new serial fills the first ? and the source the second, here and in
  // each of kCopies.
  const db::Params params{base::Value(serial), base::Value(source)};
  // The gdr test is repeated from the chooser's list because the row may have changed since it was
  // shown.
  if (db::sqlca.execute("insert into gw_wjsx (xlh, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, "
                        "tqgdr, tqgdrd, flbm, gdr, gdrq, mj, zynr) "
                        "select ?, swrbm, swrq, wjm, cjrq, uname, sftlg, wjlb, tqgdr, tqgdrd, "
                        "flbm, gdr, gdrq, mj, zynr from gw_wjsx where xlh = ? and gdr is not null",
                        params) != 0) {
    roll_back_with_error(db::sqlca);
    return kError;
  }
  // An insert from a select that finds no row still succeeds, so only the row count shows that the
  // source is gone or no longer archived.
  if (db::sqlca.SQLNRows != 1) {
    db::sqlca.rollback();
    rt::MessageBox("提示", "该已归档文件不存在");
    return kError;
  }
  // Row counts are not tested here, since a document may have no attachments, references or
  // keywords. One refused statement undoes the document row too.
  for (const char* sql : kCopies) {
    if (db::sqlca.execute(sql, params) != 0) {
      roll_back_with_error(db::sqlca);
      return kError;
    }
  }
  if (!commit_or_error(db::sqlca)) return kError;
  return serial;
}

}  // namespace suite
