// w_flsxbj "分类属性编辑": the attributes of one classification node on four pages (name,
// attachment modifiability and archiver; bound keywords; the routing path of a first-level
// classification; the consult scope), opened with a pass_var_flbm1 on the opener's level
// datastore. Its lists are docadmin's objects, found by name; each is retrieved when its page
// comes to the front while it holds no row. "确定" writes everything on sqlca in a fixed order.
//
// Invariants: rece is set once in open; only row currentrow of jj is written, and only when it
// exists; change flags of the lists and of jj are reset only after the save's commit; a row a
// failed save wrote into is put back as it was at open when the window closes unsaved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/value.h"
#include "docshare/functions/pass_var_flbm1.h"
#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/radio_button.h"
#include "runtime/single_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/tab.h"
#include "runtime/tab_page.h"
#include "runtime/window.h"
#include "suite/m_rb_lr_standard.h"

class w_flsxbj : public rt::Window {
 public:
  w_flsxbj();

  pass_var_flbm1 rece;
  int16_t cstjbhh = 0;
  int16_t tab_n = 0;
  int16_t dw_n = 0;
  std::unique_ptr<suite::m_rb_lr_standard> l_m;

  rt::CommandButton cb_6{this, "cb_6", "取消"};
  rt::CommandButton cb_5{this, "cb_5", "确定"};
  rt::Tab tab_jbsx{this, "tab_jbsx"};
  rt::TabPage tabpage_1{&tab_jbsx, "tabpage_1", "基本属性"};
  rt::StaticText st_6{&tabpage_1, "st_6", ""};
  rt::SingleLineEdit sle_2{&tabpage_1, "sle_2"};
  rt::StaticText st_5{&tabpage_1, "st_5", "选择归档人："};
  rt::RadioButton rb_2{&tabpage_1, "rb_2", "不能修改"};
  rt::RadioButton rb_1{&tabpage_1, "rb_1", "可以修改"};
  rt::StaticText st_2{&tabpage_1, "st_2", "文件传送过程中，文件附件："};
  rt::SingleLineEdit sle_1{&tabpage_1, "sle_1"};
  rt::StaticText st_1{&tabpage_1, "st_1", "分类名称："};
  rt::TabPage tabpage_2{&tab_jbsx, "tabpage_2", "固定关键词"};
  rt::DataWindow dw_1{&tabpage_2, "dw_1", "dw_flsxbj1"};
  rt::DataWindow dw_3{&tabpage_2, "dw_3", "dw_flsxbj3"};
  rt::TabPage tabpage_3{&tab_jbsx, "tabpage_3", "固定传送路径"};
  rt::DataWindow dw_2{&tabpage_3, "dw_2", "dw_flsxbj2"};
  rt::TabPage tabpage_4{&tab_jbsx, "tabpage_4", "可调阅范围"};
  rt::StaticText st_4{&tabpage_4, "st_4", "可调阅人员："};
  rt::DataWindow dw_5{&tabpage_4, "dw_5", "dw_flsxbj5"};
  rt::StaticText st_3{&tabpage_4, "st_3", "可调阅部门："};
  rt::DataWindow dw_4{&tabpage_4, "dw_4", "dw_flsxbj4"};

  int32_t open() override;
  int32_t close() override;

  // True when no ancestor binds the keyword `gjcbm`.
  bool check(const base::Str& gjcbm) const;
  // The row commands of the pop-up menu; each answers 0.
  int32_t add();
  int32_t insertrow() { return add(); }
  int32_t erase();

  // The save of "确定".
  void cb_5_clicked();

 private:
  bool level1() const { return rece.js == 1; }
  // Whether currentrow names a row of jj.
  bool row_exists() const;
  base::Str item(const char* column) const;
  // The node's classification code: wjlxdm at level 1, sjbm followed by bm below.
  std::string code() const;
  std::string name_of(const std::string& ygbh) const;
  void tab_jbsx_selectionchanged(int32_t newindex);
  void retrieve_ancestors();
  void popup(rt::DataWindow& list, int32_t row);
  void drop_ancestor_bound();
  void error_exit();
  void sle_2_keydown();
  void sle_2_losefocus();

  // The node's row as it was at open, put back after a failed save when the window closes
  // unsaved.
  base::Value name_at_open_, kfxg_at_open_, gdrbh_at_open_;
  bool row_written_ = false;
};
