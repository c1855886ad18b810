// m_main_mid: the suite's MDI frame menu, ancestor of every frame menu. Its File and Edit
// commands call a function of the frame's active sheet by name (a sheet without that function
// does nothing); its Window commands arrange the sheets, close them or the frame, and switch
// between them. `m_model` is empty here: a descendant appends its own items to it.
//
// Invariant: the items keep these positions, because sheets reach File items 1-2 and Edit
// items 3, 4, 7 and 8 by position through the global m_id:
//   m_file:  m_new, m_open, m_-11, m_print
//   m_edit:  m_cancel, m_-21, m_insert, m_delete, m_save, m_saveas, m_search, m_process
//   m_model: (empty)
//   m_win:   m_vertical, m_horizontal, m_max, m_quit, m_exit, m_31, m_h, m_f1, m_-, m_cancl,
//            m_settoolbar, m_a
#pragma once

#include <string>

#include "runtime/menu.h"

namespace suite {

class m_main_mid : public rt::Menu {
 public:
  m_main_mid();

  rt::Menu& m_file;
  rt::Menu& m_edit;
  rt::Menu& m_model;
  rt::Menu& m_win;
};

// Set the display text of entry `entry` (from 1) of the File item (item 1 of m_id) or the
// Edit item (item 2); they do nothing when m_id holds no menu or the menu lacks the item or
// the entry.
void set_file_entry_text(int entry, const std::string& text);
void set_edit_entry_text(int entry, const std::string& text);

}  // namespace suite
