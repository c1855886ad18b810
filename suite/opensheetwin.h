// opensheetwin: opens a window class by name as a sheet of the frame. Each call opens a new
// instance (sheets are multi-instance); a class that is not registered opens nothing.
#pragma once

#include <cstdint>

#include "base/value.h"

namespace rt {
class Window;
}

namespace suite {

// The arrangement code callers pass: 4 opens the sheet cascaded over the others; any other
// code opens it where the frame puts new sheets.
inline constexpr int16_t kSheetCascaded = 4;

// Opens `class_name` as a sheet of `parent`'s frame (the frame itself, or the frame of the
// sheet `parent`). Answers 1, or -1 when nothing opened (no frame, unknown class).
int16_t opensheetwin(const base::Str& class_name, rt::Window* parent, int16_t arrange);

}  // namespace suite
