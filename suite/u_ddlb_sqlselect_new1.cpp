// The drop-down list filled from a SELECT; see u_ddlb_sqlselect_new1.h.
#include "suite/u_ddlb_sqlselect_new1.h"

#include "base/convert.h"
#include "database/transaction.h"

namespace suite {

u_ddlb_sqlselect_new1::u_ddlb_sqlselect_new1(rt::GraphicObject* parent, std::string name)
    : rt::DropDownListBox(parent, std::move(name)) {
  // An empty handler gives an owner something callable to wrap or replace.
  selectionchanged = [](int32_t) {};
}

int32_t u_ddlb_sqlselect_new1::createitem(const std::string& sqltext) {
  // Emptying the list first is what leaves it empty on every failure path below.
  Reset();
  db::RowSet rows;
  // The tests run left to right, so a refused text never reaches the database; a result with other
  // than two columns also answers -1.
  if (db::sqlca.check_read_only(sqltext) != 0 || db::sqlca.retrieve(sqltext, {}, rows) != 0 ||
      rows.columns.size() != 2) {
    return -1;
  }
  for (const db::Row& row : rows.rows) {
    AddItem(base::String(row[0]).str(), base::String(row[1]).str());
  }
  if (TotalItems() > 0) SelectItem(1);
  return TotalItems();
}

std::string u_ddlb_sqlselect_new1::getdata() const { return item_data(SelectedIndex()); }

}  // namespace suite
