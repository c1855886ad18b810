// The mail checks. A row waits while its received flag jsbz is below 1; a null flag does not
// wait. The delegations come from the suite's list dw_lssq_yh, one principal per row.
#include "docshare/functions/check_mail_nb.h"

#include "database/transaction.h"
#include "datawindow/data_store.h"
#include "runtime/globals.h"
#include "runtime/system_functions.h"

int16_t check_mail_nb(const base::Str& ygbh_bl) {
  int32_t n = 0;
  db::sqlca.select_into("select count(*) from gw_wjzt where swrbm = ? and jsbz < 1", {ygbh_bl}, n);
  if (n > 0) return 1;
  db::execsql.select_into("select count(*) from gw_wjcsdx where csrbh = ? and jsbz < 1", {ygbh_bl},
                          n);
  return n > 0 ? 2 : 0;
}

int16_t check_mail_nb_wt(const base::Str& wtrbh) {
  (void)wtrbh;
  const base::DateTime today(rt::Today());
  base::Str ygbh;
  db::execsql.select_into("select ygbh from xt_user where uname = ?",
                          {rt::global("user_name").as_str()}, ygbh);
  dw::DataStore lssq("dw_lssq_yh");
  lssq.SetTransObject(db::execsql);
  const int32_t rows = lssq.Retrieve(ygbh, today);
  for (int32_t row = 1; row <= rows; ++row) {
    if (check_mail_nb(lssq.GetItemString(row, "gw_nbyjlssq_wtrbh")) > 0) return 3;
  }
  return 0;
}
