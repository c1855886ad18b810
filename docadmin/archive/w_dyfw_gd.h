// w_dyfw_gd "文件调阅范围": the consult scope of one document, its departments and its persons.
// Other modules open it by name with the document's serial number as the string parameter;
// it answers nothing, checks neither the number nor the user's rights and leaves the edit
// lock alone (its opener's contract).
//
// Invariants: OK writes nothing unless every row of both lists carries its code; the two
// lists' writes are one transaction on sqlca, committed only when both succeed, and a refused
// write or commit is rolled back and shown before the window closes. Controls are created
// gb_1, dw_1, cb_3, cb_4, gb_2, dw_2, cb_5, cb_6, cb_1, cb_2.
#pragma once

#include <cstdint>

#include "base/value.h"
#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/group_box.h"
#include "runtime/window.h"

class w_dyfw_gd : public rt::Window {
 public:
  w_dyfw_gd();

  base::Str xlh_fw;

  rt::GroupBox gb_1{this, "gb_1", "选择部门"};
  rt::DataWindow dw_1{this, "dw_1", "dw_dyfw_bm"};
  rt::CommandButton cb_3{this, "cb_3", "增加部门"};
  rt::CommandButton cb_4{this, "cb_4", "删除部门"};
  rt::GroupBox gb_2{this, "gb_2", "选择人员"};
  rt::DataWindow dw_2{this, "dw_2", "dw_dyfw_ry"};
  rt::CommandButton cb_5{this, "cb_5", "增加人员"};
  rt::CommandButton cb_6{this, "cb_6", "删除人员"};
  rt::CommandButton cb_1{this, "cb_1", "确    定"};
  rt::CommandButton cb_2{this, "cb_2", "取    消"};

  int32_t open() override;

 private:
  // Appends a row for xlh_fw to `list` and puts the user on it.
  void add_row(rt::DataWindow& list);
  static void remove_row(rt::DataWindow& list);
  void cb_1_clicked();
};
