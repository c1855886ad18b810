// w_szdzcx_sxbj "编辑定制查询属性": the modal editor of one custom query. Page 1 edits the list
// sheet's own header row through shared rows; the other pages hold the definition's display
// columns, conditions and run scope, read by query number at open; page 6 is the preview.
//
// Invariants: dw_1 is a sharer of the list's dw_1 (the list owns the rows and their update
// status), so dw_1 is never bound to a transaction of its own; tjxh_max only rises while the
// dialog is open, so no condition number is handed out twice; the add and delete buttons act
// by tabpage, and on the persons list only when jd is 2; the preview sets dw_4's texts
// through the typed property setter, so no title can change another property; OK writes
// everything in one transaction on sqlca and resets the change flags only after its COMMIT,
// so after a failure the list still holds the header as a pending change.
#pragma once

#include <cstdint>
#include <optional>

#include "base/value.h"
#include "docshare/functions/pass_var_dzcx1.h"
#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/static_text.h"
#include "runtime/tab.h"
#include "runtime/tab_page.h"
#include "runtime/window.h"

class w_szdzcx_sxbj : public rt::Window {
 public:
  w_szdzcx_sxbj();

  rt::CommandButton cb_4{this, "cb_4", "删除"};
  rt::CommandButton cb_3{this, "cb_3", "添加"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::Tab tab_1{this, "tab_1"};
  rt::TabPage tabpage_sx{&tab_1, "tabpage_sx", "基本属性"};
  rt::DataWindow dw_1{&tabpage_sx, "dw_1", "dw_dzcx_sxbj1"};
  rt::TabPage tabpage_lie{&tab_1, "tabpage_lie", "显示列定义"};
  rt::DataWindow dw_2{&tabpage_lie, "dw_2", "dw_dzcx_xssz1"};
  rt::TabPage tabpage_tj{&tab_1, "tabpage_tj", "限制条件"};
  rt::DataWindow dw_3{&tabpage_tj, "dw_3", "dw_dzcx_tjsz"};
  rt::TabPage tabpage_z{&tab_1, "tabpage_z", "排序"};
  rt::TabPage tabpage_kzxfw{&tab_1, "tabpage_kzxfw", "可执行范围"};
  rt::StaticText st_2{&tabpage_kzxfw, "st_2", "可调阅人员:"};
  rt::StaticText st_1{&tabpage_kzxfw, "st_1", "可调阅部门:"};
  rt::DataWindow dw_6{&tabpage_kzxfw, "dw_6", "dw_dzcx_kdyfw_ry"};
  rt::DataWindow dw_5{&tabpage_kzxfw, "dw_5", "dw_dzcx_kdyfw_bm"};
  rt::TabPage tabpage_yl{&tab_1, "tabpage_yl", "预览"};
  rt::DataWindow dw_4{&tabpage_yl, "dw_4", "dw_dzcx_preview"};

  pass_var_dzcx1 rece;
  int16_t tabpage = 0;
  int32_t tjxh_max = 0;
  std::optional<int32_t> xskdd = 10;  // none: an empty width was left last
  int16_t jd = 0;

  int32_t open() override;

  // Validates the conditions of dw_3 (every row for 0, else row `roww` alone), numbering them
  // by grid position. 0: all passed, and the header's qdflf is turned off when no
  // classification is chosen; -1: refused, its message shown.
  int32_t check(int32_t roww);

  // The outcomes of compile: the pieces are written; a limit or a keyword without a usable
  // definition refused them (fix and confirm again); a definition or database error failed.
  enum class Compiled { Done, Refused, Failed };
  // Writes the select and where pieces of query `bh` from dw_2 and dw_3 on sqlca, and each
  // display column's type and result column into dw_2; stops at the first refusal or
  // failure, whose message it has shown. Never commits or rolls back.
  Compiled compile(int32_t bh);

  // Lays dw_4 out from dw_2's display columns and the header's titles; always 0.
  int32_t preview();

 private:
  // The type of keyword `code`, read on execsql (null when its row has none); false when no
  // definition row has the code.
  bool keyword_type(const base::Str& code, base::Str& type);
  // The text of a title line of kind `kind` with fixed text `text`; null leaves it as it is.
  base::Str line_text(const base::Str& kind, const base::Str& text);
  // The page events and their pickers (w_szdzcx_sxbj_pages.cpp).
  void connect_pages();
  void pick_classification();
  void keep_width(int32_t row);
  void pick_code();
  void mark_scope(int16_t list);
  // The OK button (w_szdzcx_sxbj_save.cpp); a refused statement ends it through
  // database_failure, which rolls back, shows why and closes.
  void confirm();
  void database_failure();
  void add_row();
  void delete_row();
  int32_t query_number() const;
};
