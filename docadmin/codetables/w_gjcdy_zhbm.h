// w_gjcdy_zhbm: the value list of one coded keyword (the opening's string parameter): values
// with generated four-digit codes, texts and display orders. "确定" stores and closes, "取消"
// closes without storing; the dialog answers nothing.
//
// Invariants: zdbm is the highest value code known, of the list and of the documents that
// carry a code of this keyword, so no new value takes over a document's code; at "9999" the
// list is full and adds nothing. The dialog closes on "确定" whether the store succeeded or not.
#pragma once

#include <cstdint>
#include <memory>

#include "base/value.h"
#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/menu.h"
#include "runtime/static_text.h"
#include "runtime/window.h"

class w_gjcdy_zhbm : public rt::Window {
 public:
  w_gjcdy_zhbm();

  rt::StaticText st_1{this, "st_1", "关键词名称："};
  rt::StaticText st_2{this, "st_2"};
  rt::DataWindow dw_1{this, "dw_1"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};

  base::Str gjcbm;
  base::Str zdbm;
  int32_t zdsx = 0;
  std::unique_ptr<rt::Menu> l_m;

  int32_t open() override;

  int32_t insertrow();
  int32_t erase();

 private:
  void confirm();
  void right_click(int32_t row);
};
