// What the suite's list choosers share: the list above an OK and a Cancel button, OK the
// default button (Enter chooses the current row) and Cancel the cancel button (Escape), and a
// double-click on a row choosing that row. The window decides what a choice and a cancel
// reply.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/command_button.h"
#include "runtime/data_window.h"
#include "runtime/window.h"

namespace suite {

// Lays out `w` (`width` by `height`) and wires the buttons and the list: `choose` gets the
// chosen row, 0 when OK finds no current row.
void set_up_list_chooser(rt::Window& w, int16_t width, int16_t height, rt::DataWindow& list,
                         rt::CommandButton& ok, rt::CommandButton& cancel,
                         std::function<void(int32_t row)> choose, std::function<void()> cancelled);

}  // namespace suite
