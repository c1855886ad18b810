// u_ddlb_sqlselect_new1: a drop-down list filled from a SELECT of two columns, the first shown,
// the second carried as the entry's code. The SELECT text comes from the owner and runs on
// sqlca as one read: a text that could write, or that holds a second statement, runs nothing
// and leaves the list empty. Filling makes the first entry current and raises no
// selectionchanged; the list's own selectionchanged does nothing, and an owner extends it.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/drop_down_list_box.h"

namespace suite {

class u_ddlb_sqlselect_new1 : public rt::DropDownListBox {
 public:
  u_ddlb_sqlselect_new1(rt::GraphicObject* parent, std::string name);

  // Replaces the entries by the rows of `sqltext`, in row order. Answers the number of
  // entries, or -1 when the text is refused or fails (the list is then empty).
  int32_t createitem(const std::string& sqltext);
  // The current entry's code; "" when no entry is current.
  std::string getdata() const;
};

}  // namespace suite
