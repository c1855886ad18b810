// w_xzgjc "选择关键词": the keyword-value dialog. Opened by name with "xlh,wjlb" (a document's
// serial number and its classification code), it lists every keyword bound to the
// classification or one of its ancestors with the document's value as text; the confirm
// makes the list the document's complete set of keyword values, the cancel writes nothing.
// It replies nothing.
//
// Invariants: the list's SELECT binds one value per level prefix; a code that names no whole
// level runs no SQL, and a list whose retrieval failed is never confirmed (no statement runs).
// The confirm's deletion and inserts are one transaction on sqlca: after any failure the
// document keeps exactly the values it had. The value column keeps whole stored values; only
// typing is limited to 40 characters. Controls are created dw_1, cb_2, cb_1.
#pragma once

#include <cstdint>
#include <string>

#include "base/value.h"
#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/window.h"

class w_xzgjc : public rt::Window {
 public:
  w_xzgjc();

  int32_t gjchs = 0;
  base::Value money_gjcnr;
  base::Str str_xlh;
  base::Str str_wjlb;
  base::Str str_gjcnr;
  base::Str str_gjcbm;
  base::Str str_sjlx;
  base::Value datetime_gjcnr;
  int32_t i = 0;

  rt::DataWindow dw_1{this, "dw_1", "dw_gjc"};
  rt::CommandButton cb_2{this, "cb_2", "取    消"};
  rt::CommandButton cb_1{this, "cb_1", "确    认"};

  int32_t open() override;

 private:
  // str_sjlx becomes the type of keyword str_gjcbm ("" when it has no definition).
  void look_up_type();
  int32_t dw_1_itemchanged();
  void dw_1_rowfocuschanged();
  int32_t cb_1_clicked();
  // The confirm's failure ending: the box "erro" with `text`, then the dialog closes.
  void fail(const std::string& text);

  int32_t retrieved_ = -1;  // what the open's retrieval answered
  std::string retrieve_error_;
};
