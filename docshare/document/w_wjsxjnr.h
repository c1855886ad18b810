// w_wjsxjnr "文件属性及内容": one document on five pages (attributes with the classification
// path and main content, keyword values, attachments, references, routing history), opened
// with a pass_var_wjsxjnr: dyfs 0 edits, any other value consults. Its openers use the
// class's global reference; the reference list opens a further instance of its own. The save
// ("确定", edit mode only) writes everything on sqlca in a fixed order.
//
// Invariants: rece is set once in open; the pending-upload list xzhbl is only appended to or
// has entries set to 0; a working path bz is set before its number goes onto the list; the
// save resets the change flags of dw_1, dw_3 and dw_4 only after its final commit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/value.h"
#include "docshare/document/attachment_files.h"
#include "docshare/document/attributes_page.h"
#include "docshare/document/references_page.h"
#include "docshare/document/u_tv_wjlb.h"
#include "docshare/functions/pass_var_wjsxjnr.h"
#include "docshare/keywords/u_dw_gjc.h"
#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/multi_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/tab.h"
#include "runtime/tab_page.h"
#include "runtime/window.h"
#include "suite/m_fjcl.h"
#include "suite/m_rb_tool.h"

class w_wjsxjnr : public rt::Window {
 public:
  w_wjsxjnr();

  pass_var_wjsxjnr rece;
  base::Str ygbhh{""};
  base::Str str_wjlb{""};
  std::unique_ptr<suite::m_fjcl> m_var_fj;
  std::unique_ptr<suite::m_rb_tool> m_var_czwj;
  int16_t dqy = 0;
  int16_t zdxh = 0;
  std::vector<int32_t> xzhbl;

  rt::Tab tab_1{this, "tab_1"};
  rt::TabPage tabpage_1{&tab_1, "tabpage_1", "基本属性"};
  rt::DataWindow dw_1{&tabpage_1, "dw_1", "dw_wjsx"};
  rt::StaticText st_1{&tabpage_1, "st_1", "主要内容："};
  rt::MultiLineEdit mle_1{&tabpage_1, "mle_1"};
  rt::StaticText st_2{&tabpage_1, "st_2", "所属文件类别："};
  u_tv_wjlb tv_1{&tabpage_1, "tv_1"};
  rt::TabPage tabpage_2{&tab_1, "tabpage_2", "关键词及内容"};
  u_dw_gjc dw_2{&tabpage_2, "dw_2"};
  rt::TabPage tabpage_3{&tab_1, "tabpage_3", "附件"};
  rt::DataWindow dw_3{&tabpage_3, "dw_3", "dw_fj"};
  rt::TabPage tabpage_4{&tab_1, "tabpage_4", "参照文件"};
  rt::DataWindow dw_4{&tabpage_4, "dw_4", "dw_czwjcl"};
  rt::TabPage tabpage_5{&tab_1, "tabpage_5", "传递情况"};
  rt::DataWindow dw_5{&tabpage_5, "dw_5", "dw_wjcdzt"};
  rt::MultiLineEdit mle_2{&tabpage_5, "mle_2"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::CommandButton cb_3{this, "cb_3", "关闭"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};

  // The pages it shares with the archiving sheet.
  docshare::AttributesPage attributes{dw_1, st_1, mle_1, st_2, tv_1};
  docshare::AttachmentFiles files{*this, dw_3, rece.wj_xlh, xzhbl};
  docshare::ReferencesPage references{*this, dw_4, rece.wj_xlh};

  int32_t open() override;

  // Window functions, called by name from the pop-up menus.
  int32_t print() { return 0; }
  int32_t add();
  int32_t dele();
  int32_t openfj();
  int32_t xz();
  int32_t saveas();

  // The save of "确定".
  void cb_1_clicked();

 private:
  bool edit_mode() const { return rece.dyfs == 0; }
  void show_note(int32_t row);
  void tv_1_rightclicked();
  void dw_3_rbuttondown(int32_t row);
  void dw_4_rbuttondown(int32_t row);
  void dw_4_doubleclicked();
};
