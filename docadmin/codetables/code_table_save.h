// The code-table sheets' save of their list: the update, then the commit, and only after a
// stored commit "保存成功！！！" (for the sheets that tell it). A refused update or commit is
// rolled back and shown as "保存失败！！！" with the database's text, and the changes stay in the
// list.
#pragma once

#include "runtime/data_window.h"

namespace codetables {

enum class OnSuccess { Tell, Quiet };

// Accepts the pending edit and stores dw's changes on sqlca. 0: nothing to store; 1: stored
// and committed; -1: refused (rolled back, shown).
int32_t save_list(rt::DataWindow& dw, OnSuccess on_success = OnSuccess::Tell);

}  // namespace codetables
