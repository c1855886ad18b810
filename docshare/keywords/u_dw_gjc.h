// u_dw_gjc: the keyword entry form. A DataWindow control with no object of its own: each
// create_dw generates it for one document, with one field per keyword bound to the
// document's classification or one of its ancestors (in display order) and then one per
// stored value of a keyword bound nowhere on that path; save writes the fields back to
// gw_bmgjcnr and commits sqlca.
//
// Invariants: the keyword list gjc_zjgx is replaced by every build; its bz names each
// keyword's field in the form of that same build, and save reads nothing else. A build
// answering 100 or -1 leaves the previous form and values in place with an empty list. The
// build runs on execsql, except the form's description and one rollback on sqlca.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/value.h"
#include "datawindow/data_store.h"
#include "runtime/data_window.h"

class u_dw_gjc : public rt::DataWindow {
 public:
  u_dw_gjc(rt::GraphicObject* parent, std::string name);

  // The keyword list: null before the first build.
  std::unique_ptr<dw::DataStore> gjc_zjgx;
  bool edit_enabled = false;

  // Writes the fields of row 1 for document `wjxlh`: 0 written and committed (or editing
  // disabled: nothing done), 100 no such document (nothing done), kMandatoryWithoutValue a
  // mandatory keyword without a value, another negative value the SQLCode of the failed write
  // or commit; every negative answer has rolled sqlca back. The rollback clears sqlca's error
  // text, so the failed statement's is kept in save_error ("" after any other answer).
  static constexpr int16_t kMandatoryWithoutValue = -10000;
  int16_t save(const base::Str& wjxlh);
  std::string save_error;
  int16_t check();
  // Builds the form for classification `wjlb` and document `wjxlh` (null counts as empty):
  // 100 nothing to show, -1 a code whose length is no multiple of 3, 0 built.
  int16_t create_dw(const base::Str& wjlb, const base::Str& wjxlh);

 private:
  // The second stage: generates and lays out the form from the keyword list.
  int16_t lay_out(const base::Str& wjxlh);
};
