// w_choose_bm: the code chooser. Opened with a pass_var_bm, it lists the rows of its SELECT
// in a grid generated from the text, titles the columns by its heading settings, and replies
// the chosen row's value of the named column as text (a null value as ""). Cancel, the close
// box, or OK with no row close it without a reply; callers test the reply flag. The SELECT
// comes from the caller and runs on sqlca as one read: a text that could write lists nothing.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/window.h"

namespace suite {

class w_choose_bm : public rt::Window {
 public:
  w_choose_bm();

  rt::DataWindow dw_1{this, "dw_1"};
  rt::CommandButton cb_1{this, "cb_1", "确定"};
  rt::CommandButton cb_2{this, "cb_2", "取消"};

  int32_t open() override;

 private:
  void choose(int32_t row);
  std::string return_colname_;
};

}  // namespace suite
