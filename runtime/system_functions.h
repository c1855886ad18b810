// The runtime's system functions that scripts call directly: message boxes, beeps, the
// pointer shape, key state, the clock, and the file dialogs. All go through the display.
#pragma once

#include <cstdint>
#include <string>

#include "base/value.h"
#include "runtime/display.h"

namespace rt {

class Control;

// Title and text alone: the Information icon and one OK button. Answers the number of the
// button chosen. The active window is deactivated while the box is open.
int32_t MessageBox(const std::string& title, const std::string& text, Icon icon = Icon::Information,
                   Buttons buttons = Buttons::OK, int32_t default_button = 1);
int32_t Beep(int32_t count);
// Sets the pointer shape for the rest of the current event; answers the previous one.
Pointer SetPointer(Pointer pointer);
bool KeyDown(Key key);
// The control that has the focus in the active window, or nullptr.
Control* GetFocus();

base::Date Today();
base::Time Now();
base::DateTime DateTimeNow();

// Answer 1 (chosen: `path` is the full path, `name` the file name), 0 (cancelled) or -1.
// A filter is "description,pattern[,description,pattern...]".
int32_t GetFileOpenName(const std::string& title, std::string& path, std::string& name,
                        const std::string& extension = "", const std::string& filter = "");
int32_t GetFileSaveName(const std::string& title, std::string& path, std::string& name,
                        const std::string& extension = "", const std::string& filter = "");

}  // namespace rt
