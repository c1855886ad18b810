// Opening sheets by class name; see opensheetwin.h.
#include "suite/opensheetwin.h"

#include "runtime/window.h"
#include "runtime/window_manager.h"

namespace suite {

// A sheet passed as `parent` is traded for its frame, so both kinds of caller end at the same
// OpenSheet call; no frame or a null class name answers -1 before that call.
int16_t opensheetwin(const base::Str& class_name, rt::Window* parent, int16_t arrange) {
  rt::Window* frame = parent;
  if (frame != nullptr && !frame->is_frame()) frame = frame->frame();
  if (frame == nullptr || !rt::IsValid(frame) || class_name.is_null()) return -1;
  rt::Window* sheet = nullptr;
  const auto how =
      arrange == kSheetCascaded ? rt::ArrangeOpen::Cascaded : rt::ArrangeOpen::Original;
  return rt::OpenSheet(sheet, class_name.str(), *frame, 0, how) == 1 ? 1 : -1;
}

}  // namespace suite
