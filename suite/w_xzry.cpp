// The person picker; see w_xzry.h.
#include "suite/w_xzry.h"

#include "database/transaction.h"
#include "runtime/message.h"
#include "runtime/window_manager.h"
#include "suite/list_chooser.h"

namespace suite {
namespace {

// Replies a login name or kNone through the window's close. OK without a row or with a null uname,
// and Cancel, both reply kNone; close covers an end that set no reply.
constexpr const char* kNone = "no select";

}  // namespace

w_xzry::w_xzry() : rt::Window(rt::WindowType::Response) {
  Title = "选择人员";
  set_up_list_chooser(
      *this, 1500, 1300, dw_1, cb_1, cb_2,
      [this](int32_t row) {
        const base::Str uname = dw_1.GetItemString(row, "uname");
        rt::CloseWithReturn(*this, row > 0 && !uname.is_null() ? uname : base::Str(kNone));
      },
      [this] { rt::CloseWithReturn(*this, kNone); });
}

int32_t w_xzry::open() {
  dw_1.SetTransObject(db::sqlca);
  dw_1.Retrieve();
  return 0;
}

int32_t w_xzry::close() {
  // Without this test the name just chosen would be overwritten by kNone.
  if (!rt::message.ReplySet()) {
    rt::message.StringParm = kNone;
    rt::message.set_reply(true);
  }
  return 0;
}

}  // namespace suite
