// The template picker; see w_fjmbxz.h.
#include "suite/w_fjmbxz.h"

#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "suite/list_chooser.h"

namespace suite {
namespace {

// The reply that stands for no template chosen, shared by all the ways out below.
constexpr const char* kNone = "*";

}  // namespace

w_fjmbxz::w_fjmbxz() : rt::Window(rt::WindowType::Response) {
  Title = "选择模板";
  set_up_list_chooser(
      *this, 1500, 1100, dw_1, cb_1, cb_2,
      [this](int32_t row) {
        const base::Str mbbm = dw_1.GetItemString(row, "mbbm");
        // A row without a code counts as no choice, the same as pressing OK with no row.
        rt::CloseWithReturn(*this, row > 0 && !mbbm.is_null() ? mbbm : base::Str(kNone));
      },
      [this] { rt::CloseWithReturn(*this, kNone); });
}

// With no template to list, or a failed retrieve (a negative count), the window replies at once
// instead of showing an empty list.
int32_t w_fjmbxz::open() {
  const base::Str wjlxdm = rt::message.StringParm;
  dw_1.SetTransObject(db::sqlca);
  if (dw_1.Retrieve(wjlxdm) < 1) rt::CloseWithReturn(*this, kNone);
  return 0;
}

int32_t w_fjmbxz::close() {
  // Only the close box arrives here without a reply; the buttons have set theirs, which must be
  // kept.
  if (!rt::message.ReplySet()) {
    rt::message.StringParm = kNone;
    rt::message.set_reply(true);
  }
  return 0;
}

}  // namespace suite
