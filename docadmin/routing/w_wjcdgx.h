// w_wjcdgx "文件传递关系定义": the routing-relation sheet. The organisation as a tree of
// departments and their persons on the left; on the right the persons to whom the person
// clicked last may send documents (his send targets, rows of gw_rygx). The frame and the
// pop-up menu call insertrow and erase (add or remove a send target of the selected person)
// and process (edit the selected department or person in the suite's attribute windows).
//
// Invariants: controls are created st_2, st_1, tv_1, lv_1; the tree is built once, at open;
// the list shows the targets of fwrbm only ("none": of nobody); fwdx holds nothing that is not
// stored, since a refused or uncommitted change is dropped at once; insertrow and erase act
// only with the right the open event found ("i", "d").
#pragma once

#include <cstdint>
#include <memory>

#include "base/value.h"
#include "datawindow/data_store.h"
#include "docshare/explorer/pane_layout.h"
#include "runtime/list_view.h"
#include "runtime/static_text.h"
#include "runtime/tree_view.h"
#include "suite/m_rb_lr_standard.h"
#include "suite/w_tycl.h"

class w_wjcdgx : public suite::w_tycl {
 public:
  w_wjcdgx();
  ~w_wjcdgx() override;

  rt::StaticText st_2{this, "st_2"};
  rt::StaticText st_1{this, "st_1", "可发文对象："};
  rt::TreeView tv_1{this, "tv_1"};
  rt::ListView lv_1{this, "lv_1"};

  docshare::PaneLayout layout{*this};

  std::unique_ptr<dw::DataStore> account;  // dw_bmgl: the departments
  std::unique_ptr<dw::DataStore> rybm;     // dw_yhgl: the persons
  std::unique_ptr<dw::DataStore> fwdx;     // dw_rygx: one sender's relations
  rt::TreeViewItem test;
  base::Str kmbm;
  base::Str fwrbm = "none";
  int16_t gnkq = 1;
  std::unique_ptr<suite::m_rb_lr_standard> l_m;

  int32_t open() override;
  int32_t activate() override;
  int32_t resize(int16_t sizetype, int16_t newwidth, int16_t newheight) override;

  // Appends the departments of `account` and, under each, its persons of `rybm`.
  void build_tree();
  int32_t listview_d(const base::Str& kmbmbl, int16_t cs);
  int32_t insertrow();
  int32_t erase();
  int32_t process();
  int32_t sxbj(const base::Str& dyfs);

 private:
  void tree_clicked(rt::TreeHandle handle);
  void tree_rightclicked(rt::TreeHandle handle);
  void pop_menu();
  void add_target(const base::Str& bmm, const base::Str& hzm, const base::Str& ygbh);
  // Writes fwdx's pending change and commits it; a refusal drops the change again.
  bool save_fwdx();
  // The row of `ds` whose `column` holds `value`; 0 when none.
  static int32_t row_of(const dw::DataStore& ds, const char* column, const base::Str& value);

  bool right_i_ = false;
  bool right_d_ = false;
};
