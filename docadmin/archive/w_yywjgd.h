// w_yywjgd "已有文件归档": the archiving sheet. It registers existing documents as archived
// ones, or calls up an archived document by its serial number, and edits it on five pages:
// attributes with the classification path and the main content, keyword values,
// attachments, reference documents and the consult scope (departments and persons). The
// frame's menu calls its functions by name; it holds the edit lock of the document it shows.
//
// Invariants: sdf is true exactly while the sheet holds the edit lock of sd_xlh, which a
// whole-document deletion does not clear, so leaving the document still frees it; the
// keyword values of a deleted document go only with the committed deletion of its row; a
// save resets the pages' change flags only after its final commit; a save of a stored
// document the sheet does not hold writes nothing unless that document's row and keyword
// values are still as the sheet last read or saved them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/value.h"
#include "database/transaction.h"
#include "docshare/document/attachment_files.h"
#include "docshare/document/attributes_page.h"
#include "docshare/document/references_page.h"
#include "docshare/document/save_chain.h"
#include "docshare/document/u_tv_wjlb.h"
#include "docshare/keywords/u_dw_gjc.h"
#include "runtime/data_window.h"
#include "runtime/group_box.h"
#include "runtime/multi_line_edit.h"
#include "runtime/static_text.h"
#include "runtime/tab.h"
#include "runtime/tab_page.h"
#include "suite/m_fjcl.h"
#include "suite/m_rb_tool.h"
#include "suite/w_tycl.h"

class w_yywjgd : public suite::w_tycl {
 public:
  w_yywjgd();

  rt::Tab tab_1{this, "tab_1"};
  rt::TabPage tabpage_1{&tab_1, "tabpage_1", "基本属性"};
  u_tv_wjlb tv_1{&tabpage_1, "tv_1"};
  rt::StaticText st_2{&tabpage_1, "st_2", "所属文件类别："};
  rt::DataWindow dw_1{&tabpage_1, "dw_1", "dw_wjsx"};
  rt::MultiLineEdit mle_1{&tabpage_1, "mle_1"};
  rt::StaticText st_1{&tabpage_1, "st_1", "主要内容："};
  rt::TabPage tabpage_2{&tab_1, "tabpage_2", "关键词及内容"};
  u_dw_gjc dw_2{&tabpage_2, "dw_2"};
  rt::TabPage tabpage_3{&tab_1, "tabpage_3", "附件"};
  rt::DataWindow dw_3{&tabpage_3, "dw_3", "dw_fj"};
  rt::TabPage tabpage_4{&tab_1, "tabpage_4", "参照文件"};
  rt::DataWindow dw_4{&tabpage_4, "dw_4", "dw_czwjcl"};
  rt::TabPage tabpage_5{&tab_1, "tabpage_5", "可调阅范围"};
  rt::DataWindow dw_6{&tabpage_5, "dw_6", "dw_dyfw_ry"};
  rt::DataWindow dw_5{&tabpage_5, "dw_5", "dw_dyfw_bm"};
  rt::GroupBox gb_1{&tabpage_5, "gb_1", "部门"};
  rt::GroupBox gb_2{&tabpage_5, "gb_2", "选择人员"};

  // The sheet's state.
  base::Str wj_xlh{""};
  base::Str ygbhh{""};
  base::Str str_wjlb{""};
  int16_t zdxh = 0;
  std::vector<int32_t> xzhbl;
  int16_t dqy = 1;
  base::Str dqdw{""};
  std::unique_ptr<suite::m_fjcl> m_var_fj;
  std::unique_ptr<suite::m_rb_tool> m_var_czwj;
  rt::Window* this_w = nullptr;
  bool xgf = false;
  bool sdf = false;
  // The serial whose edit lock the sheet holds while sdf is true.
  base::Str sd_xlh{""};
  // The serial of a whole-document deletion waiting for its save.
  base::Str sc_xlh{""};
  // The document's gw_wjsx row and keyword values as the sheet last read or saved them.
  struct StoredRows {
    std::vector<db::Row> wjsx, gjcnr;
    bool operator==(const StoredRows&) const = default;
  };
  StoredRows as_read;

  // The pages it shares with the document window.
  docshare::AttributesPage attributes{dw_1, st_1, mle_1, st_2, tv_1};
  docshare::ReferencesPage references{*this, dw_4, wj_xlh};
  docshare::AttachmentFiles files{
      *this,
      dw_3,
      wj_xlh,
      xzhbl,
      {.hold_owner_while_running = false, .suffix_as_default_extension = true}};

  int32_t open() override;
  int32_t activate() override;
  int32_t closequery() override;
  int32_t close() override;

  // Window functions, called by name.
  int32_t print() { return 0; }
  int32_t erase();
  int32_t save();
  int32_t check_modify();
  int32_t search() { return 0; }
  int32_t insertrow() { return 0; }
  int32_t process() { return 0; }
  int32_t retrievedw();
  int32_t new_();
  int32_t openfj();
  int32_t xz();
  int32_t saveas();
  int32_t add();
  int32_t dele();

 private:
  // The pages' events and functions by name (w_yywjgd_attachments.cpp and
  // w_yywjgd_references.cpp).
  void connect_attachment_page();
  void connect_row_operations();
  void dw_3_rbuttondown(int32_t row);
  // The right click on the reference list (scope null) or a scope list ("dw_5", "dw_6").
  void list_rbuttondown(int32_t row, const char* scope);
  void dw_4_doubleclicked();
  void tv_1_rightclicked();
  // The scope list that add and dele act on: the last right-clicked, departments before any.
  rt::DataWindow& scope_list();
  // Asks whether to save the changed document and saves on Yes: false when that save failed.
  bool offer_save();
  // Holds the lock of `xlh`, taken by this sheet or taken over: sdf and sd_xlh.
  void hold_lock(const base::Str& xlh);
  // Frees the lock the sheet holds, if any.
  void leave_lock();
  // Shows document wj_xlh on every page, as stored, with no change pending.
  void show_document();
  // What the database holds now of document `xlh`'s row and keyword values; nothing when a
  // read failed (its text in sqlca.SQLErrText).
  static std::optional<StoredRows> stored_rows(const base::Str& xlh);
  // The save's steps before its first write and after its last. A stored document the sheet
  // does not hold is locked and compared with what was read before anything is written; a
  // document it does not hold yet is locked after the writes. Each raises its flag when it
  // took the lock, which the sheet holds once the save commits.
  std::optional<docshare::SaveFailure> lock_before_writing(const base::Str& xlh, bool& locked_here);
  std::optional<docshare::SaveFailure> lock_after_writing(bool& lock_taken);
};
