// m_dw_input_toolbar: the window menu of the code-table sheets. It adds no items: the frame's
// menu carries the commands; a sheet holds this one so that its destroy can release it.
#pragma once

#include "runtime/menu.h"

namespace suite {

class m_dw_input_toolbar : public rt::Menu {
 public:
  m_dw_input_toolbar() : rt::Menu("m_dw_input_toolbar") {}
};

}  // namespace suite
